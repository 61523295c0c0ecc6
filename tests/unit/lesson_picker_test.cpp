// The lesson picker (O): its list of the shipped lessons, its layout and
// where a press lands in it, and choosing by number or by press.
#include "app/lecture_keys.h"
#include "formats/lesson.h"
#include "input/keyboard.h"
#include "model/commands.h"
#include "model/exercise.h"
#include "overlay/lecture_text.h"
#include "overlay/overlay_text.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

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

// The list's order, on files written in a shuffled order: a name before
// every longer name it begins, however the file names ("NAME.json") sort.
TEST(LessonPicker, ANameSortsBeforeTheLongerNamesItBegins) {
  const struct {
    const char* a;
    const char* b;
    bool before;
  } pairs[] = {
      {"box-triangle", "box-triangle-bell", true}, {"box-triangle-bell", "box-triangle", false},
      {"box", "box-triangle", true},               {"box-triangle-bell", "box-triangle2", true},
      {"a", "b", true},                            {"box-triangle", "box-triangle", false},
      {"", "a", true},                             {"exercise-box", "exercise-box-box", true},
  };
  for (const auto& p : pairs) EXPECT_EQ(lessonNameBefore(p.a, p.b), p.before) << p.a << " / " << p.b;

  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("lesson_order_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  const std::vector<std::string> sorted = {"box",          "box-triangle", "box-triangle-bell",
                                           "box-triangle2", "box_triangle", "exercise-box",
                                           "exercise-box-box"};
  for (const char* name : {"exercise-box-box", "box-triangle-bell", "box_triangle", "box", "box-triangle2",
                           "exercise-box", "box-triangle"})
    std::ofstream(dir / (std::string(name) + ".json"))
        << R"({"format": 1, "title": "T", "steps": [{"caption": "c", "state": {}}]})";
  EXPECT_EQ(lessonNamesIn(dir), sorted);
  std::vector<std::string> listed;
  for (const PickerEntry& e : lessonEntries(dir)) listed.push_back(e.name);
  EXPECT_EQ(listed, sorted) << "the picker's rows";
  std::filesystem::remove_all(dir);
}

TEST(LessonPicker, EachRowIsWhereAPressChoosesIt) {
  const struct {
    int w, h;
    double k;
    bool all;  // every row fits
  } windows[] = {{640, 480, 1, false}, {1920, 1080, 2, true}, {390, 844, 3, false}, {1366, 768, 1, true},
                 {390, 844, 1.5, true}};
  for (const auto& win : windows) {
    SCOPED_TRACE(std::to_string(win.w) + "x" + std::to_string(win.h) + " x" + std::to_string(win.k));
    LectureView v;
    v.picker = pickerOf(15);
    LectureLayout unscaled;
    const int shown = pickerLayout(v.picker, static_cast<int>(win.w / win.k), static_cast<int>(win.h / win.k), unscaled);
    EXPECT_GE(shown, 3);
    EXPECT_TRUE(!win.all || shown == 15) << shown;
    const LectureLayout lay = lectureLayout(v, win.w, win.h, win.k);
    ASSERT_EQ(static_cast<int>(lay.panels.size()), 1 + shown + (shown < 15 ? 1 : 0));  // backdrop, rows, "more"
    for (int i = 0; i < shown; ++i) {
      const TextBox& b = lay.panels[i + 1].box;
      ASSERT_EQ(lay.panels[i + 1].lines.size(), 1u);
      EXPECT_EQ(lay.panels[i + 1].lines[0].text.rfind(std::to_string(i + 1) + " ", 0), 0u)
          << lay.panels[i + 1].lines[0].text;
      EXPECT_GE(b.h, static_cast<int>((kPickerRowHeight - 2) * win.k) - 1);  // a finger's room at any size
      EXPECT_EQ(pickerRowAt(v.picker, win.w, win.h, win.k, middleX(b), middleY(b, win.h)), i);
    }
    EXPECT_EQ(pickerRowAt(v.picker, win.w, win.h, win.k, 20, 2), -1);  // the title line chooses nothing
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
  std::vector<std::string> names;  // the picker's rows: the start-here lessons first
  for (const PickerEntry& e : pickerEntries(lessonDataDir())) names.push_back(e.name);
  ASSERT_FALSE(names.empty());
  // A list of 12 rows (the shipped lessons over again), so that 1 could
  // begin 10, 11 or 12 and waits, where 2 cannot and opens at once.
  const auto open = [&] {
    EXPECT_TRUE(lectureKey(*s, lecture, 'O'));
    ASSERT_TRUE(s->lecture.picker.open);
    ASSERT_EQ(s->lecture.picker.entries.size(), names.size());
    std::vector<PickerEntry> twelve;
    for (std::size_t i = 0; i < 12; ++i) twelve.push_back(s->lecture.picker.entries[i % names.size()]);
    s->lecture.picker.entries = twelve;
  };
  const auto name = [&](int row) { return lessonPath(names[row % names.size()]); };

  EXPECT_FALSE(pickerKey(*s, lecture, '1'));  // closed: the key is the keyboard's
  open();
  const int drawf = s->flags.drawf;
  EXPECT_TRUE(pickerKey(*s, lecture, '1'));  // the picker's, not the flag key's
  EXPECT_EQ(s->flags.drawf, drawf);
  EXPECT_TRUE(s->lecture.picker.open);
  EXPECT_EQ(s->lecture.picker.typed, "1");
  EXPECT_TRUE(pickerKey(*s, lecture, 8));  // Backspace takes it back
  EXPECT_EQ(s->lecture.picker.typed, "");
  EXPECT_TRUE(pickerKey(*s, lecture, '2'));  // no row 20 or more: row 2 opens at once
  EXPECT_FALSE(s->lecture.picker.open);
  ASSERT_TRUE(lecture.lesson);
  EXPECT_EQ(lecture.lesson->path, name(1));
  EXPECT_EQ(s->lecture.lesson.title, lecture.lesson->lesson.title);
  EXPECT_EQ(s->lecture.lesson.step, 1);

  open();
  for (char c : {'1', '1'}) pickerKey(*s, lecture, static_cast<unsigned char>(c));  // 11: nothing could follow
  EXPECT_FALSE(s->lecture.picker.open);
  EXPECT_EQ(lecture.lesson->path, name(10));

  open();
  pickerKey(*s, lecture, '1');
  pickerKey(*s, lecture, '\r');  // Enter: row 1
  EXPECT_FALSE(s->lecture.picker.open);
  EXPECT_EQ(lecture.lesson->path, name(0));

  open();  // a number with no row: a notice, the picker stays
  for (char c : {'1', '3', '\r'}) pickerKey(*s, lecture, static_cast<unsigned char>(c));
  EXPECT_TRUE(s->lecture.picker.open);
  EXPECT_NE(s->lecture.notice.text.find("no lesson numbered 13"), std::string::npos) << s->lecture.notice.text;
  EXPECT_EQ(lecture.lesson->path, name(0));

  EXPECT_TRUE(pickerKey(*s, lecture, kEsc));  // ESC closes the picker, it does not end the program
  EXPECT_FALSE(s->lecture.picker.open);
  open();
  pickerKey(*s, lecture, 'O');
  EXPECT_FALSE(s->lecture.picker.open);

  open();  // a press on the third row opens the third lesson
  const double k = overlayTextScale(640, 480);
  LectureView picker;  // the picker alone: the open lesson's bar lies under it
  picker.picker = s->lecture.picker;
  const LectureLayout lay = lectureLayout(picker, 640, 480, k);
  const TextBox& third = lay.panels.at(3).box;
  EXPECT_TRUE(pickerPress(*s, lecture, middleX(third), middleY(third, 480)));
  EXPECT_FALSE(s->lecture.picker.open);
  EXPECT_EQ(lecture.lesson->path, name(2));
  EXPECT_FALSE(pickerPress(*s, lecture, 10, 10));  // closed: the press is the gestures'
}

}  // namespace
