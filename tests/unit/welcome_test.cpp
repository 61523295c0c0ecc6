// The welcome card: which starts show it, what its keys and presses do
// while it is open, where its choices are, and the settings file that
// keeps it dismissed (missing, damaged and unwritable files included).
#include "app/lecture_keys.h"
#include "app/options.h"
#include "app/welcome.h"
#include "app/welcome_store.h"
#include "formats/dump.h"
#include "formats/lesson.h"
#include "formats/settings.h"
#include "input/keyboard.h"
#include "model/commands.h"
#include "model/keys.h"
#include "model/labels.h"
#include "overlay/lecture_text.h"
#include "overlay/welcome_card.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// A scratch folder of this test's own under the temporary folder.
struct TempDir {
  fs::path path;
  explicit TempDir(const std::string& name) {
    path = fs::temp_directory_path() / (name + "_" + std::to_string(::getpid()));
    fs::remove_all(path);
    fs::create_directories(path);
  }
  ~TempDir() { fs::remove_all(path); }
};

// The program's start-up state with the card open, and a count of the
// dismissals the shell was told of.
struct Start {
  std::unique_ptr<AppState> s = std::make_unique<AppState>();
  Lecture lecture;
  int dismissed = 0;
  Start() {
    deFault(*s);
    s->input.xwide = 640;
    s->input.yhigh = 480;
    lecture.welcomed = [this] { ++dismissed; };
    showWelcome(s->lecture);
  }
  // A key as the shell types it: the card first, then the picker, the keyboard and the shell's keys.
  void type(unsigned char key) {
    if (welcomeKey(*s, lecture, key) || pickerKey(*s, lecture, key)) return;
    keyboard(*s, key);
    lectureKey(*s, lecture, key);
  }
};

// The dump without the card's own field and the clock's.
nlohmann::ordered_json dumpOf(const AppState& s) {
  nlohmann::ordered_json j = stateJson(s);
  for (const char* f : {"welcome", "smoothrate", "sum", "weight", "lastdeltat", "lnow", "lthen", "netdt"}) j.erase(f);
  return j;
}

WelcomeStart startOf(std::vector<const char*> words, bool linked = false) {
  words.insert(words.begin(), "vexoskel");
  const ParsedArguments p = parseArguments(static_cast<int>(words.size()), words.data());
  EXPECT_EQ(p.error, "");
  return welcomeStartOf(p.options, true, linked);
}

TEST(Welcome, ShowsOnAPlainStartOfSomeoneNotWelcomedBefore) {
  const struct {
    std::vector<const char*> words;
    bool linked;
    bool shownFirstTime;
  } starts[] = {
      {{}, false, true},
      {{"-w", "1"}, false, true},
      {{"--dump", "d.json"}, false, true},  // a dump at the end changes nothing at the start
      {{}, true, false},                    // the page's address holds a state link
      {{"--headless"}, false, false},
      {{"--keys", "4"}, false, false},      // the page's ?keys= too
      {{"--load", "s.json"}, false, false},
      {{"--lesson", "box-triangle"}, false, false},
      {{"--snapshot", "a.png"}, false, false},
      {{"--snapshot", "a.png", "--size", "640x480"}, false, false},
      {{"--animate", "a.gif"}, false, false},
  };
  for (const auto& c : starts) {
    std::string said;
    for (const char* w : c.words) said.append(w).append(" ");
    const WelcomeStart start = startOf(c.words, c.linked);
    EXPECT_EQ(welcomeShown(start, false), c.shownFirstTime) << said << (c.linked ? "#link" : "");
    EXPECT_FALSE(welcomeShown(start, true)) << said << ": once dismissed, never again";
  }
  WelcomeStart noWindow = startOf({});
  noWindow.window = false;
  EXPECT_FALSE(welcomeShown(noWindow, false));
}

TEST(Welcome, EachChoiceAndKeyDoesWhatItSaysAndClosesTheCardForGood) {
  const std::string lesson = lessonPath(startHereName(StartRole::Lesson));
  const std::string exercise = lessonPath(startHereName(StartRole::Exercise));
  ASSERT_NE(startHereName(StartRole::Lesson), std::string());
  ASSERT_NE(startHereName(StartRole::Exercise), std::string());
  const auto lessonOpen = [](const Start& st, const std::string& path) {
    ASSERT_TRUE(st.lecture.lesson.has_value());
    EXPECT_EQ(st.lecture.lesson->path, path);
    EXPECT_EQ(st.s->lecture.lesson.step, 1);
    EXPECT_EQ(st.s->lecture.lesson.path, path);
  };
  enum class Then { Lesson, Exercise, Unchanged, Help };
  const struct {
    unsigned char key;
    Then then;
  } cases[] = {
      {'1', Then::Lesson}, {13, Then::Lesson},  // Enter is the first choice
      {'2', Then::Exercise}, {'3', Then::Unchanged}, {'?', Then::Help},
      {'x', Then::Unchanged},  // any other key closes it, and is not the shadows' key meanwhile
      {'4', Then::Unchanged}, {'O', Then::Unchanged}, {kEsc, Then::Unchanged},  // nor ESC the end
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string("key ") + std::to_string(c.key));
    Start st;
    const auto before = dumpOf(*st.s);
    st.type(c.key);
    EXPECT_FALSE(st.s->lecture.welcome);
    EXPECT_EQ(st.dismissed, 1);
    EXPECT_FALSE(st.s->lecture.picker.open);
    switch (c.then) {
      case Then::Lesson:
        lessonOpen(st, lesson);
        EXPECT_EQ(st.s->exercise.kind, 0);
        break;
      case Then::Exercise:
        lessonOpen(st, exercise);
        EXPECT_NE(st.s->exercise.kind, 0) << "the exercise asks for a prediction from its first step";
        break;
      case Then::Unchanged:
        EXPECT_EQ(dumpOf(*st.s), before) << "the program's own start view, as it was";
        EXPECT_FALSE(st.s->lecture.help);
        EXPECT_FALSE(st.lecture.lesson.has_value());
        break;
      case Then::Help:
        EXPECT_TRUE(st.s->lecture.help);
        EXPECT_EQ(st.s->lecture.helpPage, 0);
        EXPECT_EQ(dumpOf(*st.s), before);
        break;
    }
    if (c.then == Then::Lesson || c.then == Then::Exercise) {  // one undo step, as the picker records
      st.type('u');
      EXPECT_EQ(st.s->lecture.lesson.steps, 0) << "u goes back to the start view";
      EXPECT_EQ(dumpOf(*st.s), before);
    }
    st.type('4');  // the card is gone: keys are the keyboard's again
    EXPECT_NE(dumpOf(*st.s)["drawfhat"], before["drawfhat"]);
    EXPECT_EQ(st.dismissed, 1);
  }
  Start st;  // a special key closes it too, and goes no further
  EXPECT_TRUE(welcomeSpecialKey(*st.s, st.lecture));
  EXPECT_FALSE(st.s->lecture.welcome);
  EXPECT_EQ(st.dismissed, 1);
  EXPECT_FALSE(welcomeSpecialKey(*st.s, st.lecture)) << "closed: the key is the navigation's";
  EXPECT_FALSE(welcomeKey(*st.s, st.lecture, '1')) << "closed: the key is the keyboard's";
}

TEST(Welcome, JBringsItBackOverTheHelpAndThePicker) {
  const KeyRow* row = keyRow(KeyCode('j'));
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(row->command, KeyCommand::Welcome);
  bool helped = false;
  for (const HelpLine& l : helpLines()) helped = helped || l.keys.find('j') != std::string::npos;
  EXPECT_TRUE(helped) << "the help pages name j";

  Start st;
  st.type('3');
  ASSERT_FALSE(st.s->lecture.welcome);
  const auto before = dumpOf(*st.s);
  st.type('?');
  ASSERT_TRUE(st.s->lecture.help);
  st.type('j');
  EXPECT_TRUE(st.s->lecture.welcome);
  EXPECT_FALSE(st.s->lecture.help) << "one screen over the picture at a time";
  EXPECT_EQ(dumpOf(*st.s), before) << "j changes nothing else";
  EXPECT_EQ(stateJson(*st.s)["welcome"], 1);
  st.type('2');
  EXPECT_EQ(st.dismissed, 2);
  ASSERT_TRUE(st.lecture.lesson.has_value());
  EXPECT_EQ(st.lecture.lesson->path, lessonPath(startHereName(StartRole::Exercise)));
  st.type('O');
  ASSERT_TRUE(st.s->lecture.picker.open);
  st.type('j');  // the picker takes every key while open
  EXPECT_FALSE(st.s->lecture.welcome);
}

TEST(Welcome, EveryChoiceIsALargeTargetThatAPressRuns) {
  const struct {
    int w, h;
    double ratio;
    bool touch;
  } windows[] = {{640, 480, 1, false}, {1920, 1080, 1, false}, {1170, 2532, 3, true},
                 {2532, 1170, 3, true}, {800, 600, 1, true},  {320, 240, 1, false}};
  for (const auto& win : windows) {
    SCOPED_TRACE(std::to_string(win.w) + "x" + std::to_string(win.h) + " x" + std::to_string(win.ratio) +
                 (win.touch ? " touch" : ""));
    Start st;
    st.s->input.xwide = win.w;
    st.s->input.yhigh = win.h;
    st.s->input.pixelRatio = win.ratio;
    st.s->input.touchInput = win.touch;
    const WelcomeLayout lay = welcomeLayout(stripView(*st.s));
    ASSERT_EQ(lay.choices.size(), std::size(kWelcomeChoices));
    ASSERT_EQ(lay.choiceText.size(), lay.choices.size());
    const double least = (win.touch ? 44 : 24) * win.ratio;
    const PixelBox& card = lay.card;
    EXPECT_TRUE(card.x0 >= 0 && card.y0 >= 0 && card.x1 <= win.w && card.y1 <= win.h) << "inside the window";
    for (std::size_t i = 0; i < lay.choices.size(); ++i) {
      const PixelBox& b = lay.choices[i];
      EXPECT_GE(b.y1 - b.y0, least) << kWelcomeChoices[i].label;
      EXPECT_TRUE(b.x0 >= card.x0 && b.x1 <= card.x1 && b.y0 >= card.y0 && b.y1 <= card.y1);
      for (std::size_t j = 0; j < i; ++j) EXPECT_FALSE(boxesIntersect(b, lay.choices[j]));
      const WelcomeLine& t = lay.choiceText[i];
      EXPECT_EQ(t.text, welcomeChoiceText(kWelcomeChoices[i])) << "its key and all its words show";
      EXPECT_EQ(t.text[0], static_cast<char>(kWelcomeChoices[i].key));
      EXPECT_LE(t.x + t.text.size() * kLabelGlyphWidth * lay.textScale, b.x1);
    }
    EXPECT_FALSE(lay.lines.empty()) << "the heading at least";
    for (const WelcomeLine& l : lay.lines) EXPECT_LE(l.x + l.text.size() * kLabelGlyphWidth * lay.textScale, card.x1);

    // A press on a choice's middle (pointer pixels from the top) runs that choice.
    for (std::size_t i = 0; i < lay.choices.size(); ++i) {
      Start press;
      *press.s = *st.s;
      const PixelBox& b = lay.choices[i];
      const int x = int((b.x0 + b.x1) / 2), y = win.h - 1 - int((b.y0 + b.y1) / 2);
      EXPECT_EQ(welcomeChoiceAt(lay, x + 0.5, win.h - y - 0.5), static_cast<int>(i));
      EXPECT_TRUE(welcomePress(*press.s, press.lecture, x, y));
      EXPECT_FALSE(press.s->lecture.welcome);
      EXPECT_EQ(press.dismissed, 1);
      const WelcomeAction a = kWelcomeChoices[i].action;
      EXPECT_EQ(press.lecture.lesson.has_value(), a == WelcomeAction::FirstLesson || a == WelcomeAction::Exercise);
      EXPECT_EQ(press.s->lecture.help, a == WelcomeAction::Help);
    }
    // A press elsewhere, on the card's margin or off it, only closes it.
    for (const auto& [x, y] : {std::pair{2, 2}, std::pair{int(card.x0) + 2, win.h - int(card.y1) + 2}}) {
      Start press;
      *press.s = *st.s;
      const auto before = dumpOf(*press.s);
      EXPECT_TRUE(welcomePress(*press.s, press.lecture, x, y));
      EXPECT_FALSE(press.s->lecture.welcome);
      EXPECT_EQ(dumpOf(*press.s), before);
      EXPECT_FALSE(press.s->lecture.help);
      EXPECT_FALSE(welcomePress(*press.s, press.lecture, x, y)) << "closed: the press is the gestures'";
    }
  }
  StripView tiny;  // no room for the choices: no card to aim at
  tiny.xwide = 60;
  tiny.yhigh = 40;
  EXPECT_TRUE(welcomeLayout(tiny).choices.empty());
}

// The picker and the card read one table of where to start: its rows are
// shipped lessons of the role they are given, and the picker lists them
// first, marked, then every other lesson once in name order.
TEST(Welcome, TheStartHereLessonsAreShippedAndListedFirst) {
  const std::vector<PickerEntry> rows = pickerEntries(lessonDataDir());
  const std::vector<std::string> shipped = shippedLessons();
  ASSERT_EQ(rows.size(), shipped.size());
  const std::size_t first = std::size(kStartHere);
  for (std::size_t i = 0; i < first; ++i) {
    SCOPED_TRACE(kStartHere[i].name);
    EXPECT_EQ(rows[i].name, kStartHere[i].name) << "a shipped lesson";
    EXPECT_TRUE(rows[i].startHere);
    EXPECT_EQ(rows[i].exercise, kStartHere[i].role == StartRole::Exercise);
  }
  std::vector<std::string> rest;
  for (std::size_t i = first; i < rows.size(); ++i) {
    EXPECT_FALSE(rows[i].startHere);
    rest.push_back(rows[i].name);
  }
  std::vector<std::string> expected;
  for (const std::string& n : shipped)
    if (std::none_of(std::begin(kStartHere), std::end(kStartHere), [&](const StartHereRow& r) { return n == r.name; }))
      expected.push_back(n);
  EXPECT_EQ(rest, expected);
  LessonPicker picker;  // its rows say so
  picker.open = true;
  picker.entries = rows;
  LectureLayout lay;
  ASSERT_EQ(pickerLayout(picker, 1920, 1080, lay), static_cast<int>(rows.size()));
  for (std::size_t i = 0; i < rows.size(); ++i)
    EXPECT_EQ(lay.panels.at(i + 1).lines.at(0).text.find("start here: ") != std::string::npos, i < first)
        << lay.panels[i + 1].lines[0].text;

  TempDir dir("no_start_here");  // a folder without them lists what it has, unmarked
  std::ofstream(dir.path / "zeta.json") << R"({"format": 1, "title": "T", "steps": [{"caption": "c", "state": {}}]})";
  const std::vector<PickerEntry> other = pickerEntries(dir.path);
  ASSERT_EQ(other.size(), 1u);
  EXPECT_FALSE(other[0].startHere);
}

TEST(Settings, ThePathFollowsXdgConfigHomeThenHome) {
  const struct {
    const char* xdg;
    const char* home;
    const char* path;
  } cases[] = {
      {"/x/conf", "/home/u", "/x/conf/vexoskel/settings"},
      {nullptr, "/home/u", "/home/u/.config/vexoskel/settings"},
      {"", "/home/u", "/home/u/.config/vexoskel/settings"},
      {"relative/conf", "/home/u", "/home/u/.config/vexoskel/settings"},  // not absolute: ignored
      {nullptr, nullptr, ""},
      {nullptr, "relative", ""},
  };
  for (const auto& c : cases)
    EXPECT_EQ(settingsPathFor(c.xdg, c.home), c.path) << (c.xdg ? c.xdg : "(unset)") << " " << (c.home ? c.home : "(unset)");
}

TEST(Settings, DamagedTextKeepsTheLinesThatAreSettings) {
  const auto parsed = parseSettings(std::string("# a note\nwelcomed = 1\r\ngarbage\n=no key\ncolour=blue\n") +
                                    std::string("\0\xff\xfe", 3) + "\nwelcomed=0\nlast=x");
  EXPECT_EQ(parsed.at("welcomed"), "0") << "the last of a repeated key";
  EXPECT_EQ(parsed.at("colour"), "blue");
  EXPECT_EQ(parsed.at("last"), "x") << "a last line without its newline";
  EXPECT_EQ(parsed.size(), 3u);
  EXPECT_TRUE(parseSettings("").empty());
}

TEST(Settings, RoundTripThroughMissingGarbageAndUnwritableFiles) {
  TempDir dir("settings");
  const std::string path = (dir.path / "deep" / "vexoskel" / "settings").string();
  std::string error;
  EXPECT_TRUE(readSettings(path).empty()) << "missing: nothing set";
  EXPECT_TRUE(writeSetting(path, kWelcomedSetting, "1", error)) << error << ": its folders are made";
  EXPECT_EQ(readSettings(path).at(kWelcomedSetting), "1");
  EXPECT_TRUE(writeSetting(path, "other", "kept", error)) << error;
  EXPECT_TRUE(writeSetting(path, kWelcomedSetting, "1", error)) << error;
  EXPECT_EQ(readSettings(path).at("other"), "kept") << "another setting survives a write";

  std::ofstream(path, std::ios::binary) << std::string("\x89PNG\0\0\x01garbage", 12);  // garbage: not welcomed
  EXPECT_TRUE(readSettings(path).empty());
  EXPECT_TRUE(writeSetting(path, kWelcomedSetting, "1", error)) << error << ": garbage is replaced";
  EXPECT_EQ(readSettings(path).at(kWelcomedSetting), "1");

  // Unwritable: the folder is a file; the path is a folder; a FIFO with no
  // reader (neither read nor write may wait on it); no path at all.
  std::ofstream(dir.path / "plain") << "x";
  const std::string underFile = (dir.path / "plain" / "vexoskel" / "settings").string();
  EXPECT_FALSE(writeSetting(underFile, kWelcomedSetting, "1", error));
  EXPECT_NE(error, "");
  EXPECT_TRUE(readSettings(underFile).empty());
  EXPECT_FALSE(writeSetting(dir.path.string(), kWelcomedSetting, "1", error));
  const std::string fifo = (dir.path / "fifo").string();
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  EXPECT_TRUE(readSettings(fifo).empty());
  EXPECT_FALSE(writeSetting(fifo, kWelcomedSetting, "1", error));
  error.clear();
  EXPECT_FALSE(writeSetting("", kWelcomedSetting, "1", error));
  EXPECT_NE(error, "");
}

// The desktop's store reads and writes the file XDG_CONFIG_HOME names:
// set here to a scratch folder, whatever ctest gave.
TEST(Settings, TheDesktopStoreKeepsTheDismissal) {
  TempDir dir("welcome_store");
  const char* was = std::getenv("XDG_CONFIG_HOME");
  const std::string saved = was ? was : "";
  setenv("XDG_CONFIG_HOME", dir.path.c_str(), 1);
  EXPECT_FALSE(welcomedBefore());
  rememberWelcomed();
  EXPECT_TRUE(welcomedBefore());
  EXPECT_EQ(readSettings((dir.path / "vexoskel" / "settings").string()).at(kWelcomedSetting), "1");
  std::ofstream(dir.path / "vexoskel" / "settings") << "welcomed=no\n";
  EXPECT_FALSE(welcomedBefore());
  if (was) setenv("XDG_CONFIG_HOME", saved.c_str(), 1); else unsetenv("XDG_CONFIG_HOME");
}

}  // namespace
