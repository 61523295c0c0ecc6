// The lecture overlay on screen: the lesson bar takes the bottom of the
// frame and the picture stands above it, the help screen covers the picture, and the glyph
// texture draws the same pixels as the GLUT bitmaps would.
#include "tests/gl/frame_fixture.h"

#include "overlay/lecture_text.h"
#include "overlay/messages.h"

#include <GL/freeglut.h>

#include <vector>

namespace {

class LectureOverlay : public FrameFixture {
 protected:
  void SetUp() override {
    FrameFixture::SetUp();
    s.lecture.lesson = {"A box with a box", "F and G are boxes of width 2; the slide fills in their convolution.", 2,
                        5};
  }
  void TearDown() override {
    dropOverlayFont(res.font);
    FrameFixture::TearDown();
  }

  // The lecture overlay alone on black, drawn with the texture or the bitmaps.
  std::vector<unsigned char> overlayAlone(bool texture) {
    if (texture) EXPECT_TRUE(prepareOverlayFont(res.font, 640, 480));
    else dropOverlayFont(res.font);
    glViewport(0, 0, 640, 480);
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    drawLecture(s, res.font);
    glFinish();
    EXPECT_EQ(glErrors(), "");
    return readPixels(0, 0, 640, 480);
  }

  static int differing(const std::vector<unsigned char>& a, const std::vector<unsigned char>& b) {
    int n = 0;
    for (std::size_t i = 0; i < a.size(); i += 3) n += a[i] != b[i] || a[i + 1] != b[i + 1] || a[i + 2] != b[i + 2];
    return n;
  }
};

TEST_F(LectureOverlay, TheTextureDrawsWhatTheBitmapsWould) {
  postNotice(s.lecture.notice, "saved the state to vexoskel-state-001.json");
  for (bool help : {false, true}) {
    s.lecture.help = help;
    const auto bitmaps = overlayAlone(false);
    const auto texture = overlayAlone(true);
    EXPECT_EQ(differing(bitmaps, texture), 0) << "help " << help;
    int textPixels = 0;
    for (std::size_t i = 0; i < texture.size(); i += 3)
      textPixels += texture[i] > 200 && texture[i + 1] > 150;  // white and amber text, not the dark boxes
    EXPECT_GT(textPixels, help ? 3000 : 600) << "help " << help;
  }
}

// The bar takes the bottom rows and the picture stands above it: the rows
// over the bar are, pixel for pixel, the frame of a window as much lower
// with no bar, so no panel is under the bar, and the frame's update keeps
// for the bar the rows drawLecture fills.
TEST_F(LectureOverlay, TheBarTakesTheBottomAndThePictureStandsAboveIt) {
  std::string wordy;
  while (wordy.size() < 500) wordy += "The slide moves G across F and the panel draws the area under their product. ";
  for (const std::string& caption : {s.lecture.lesson.caption, wordy})
    for (int background : {1, 0}) {
      const std::string what = std::to_string(caption.size()) + " characters, background " + std::to_string(background);
      s.flags.background = background;
      s.flags.drawfhat = 1;
      s.lecture.lesson.caption = caption;
      reshaped(s, 640, 480);
      frame();
      const int height = s.frame.captionBand;
      LectureLayout lay;
      ASSERT_EQ(height, lessonBarLayout(s.lecture.lesson, 640, 480, lay)) << what;
      ASSERT_GT(height, 2 * kTextH) << what;
      const auto withBar = readPixels(0, height, 640, 480 - height);
      // Its dark box is there, on a white background too, with light text on it.
      EXPECT_GT(countColour(0, 0, 640, height, {26, 26, 26}, 2), 640 * height / 2) << what;
      EXPECT_GT(countColour(0, 0, 640, height, {255, 255, 255}, 2), 300) << what;

      const LessonBar bar = s.lecture.lesson;
      s.lecture.lesson = LessonBar{};
      reshaped(s, 640, 480 - height);
      glClearColor(0.5f, 0.5f, 0.5f, 1);  // no stale bar below the smaller frame
      glClear(GL_COLOR_BUFFER_BIT);
      frame();
      EXPECT_EQ(s.frame.captionBand, 0) << what;
      const auto plain = readPixels(0, 0, 640, 480 - height);
      if (background == 1) {
        EXPECT_GT(countColour(320, 0, 320, 240 - height, {0, 128, 255}, 8), 100) << what << ": the panel's curve";
      }
      // A line's edge may round to the next pixel at another window offset: a few pixels, never a panel's rows.
      EXPECT_LE(differing(plain, withBar), 8) << "the picture over the bar is not the lower window's frame, " << what;
      s.lecture.lesson = bar;
    }
}

TEST_F(LectureOverlay, HelpCoversThePictureUntilItIsHidden) {
  s.flags.drawfhat = 1;
  frame();
  const int convolution = countColour(320, 0, 320, 240, {0, 128, 255}, 8);
  ASSERT_GT(convolution, 100) << "the convolution curve is not where the test looks";
  s.lecture.help = true;
  frame();
  EXPECT_EQ(countColour(320, 0, 320, 240, {0, 128, 255}, 8), 0);
  EXPECT_GT(countColour(0, 0, 640, 480, {10, 10, 31}, 2), 640 * 480 * 3 / 4);
  s.lecture.help = false;
  frame();
  EXPECT_EQ(countColour(320, 0, 320, 240, {0, 128, 255}, 8), convolution);
}

}  // namespace
