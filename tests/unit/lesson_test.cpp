// Lessons: every shipped lesson loads and every step applies and shows its
// caption; malformed lessons are refused naming the field; n keeps what the
// user did, N rebuilds; undo and redo move the lesson with the picture; a
// lesson broken while it runs leaves the state be.
#include "app/lecture_keys.h"
#include "app/user_state.h"
#include "formats/dump.h"
#include "formats/lesson.h"
#include "formats/state_file.h"
#include "formats/state_link.h"
#include "input/keyboard.h"
#include "model/commands.h"
#include "model/exercise.h"
#include "model/slide.h"
#include "model/standard_views.h"
#include "theorems/theorem_table.h"
#include "overlay/lecture_text.h"
#include "overlay/teaching_text.h"
#include "plot/spectrum_geometry.h"
#include "slate/picking.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <filesystem>
#include <fstream>
#include <functional>
#include <numbers>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using ojson = nlohmann::ordered_json;

// The lessons of the source tree's data/lessons/, sorted: what the program
// should offer by name.
std::vector<std::string> lessonsInSourceTree() {
  std::vector<std::string> names;
  for (const fs::directory_entry& e : fs::directory_iterator(fs::path(VEXO_SOURCE_DIR) / "data" / "lessons"))
    if (e.path().extension() == ".json") names.push_back(e.path().stem().string());
  std::sort(names.begin(), names.end());
  return names;
}

// The bar's text, its lines joined again (the wrapping drops double spaces).
std::string captionShown(const AppState& s) {
  LectureLayout lay;
  lessonBarLayout(s.lecture.lesson, 640, 480, lay);
  EXPECT_EQ(lay.panels.size(), 1u);
  std::string all;
  for (const PixelLine& l : lay.panels.at(0).lines) all += (all.empty() ? "" : " ") + l.text;
  return all;
}

// The largest difference between (F*G)^ and F^.G^, relative to the largest |F^.G^|.
double theoremGap(const AppState& s) {
  double gap = 0, size = 0;
  for (int k = 0; k < kSamples; ++k) {
    const SpectrumTriple& a = s.an.funcFandGhat[k];
    const SpectrumTriple& b = s.an.funcFhatGhat[k];
    gap = std::max(gap, std::hypot(a.re - b.re, a.im - b.im));
    size = std::max(size, std::hypot(b.re, b.im));
  }
  return gap / size;
}

bool nonZeroAtAnEnd(const SamplePair* f) { return f[0].value != 0 || f[kSamples - 1].value != 0; }

// (F*G)^ - F^.G^ less what the products of an end sample of F with an end
// sample of G make of it, largest over the frequencies, relative to the
// largest |F^.G^|. Both sides are trapezoid sums over the products
// F(x) G(y) of the samples; they weigh such a product alike unless both
// samples are ends: F's first with G's first (t = 0) and F's last with G's
// last (t = 8) are a quarter on the right side and missing on the left (a
// convolution sample of one product is 0), F's first with G's last and its
// last with G's first (t = 4) a quarter against a half.
double gapBeyondTheEnds(const AppState& s) {
  // The correlation is the convolution of F read backwards: its end terms
  // pair F's samples the other way round.
  const bool reversed = !theoremRow(s.flags.theorem).reflectsG;
  const double f0 = s.an.funcF[reversed ? kSamples - 1 : 0].value, f1 = s.an.funcF[reversed ? 0 : kSamples - 1].value;
  const double g0 = s.an.funcG[0].value, g1 = s.an.funcG[kSamples - 1].value;
  const double h2 = StepWidth * StepWidth;
  double worst = 0, size = 0;
  for (int k = 0; k < kSamples; ++k) {
    const double nu = s.an.funcFhatGhat[k].freq;
    const auto at = [&](double t, double weight) {  // weight h^2 e^(-2 pi i nu t)
      return std::complex<double>(std::cos(2 * PI * nu * t), -std::sin(2 * PI * nu * t)) * (weight * h2);
    };
    const std::complex<double> ends = at(0, -0.25 * f0 * g0) + at(8, -0.25 * f1 * g1) + at(4, 0.25 * (f0 * g1 + f1 * g0));
    const SpectrumTriple& a = s.an.funcFandGhat[k];
    const SpectrumTriple& b = s.an.funcFhatGhat[k];
    worst = std::max(worst, std::abs(std::complex<double>(a.re - b.re, a.im - b.im) - ends));
    size = std::max(size, std::hypot(b.re, b.im));
  }
  return worst / size;
}

// --help's list: every valid lesson of the folder with its title and step
// count, sorted by name and aligned; a broken file is left out, an empty or
// missing folder lists nothing.
TEST(ShippedLessons, HelpListsTheValidLessonsOfTheFolder) {
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / ("lesson_list_" + std::to_string(getpid()));
  std::filesystem::create_directories(dir);
  const auto write = [&](const char* name, const char* text) { std::ofstream(dir / name) << text; };
  write("zeta.json", R"({"format": 1, "title": "Last", "steps": [{"caption": "one", "state": {}}]})");
  write("ab.json", R"({"format": 1, "title": "First one", "steps": [{"caption": "a", "state": {}},
                                                                     {"caption": "b", "state": {}}]})");
  write("broken.json", R"({"format": 1, "title": "no steps"})");
  write("notes.txt", "not a lesson");
  EXPECT_EQ(lessonListText(dir), "  ab    First one (2 steps)\n  zeta  Last (1 step)\n");
  std::filesystem::remove_all(dir);
  EXPECT_EQ(lessonListText(dir), "");
}

TEST(ShippedLessons, EveryLessonLoadsEveryStepAppliesAndShowsItsCaption) {
  const std::vector<std::string> names = shippedLessons();
  EXPECT_EQ(names, lessonsInSourceTree());
  ASSERT_FALSE(names.empty());
  for (const std::string& name : names) {
    AppState s;
    deFault(s);
    Lecture lecture;
    lecture.lesson.emplace();
    std::string error;
    ASSERT_TRUE(openLesson(*lecture.lesson, name, s, error)) << error;
    const Lesson& lesson = lecture.lesson->lesson;
    // How many steps a lesson has is the generator's rule (tools/make_lessons.py);
    // here any number the program takes.
    ASSERT_GE(lesson.steps.size(), 1u) << name;
    for (std::size_t k = 0; k < lesson.steps.size(); ++k) {
      if (k > 0) lectureKey(s, lecture, 'n');
      EXPECT_EQ(s.lecture.notice.text, "") << name << " step " << k + 1;
      EXPECT_EQ(s.lecture.lesson.step, static_cast<int>(k) + 1) << name;
      EXPECT_EQ(s.lecture.lesson.steps, static_cast<int>(lesson.steps.size())) << name;
      EXPECT_EQ(captionShown(s), lesson.title + " - step " + std::to_string(k + 1) + " of " +
                                     std::to_string(lesson.steps.size()) + " (n next, N back) " +
                                     fillDeviceWords(lesson.steps[k].caption, Device::Keyboard))
          << name;
      EXPECT_FALSE(emptyPatch(lesson.steps[k].patch)) << name << " step " << k + 1 << " changes nothing";
      // The theorem the lessons show holds on the grid, but where F and G
      // are both non-zero at an end of their windows; what gap there is
      // comes from the products of their end samples.
      if (!(nonZeroAtAnEnd(s.an.funcF) && nonZeroAtAnEnd(s.an.funcG))) {
        EXPECT_LT(theoremGap(s), 0.02) << name << " step " << k + 1;
      }
      EXPECT_LT(gapBeyondTheEnds(s), 1e-9) << name << " step " << k + 1;
    }
    lectureKey(s, lecture, 'n');
    EXPECT_EQ(fillDeviceWords(s.lecture.notice.text, Device::Keyboard), "this is the last step (press N to go back)")
        << name;
  }
}

TEST(ShippedLessons, GoingBackShowsEachStepAsGoingOnDid) {
  for (const std::string& name : shippedLessons()) {
    AppState s;
    deFault(s);
    Lecture lecture;
    lecture.lesson.emplace();
    std::string error;
    ASSERT_TRUE(openLesson(*lecture.lesson, name, s, error)) << error;
    std::vector<ojson> forward;
    const int steps = static_cast<int>(lecture.lesson->lesson.steps.size());
    for (int k = 0; k < steps; ++k) {
      if (k > 0) lectureKey(s, lecture, 'n');
      forward.push_back(stateJson(s));
    }
    for (int k = steps - 2; k >= 0; --k) {
      lectureKey(s, lecture, 'N');
      const ojson back = stateJson(s);
      for (const char* key : {"funcF", "funcG", "controlF", "controlG", "creep", "aff", "drawfhat", "drawghat",
                              "drawfghat", "drawfhatghat", "drawcontrol", "funcFandGhat"})
        EXPECT_EQ(back[key], forward[k][key]) << name << " step " << k + 1 << " " << key;
    }
    lectureKey(s, lecture, 'N');
    EXPECT_EQ(fillDeviceWords(s.lecture.notice.text, Device::Keyboard), "this is the first step (press n to go on)");
  }
}

// A key as the shell runs it: the lesson's keys, then the keyboard's.
void press(AppState& s, Lecture& lecture, char key) {
  if (!lectureKey(s, lecture, static_cast<unsigned char>(key))) keyboard(s, static_cast<unsigned char>(key));
}

TEST(ShippedLessons, UndoAndRedoMoveTheLessonWithThePicture) {
  // A lesson of its own, four steps that each show one more spectrum, so
  // that the test does not hang on what a shipped lesson holds.
  const fs::path dir = fs::path(testing::TempDir()) / ("lesson_undo_" + std::to_string(getpid()));
  fs::create_directories(dir);
  const std::string path = (dir / "four-steps.json").string();
  std::ofstream(path) << R"({"format": 1, "title": "Four steps", "steps": [
      {"caption": "none", "state": {"drawfhat": 0, "drawghat": 0, "drawfghat": 0}},
      {"caption": "F^", "state": {"drawfhat": 1}},
      {"caption": "G^", "state": {"drawghat": 1}},
      {"caption": "(F*G)^", "state": {"drawfghat": 1}}]})";
  AppState s;
  deFault(s);
  Lecture lecture;
  lecture.lesson.emplace();
  std::string error;
  ASSERT_TRUE(openLesson(*lecture.lesson, path, s, error)) << error;
  const Lesson lesson = lecture.lesson->lesson;
  ASSERT_EQ(lesson.steps.size(), 4u);
  std::vector<ojson> shown;  // the state of each step, reached by n from the start
  AppState walk = s;
  Lecture walkLecture = lecture;
  for (std::size_t k = 0; k < 4; ++k) {
    if (k > 0) press(walk, walkLecture, 'n');
    shown.push_back(stateJson(walk));
  }
  struct Case {
    const char* keys;
    int step;             // from 0: the step the bar and the picture show after the keys
    const char* notice;   // the last key's notice, "" when not checked
  };
  const Case cases[] = {
      {"nu", 0, "undone; 0 more to undo (u), 1 to redo (U)"},
      {"nun", 1, ""},        // n goes on from the step shown, it does not skip one
      {"nuU", 1, "redone; 0 more to redo (U)"},
      {"nnuu", 0, ""},
      {"nnuun", 1, ""},
      {"nnnNu", 3, ""},      // N was a step change too: u goes back to where it came from
      {"nnnNNuU", 1, ""},
      {"u", 0, "nothing to undo"},  // opening the lesson is no edit: it stays on step 1
      {"nuuU", 1, ""},
  };
  for (const Case& c : cases) {
    AppState t = s;
    Lecture tl = lecture;
    for (const char* k = c.keys; *k; ++k) press(t, tl, *k);
    EXPECT_EQ(t.lecture.lesson.step, c.step + 1) << c.keys;
    EXPECT_EQ(t.lecture.lesson.steps, static_cast<int>(lesson.steps.size())) << c.keys;
    EXPECT_EQ(t.lecture.lesson.caption, lesson.steps[c.step].caption) << c.keys;
    EXPECT_EQ(stateJson(t), shown[c.step]) << c.keys;
    if (*c.notice) {
      EXPECT_EQ(fillDeviceWords(t.lecture.notice.text, Device::Keyboard), c.notice) << c.keys;
    }
  }
  fs::remove_all(dir);
}

// The names of the fields in which two dumps differ, for short messages.
std::string differingFields(const ojson& a, const ojson& b) {
  std::string names;
  for (const auto& [key, value] : a.items())
    if (!b.contains(key) || b[key] != value) names += key + " ";
  return names;
}

// What the user did before opening a lesson, to be left behind by it.
struct Before {
  const char* what;
  std::function<void(AppState&, Lecture&)> make;
};

void keys(AppState& s, Lecture& lecture, const char* typed) {
  for (const char* k = typed; *k; ++k) press(s, lecture, *k);
}

void openShipped(AppState& s, Lecture& lecture, const std::string& name) {
  LessonSession ls;
  std::string error;
  ASSERT_TRUE(openLesson(ls, name, s, error, 0, true)) << error;
  lecture.lesson = std::move(ls);
}

// Opening a lesson shows it as it opens on a fresh start whatever came
// before: shifts, another lesson's exercise and its drawing, switched
// curves, a moved view. Only the viewer's preferences (here the line width
// and the white background) stay.
TEST(ShippedLessons, OpeningALessonStartsFromTheDefaultsWhateverCameBefore) {
  const std::vector<Before> befores = {
      {"shifts", [](AppState& s, Lecture& l) { keys(s, l, "1.5}4.1]"); }},
      {"an exercise half drawn", [](AppState& s, Lecture& l) {
         openShipped(s, l, "exercise-box-box");
         keys(s, l, "HH");
         beginPrediction(s);
         predictionPoint(s, 1.0, 0.3);
         predictionPoint(s, 2.5, 1.1);
       }},
      {"an exercise checked", [](AppState& s, Lecture& l) {
         openShipped(s, l, "exercise-box-ramp");
         keys(s, l, "C");
       }},
      {"curves, slide and view", [](AppState& s, Lecture& l) { keys(s, l, "4567fgR2.5m"); }},
  };
  for (const std::string& name : lessonsInSourceTree()) {
    AppState fresh;
    deFault(fresh);
    fresh.flags.linewidth = 5;
    fresh.flags.background = 0;
    Lecture freshLecture;
    openShipped(fresh, freshLecture, name);
    const ojson want = stateJson(fresh);
    std::vector<Before> all = befores;
    for (const std::string& other : lessonsInSourceTree())  // after every other lesson, at its last step
      all.push_back({"", [other](AppState& s, Lecture& l) {
                       openShipped(s, l, other);
                       keys(s, l, "nnnnnnnnnn");
                     }});
    for (const Before& b : all) {
      AppState s;
      deFault(s);
      s.flags.linewidth = 5;
      s.flags.background = 0;
      Lecture lecture;
      b.make(s, lecture);
      const ojson was = stateJson(s);
      openShipped(s, lecture, name);
      EXPECT_EQ(differingFields(stateJson(s), want), "") << name << " after " << b.what;
      EXPECT_EQ(s.lecture.lesson.caption, fresh.lecture.lesson.caption) << name;
      EXPECT_EQ(s.lecture.lesson.hints, fresh.lecture.lesson.hints) << name;
      undoEdit(s);  // u goes back to what was there
      EXPECT_EQ(differingFields(stateJson(s), was), "") << name << " after " << b.what << ", undone";
    }
  }
}

// The caption bar and the lesson n and N step through stay together through
// undo and redo, also when a link (as the page loads one) changes lessons.
TEST(ShippedLessons, UndoAndRedoOfLinksAndOpeningsKeepTheBarAndTheLessonTogether) {
  AppState s;
  deFault(s);
  Lecture lecture;
  openShipped(s, lecture, "box-triangle");
  std::string error;
  // A link of no lesson, undone: n goes on in box-triangle.
  AppState plain;
  deFault(plain);
  ASSERT_TRUE(loadLinkText(s, lecture.lesson, stateLink(plain, ""), error)) << error;
  EXPECT_EQ(s.lecture.lesson.steps, 0);
  undoEdit(s);
  EXPECT_EQ(s.lecture.lesson.step, 1);
  press(s, lecture, 'n');
  EXPECT_EQ(s.lecture.lesson.step, 2) << s.lecture.notice.text;
  EXPECT_EQ(s.lecture.lesson.title, lecture.lesson->lesson.title);
  // A link to step 2 of another lesson, undone and redone: n steps the lesson the bar shows.
  AppState other;
  deFault(other);
  Lecture otherLecture;
  openShipped(other, otherLecture, "box-smoothing");
  press(other, otherLecture, 'n');
  AppState u;
  deFault(u);
  Lecture ul;
  openShipped(u, ul, "box-triangle");
  ASSERT_TRUE(loadLinkText(u, ul.lesson, stateLink(other, "box-smoothing"), error)) << error;
  EXPECT_EQ(u.lecture.lesson.step, 2);
  undoEdit(u);  // box-triangle's step 1, its bar and its lesson
  EXPECT_EQ(u.lecture.lesson.title, lecture.lesson->lesson.title);
  EXPECT_EQ(u.lecture.lesson.step, 1);
  redoEdit(u);  // box-smoothing's step 2 again: n goes on there
  press(u, ul, 'n');
  EXPECT_EQ(u.lecture.lesson.title, otherLecture.lesson->lesson.title) << u.lecture.notice.text;
  EXPECT_EQ(u.lecture.lesson.step, 3);
  undoEdit(u);
  undoEdit(u);  // box-triangle's step 1 again: n goes on there
  press(u, ul, 'n');
  EXPECT_EQ(u.lecture.lesson.title, lecture.lesson->lesson.title) << u.lecture.notice.text;
  EXPECT_EQ(u.lecture.lesson.step, 2);
}

class LessonFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::path(testing::TempDir()) / ("lesson_files_" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    deFault(s);
  }
  void TearDown() override { fs::remove_all(dir); }
  std::string write(const std::string& name, const std::string& text) {
    std::ofstream(dir / name) << text;
    return (dir / name).string();
  }
  AppState s;
  fs::path dir;
};

struct BadLesson {
  const char* what;
  const char* text;
  const char* field;    // the message starts with this
  const char* problem;  // and contains this
};

TEST(LessonParse, MalformedLessonsAreRefusedNamingTheField) {
  const BadLesson cases[] = {
      {"not JSON", "{title: 1}", "not valid JSON", "parse error"},
      {"an array", "[]", "(top)", "expected an object"},
      {"no title", R"({"steps": [{"caption": "a"}]})", "title", "missing"},
      {"title a number", R"({"title": 5, "steps": [{"caption": "a"}]})", "title", "expected a string, found a number"},
      {"empty title", R"({"title": "", "steps": [{"caption": "a"}]})", "title", "is empty"},
      {"title not ASCII", "{\"title\": \"F\xc2\xb2\", \"steps\": [{\"caption\": \"a\"}]}", "title", "printable ASCII"},
      {"no steps", R"({"title": "t"})", "steps", "expected an array"},
      {"no step at all", R"({"title": "t", "steps": []})", "steps", "1 .. 200"},
      {"step not an object", R"({"title": "t", "steps": [{"caption": "a"}, 3]})", "steps[1]", "expected an object"},
      {"no caption", R"({"title": "t", "steps": [{"state": {}}]})", "steps[0].caption", "missing"},
      {"caption with a tab", "{\"title\": \"t\", \"steps\": [{\"caption\": \"a\\tb\"}]}", "steps[0].caption",
       "printable ASCII"},
      {"pi, beside tau", "{\"title\": \"t\", \"steps\": [{\"caption\": \"2\xcf\x80\"}]}", "steps[0].caption",
       "printable ASCII"},
      {"bad state field", R"({"title": "t", "steps": [{"caption": "a"}, {"caption": "b", "state": {"msg": 5}}]})",
       "steps[1].state.msg", "out of range"},
      {"state not an object", R"({"title": "t", "steps": [{"caption": "a", "state": [1]}]})", "steps[0].state.(top)",
       "expected an object"},
      {"samples too few", R"({"title": "t", "steps": [{"caption": "a", "state": {"funcG": [1, 2]}}]})",
       "steps[0].state.funcG", "expected 121 entries"},
      {"format newer", R"({"format": 2, "title": "t", "steps": [{"caption": "a"}]})", "format", "whole number 1 .. 1"},
      {"hints not an array", R"({"title": "t", "steps": [{"caption": "a", "hints": "h"}]})", "steps[0].hints",
       "at most 9 captions"},
      {"too many hints", R"({"title": "t", "steps": [{"caption": "a", "hints": ["1","2","3","4","5","6","7","8","9","10"]}]})",
       "steps[0].hints", "at most 9 captions"},
      {"empty hint", R"({"title": "t", "steps": [{"caption": "a", "hints": ["h", ""]}]})", "steps[0].hints[1]",
       "is empty"},
  };
  for (const BadLesson& c : cases) {
    Lesson l;
    std::string error;
    EXPECT_FALSE(parseLessonText(c.text, l, error)) << c.what;
    EXPECT_EQ(error.rfind(c.field, 0), 0u) << c.what << ": " << error;
    EXPECT_NE(error.find(c.problem), std::string::npos) << c.what << ": " << error;
  }
  Lesson l;
  std::string error;
  const std::string longCaption(kMaxCaption + 1, 'x');
  EXPECT_FALSE(parseLessonText(R"({"title": "t", "steps": [{"caption": ")" + longCaption + "\"}]}", l, error));
  EXPECT_NE(error.find("longer than"), std::string::npos) << error;
  EXPECT_TRUE(parseLessonText(R"({"title": "t", "extra": 1, "steps": [{"caption": "a", "note": "x"}]})", l, error))
      << error;  // unknown fields are ignored, a step without a state is fine
  // the overlay's own letters, as UTF-8 or as JSON's escapes
  ASSERT_TRUE(parseLessonText("{\"title\": \"F^\xc2\xb7G^\", \"steps\": [{\"caption\": \"\\u03bd, \xcf\x84 \xe2\x88\x92 1\"}]}",
                              l, error))
      << error;
  EXPECT_EQ(l.steps.at(0).caption, "\xce\xbd, \xcf\x84 \xe2\x88\x92 1");
}

TEST_F(LessonFiles, NamesAreLookedUpInTheDataFolderFilesAreTakenAsGiven) {
  EXPECT_EQ(lessonPath("box-triangle"), (lessonDataDir() / "box-triangle.json").string());
  EXPECT_EQ(lessonPath("mine.json"), "mine.json");
  EXPECT_EQ(lessonPath("some/where"), "some/where");
  LessonSession ls;
  std::string error;
  EXPECT_FALSE(openLesson(ls, "no-such-lesson", s, error));
  EXPECT_NE(error.find("no lesson named 'no-such-lesson'"), std::string::npos) << error;
  EXPECT_NE(error.find("box-triangle"), std::string::npos) << error;  // the ones there are
  EXPECT_FALSE(openLesson(ls, (dir / "missing.json").string(), s, error));
  EXPECT_NE(error.find("missing.json"), std::string::npos) << error;
}

TEST_F(LessonFiles, GoingOnKeepsWhatTheUserDidGoingBackRebuilds) {
  const std::string path = write("l.json", R"({"title": "Steps", "steps": [
      {"caption": "one", "state": {"selectF": 1}},
      {"caption": "two", "state": {"drawghat": 1}},
      {"caption": "three", "state": {"zoom": 3}}]})");
  Lecture lecture;
  lecture.lesson.emplace();
  std::string error;
  ASSERT_TRUE(openLesson(*lecture.lesson, path, s, error)) << error;
  AppState bell;
  deFault(bell);
  keyboard(bell, 'f');
  EXPECT_EQ(stateJson(s)["funcF"], stateJson(bell)["funcF"]);
  // The user drags F and switches F^ on.
  s.pick.pickedcube[0] = 1;
  s.pick.pickedcube[1] = 6;
  s.flags.dragmode = 1;
  s.pick.mousePosition[1] = 100;
  dragtrack(s, 0, 0, 60, 0);
  s.flags.dragmode = 0;
  keyboard(s, '4');
  const ojson drawn = stateJson(s)["funcF"];
  ASSERT_NE(drawn, stateJson(bell)["funcF"]);
  lectureKey(s, lecture, 'n');
  EXPECT_EQ(stateJson(s)["funcF"], drawn);  // step two does not name F
  EXPECT_EQ(s.flags.drawfhat, 1);
  EXPECT_EQ(s.flags.drawghat, 1);
  lectureKey(s, lecture, 'n');
  EXPECT_EQ(s.view.zoom, 3);
  lectureKey(s, lecture, 'N');
  EXPECT_EQ(s.view.zoom, ViewParams{}.zoom);  // named later in the lesson: back to its default
  lectureKey(s, lecture, 'N');
  EXPECT_EQ(stateJson(s)["funcF"], stateJson(bell)["funcF"]);  // step one as prepared
  EXPECT_EQ(s.flags.drawghat, 0);
  EXPECT_EQ(s.flags.drawfhat, 1);  // never named by the lesson: the user's
  EXPECT_EQ(s.lecture.lesson.caption, "one");
  keyboard(s, 'u');  // a step change is an edit: u goes back to where N came from
  EXPECT_EQ(s.flags.drawghat, 1);
}

// A step that only shifts a function an earlier step gave as samples: going
// back to it shows what going on showed, the samples moved by the shift.
TEST_F(LessonFiles, GoingBackToAShiftOnlyStepShiftsTheEarlierSamples) {
  std::string samples;
  for (int i = 0; i < kSamples; ++i) samples += std::string(i ? "," : "") + (i >= 40 && i < 50 ? "1" : "0");
  const std::string path = write("shift.json", R"({"title": "Shift", "steps": [
      {"caption": "one", "state": {"funcG": [)" + samples + R"(], "shiftG": 0}},
      {"caption": "two", "state": {"shiftG": 15}},
      {"caption": "three", "state": {"zoom": 3}}]})");
  Lecture lecture;
  lecture.lesson.emplace();
  std::string error;
  ASSERT_TRUE(openLesson(*lecture.lesson, path, s, error)) << error;
  lectureKey(s, lecture, 'n');
  const ojson forward = stateJson(s);
  ASSERT_EQ(forward["shiftG"], 15);
  EXPECT_EQ(forward["funcG"][55][0], 1);  // the box moved 15 samples on
  EXPECT_EQ(forward["funcG"][45][0], 0);
  lectureKey(s, lecture, 'n');
  lectureKey(s, lecture, 'N');
  const ojson back = stateJson(s);
  for (const char* key : {"funcG", "baseG", "controlG", "shiftG", "zoom"}) EXPECT_EQ(back[key], forward[key]) << key;
}

TEST_F(LessonFiles, ALessonBrokenWhileItRunsIsRefusedAndTheStateStays) {
  const std::string path = write("l.json", R"({"title": "Live", "steps": [
      {"caption": "one", "state": {"drawfhat": 1}},
      {"caption": "two", "state": {"drawghat": 1}}]})");
  Lecture lecture;
  lecture.lesson.emplace();
  std::string error;
  ASSERT_TRUE(openLesson(*lecture.lesson, path, s, error)) << error;
  const char* broken[][2] = {
      {R"({"title": "Live", "steps": [{"caption": "one"}, {"caption": "two", "state": {"zoom": -1}}]})",
       "steps[1].state.zoom"},
      {R"({"title": "Live", "steps": [)", "not valid JSON"},
      {R"({"title": "Live", "steps": [{"caption": "one"}, {"caption": 2}]})", "steps[1].caption"},
  };
  for (const auto& b : broken) {
    const ojson before = stateJson(s);
    write("l.json", b[0]);
    lectureKey(s, lecture, 'n');
    EXPECT_NE(s.lecture.notice.text.find(path), std::string::npos) << s.lecture.notice.text;
    EXPECT_NE(s.lecture.notice.text.find(b[1]), std::string::npos) << s.lecture.notice.text;
    EXPECT_EQ(stateJson(s), before) << b[1];
    EXPECT_EQ(s.lecture.lesson.step, 1);
    EXPECT_EQ(s.lecture.lesson.caption, "one");
  }
  fs::remove(path);
  lectureKey(s, lecture, 'n');
  EXPECT_NE(s.lecture.notice.text.find("cannot read"), std::string::npos) << s.lecture.notice.text;
  // Mended, and grown by a step, the lesson goes on.
  write("l.json", R"({"title": "Live", "steps": [{"caption": "one"}, {"caption": "two", "state": {"drawghat": 1}},
      {"caption": "three", "state": {"drawfg": 0}}]})");
  lectureKey(s, lecture, 'n');
  EXPECT_EQ(s.flags.drawghat, 1);
  lectureKey(s, lecture, 'n');
  EXPECT_EQ(s.lecture.lesson.caption, "three");
  EXPECT_EQ(s.lecture.lesson.steps, 3);
}

TEST_F(LessonFiles, KeysWithoutALessonAndTheSaveKey) {
  Lecture lecture;
  lecture.saveDir = dir.string();
  EXPECT_TRUE(lectureKey(s, lecture, 'n'));
  EXPECT_NE(s.lecture.notice.text.find("no lesson is open"), std::string::npos);
  EXPECT_FALSE(lectureKey(s, lecture, 'x'));
  EXPECT_TRUE(lectureKey(s, lecture, 'o'));
  EXPECT_EQ(s.lecture.notice.text.rfind("state saved to " + (dir / "vexoskel-state-001.json").string() + "; link on standard output: vexo1,", 0), 0u)
      << s.lecture.notice.text;
  EXPECT_TRUE(lectureKey(s, lecture, 'o'));
  EXPECT_TRUE(fs::exists(dir / "vexoskel-state-002.json"));
  lecture.saveDir = (dir / "gone").string();
  lectureKey(s, lecture, 'o');
  EXPECT_EQ(s.lecture.notice.text.rfind("not saved: ", 0), 0u) << s.lecture.notice.text;
}

}  // namespace

namespace {

// The state of a shipped lesson's step (from 1), reached by n.
AppState atStep(const std::string& name, int step) {
  AppState s;
  deFault(s);
  Lecture lecture;
  lecture.lesson.emplace();
  std::string error;
  EXPECT_TRUE(openLesson(*lecture.lesson, name, s, error)) << error;
  for (int k = 1; k < step; ++k) lectureKey(s, lecture, 'n');
  EXPECT_EQ(s.lecture.lesson.step, step);
  return s;
}

double convAt(const AppState& s, double x) { return s.an.funcFandG[static_cast<int>(std::lround(x * 30))].value; }

int convPeak(const AppState& s) {
  int best = 0;
  for (int k = 0; k < kConvSamples; ++k)
    if (s.an.funcFandG[k].value > s.an.funcFandG[best].value) best = k;
  return best;
}

double magnitude(const SpectrumTriple& t) { return std::hypot(t.re, t.im); }
int freqIndex(double nu) { return static_cast<int>(std::lround((nu + 2) * 30)); }

}  // namespace

TEST(ShippedLessons, WhatTheCaptionsSayIsWhatTheProgramShows) {
  {  // a box with a box: a triangle of height 2 over 2 .. 6, its peak at 4
    const AppState s = atStep("box-triangle", 3);
    EXPECT_NEAR(convAt(s, 4), 2, 0.05);
    EXPECT_NEAR(convAt(s, 3), 1, 0.05);
    EXPECT_NEAR(convAt(s, 5), 1, 0.05);
    EXPECT_NEAR(convAt(s, 2), 0, 0.05);
    EXPECT_NEAR(convAt(s, 6), 0, 0.05);
  }
  {  // the ripple's peak in F^ at 1.5 is damped by the wide bell, much less by the narrow one
    const AppState wide = atStep("bell-lowpass", 4), narrow = atStep("bell-lowpass", 5);
    const int at = freqIndex(1.5);
    const double ripple = magnitude(wide.an.funcFhat[at]);
    EXPECT_GT(ripple, 2 * magnitude(wide.an.funcFhat[freqIndex(1.2)]));  // a peak
    EXPECT_LT(magnitude(wide.an.funcFhatGhat[at]), 0.05 * ripple);
    EXPECT_GT(magnitude(narrow.an.funcFhatGhat[at]), 0.5 * ripple);
  }
  {  // moving G leaves |G^| as it was and moves F*G's peak by as much
    const AppState at4 = atStep("shift-helix", 2), at45 = atStep("shift-helix", 4);
    for (double nu : {0.0, 0.5, 1.0})
      EXPECT_NEAR(magnitude(at45.an.funcGhat[freqIndex(nu)]), magnitude(at4.an.funcGhat[freqIndex(nu)]), 1e-3);
    EXPECT_NE(at45.an.funcGhat[freqIndex(0.5)].im, at4.an.funcGhat[freqIndex(0.5)].im);
    EXPECT_EQ(convPeak(at4), 4 * 30);
    EXPECT_EQ(convPeak(at45), 135);  // 4.5
  }
  {  // a pulse copies the asymmetric shape, jump first
    const AppState s = atStep("asymmetric", 2);
    EXPECT_NEAR(convPeak(s) / 30.0, 2.8, 0.15);
    EXPECT_LT(convAt(s, 2.5), 0.05 * convAt(s, 2.9));
    EXPECT_GT(convAt(s, 3.4), 0.3 * convAt(s, 2.9));  // the slow decay after the jump
  }
}

namespace {

// The largest |X| of a spectrum's 121 rows.
double peakOf(const SpectrumTriple* t) {
  double m = 0;
  for (int k = 0; k < kSamples; ++k) m = std::max(m, magnitude(t[k]));
  return m;
}
double largestIm(const SpectrumTriple* t) {
  double m = 0;
  for (int k = 0; k < kSamples; ++k) m = std::max(m, std::fabs(t[k].im));
  return m;
}

// The texts of the transform view's labels at 640 x 480.
std::vector<std::string> spectrumLabels(AppState s) {
  s.input.xwide = 640;
  s.input.yhigh = 480;
  s.flags.drawcoord = 0;
  LabelList l;
  transformLabels(s, monoView(s.view, s.mats.aff, 640, 480), l);
  std::vector<std::string> texts;
  for (int i = 0; i < l.count; ++i) texts.emplace_back(l.items[i].text);
  return texts;
}

// The view draws spectrum i of a state flat and never below the nu axis.
void expectFlatAndAboveTheAxis(const AppState& s, int i) {
  float xyz[kFineFreqs * 3];
  curveVertices(s, i, s.an.*kSpectra[i].fine, kFineFreqs, xyz);
  for (int n = 0; n < kFineFreqs; ++n) {
    ASSERT_EQ(xyz[3 * n + 2], 0.0f) << kSpectra[i].name;
    ASSERT_GE(xyz[3 * n + 1], 0.0f) << kSpectra[i].name;
  }
}

}  // namespace

// The steps whose captions speak of magnitude (sinc, sinc squared, a bell,
// |G^|) show the magnitude view, and those that speak of winding or of the
// imaginary part the three-quarter view; what each says of the spectra holds.
TEST(ShippedLessons, MagnitudeAndThreeQuarterStepsShowWhatTheirCaptionsSay) {
  {  // the boxes' sincs: F^ real, G^ winding around the axis with the same size, seen at three quarters
    const AppState s = atStep("box-triangle", 4);
    EXPECT_EQ(s.flags.magnitude, 0);
    EXPECT_TRUE(isThreeQuarterView(s.mats.aff));
    EXPECT_LT(largestIm(s.an.funcFhat), 1e-9 * peakOf(s.an.funcFhat));
    EXPECT_GT(largestIm(s.an.funcGhat), 0.5 * peakOf(s.an.funcGhat));
    for (int k = 0; k < kSamples; ++k) ASSERT_NEAR(magnitude(s.an.funcGhat[k]), magnitude(s.an.funcFhat[k]), 1e-9);
  }
  {  // the triangle's transform in the magnitude view: sinc squared, never below the axis, 0 where the sinc is
    const AppState s = atStep("box-triangle", 5);
    EXPECT_EQ(s.flags.magnitude, 1);
    EXPECT_FALSE(isThreeQuarterView(s.mats.aff));
    EXPECT_EQ(spectrumLabels(s), std::vector<std::string>{"|(F*G)^| = |F^·G^|"});
    expectFlatAndAboveTheAxis(s, kSpecFGhat);
    const double peak = peakOf(s.an.funcFandGhat);
    EXPECT_NEAR(magnitude(s.an.funcFandGhat[freqIndex(0)]), peak, 1e-9);
    for (int k = 0; k < kSamples; ++k)  // |sinc . sinc e^(-i phase)| = sinc squared
      ASSERT_NEAR(magnitude(s.an.funcFandGhat[k]), magnitude(s.an.funcFhat[k]) * magnitude(s.an.funcFhat[k]),
                  1e-6 * peak);
    for (double nu : {-1.0, -0.5, 0.5, 1.0})  // the sinc's zeros: within a sample of each, near 0
      EXPECT_LT(std::min({magnitude(s.an.funcFandGhat[freqIndex(nu) - 1]), magnitude(s.an.funcFandGhat[freqIndex(nu)]),
                          magnitude(s.an.funcFandGhat[freqIndex(nu) + 1])}),
                1e-3 * peak)
          << nu;
  }
  {  // |F^| shows the ripple's peaks, which lie in the imaginary part; |G^| is a bell
    const AppState s = atStep("bell-lowpass", 3);
    EXPECT_EQ(s.flags.magnitude, 1);
    std::vector<std::string> labels = spectrumLabels(s);
    std::sort(labels.begin(), labels.end());
    EXPECT_EQ(labels, (std::vector<std::string>{"|F^|", "|G^|"}));
    for (int i : {kSpecFhat, kSpecGhat}) expectFlatAndAboveTheAxis(s, i);
    for (double nu : {-1.5, 1.5}) {
      const SpectrumTriple& f = s.an.funcFhat[freqIndex(nu)];
      EXPECT_GT(magnitude(f), magnitude(s.an.funcFhat[freqIndex(nu) - 6]));  // a peak: 0.2 either side is lower
      EXPECT_GT(magnitude(f), magnitude(s.an.funcFhat[freqIndex(nu) + 6]));
      EXPECT_GT(std::fabs(f.im), std::fabs(f.re)) << nu;
    }
    const double g0 = magnitude(s.an.funcGhat[freqIndex(0)]);
    for (int k = freqIndex(0); k + 1 < kSamples; ++k) {  // a bell: exp(-(pi w nu)^2), w = 0.4, falling
      const double nu = s.an.funcGhat[k].freq;
      ASSERT_NEAR(magnitude(s.an.funcGhat[k]), g0 * std::exp(-std::pow(std::numbers::pi * 0.4 * nu, 2)), 0.01 * g0) << nu;
      ASSERT_GT(magnitude(s.an.funcGhat[k]), magnitude(s.an.funcGhat[k + 1])) << nu;
      ASSERT_NEAR(magnitude(s.an.funcGhat[k]), magnitude(s.an.funcGhat[kSamples - 1 - k]), 1e-9 * g0);
    }
    EXPECT_LT(magnitude(s.an.funcGhat[kSamples - 1]), 0.01 * g0);
  }
  {  // |G^| and |F^| are one curve in the magnitude view, wherever G sits; then back in 3D at three quarters
    const AppState s = atStep("shift-helix", 4);
    EXPECT_EQ(s.flags.magnitude, 1);
    EXPECT_FALSE(isThreeQuarterView(s.mats.aff));
    float f[kFineFreqs * 3], g[kFineFreqs * 3];
    curveVertices(s, kSpecFhat, s.an.fineFhat, kFineFreqs, f);
    curveVertices(s, kSpecGhat, s.an.fineGhat, kFineFreqs, g);
    double apart = 0;
    for (int n = 0; n < 3 * kFineFreqs; ++n) apart = std::max(apart, static_cast<double>(std::fabs(f[n] - g[n])));
    EXPECT_LT(apart, 1e-3 * axis);
    EXPECT_GT(largestIm(s.an.funcGhat), 0.5 * peakOf(s.an.funcGhat));  // what the view drops is there
    const AppState after = atStep("shift-helix", 6);
    EXPECT_EQ(after.flags.magnitude, 0);
    EXPECT_TRUE(isThreeQuarterView(after.mats.aff));
  }
  {  // an asymmetric function's transform has an odd imaginary part, seen at three quarters
    const AppState s = atStep("asymmetric", 4);
    EXPECT_EQ(s.flags.magnitude, 0);
    EXPECT_TRUE(isThreeQuarterView(s.mats.aff));
    for (const SpectrumTriple* t : {s.an.funcFhat, s.an.funcGhat}) {
      EXPECT_GT(largestIm(t), 0.2 * peakOf(t));
      for (int k = 0; k < kSamples; ++k) ASSERT_NEAR(t[k].im, -t[kSamples - 1 - k].im, 1e-9 * peakOf(t));
    }
  }
  for (const std::string& name : lessonsInSourceTree()) {  // every lesson starts in 3D, whatever the user had
    AppState s;
    deFault(s);
    s.flags.magnitude = 1;
    Lecture lecture;
    lecture.lesson.emplace();
    std::string error;
    ASSERT_TRUE(openLesson(*lecture.lesson, name, s, error)) << error;
    const bool flatSpectrum = s.exercise.kind > kExerciseFG;  // an exercise on |X| is drawn in the magnitude view
    EXPECT_EQ(s.flags.magnitude, flatSpectrum ? 1 : 0) << name;
  }
}

TEST(ShippedLessons, TheReadmeNamesEveryLessonOfTheFolder) {
  // The README's row of --lesson lists the shipped lessons in backquotes
  // between its parentheses.
  std::ifstream in(fs::path(VEXO_SOURCE_DIR) / "README.md");
  ASSERT_TRUE(in);
  std::string line, row;
  while (std::getline(in, line))
    if (line.rfind("| `--lesson NAME` |", 0) == 0) row = line;
  ASSERT_FALSE(row.empty()) << "no row for --lesson in README.md";
  const std::size_t open = row.find('('), close = row.find(')', open);
  ASSERT_NE(close, std::string::npos) << row;
  std::vector<std::string> listed;
  for (std::size_t at = row.find('`', open); at < close; at = row.find('`', at + 1)) {
    const std::size_t end = row.find('`', at + 1);
    listed.push_back(row.substr(at + 1, end - at - 1));
    at = end;
  }
  std::sort(listed.begin(), listed.end());
  EXPECT_EQ(listed, lessonsInSourceTree()) << row;
}

namespace {

std::complex<double> value(const SpectrumTriple& t) { return {t.re, t.im}; }

// e^(-2 pi i nu s) with the true pi.
std::complex<double> phaseOf(double nu, double s) { return std::polar(1.0, -2 * std::numbers::pi * nu * s); }

// The slide's position and the readout's (F*G)(t) of a state.
double slideT(const AppState& s) { return tForCreep(s.view.creep); }
double slideValue(const AppState& s) { return convolutionAt(s.an, slideT(s)); }

double fAt(const AppState& s, double x) { return s.an.funcF[static_cast<int>(std::lround((x + 2) * 30))].value; }

// The width across a curve at half its largest value, the crossings found
// by straight lines between samples `spacing` apart: the same measure for a
// function and for the magnitude of its transform.
double halfHeightWidth(const std::vector<double>& v, double spacing) {
  const int top = static_cast<int>(std::max_element(v.begin(), v.end()) - v.begin());
  const double half = v[top] / 2;
  int lo = top, hi = top;
  while (lo > 0 && v[lo - 1] > half) --lo;
  while (hi + 1 < static_cast<int>(v.size()) && v[hi + 1] > half) ++hi;
  EXPECT_GT(lo, 0) << "the curve does not fall to half its height on the left";
  EXPECT_LT(hi + 1, static_cast<int>(v.size())) << "the curve does not fall to half its height on the right";
  if (lo == 0 || hi + 1 == static_cast<int>(v.size())) return 0;
  const double left = lo - (v[lo] - half) / (v[lo] - v[lo - 1]);
  const double right = hi + (v[hi] - half) / (v[hi] - v[hi + 1]);
  return (right - left) * spacing;
}
std::vector<double> valuesOf(const SamplePair* f) {
  std::vector<double> v;
  for (int k = 0; k < kSamples; ++k) v.push_back(f[k].value);
  return v;
}
std::vector<double> magnitudesOf(const SpectrumTriple* t) {
  std::vector<double> v;
  for (int k = 0; k < kSamples; ++k) v.push_back(magnitude(t[k]));
  return v;
}

// The overlay's agreement line of a state.
std::string agreementLine(const AppState& s) {
  char text[64];
  formatAgreement(theoremAgreement(s.an), text, sizeof text);
  return text;
}

}  // namespace

TEST(ShippedLessons, TheShiftTheoremLesson) {
  const AppState before = atStep("shift-theorem", 1), shifted = atStep("shift-theorem", 2);
  const double peak = peakOf(before.an.funcGhat);
  EXPECT_TRUE(isThreeQuarterView(before.mats.aff));
  EXPECT_EQ(shifted.ctl.shiftG, 15);  // s = 0.5
  for (int k = 0; k < kSamples; ++k) {  // G^ gains the phase e^(-2 pi i nu s), |G^| stays
    const double nu = before.an.funcGhat[k].freq;
    ASSERT_LT(std::abs(value(shifted.an.funcGhat[k]) - value(before.an.funcGhat[k]) * phaseOf(nu, 0.5)), 1e-6 * peak)
        << nu;
  }
  const std::complex<double> at1 = value(before.an.funcGhat[freqIndex(1)]), at1s = value(shifted.an.funcGhat[freqIndex(1)]);
  EXPECT_GT(std::abs(at1), 0.05 * peak);  // there is something to turn at nu = 1
  EXPECT_NEAR(std::arg(at1s / at1), std::numbers::pi * (std::arg(at1s / at1) > 0 ? 1 : -1), 1e-5);  // half a turn
  const AppState magnitudes = atStep("shift-theorem", 3);
  EXPECT_EQ(magnitudes.flags.magnitude, 1);
  for (int k = 0; k < kSamples; ++k)
    ASSERT_NEAR(magnitude(magnitudes.an.funcGhat[k]), magnitude(before.an.funcGhat[k]), 1e-9 * peak);
  const AppState moved = atStep("shift-theorem", 4);  // F*G moves by s, its shape kept, and F^.G^ takes the phase
  const double convPeakValue = convAt(before, convPeak(before) / 30.0);
  for (int k = 0; k + 15 < kConvSamples; ++k)
    ASSERT_NEAR(moved.an.funcFandG[k + 15].value, before.an.funcFandG[k].value, 1e-9 * convPeakValue) << k;
  for (int k = 0; k < 15; ++k) ASSERT_NEAR(moved.an.funcFandG[k].value, 0, 1e-9 * convPeakValue);
  const double productPeak = peakOf(before.an.funcFhatGhat);
  for (int k = 0; k < kSamples; ++k) {
    const double nu = before.an.funcFhatGhat[k].freq;
    ASSERT_LT(std::abs(value(moved.an.funcFhatGhat[k]) - value(before.an.funcFhatGhat[k]) * phaseOf(nu, 0.5)),
              1e-6 * productPeak) << nu;
  }
  EXPECT_TRUE(isThreeQuarterView(moved.mats.aff));
  EXPECT_EQ(convPeak(before), 105);  // 3.5
  const AppState slide = atStep("shift-theorem", 5);
  EXPECT_DOUBLE_EQ(slideT(slide), 4);
  EXPECT_EQ(convPeak(slide), 120);
  EXPECT_DOUBLE_EQ(slideValue(slide), slide.an.funcFandG[120].value);
}

TEST(ShippedLessons, TheUncertaintyLesson) {
  struct Widths {
    int step;
    double f, fhat, g, ghat;  // as the captions give them
  };
  const Widths cases[] = {{2, 0.25, 3.5, 1.0, 0.88}, {3, 0.25, 3.5, 0.5, 1.8}, {4, 0.25, 3.5, 0.25, 3.5}};
  const double bell = 4 * std::numbers::ln2 / std::numbers::pi;  // 0.88, width times width for a bell
  for (const Widths& c : cases) {
    const AppState s = atStep("uncertainty", c.step);
    EXPECT_EQ(s.flags.magnitude, 1);
    const double f = halfHeightWidth(valuesOf(s.an.funcF), StepWidth);
    const double g = halfHeightWidth(valuesOf(s.an.funcG), StepWidth);
    const double fhat = halfHeightWidth(magnitudesOf(s.an.funcFhat), StepWidth);
    const double ghat = halfHeightWidth(magnitudesOf(s.an.funcGhat), StepWidth);
    EXPECT_NEAR(f, c.f, 0.01) << c.step;
    EXPECT_NEAR(g, c.g, 0.01) << c.step;
    EXPECT_NEAR(fhat, c.fhat, 0.05) << c.step;
    EXPECT_NEAR(ghat, c.ghat, 0.05 * c.ghat) << c.step;
    EXPECT_NEAR(f * fhat, bell, 0.02 * bell) << c.step;  // 0.88 each time
    EXPECT_NEAR(g * ghat, bell, 0.02 * bell) << c.step;
    EXPECT_NEAR(magnitude(s.an.funcFhat[freqIndex(0)]), 1, 1e-4) << c.step;  // the area
    EXPECT_NEAR(magnitude(s.an.funcGhat[freqIndex(0)]), 1, 1e-4) << c.step;
  }
  const AppState first = atStep("uncertainty", 1);
  EXPECT_NEAR(halfHeightWidth(valuesOf(first.an.funcF), StepWidth), 0.25, 0.01);
  EXPECT_NEAR(halfHeightWidth(valuesOf(first.an.funcG), StepWidth), 1.0, 0.01);
  const AppState same = atStep("uncertainty", 4);  // |G^| lies on |F^|
  for (int k = 0; k < kSamples; ++k)
    ASSERT_NEAR(magnitude(same.an.funcGhat[k]), magnitude(same.an.funcFhat[k]), 1e-4);
}

TEST(ShippedLessons, TheDeltaLesson) {
  const AppState start = atStep("delta-identity", 1);
  EXPECT_NEAR(peakOf(start.an.funcGhat), 1, 1e-12);  // area 1
  EXPECT_GT(fAt(start, -0.6), 1.5 * fAt(start, 0.5));  // the left hump the taller
  const AppState at4 = atStep("delta-identity", 2);
  EXPECT_DOUBLE_EQ(slideT(at4), 4);
  EXPECT_GT(fAt(at4, 0), 1);
  EXPECT_NEAR(slideValue(at4), fAt(at4, 0), 1e-12 * fAt(at4, 0));
  const AppState copied = atStep("delta-identity", 3);  // F*G is F moved by 4, sample for sample
  const double top = convAt(copied, convPeak(copied) / 30.0);
  EXPECT_GT(top, 10);
  for (int k = 0; k < kConvSamples; ++k) {
    const int i = k - 60;  // F's sample at t - 4
    const double f = i >= 0 && i < kSamples ? copied.an.funcF[i].value : 0;
    ASSERT_NEAR(copied.an.funcFandG[k].value, f, 1e-12 * top) << k;
  }
  const AppState flat = atStep("delta-identity", 4);
  EXPECT_EQ(flat.flags.magnitude, 1);
  EXPECT_EQ(flat.flags.drawghat, 1);
  for (int k = 0; k < kSamples; ++k) ASSERT_NEAR(magnitude(flat.an.funcGhat[k]), 1, 1e-12) << k;
  const AppState helix = atStep("delta-identity", 5);
  EXPECT_EQ(helix.flags.magnitude, 0);
  EXPECT_EQ(helix.flags.scalePerCurve, 1);  // G^ at its own height, not F^'s
  EXPECT_TRUE(isThreeQuarterView(helix.mats.aff));
  for (int k = 0; k < kSamples; ++k) {
    const double nu = helix.an.funcGhat[k].freq;
    ASSERT_LT(std::abs(value(helix.an.funcGhat[k]) - phaseOf(nu, 4)), 1e-5) << nu;
  }
}

TEST(ShippedLessons, TheBoxSmoothingLesson) {
  const AppState start = atStep("box-smoothing", 1);
  EXPECT_NEAR(magnitude(start.an.funcGhat[freqIndex(0)]), 1, 1e-12);  // the box's area
  int inside = 0;
  for (int k = 0; k < kSamples; ++k) inside += start.an.funcG[k].value != 0;
  EXPECT_EQ(inside, 20);  // 2/3 wide
  // The mean of F's 20 samples under the box at slide position k / 30.
  const auto mean = [](const AppState& s, int k) {
    double sum = 0;
    for (int i = k - 70; i <= k - 51; ++i) sum += s.an.funcF[i].value;
    return sum / 20;
  };
  const AppState at4 = atStep("box-smoothing", 2);
  EXPECT_DOUBLE_EQ(slideT(at4), 4);
  EXPECT_NEAR(slideValue(at4), mean(at4, 120), 1e-12);
  const AppState whole = atStep("box-smoothing", 3);
  for (int k = 71; k <= 170; ++k) ASSERT_NEAR(whole.an.funcFandG[k].value, mean(whole, k), 1e-12) << k;
  // F wiggles, F*G does not: F*G rises to one peak and falls from it, lower than F's.
  int turns = 0;
  for (int k = 2; k < kSamples; ++k)
    turns += (whole.an.funcF[k].value - whole.an.funcF[k - 1].value) * (whole.an.funcF[k - 1].value - whole.an.funcF[k - 2].value) < 0;
  EXPECT_GT(turns, 8);
  const int top = convPeak(whole);
  for (int k = 72; k <= 170; ++k)
    ASSERT_EQ(whole.an.funcFandG[k].value > whole.an.funcFandG[k - 1].value, k <= top) << k;
  double fTop = 0;
  for (int k = 0; k < kSamples; ++k) fTop = std::max(fTop, whole.an.funcF[k].value);
  EXPECT_LT(whole.an.funcFandG[top].value, 0.95 * fTop);
  EXPECT_GT(whole.an.funcFandG[top].value, 0.75 * fTop);
  const AppState spectra = atStep("box-smoothing", 4);  // the wiggle's peaks in |F^|, the sinc's zeros there
  EXPECT_EQ(spectra.flags.magnitude, 1);
  const double g0 = magnitude(spectra.an.funcGhat[freqIndex(0)]);
  for (double nu : {-1.5, 1.5}) {
    const double f = magnitude(spectra.an.funcFhat[freqIndex(nu)]);
    EXPECT_GT(f, magnitude(spectra.an.funcFhat[freqIndex(nu) - 4])) << nu;  // a peak
    EXPECT_GT(f, magnitude(spectra.an.funcFhat[freqIndex(nu) + 4])) << nu;
    EXPECT_GT(f, 0.3 * magnitude(spectra.an.funcFhat[freqIndex(0)])) << nu;
    EXPECT_LT(magnitude(spectra.an.funcGhat[freqIndex(nu)]), 1e-6 * g0) << nu;  // 0 but for the program's pi, 355/113
  }
  const AppState filtered = atStep("box-smoothing", 5);
  EXPECT_EQ(filtered.flags.drawfhatghat, 1);
  for (double nu : {-1.5, 1.5})
    EXPECT_LT(magnitude(filtered.an.funcFhatGhat[freqIndex(nu)]), 1e-6 * magnitude(filtered.an.funcFhat[freqIndex(nu)]));
  EXPECT_NEAR(magnitude(filtered.an.funcFhatGhat[freqIndex(0)]), magnitude(filtered.an.funcFhat[freqIndex(0)]),
              1e-9);  // the low frequencies kept
}

TEST(ShippedLessons, TheDifferentiationLesson) {
  // The slope of F at sample i from its neighbours, 1/30 either side.
  const auto slope = [](const AppState& s, int i) { return (s.an.funcF[i + 1].value - s.an.funcF[i - 1].value) * 15; };
  const AppState start = atStep("differentiation", 1);
  EXPECT_NEAR(start.an.funcG[57].value * StepWidth, 5, 1e-12);  // up at 3.9, area 5
  EXPECT_NEAR(start.an.funcG[63].value * StepWidth, -5, 1e-12);  // down at 4.1
  const AppState at45 = atStep("differentiation", 2);
  EXPECT_NEAR(slideT(at45), 4.5, 1e-9);
  EXPECT_NEAR(slideValue(at45), (fAt(at45, 0.6) - fAt(at45, 0.4)) / 0.2, 1e-9);
  EXPECT_NEAR(slideValue(at45), slope(at45, 75), 0.02 * std::fabs(slope(at45, 75)));  // the slope at 0.5
  EXPECT_LT(slideValue(at45), 0);
  const AppState whole = atStep("differentiation", 3);
  double steepest = 0;
  for (int i = 1; i + 1 < kSamples; ++i) steepest = std::max(steepest, std::fabs(slope(whole, i)));
  EXPECT_GT(steepest, 10);
  for (int i = 1; i + 1 < kSamples; ++i) {  // F*G at t is the slope of F at t - 4, within 2 %
    const double c = whole.an.funcFandG[i + 60].value;
    ASSERT_NEAR(c, slope(whole, i), 0.02 * steepest) << i;
    if (std::fabs(slope(whole, i)) > 0.05 * steepest) {
      ASSERT_EQ(c > 0, slope(whole, i) > 0) << i;
    }
  }
  EXPECT_NEAR(whole.an.funcFandG[120].value, 0, 1e-4 * steepest);  // 0 under F's top
  EXPECT_EQ(std::max_element(whole.an.funcF, whole.an.funcF + kSamples,
                             [](const SamplePair& a, const SamplePair& b) { return a.value < b.value; }) - whole.an.funcF,
            60);
  const AppState ghat = atStep("differentiation", 4);
  EXPECT_EQ(ghat.flags.magnitude, 1);
  EXPECT_LT(magnitude(ghat.an.funcGhat[freqIndex(0)]), 1e-9);
  for (int k = freqIndex(0) + 1; k <= freqIndex(0.5); ++k) {
    const double nu = ghat.an.funcGhat[k].freq;
    ASSERT_NEAR(magnitude(ghat.an.funcGhat[k]), 2 * std::numbers::pi * nu, 0.02 * 2 * std::numbers::pi * nu) << nu;
    ASSERT_NEAR(magnitude(ghat.an.funcGhat[kSamples - 1 - k]), magnitude(ghat.an.funcGhat[k]), 1e-9) << nu;
  }
  for (int k = freqIndex(0) + 1; k < kSamples; ++k)  // it grows with nu all the way
    ASSERT_GT(magnitude(ghat.an.funcGhat[k]), magnitude(ghat.an.funcGhat[k - 1])) << ghat.an.funcGhat[k].freq;
  const AppState product = atStep("differentiation", 5);
  const double top = peakOf(product.an.funcFhatGhat);
  EXPECT_LT(magnitude(product.an.funcFhatGhat[freqIndex(0)]), 1e-9 * top);
  for (int k = freqIndex(0) + 1; k <= freqIndex(0.5); ++k) {
    const double nu = product.an.funcFhatGhat[k].freq;
    const double want = 2 * std::numbers::pi * nu * magnitude(product.an.funcFhat[k]);
    ASSERT_NEAR(magnitude(product.an.funcFhatGhat[k]), want, 0.02 * want) << nu;
  }
}

TEST(ShippedLessons, TheWindowEndsLesson) {
  struct Case {
    int step;
    bool fEnds, gEnds;     // non-zero at an end of the window
    const char* shown;     // the agreement line, or nullptr: below 1e-11 %
  };
  const Case cases[] = {
      {1, false, false, nullptr},
      {2, false, true, nullptr},
      {3, true, true, "(F*G)^ = F^·G^ within 0.0069 %"},
      {4, true, true, "(F*G)^ = F^·G^ within 45 %"},
      {5, true, false, nullptr},
  };
  for (const Case& c : cases) {
    const AppState s = atStep("window-ends", c.step);
    EXPECT_EQ(nonZeroAtAnEnd(s.an.funcF), c.fEnds) << c.step;
    EXPECT_EQ(nonZeroAtAnEnd(s.an.funcG), c.gEnds) << c.step;
    EXPECT_EQ(s.flags.drawfghat, 1) << c.step;
    EXPECT_EQ(s.flags.drawfhatghat, 1) << c.step;
    if (c.shown) {
      EXPECT_EQ(agreementLine(s), c.shown) << c.step;
    } else {
      EXPECT_LT(theoremAgreement(s.an), 1e-13) << c.step;
    }
  }
  const AppState waves = atStep("window-ends", 4);  // the rings leave the line where F^.G^ is largest
  const int at = static_cast<int>(std::max_element(waves.an.funcFhatGhat, waves.an.funcFhatGhat + kSamples,
                                                   [](const SpectrumTriple& a, const SpectrumTriple& b) {
                                                     return magnitude(a) < magnitude(b);
                                                   }) - waves.an.funcFhatGhat);
  EXPECT_GT(std::abs(value(waves.an.funcFandGhat[at]) - value(waves.an.funcFhatGhat[at])),
            0.1 * magnitude(waves.an.funcFhatGhat[at]));
  EXPECT_TRUE(isThreeQuarterView(waves.mats.aff));
}
// Each exercise's hints against the hidden curve the program computes:
// where it starts and ends, where it peaks and how high, and the values
// the hints name.
TEST(ShippedLessons, TheExercisesHintsHoldForTheHiddenCurve) {
  const auto first = [](const std::vector<double>& v, double above) {
    for (int k = 0; k < static_cast<int>(v.size()); ++k)
      if (v[k] > above) return k / 30.0;
    return -1.0;
  };
  const auto last = [](const std::vector<double>& v, double above) {
    for (int k = static_cast<int>(v.size()) - 1; k >= 0; --k)
      if (v[k] > above) return k / 30.0;
    return -1.0;
  };
  const auto peakAt = [](const std::vector<double>& v) {
    return static_cast<int>(std::max_element(v.begin(), v.end()) - v.begin());
  };
  // Every shipped exercise, at the step that asks: its curve hidden, hints to give.
  int asked = 0;
  for (const PickerEntry& e : lessonEntries(lessonDataDir())) {
    if (!e.exercise) continue;
    for (int step = 1; step <= e.steps; ++step) {
      const AppState s = atStep(e.name, step);
      if (s.exercise.kind == 0) continue;
      ++asked;
      EXPECT_FALSE(s.lecture.lesson.hints.empty()) << e.name << " step " << step;
      EXPECT_TRUE(curveHidden(s, exerciseRow(s.exercise.kind).curve)) << e.name << " step " << step;
    }
  }
  EXPECT_GT(asked, 0);
  {
    const AppState s = atStep("exercise-box-box", 1);  // 0 outside 2 .. 6, peak about 2.03 at 4, straight sides
    const std::vector<double> c = hiddenCurve(s);
    // The samples' sums put the peak a sample's worth (1/30) above the
    // integral: 61 samples of 1 under G, as the hint says.
    EXPECT_NEAR(first(c, 1e-9), 2, 0.05);
    EXPECT_NEAR(last(c, 1e-9), 6, 0.05);
    EXPECT_EQ(peakAt(c), 120);
    EXPECT_NEAR(c[120], 61.0 / 30, 1e-9);
    EXPECT_NEAR(c[120] - c[90], 1, 1e-9);  // straight sides, 1 a unit of t
    EXPECT_NEAR(c[120] - c[150], 1, 1e-9);
  }
  {
    // 0 outside 2 .. 6, peak about 1.02 at 4; 0.258 at 3, 0.775 at 5 (a
    // smooth ramp's 0.25 and 0.75 and its area 1, each with the samples' sum's extra)
    const AppState s = atStep("exercise-box-ramp", 1);
    const std::vector<double> c = hiddenCurve(s);
    EXPECT_NEAR(first(c, 1e-9), 2, 0.05);
    EXPECT_NEAR(last(c, 1e-9), 6, 0.05);
    EXPECT_NEAR(peakAt(c) / 30.0, 4, 1 / 30.0);
    EXPECT_NEAR(c[120], 1.02, 0.005);
    EXPECT_NEAR(c[90], 0.258, 0.0005);
    EXPECT_NEAR(c[150], 0.775, 0.0005);
    EXPECT_GT(c[150] - c[90], 0.45);  // lopsided: a unit either side of the peak, 0.258 and 0.775
  }
  {
    const AppState s = atStep("exercise-bells", 1);  // a bell at 4.5 of width 0.5 and peak 0.43; areas 0.53, 0.71
    const std::vector<double> c = hiddenCurve(s);
    EXPECT_EQ(peakAt(c), 135);
    EXPECT_NEAR(c[135], 0.43, 0.005);
    EXPECT_NEAR(c[120] / c[135], std::exp(-1.0), 0.005);  // 0.5 either side: 1/e of the peak
    EXPECT_NEAR(c[150] / c[135], std::exp(-1.0), 0.005);
    double areaF = 0, areaG = 0;
    for (int k = 0; k < kSamples; ++k) {
      areaF += s.an.funcF[k].value / 30;
      areaG += s.an.funcG[k].value / 30;
    }
    EXPECT_NEAR(areaF, 0.53, 0.005);
    EXPECT_NEAR(areaG, 0.71, 0.005);
  }
  {
    const AppState s = atStep("exercise-box-spectrum", 1);  // |sinc|: 1 at 0, 0 at 1 and 2, a lobe of 0.22
    const std::vector<double> c = hiddenCurve(s);
    EXPECT_EQ(peakAt(c), freqIndex(0));
    EXPECT_NEAR(c[freqIndex(0)], 1, 1e-9);  // 30 samples of 1, 1/30 apart
    for (double nu : {-2.0, -1.0, 1.0, 2.0}) EXPECT_NEAR(c[freqIndex(nu)], 0, 1e-6) << nu;
    const double lobe = *std::max_element(c.begin() + freqIndex(1), c.begin() + freqIndex(2));
    EXPECT_NEAR(lobe, 0.22, 0.005);
  }
}
