// A frame computes each layout once, in its update: the panels', the
// frame's, the control strip's, the caption bar's with the exercise's
// lines, the 3D views' matrices, the readout's (F*G)(t), and the strip's
// shape names need no built-in shape evaluated again; however many
// panels, labels and controls read them.
#include "tests/gl/frame_fixture.h"

#include "analysis/work_counts.h"
#include "app/frame_labels.h"
#include "app/lecture_keys.h"
#include "formats/lesson.h"
#include "input/keyboard.h"
#include "model/exercise.h"

#include <string>

namespace {

class FrameWork : public FrameFixture {
 protected:
  // Opens the lesson with the strip and every label shown, types the keys,
  // and draws a first frame (which loads the glyph texture).
  void open(const char* lesson, const char* keys) {
    s.flags.msg = 1;  // every label: the overlay's lines, names, ticks, readout
    s.input.controlStrip = true;
    LessonSession ls;
    std::string error;
    ASSERT_TRUE(openLesson(ls, lesson, s, error)) << error;
    lecture.lesson = std::move(ls);
    for (const char* k = keys; *k; ++k) {
      keyboard(s, static_cast<unsigned char>(*k));
      lectureKey(s, lecture, static_cast<unsigned char>(*k));
    }
    frame();
  }
  Lecture lecture;
};

TEST_F(FrameWork, AFrameComputesEachLayoutOnce) {
  const struct {
    const char* lesson;
    const char* keys;
    bool exercise;  // the caption bar shows the exercise's lines (F*G hidden: no readout)
  } sessions[] = {
      {"exercise-box-box", "HH", true},  // two hints
      {"box-triangle", "", false},       // the slide's readout beside the panel
  };
  for (const auto& session : sessions) {
    open(session.lesson, session.keys);
    ASSERT_GT(captionBand(s, 0), 0) << "the caption bar is drawn";
    ASSERT_EQ(!exerciseLines(s).empty(), session.exercise) << session.lesson;
    ASSERT_EQ(s.flags.drawfg, 1) << session.lesson;
    for (const int binoc : {0, 1}) {
      s.flags.binoc = binoc;
      resetWorkCounts();
      frame();
      const struct {
        const char* what;
        Work work;
        long once;
      } cases[] = {
          {"panelLayout", Work::PanelLayout, 1},
          {"frameLayout", Work::FrameLayout, 1},
          {"stripLayout", Work::StripLayout, 1},
          {"the caption bar's layout", Work::CaptionLayout, 1},
          {"exerciseLines", Work::ExerciseLines, 1},
          {"the 3D views", Work::Views, binoc ? 2 : 1},  // one per eye
          {"(F*G)(t)", Work::SlideValue, 1},
          {"the built-in shapes", Work::ShapeSamples, 0},  // the strip's names compare with values made once
      };
      for (const auto& c : cases)
        EXPECT_EQ(workCount(c.work), c.once) << c.what << ", " << session.lesson << (binoc ? ", binocular" : ", mono");
    }
  }
}

}  // namespace
