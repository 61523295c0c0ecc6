// The convolution panel's scale across frames: kept while its refit is
// switched off (key c), refitted on the next frame once it is on again.
#include "tests/gl/frame_fixture.h"

#include "input/keyboard.h"
#include "plot/convolution_fit.h"

#include <cstring>

namespace {

bool sameConv(const ConvScale& a, const ConvScale& b) {
  return a.CMX == b.CMX && a.CBX == b.CBX && a.CMY == b.CMY && a.CBY == b.CBY;
}

using ConvolutionScale = FrameFixture;

TEST_F(ConvolutionScale, KeptWhileRefitIsOffRefittedWhenOn) {
  frame();
  const ConvScale first = s.conv;
  ASSERT_TRUE(first.fitted);

  keyboard(s, 'c');  // refit off
  ASSERT_EQ(s.flags.scaleconvolution, 0);
  keyboard(s, 'g');  // a new G: the convolution's extent changes
  keyboard(s, 'g');
  frame();
  EXPECT_TRUE(sameConv(s.conv, first)) << "the panel refitted while its refit was off";

  ConvScale expected = s.conv;
  fitConvolution(expected, s.an.funcFandG, kConvSamples, s.statics);
  ASSERT_FALSE(sameConv(expected, first)) << "the new shape would not show a refit";

  keyboard(s, 'c');  // refit on
  frame();
  EXPECT_TRUE(sameConv(s.conv, expected));
}

}  // namespace
