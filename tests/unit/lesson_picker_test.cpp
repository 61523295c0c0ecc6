// The lesson picker (O): its list of the shipped lessons, its layout and
// where a press lands in it, and choosing by number or by press.
#include "app/lecture_keys.h"
#include "app/lesson.h"
#include "input/keyboard.h"
#include "model/commands.h"
#include "model/exercise.h"
#include "overlay/lecture_text.h"
#include "overlay/overlay_text.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

LessonPicker pickerOf(int entries) {
  LessonPicker p;
  p.open = true;
  for (int i = 0; i < entries; ++i)
    p.entries.push_back({"lesson-" + std::to_string(i), "Title " + std::to_string(i), i + 1, i % 2 == 1});
  return p;
}

// The pointer pixel (from the top) at the middle of a laid-out box.
int middleX(const TextBox& b) { return b.x + b.w / 2; }
int middleY(const TextBox& b, int yhigh) { return yhigh - (b.y + b.h / 2) - 1; }

TEST(LessonPicker, ListsEveryShippedLessonWithItsTitleAndSteps) {
  const std::vector<PickerEntry> entries = lessonEntries(lessonDataDir());
  const std::vector<std::string> names = shippedLessons();
  ASSERT_EQ(entries.size(), names.size());
  for (std::size_t i = 0; i < names.size(); ++i) {
    SCOPED_TRACE(names[i]);
    EXPECT_EQ(entries[i].name, names[i]);
    Lesson l;
    std::string error;
    ASSERT_TRUE(readLessonFile(lessonPath(names[i]), l, error)) << error;
    EXPECT_EQ(entries[i].title, l.title);
    EXPECT_EQ(entries[i].steps, static_cast<int>(l.steps.size()));
    EXPECT_EQ(entries[i].exercise, names[i].rfind("exercise-", 0) == 0);  // the shipped exercises' names say so
  }
}

TEST(LessonPicker, EachRowIsWhereAPressChoosesIt) {
  const struct {
    int w, h;
    double k;
  } windows[] = {{640, 480, 1}, {1920, 1080, 2}, {390, 844, 3}, {1366, 768, 1}};
  for (const auto& win : windows) {
    SCOPED_TRACE(std::to_string(win.w) + "x" + std::to_string(win.h));
    LectureView v;
    v.picker = pickerOf(15);
    const LectureLayout lay = lectureLayout(v, win.w, win.h, win.k);
    ASSERT_EQ(lay.panels.size(), 16u);  // the backdrop, then a row each
    for (int i = 0; i < 15; ++i) {
      const TextBox& b = lay.panels[i + 1].box;
      ASSERT_EQ(lay.panels[i + 1].lines.size(), 1u);
      EXPECT_EQ(lay.panels[i + 1].lines[0].text.rfind(std::to_string(i + 1) + " ", 0), 0u)
          << lay.panels[i + 1].lines[0].text;
      EXPECT_GE(b.h, static_cast<int>((kPickerRowHeight - 2) * win.k) - 1);  // a finger's room at any size
      EXPECT_EQ(pickerRowAt(v.picker, win.w, win.h, win.k, middleX(b), middleY(b, win.h)), i);
    }
    const TextBox& title = lay.panels[0].box;  // above the rows: the title, which chooses nothing
    EXPECT_EQ(pickerRowAt(v.picker, win.w, win.h, win.k, 20, 2), -1) << title.h;
    v.picker.open = false;
    EXPECT_EQ(pickerRowAt(v.picker, win.w, win.h, win.k, middleX(lay.panels[1].box), middleY(lay.panels[1].box, win.h)),
              -1);
  }
}

TEST(LessonPicker, RowsThatDoNotFitAreCountedNotLost) {
  const LessonPicker p = pickerOf(15);
  LectureLayout lay;
  const int shown = pickerLayout(p, 640, 200, lay);
  EXPECT_GT(shown, 0);
  EXPECT_LT(shown, 15);
  ASSERT_EQ(static_cast<int>(lay.panels.size()), shown + 2);
  EXPECT_EQ(lay.panels.back().lines.at(0).text.rfind(std::to_string(15 - shown) + " more", 0), 0u);
  for (const TextPanel& panel : lay.panels) EXPECT_GE(panel.box.y, 0);  // nothing below the window
}

TEST(LessonPicker, ChoosesByNumberOrPressAndClosesWithEscOrO) {
  auto s = std::make_unique<AppState>();
  deFault(*s);
  s->input.xwide = 640;
  s->input.yhigh = 480;
  Lecture lecture;
  const std::vector<std::string> names = shippedLessons();
  ASSERT_GE(names.size(), 10u);  // two-digit numbers, so 1 waits for a second digit or Enter

  EXPECT_FALSE(pickerKey(*s, lecture, '1'));  // closed: the key is the keyboard's
  EXPECT_TRUE(lectureKey(*s, lecture, 'O'));
  ASSERT_TRUE(s->lecture.picker.open);
  EXPECT_EQ(s->lecture.picker.entries.size(), names.size());
  const int drawf = s->flags.drawf;
  EXPECT_TRUE(pickerKey(*s, lecture, '1'));  // the picker's, not the flag key's
  EXPECT_EQ(s->flags.drawf, drawf);
  EXPECT_TRUE(s->lecture.picker.open);
  EXPECT_TRUE(pickerKey(*s, lecture, 8));  // Backspace takes it back
  EXPECT_EQ(s->lecture.picker.typed, "");
  EXPECT_TRUE(pickerKey(*s, lecture, '2'));  // 2: no lesson 20 or more, so it opens at once
  EXPECT_FALSE(s->lecture.picker.open);
  ASSERT_TRUE(lecture.lesson);
  EXPECT_EQ(s->lecture.lesson.title, lecture.lesson->lesson.title);
  EXPECT_EQ(lecture.lesson->path, lessonPath(names[1]));
  EXPECT_EQ(s->lecture.lesson.step, 1);

  lectureKey(*s, lecture, 'O');
  for (char c : {'1', '0'}) pickerKey(*s, lecture, static_cast<unsigned char>(c));
  if (names.size() < 100) EXPECT_FALSE(s->lecture.picker.open) << "10 of " << names.size() << " could go on";
  EXPECT_EQ(lecture.lesson->path, lessonPath(names[9]));

  lectureKey(*s, lecture, 'O');
  pickerKey(*s, lecture, '1');
  pickerKey(*s, lecture, '\r');  // Enter: lesson 1
  EXPECT_EQ(lecture.lesson->path, lessonPath(names[0]));

  lectureKey(*s, lecture, 'O');  // a number with no lesson: a notice, the picker stays
  for (char c : {'9', '9', '\r'}) pickerKey(*s, lecture, static_cast<unsigned char>(c));
  EXPECT_TRUE(s->lecture.picker.open);
  EXPECT_NE(s->lecture.notice.text.find("no lesson numbered 99"), std::string::npos) << s->lecture.notice.text;
  EXPECT_EQ(lecture.lesson->path, lessonPath(names[0]));

  EXPECT_TRUE(pickerKey(*s, lecture, kEsc));  // ESC closes the picker, it does not end the program
  EXPECT_FALSE(s->lecture.picker.open);
  lectureKey(*s, lecture, 'O');
  pickerKey(*s, lecture, 'O');
  EXPECT_FALSE(s->lecture.picker.open);

  lectureKey(*s, lecture, 'O');  // a press on the third row opens the third lesson
  const double k = overlayTextScale(640, 480);
  LectureView picker;  // the picker alone: the open lesson's bar lies under it
  picker.picker = s->lecture.picker;
  const LectureLayout lay = lectureLayout(picker, 640, 480, k);
  const TextBox& third = lay.panels.at(3).box;
  EXPECT_TRUE(pickerPress(*s, lecture, middleX(third), middleY(third, 480)));
  EXPECT_FALSE(s->lecture.picker.open);
  EXPECT_EQ(lecture.lesson->path, lessonPath(names[2]));
  EXPECT_FALSE(pickerPress(*s, lecture, 10, 10));  // closed: the press is the gestures'
}

}  // namespace
