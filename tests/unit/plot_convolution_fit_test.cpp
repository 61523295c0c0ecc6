// Fit of the convolution panel and the vertices of its curve and slide.
#include <gtest/gtest.h>

#include <cmath>

#include "model/commands.h"
#include "plot/convolution_fit.h"
#include "plot/scales.h"
#include "model/state.h"

namespace {

class PlotConvolution : public ::testing::Test {
 protected:
  void SetUp() override { deFault(s); }
  // Replaces the convolution's values, keeping its abscissae 0 .. 8.
  void setValues(double (*v)(int)) {
    for (int k = 0; k < kConvSamples; ++k) s.an.funcFandG[k].value = v(k);
  }
  void fit() { fitConvolution(s.conv, s.an.funcFandG, kConvSamples, s.statics); }
  double drawnY(double value) const { return lin(value, s.conv.CMY, s.conv.CBY); }
  AppState s;
};

TEST_F(PlotConvolution, AbscissaeZeroToEightSpanThePlotRange) {
  fit();
  EXPECT_DOUBLE_EQ(s.conv.CMX, 2.5);
  EXPECT_DOUBLE_EQ(s.conv.CBX, -10);
  EXPECT_TRUE(s.conv.fitted);
}

TEST_F(PlotConvolution, ExtentAlwaysContainsZero) {
  // The default convolution (a triangle, nowhere negative): 0 on the bottom edge.
  fit();
  double peak = 0;
  for (const SamplePair& p : s.an.funcFandG) peak = std::max(peak, p.value);
  EXPECT_DOUBLE_EQ(drawnY(0), -10);
  EXPECT_DOUBLE_EQ(drawnY(peak), 10);

  // Everywhere negative: the top edge stays at 0.
  setValues([](int k) { return -1.0 - k; });
  fit();
  EXPECT_DOUBLE_EQ(drawnY(0), 10);
  EXPECT_DOUBLE_EQ(drawnY(-241), -10);

  // Both signs: the extent is exactly lowest .. highest.
  setValues([](int k) { return k < 100 ? -2.0 : 6.0; });
  fit();
  EXPECT_DOUBLE_EQ(drawnY(-2), -10);
  EXPECT_DOUBLE_EQ(drawnY(6), 10);
  EXPECT_DOUBLE_EQ(drawnY(0), -5);
}

TEST_F(PlotConvolution, ZeroConvolutionKeepsThePreviousFit) {
  fit();
  const ConvScale before = s.conv;
  setValues([](int) { return 0.0; });
  fit();
  EXPECT_EQ(s.conv.CMY, before.CMY);
  EXPECT_EQ(s.conv.CBY, before.CBY);
  EXPECT_EQ(s.conv.CMX, before.CMX);
}

TEST_F(PlotConvolution, ZeroConvolutionWithoutAnyFitYetMapsAUnitRange) {
  s.conv = ConvScale{};  // no fit yet (a reset fits the default F*G)
  setValues([](int) { return 0.0; });
  fit();
  EXPECT_TRUE(std::isfinite(s.conv.CMY) && std::isfinite(s.conv.CBY));
  EXPECT_DOUBLE_EQ(drawnY(0), -10);
  EXPECT_DOUBLE_EQ(drawnY(1), 10);
  EXPECT_DOUBLE_EQ(s.conv.CMX, 2.5);  // the abscissae still fit
}

TEST_F(PlotConvolution, SlideSegmentsRiseFromTheBottomEdgeToTheFirstSamples) {
  setValues([](int k) { return k < 100 ? -2.0 : 6.0; });  // zero level well above the bottom
  fit();
  ConvolutionVertices v;
  convolutionVertices(s.an.funcFandG, s.conv, s.statics, slideCount(-1.0), v);
  ASSERT_EQ(v.slideLines, 72);
  for (int k = 0; k < v.slideLines; ++k) {
    const float* seg = v.slide + 6 * k;
    ASSERT_FLOAT_EQ(seg[0], static_cast<float>(lin(s.an.funcFandG[k].abscissa, 2.5, -10)));
    ASSERT_FLOAT_EQ(seg[1], -10.0f);  // the bottom edge, not the zero level
    ASSERT_FLOAT_EQ(seg[3], seg[0]);
    ASSERT_FLOAT_EQ(seg[4], v.curve[3 * k + 1]);
    ASSERT_FLOAT_EQ(seg[2] + seg[5], 0.0f);
  }
  for (int k = 0; k < kConvSamples; ++k) {
    ASSERT_FLOAT_EQ(v.curve[3 * k], static_cast<float>(lin(s.an.funcFandG[k].abscissa, 2.5, -10)));
    ASSERT_FLOAT_EQ(v.curve[3 * k + 1], static_cast<float>(drawnY(s.an.funcFandG[k].value)));
  }
}

TEST_F(PlotConvolution, SlideNeverReachesPastTheLastSample) {
  fit();
  ConvolutionVertices v;
  convolutionVertices(s.an.funcFandG, s.conv, s.statics, slideCount(-50.0), v);
  EXPECT_EQ(v.slideLines, kConvSamples);
  EXPECT_FLOAT_EQ(v.slide[6 * (kConvSamples - 1)], 10.0f);  // the last line at abscissa 8
  convolutionVertices(s.an.funcFandG, s.conv, s.statics, slideCount(0.2), v);
  EXPECT_EQ(v.slideLines, 0);
}

}  // namespace
