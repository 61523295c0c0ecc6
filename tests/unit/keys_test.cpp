// The key table: each key once, each command reachable, the flag rows
// naming flags of the flag table, the help lines made from the rows, and the
// layers running a key by its row (flag keys, latches, the shell's keys).
#include "app/lecture_keys.h"
#include "input/keyboard.h"
#include "model/flags.h"
#include "model/keys.h"
#include "overlay/lecture_text.h"
#include "overlay/overlay_text.h"

#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <utility>
#include <vector>

namespace {

TEST(KeyTable, EveryKeyHasOneRowAndEveryCommandAKey) {
  const std::span<const KeyRow> rows = keyRows();
  for (std::size_t i = 0; i < rows.size(); ++i)
    for (std::size_t j = i + 1; j < rows.size(); ++j)
      EXPECT_FALSE(rows[i].key == rows[j].key) << keyName(rows[i].key) << " has two rows";
  std::set<KeyCommand> bound;
  for (const KeyRow& r : rows) bound.insert(r.command);
  for (int c = 0; c <= static_cast<int>(KeyCommand::Help); ++c)
    EXPECT_TRUE(bound.count(static_cast<KeyCommand>(c))) << "command " << c << " has no key";
  EXPECT_NE(rows.front().words, nullptr);  // the first row starts the first help line
}

// A flag key names a flag of the flag table; a back key, a cycle; and every
// flag the user can change has a key that does it.
TEST(KeyTable, FlagKeysNameFlagsOfTheFlagTable) {
  std::set<const FlagRow*> keyed;
  for (const KeyRow& r : keyRows()) {
    const bool flagKey = r.command == KeyCommand::StepFlag || r.command == KeyCommand::StepFlagBack;
    EXPECT_EQ(flagKey, r.flag != nullptr) << keyName(r.key);
    if (!flagKey) continue;
    const FlagRow* row = flagRow(r.flag);
    ASSERT_NE(row, nullptr) << keyName(r.key);
    if (r.command == KeyCommand::StepFlagBack) {
      EXPECT_GT(row->values, 2) << keyName(r.key);
    }
    keyed.insert(row);
  }
  for (const FlagRow& f : kFlagRows) {
    const bool byOtherMeans = f.member == &Flags::selectF || f.member == &Flags::selectG ||  // f and g
                              f.member == &Flags::dragmode ||                                // the mouse
                              (f.member == &Flags::theorem && commandRow(KeyCommand::NextTheorem));  // *, with its undo step
    EXPECT_EQ(keyed.count(&f) == 1, !byOtherMeans) << f.name;
  }
}

// Typing a flag key changes its row's flag and nothing else of the flags.
TEST(KeyTable, AFlagKeyStepsTheFlagItsRowNames) {
  for (const KeyRow& r : keyRows()) {
    if (r.flag == nullptr) continue;
    AppState s;
    const Flags before = s.flags;
    keyboard(s, static_cast<unsigned char>(r.key.code));
    const int values = flagRow(r.flag)->values;
    const int expected = values == 2 ? 1 - before.*r.flag
                         : r.command == KeyCommand::StepFlagBack ? (before.*r.flag + values - 1) % values
                                                                 : (before.*r.flag + 1) % values;
    EXPECT_EQ(s.flags.*r.flag, expected) << keyName(r.key);
    for (const FlagRow& f : kFlagRows) {
      if (f.member != r.flag) {
        EXPECT_EQ(s.flags.*f.member, before.*f.member) << keyName(r.key) << " changed " << f.name;
      }
    }
  }
}

TEST(KeyTable, HelpLinesJoinTheirKeysAndHideUnnamedOnes) {
  const KeyRow rows[] = {
      {'a', KeyCommand::Undo},  // before any words: a line of its own
      {kEsc, KeyCommand::Quit, "quit"},
      {' ', KeyCommand::Redo, "two keys"},
      {kKeyF1, KeyCommand::SweepBack},
      {'.', KeyCommand::NumberPoint, nullptr, nullptr, ""},
      {kKeyLeft, KeyCommand::MoveLeft, "named by hand", nullptr, "arrows"},
      {kKeyPageDown, KeyCommand::MoveFar},
  };
  const std::vector<HelpLine> expected = {
      {"a", ""}, {"ESC", "quit"}, {"space F1", "two keys"}, {"arrows PAGE_DOWN", "named by hand"}};
  EXPECT_EQ(helpLines(rows), expected);
  EXPECT_TRUE(helpLines(std::span<const KeyRow>{}).empty());
}

TEST(KeyTable, LookupsFindTheRowOfAKeyAndOfACommand) {
  EXPECT_EQ(keyRow('m')->command, KeyCommand::SlideForward);
  EXPECT_EQ(keyRow(kKeyPageUp)->command, KeyCommand::MoveNear);
  EXPECT_EQ(keyRow(specialKeyCode(kKeyF2))->command, KeyCommand::SweepOn);
  EXPECT_EQ(keyRow(specialKeyCode('1')), nullptr);  // special code 49 is not the character 1
  EXPECT_EQ(keyRow(static_cast<unsigned char>(0xb1)), nullptr);
  EXPECT_EQ(commandRow(KeyCommand::Navigation)->key, KeyCode('='));
}

// The latched commands are taken by their command: once per press.
TEST(KeyTable, LatchesAreTakenByTheirCommand) {
  for (KeyCommand c : {KeyCommand::Navigation, KeyCommand::SaveFrame, KeyCommand::SaveSweep}) {
    AppState s;
    EXPECT_EQ(takeLatch(s, c), 0);
    keyboard(s, static_cast<unsigned char>(commandRow(c)->key.code));
    EXPECT_EQ(takeLatch(s, c), 1);
    EXPECT_EQ(takeLatch(s, c), 0);
  }
}

// ? through the shell: it shows each page of the help in turn, however many
// the window needs, and closes after the last; a window too small for the
// table needs more than one.
TEST(KeyTable, TheHelpKeyShowsEveryPageThenCloses) {
  for (const auto& [w, h] : {std::pair{640, 480}, {1920, 1080}, {320, 240}, {390, 844}}) {
    AppState s;
    Lecture lecture;
    s.input.xwide = w;
    s.input.yhigh = h;
    const int pages = helpPageCount(w, h, overlayTextScale(w, h));
    std::vector<int> shown;  // the page after each press, -1 closed
    for (int press = 0; press < pages + 1; ++press) {
      ASSERT_TRUE(lectureKey(s, lecture, '?'));
      shown.push_back(s.lecture.help ? s.lecture.helpPage : -1);
    }
    std::vector<int> expected;
    for (int page = 0; page < pages; ++page) expected.push_back(page);
    expected.push_back(-1);
    EXPECT_EQ(shown, expected) << w << "x" << h;
    if (w == 320) {
      EXPECT_GT(pages, 1) << "the table does not fit 320 x 240";
    }
  }
}

}  // namespace
