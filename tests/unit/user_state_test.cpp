// A state file handed to the running program (the browser page's Load
// state): applied whole as one undo step, or refused with the very message
// reading the same bytes from a file gives, the state left as it was.
#include "app/user_state.h"
#include "formats/dump.h"
#include "formats/state_file.h"
#include "input/keyboard.h"
#include "model/commands.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

TEST(LoadStateText, AppliesTheFileAsOneUndoStep) {
  AppState saved;
  deFault(saved);
  // These keys are chosen so that each field compared below ends up different from a fresh state;
  // a field the keys left alone would fail the EXPECT_NE guard.
  for (unsigned char k : {'f', 'f', '4', 'm'}) keyboard(saved, k);
  const std::string text = savedStateText(saved);

  AppState s;
  deFault(s);
  const nlohmann::ordered_json start = stateJson(s);
  std::string error;
  ASSERT_TRUE(loadStateText(s, text, "mine.json", error)) << error;
  EXPECT_EQ(s.lecture.notice.text, "loaded the state from mine.json");
  const nlohmann::ordered_json loaded = stateJson(s), wanted = stateJson(saved);
  for (const char* field : {"selectF", "funcF", "controlF", "funcFhat", "funcFandG", "drawfhat", "creep"}) {
    EXPECT_NE(start[field], wanted[field]) << field << ": the file must change it for the test to mean anything";
    EXPECT_EQ(loaded[field], wanted[field]) << field;
  }

  // A single undo must bring the shape fields back to the snapshot taken before the load.
  // drawfhat, creep and funcFhat are compared after the load but not here.
  ASSERT_TRUE(undoEdit(s));
  const nlohmann::ordered_json undone = stateJson(s);
  for (const char* field : {"selectF", "funcF", "controlF", "funcFandG"}) EXPECT_EQ(undone[field], start[field]) << field;
}

class RefusedStateText : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test processes running at the same time out of each other's folder, and
    // the remove_all clears what an earlier run with the same id left.
    dir = fs::path(testing::TempDir()) / ("user_state_" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }
  fs::path dir;
};

TEST_F(RefusedStateText, KeepsTheStateAndSaysWhatReadingTheFileSays) {
  AppState good;
  deFault(good);
  const std::string valid = savedStateText(good);
  std::string funcFShort = valid;
  // The 7 characters replaced are the quoted key itself; the quotes keep the search from stopping
  // at "funcFhat" or "funcFandG". The original array then follows the new key "unusedF", so the
  // text stays well-formed JSON and only funcF's length, now 2, is wrong.
  funcFShort.replace(funcFShort.find("\"funcF\""), 7, "\"funcF\": [1, 2], \"unusedF\"");
  struct Case {
    const char* what;
    std::string text;
  } cases[] = {
      {"empty", ""},
      {"not JSON", "{\"version\": "},
      {"no version or format", R"({"selectF": 1})"},
      {"a field out of its range", R"({"version": "19july02", "selectF": 9})"},
      {"a function of the wrong length", funcFShort},
      {"larger than the limit", std::string(kMaxStateFileBytes + 1, ' ')},
  };
  for (const Case& c : cases) {
    const std::string path = (dir / "handed.json").string();
    // The temporary stream closes at the end of this statement, so the bytes are on file before
    // readStateFile opens it. Each case overwrites the one before.
    std::ofstream(path, std::ios::binary) << c.text;
    StatePatch p;
    std::string fromFile;
    ASSERT_FALSE(readStateFile(path, p, fromFile)) << c.what;

    AppState s;
    deFault(s);
    keyboard(s, 'g');  // something to keep, and one undo step
    const nlohmann::ordered_json before = stateJson(s);
    const std::size_t undoSteps = s.history.undo.size();
    std::string error;
    // The path is passed as the name so that a message quoting it can match the file reader's
    // exactly.
    EXPECT_FALSE(loadStateText(s, c.text, path, error)) << c.what;
    EXPECT_EQ(error, fromFile) << c.what;
    EXPECT_EQ(s.lecture.notice.text, fromFile) << c.what;
    EXPECT_EQ(stateJson(s), before) << c.what;
    EXPECT_EQ(s.history.undo.size(), undoSteps) << c.what;
  }
}

}  // namespace
