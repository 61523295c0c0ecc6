// The overlay's frame-rate meter.
#include <gtest/gtest.h>

#include "model/fps_meter.h"

namespace {

TEST(OverlayFpsMeter, ReadsZeroForSevenCallsThenEightOverTheSum) {
  FpsMeter m;
  const float dts[8] = {0.01f, 0.02f, 0.02f, 0.02f, 0.03f, 0.02f, 0.02f, 0.02f};  // sum 0.16
  for (int i = 0; i < 7; ++i) EXPECT_EQ(speedometer(m, dts[i]), 0.0f) << "call " << i + 1;
  EXPECT_NEAR(speedometer(m, dts[7]), 50.0f, 1e-3);
  EXPECT_EQ(m.netdt, 0.0f);
  for (int i = 0; i < 7; ++i) EXPECT_NEAR(speedometer(m, 0.1f), 50.0f, 1e-3);  // held until the 16th call
  EXPECT_NEAR(speedometer(m, 0.1f), 10.0f, 1e-3);
}

TEST(OverlayFpsMeter, NonPositiveSumKeepsTheRateAndGoesOnAccumulating) {
  FpsMeter m;
  for (int i = 0; i < 8; ++i) speedometer(m, 0);  // no interval measured yet
  EXPECT_EQ(m.rate, 0);
  for (int i = 0; i < 8; ++i) speedometer(m, 0.05f);
  EXPECT_NEAR(m.rate, 20, 1e-3);
  for (int i = 0; i < 8; ++i) speedometer(m, 0);
  EXPECT_NEAR(m.rate, 20, 1e-3);  // sum 0 at the 24th call: rate kept
  for (int i = 0; i < 8; ++i) speedometer(m, 0.025f);
  EXPECT_NEAR(m.rate, 40, 1e-3);
}

}  // namespace
