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
  void SetUp() override {
    FrameFixture::SetUp();
    s.flags.msg = 1;  // every label: the overlay's lines, names, ticks, readout
    s.input.controlStrip = true;
    LessonSession ls;
    std::string error;
    ASSERT_TRUE(openLesson(ls, "exercise-box-box", s, error)) << error;
    lecture.lesson = std::move(ls);
    for (unsigned char key : {'H', 'H'}) {  // two hints: the caption bar grows by the exercise's lines
      keyboard(s, key);
      lectureKey(s, lecture, key);
    }
    frame();  // the first frame loads the glyph texture
  }
  Lecture lecture;
};

TEST_F(FrameWork, AFrameComputesEachLayoutOnce) {
  for (const int binoc : {0, 1}) {
    s.flags.binoc = binoc;
    ASSERT_GT(captionBand(s, 0), 0) << "the caption bar is drawn";
    ASSERT_FALSE(exerciseLines(s).empty()) << "the exercise shows lines";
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
        {"the built-in shapes", Work::ShapeSamples, 0},  // the strip's names compare with samples made once
    };
    for (const auto& c : cases) EXPECT_EQ(workCount(c.work), c.once) << c.what << (binoc ? ", binocular" : ", mono");
  }
}

}  // namespace
