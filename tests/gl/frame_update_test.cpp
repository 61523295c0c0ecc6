// A frame's update comes before its drawing: the frame that applies a drag
// step shows the step's result in every panel, the 3D view's spectra as
// well as the slate, so it equals a frame drawn from the dragged state.
#include "tests/gl/frame_fixture.h"

#include "tests/gl/gl_harness.h"

#include "model/lecture.h"

#include <string>
#include <tuple>
#include <vector>

namespace {

class FrameUpdate : public FrameFixture {};

TEST_F(FrameUpdate, TheFrameThatAppliesADragShowsItInEveryPanel) {
  s.flags.drawfhat = s.flags.drawghat = s.flags.drawfghat = s.flags.drawfhatghat = 1;
  frame();
  const std::vector<unsigned char> undragged = readPixels(0, 0, 640, 480);

  // F's middle control point held, the pointer 60 pixels above where the
  // last step left it: this frame's update raises the point.
  s.flags.dragmode = 1;
  s.pick.pickedcube[0] = 1;
  s.pick.pickedcube[1] = 12;
  s.pick.mousePosition[0] = s.input.XX = 480;
  s.pick.mousePosition[1] = 200;
  s.input.YY = 140;
  const float before = s.ctl.controlF[12].value;
  frame();
  const float after = s.ctl.controlF[12].value;
  ASSERT_GT(after, before);  // the step was applied in this frame
  const std::vector<unsigned char> dragging = readPixels(0, 0, 640, 480);

  frame();  // the pointer has not moved since: the same state drawn again
  EXPECT_EQ(s.ctl.controlF[12].value, after);
  const std::vector<unsigned char> dragged = readPixels(0, 0, 640, 480);

  // The drag changes the transform view (the spectra), not only the slate.
  const auto lowerLeft = [](const std::vector<unsigned char>& p) {
    std::vector<unsigned char> out;
    for (int y = 0; y < 240; ++y) out.insert(out.end(), p.begin() + y * 640 * 3, p.begin() + (y * 640 + 320) * 3);
    return out;
  };
  ASSERT_NE(lowerLeft(undragged), lowerLeft(dragged));
  EXPECT_TRUE(dragging == dragged) << "the frame that applied the drag drew part of the old state";
  EXPECT_TRUE(lowerLeft(dragging) == lowerLeft(dragged)) << "the 3D view lags the slate by a frame";
}

// The labels a frame placed, but the rate (its figure changes frame to frame).
std::vector<std::tuple<std::string, double, double>> placed(const LabelList& l) {
  std::vector<std::tuple<std::string, double, double>> out;
  for (int i = 0; i < l.count; ++i)
    if (l.items[i].role != LabelRole::Rate) out.emplace_back(l.items[i].text, l.items[i].x, l.items[i].y);
  return out;
}

// The frame in which a notice's time ends places its labels as a frame with
// no notice does: the notice is aged before the labels are placed around it.
TEST_F(FrameUpdate, TheFrameThatEndsANoticeLaysOutItsTextWithoutIt) {
  s.flags.msg = 1;
  s.flags.drawfhat = 1;
  frame();
  const auto without = placed(res.labels);
  ASSERT_GT(without.size(), 10u);

  postNotice(s.lecture.notice, "a notice whose time is over");
  s.lecture.notice.shownAt = 1;  // shown long ago
  frame();
  EXPECT_TRUE(s.lecture.notice.text.empty());
  EXPECT_EQ(placed(res.labels), without) << "labels were placed around a notice the frame no longer shows";
}

}  // namespace
