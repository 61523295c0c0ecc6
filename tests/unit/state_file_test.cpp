// Saved states: save then load gives the same state field for field; every
// malformed file is refused with a message naming the field; partial states
// follow the shape-group rules; numbered files never overwrite.
#include "formats/dump.h"
#include "formats/numbered_file.h"
#include "formats/state_file.h"
#include "input/keyboard.h"
#include "model/commands.h"
#include "slate/picking.h"
#include "tests/unit/state_sessions.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <sys/stat.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using ojson = nlohmann::ordered_json;

// Parses the text and applies it to a fresh default state, then dumps that state. A field the
// reader ignores comes back with its default value, so comparing this dump with the input shows
// what was really loaded.
ojson loadedDump(const ojson& saved) {
  StatePatch p;
  std::string error;
  // EXPECT rather than ASSERT, because googletest's ASSERT macros only work in functions returning
  // void. After a refusal the helper carries on and dumps a state the file did not change.
  EXPECT_TRUE(parseStateText(saved.dump(1), p, error)) << error;
  AppState t;
  deFault(t);
  applyPatch(t, p);
  return stateJson(t);
}

TEST(StateFile, SaveThenLoadGivesTheSameStateFieldForField) {
  // The seeds are fixed, and each is printed on a mismatch, so a failing session can be run again
  // alone.
  for (unsigned seed : {1u, 2u, 3u, 17u, 99u}) {
    AppState s;
    deFault(s);
    randomSession(s, seed);
    const ojson saved = savedStateJson(s);
    ASSERT_EQ(saved["format"], kStateFormat);
    const ojson back = loadedDump(saved);
    int compared = 0;
    for (const auto& [key, value] : saved.items()) {
      // "format" is written only by savedStateJson; the plain dump that back holds has no such
      // key.
      if (key == "format" || !restored(key)) continue;
      // Checked before indexing: back is const, and the const operator[] of nlohmann::json must
      // not be given a missing key.
      ASSERT_TRUE(back.contains(key)) << key;
      EXPECT_EQ(back[key], value) << "seed " << seed << ", field " << key;
      ++compared;
    }
    // Without a lower bound the test would pass even if restored() turned down every key.
    EXPECT_GT(compared, 40);
  }
}

// The reader needs either "version" or "format" to accept a file; a plain dump brings only the
// first.
TEST(StateFile, ADumpWithoutAFormatFieldLoadsToo) {
  AppState s;
  deFault(s);
  randomSession(s, 5);
  const ojson dump = stateJson(s);
  ASSERT_FALSE(dump.contains("format"));
  const ojson back = loadedDump(dump);
  for (const auto& [key, value] : dump.items())
    if (restored(key)) {
      EXPECT_EQ(back[key], value) << key;
    }
}

TEST(StateFile, DerivedTablesInTheFileAreRecomputedNotTrusted) {
  AppState s;
  deFault(s);
  ojson j = stateJson(s);
  // Values the default curves do not have are planted inside the tables. If the loader copied
  // them, they would show up in the dump below, which is compared with the unedited one.
  j["funcFhat"][60] = {1234.0, 5.0, 0.0};
  j["pickF"][3] = {99.0, -1.9};
  const ojson back = loadedDump(j);
  EXPECT_EQ(back["funcFhat"], stateJson(s)["funcFhat"]);
  EXPECT_EQ(back["pickF"], stateJson(s)["pickF"]);
}

// The fitted scales in a file are the view its sender saw (a drag keeps the
// 3D view's scale): they are taken. A null, which files written when a flat
// axis gave an infinite fit hold, is fitted again; anything else is refused.
TEST(StateFile, FittedScalesInTheFileAreTheViewItsSenderSaw) {
  AppState s;
  deFault(s);
  // The scales as fitted for the default state. They serve as the expected result for the null
  // fields and as a valid base for the refused files.
  const ojson fit = stateJson(s);
  ojson j = fit;
  // 0.03125 is 1/32 and -7.5 is a short binary fraction too, so both survive a trip through float
  // or double and can be compared exactly.
  j["MY_3"] = 0.03125;
  j["CMY"] = -7.5;
  j["MZ_3"] = nullptr;
  j["BZ_3"] = nullptr;
  const ojson back = loadedDump(j);
  EXPECT_EQ(back["MY_3"], 0.03125);
  EXPECT_EQ(back["CMY"], -7.5);
  EXPECT_EQ(back["MZ_3"], fit["MZ_3"]);
  EXPECT_EQ(back["BZ_3"], fit["BZ_3"]);
  // A string, a number out of range and an array. Each goes into a new copy of the valid dump, so
  // MX_3 is the only field that can be refused.
  for (const ojson& bad : {ojson("big"), ojson(1e301), ojson::array()}) {
    ojson k = fit;
    k["MX_3"] = bad;
    StatePatch p;
    std::string error;
    EXPECT_FALSE(parseStateText(k.dump(), p, error)) << bad;
    EXPECT_EQ(error.rfind("MX_3: ", 0), 0u) << error;
  }
}

// One malformed input and the two parts of the message it must produce; what only labels the case
// when an expectation fails.
struct BadFile {
  const char* what;
  std::string text;
  const char* field;    // the message starts with this field
  const char* problem;  // and contains this
};

// Wraps raw JSON members in an object with the version the reader asks for, so that a case fails
// for its own field and not for a missing version. The argument must not be empty: the comma
// before it would then make the JSON invalid.
std::string withVersion(const std::string& fields) { return R"({"version": "19july02", )" + fields + "}"; }

// Builds the text of an array with n equal entries: numbers(3, "0") gives [0,0,0]. The entry is
// pasted in as raw JSON, so "[1, 0.5]" gives an array of pairs.
std::string numbers(int n, const std::string& each) {
  std::string a = "[";
  for (int i = 0; i < n; ++i) a += (i ? "," : "") + each;
  return a + "]";
}

TEST(StateFile, MalformedFilesAreRefusedNamingTheField) {
  // The brackets balance, so only the depth of 40 can be the reason for refusing this text.
  const std::string deep = std::string(40, '[') + std::string(40, ']');
  // Text that fails while being parsed has no field to name, so its message starts with "not valid
  // JSON". Many other cases sit one step past a limit: msg 3 for 0 .. 2, 15 entries for 16,
  // shapeCount() as a shape index. Entry numbers count from 0, so the {} in starmat, its fifteenth
  // entry, is reported as starmat[14].
  const BadFile cases[] = {
      {"empty", "", "not valid JSON", "parse error"},
      {"cut short", R"({"version": "x", "msg": )", "not valid JSON", "parse error"},
      {"not JSON", "msg = 1", "not valid JSON", "parse error"},
      {"too deep", deep, "not valid JSON", "nested"},
      {"array at the top", "[1, 2]", "(top)", "expected an object"},
      {"no version or format", R"({"msg": 1})", "version", "neither"},
      {"version not a string", R"({"version": 3})", "version", "expected a string"},
      {"format newer", R"({"format": 2})", "format", "newer"},
      {"format fractional", R"({"format": 1.5})", "format", "not a whole number"},
      {"flag as text", withVersion(R"("drawf": "yes")"), "drawf", "expected a whole number, found a string"},
      {"flag fractional", withVersion(R"("drawf": 0.5)"), "drawf", "not a whole number"},
      {"flag out of range", withVersion(R"("msg": 3)"), "msg", "out of range 0 .. 2"},
      {"negative line width", withVersion(R"("linewidth": -1)"), "linewidth", "out of range"},
      {"boolean for a cycle", withVersion(R"("linewidth": true)"), "linewidth", "found a boolean"},
      {"shape index", withVersion(R"("selectF": )" + std::to_string(shapeCount())), "selectF", "out of range 0 .. "},
      {"navigation switch", withVersion(R"("ff": 2)"), "ff", "out of range"},
      {"zoom as text", withVersion(R"("zoom": "big")"), "zoom", "expected a number, found a string"},
      {"zoom 0", withVersion(R"("zoom": 0)"), "zoom", "out of range"},
      {"zoom 100", withVersion(R"("zoom": 100)"), "zoom", "out of range"},
      {"speed too fast", withVersion(R"("speed": 2e6)"), "speed", "out of range"},
      {"slide far away", withVersion(R"("creep": -1e7)"), "creep", "out of range"},
      {"null torq", withVersion(R"("torq": null)"), "torq", "found null"},
      {"frustum inside out", withVersion(R"("wfar": 0.001)"), "wfar", "beyond the near distance"},
      {"matrix too short", withVersion(R"("aff": )" + numbers(15, "0")), "aff", "expected 16 entries, found 15"},
      {"matrix entry", withVersion(R"("starmat": [1,0,0,0, 0,1,0,0, 0,0,1,0, 0,0,{},1])"), "starmat[14]",
       "expected a number"},
      {"matrix beyond float", withVersion(R"("slatemat": )" + numbers(16, "1e39")), "slatemat[0]", "out of range"},
      {"samples not an array", withVersion(R"("funcF": {})"), "funcF", "expected an array of 121"},
      {"120 samples", withVersion(R"("funcF": )" + numbers(120, "1")), "funcF", "expected 121 entries, found 120"},
      {"sample huge", withVersion(R"("funcG": )" + numbers(121, "1e10")), "funcG[0]", "out of range"},
      {"sample pair of one", withVersion(R"("funcF": )" + numbers(121, "[1]")), "funcF[0]", "expected 2 entries"},
      {"sample off the grid", withVersion(R"("funcF": )" + numbers(121, "[1, 0.5]")), "funcF[0][1]",
       "not on the grid"},
      {"12 control points", withVersion(R"("controlG": )" + numbers(12, "0")), "controlG", "expected 13 entries"},
      {"control point of two", withVersion(R"("controlF": )" + numbers(13, "[1, -2]")), "controlF[0]",
       "expected 3 entries"},
      {"control point third", withVersion(R"("controlF": )" + numbers(13, "[1, -2, 1]")), "controlF[0][2]",
       "must be 0"},
      {"playback too fast", withVersion(R"("slideSpeed": 65)"), "slideSpeed", "out of range"},
      {"playback stopped dead", withVersion(R"("slideSpeed": 0)"), "slideSpeed", "out of range"},
      {"playing as 2", withVersion(R"("slidePlaying": 2)"), "slidePlaying", "out of range 0 .. 1"},
      {"theorem beyond the table", withVersion(R"("theorem": 2)"), "theorem", "out of range 0 .. 1"},
  };
  for (const BadFile& c : cases) {
    StatePatch p;
    const int zoom = numberFieldIndex("zoom");
    p.numbers[zoom] = 7.0;  // a refused file leaves the patch as it was
    std::string error;
    EXPECT_FALSE(parseStateText(c.text, p, error)) << c.what;
    // rfind with start position 0 can only match at the beginning, so this tests for a prefix.
    EXPECT_EQ(error.rfind(c.field, 0), 0u) << c.what << ": " << error;
    EXPECT_NE(error.find(c.problem), std::string::npos) << c.what << ": " << error;
    EXPECT_EQ(p.numbers[zoom], 7.0) << c.what;
  }
}

// Unknown names are skipped whatever type their value has, here an array, an object inside it and
// a string. Booleans become 1 and 0 for on/off flags only; a flag with more settings, such as
// linewidth, refuses them.
TEST(StateFile, UnknownFieldsAreIgnoredAndOnOffFlagsTakeBooleans) {
  StatePatch p;
  std::string error;
  ASSERT_TRUE(parseStateText(withVersion(R"("bogus": [1, {}], "drawfhat": true, "drawf": false, "later": "x")"), p,
                             error))
      << error;
  AppState s;
  deFault(s);
  applyPatch(s, p);
  EXPECT_EQ(s.flags.drawfhat, 1);
  EXPECT_EQ(s.flags.drawf, 0);
  EXPECT_EQ(s.flags.drawg, 1);  // not named: kept
}

TEST(StateFile, PlaybackAndTheTeachingFlagsComeBackFromADump) {
  AppState s;
  deFault(s);
  keyboard(s, 'x');  // shadows
  keyboard(s, 'a');  // a scale per curve
  keyboard(s, 'p');  // playing
  keyboard(s, '>');
  keyboard(s, '>');  // four times as fast
  setSlidePosition(s, 2.5);
  // Two presses of > give a speed of 4.0, so each doubles it from 1. The two assertions make sure
  // the dump really holds values other than a paused slide's before they are loaded.
  const ojson dump = stateJson(s);
  ASSERT_EQ(dump["slidePlaying"], true);
  ASSERT_EQ(dump["slideSpeed"], 4.0);

  StatePatch p;
  std::string error;
  ASSERT_TRUE(parseStateText(dump.dump(1), p, error)) << error;
  AppState t;
  deFault(t);
  applyPatch(t, p);
  EXPECT_EQ(t.flags.shadows, 1);
  EXPECT_EQ(t.flags.scalePerCurve, 1);
  EXPECT_TRUE(t.play.playing);
  EXPECT_FALSE(t.play.clockSet);  // the first advance after loading only reads the clock
  EXPECT_EQ(t.play.speed, 4.0);
  // Compares one dump with the other, so the position has passed through the same conversion on
  // both sides.
  EXPECT_EQ(stateJson(t)["slideT"], dump["slideT"]);

  // A state saved paused stops a playing slide.
  StatePatch paused;
  // Applied to t, which is still playing at speed 4 from the first patch; a fresh state might pass
  // without anything having been stopped.
  ASSERT_TRUE(parseStateText(withVersion(R"("slidePlaying": false)"), paused, error)) << error;
  applyPatch(t, paused);
  EXPECT_FALSE(t.play.playing);
  EXPECT_EQ(t.play.speed, 4.0);  // not named: kept
}

// Both fields belong to a drag in progress. Giving them is no error, but they leave nothing in the
// patch.
TEST(StateFile, DragModeAndPickedCubeAreNotLoaded) {
  StatePatch p;
  std::string error;
  ASSERT_TRUE(parseStateText(withVersion(R"("dragmode": 1, "pickedcube": [1, 5])"), p, error)) << error;
  EXPECT_TRUE(emptyPatch(p));
}

// A state object holding only the given shape fields of F.
AppState withShape(const std::string& fields) {
  StatePatch p;
  std::string error;
  EXPECT_TRUE(parseStateText(withVersion(fields), p, error)) << error;
  AppState s;
  deFault(s);
  keyboard(s, 'g');  // G is the bell: a shape group of F must leave it alone
  applyPatch(s, p);
  return s;
}

TEST(StateFile, AShapeGroupIsReplacedWholeByWhatAPatchGives) {
  {  // an index alone: the built-in shape, control points derived
    // The reference takes the keyboard's way to the same shape: one g, as in withShape, then two
    // presses of f for index 2. Samples and control points must match what the keys produce.
    const AppState s = withShape(R"("selectF": 2)");
    AppState ref;
    deFault(ref);
    keyboard(ref, 'g');
    keyboard(ref, 'f');
    keyboard(ref, 'f');
    EXPECT_EQ(stateJson(s)["funcF"], stateJson(ref)["funcF"]);
    EXPECT_EQ(stateJson(s)["controlF"], stateJson(ref)["controlF"]);
  }
  {  // samples alone: index 0, control points taken from the samples
    // A ramp 0,1,...,120 makes each sample's value equal its index, so a value read from the wrong
    // place shows at once.
    std::string ramp = "[";
    for (int k = 0; k < kSamples; ++k) {
      if (k) ramp += ',';  // appended, not "," + ...: GCC's -Wrestrict misfires on that at -O3
      ramp += std::to_string(k);
    }
    const AppState s = withShape(R"("funcF": )" + ramp + "]");
    EXPECT_EQ(s.flags.selectF, 0);
    EXPECT_EQ(s.an.funcF[37].value, 37);
    EXPECT_EQ(s.ctl.controlF[4].value, 36);  // knot 4 sits on sample 36
    EXPECT_EQ(s.ctl.pickF[37].value, 37);
  }
  {  // control points alone: the samples are the spline through them
    // Control points 5 to 7 are 2. Knots lie 12 samples apart, with knot 4 on sample 36 and knot 5
    // on sample 48, so the spline must pass through 2 at sample 48.
    const AppState s = withShape(R"("controlF": [0,0,0,0,0,2,2,2,0,0,0,0,0])");
    // The cast allows for rounding in the spline: EXPECT_FLOAT_EQ accepts a difference of a few
    // units in the last place of a float.
    EXPECT_FLOAT_EQ(static_cast<float>(s.an.funcF[48].value), 2.0f);  // knot 5
    EXPECT_FLOAT_EQ(static_cast<float>(s.an.funcF[0].value), 0.0f);
    EXPECT_EQ(s.ctl.controlF[6].value, 2);
  }
  // One patch gives an index and the other control points. As withShape has moved G on to index 1
  // beforehand, a patch of F that reset G would be noticed.
  for (const AppState& s : {withShape(R"("selectF": 1)"), withShape(R"("controlF": )" + numbers(13, "1"))}) {
    EXPECT_EQ(s.flags.selectG, 1);  // G untouched
    EXPECT_DOUBLE_EQ(s.an.funcG[60].value, 1.0);
  }
}

TEST(StateFile, ApplyingEndsADragAndRefitsTheViews) {
  AppState s;
  deFault(s);
  // Sets up a drag by hand, with a cube picked. The patch below names only selectG, so ending the
  // drag has to come from applyPatch itself.
  s.flags.dragmode = 1;
  s.pick.pickedcube[0] = 1;
  s.pick.pickedcube[1] = 3;
  StatePatch p;
  std::string error;
  ASSERT_TRUE(parseStateText(withVersion(R"("selectG": 2)"), p, error)) << error;
  applyPatch(s, p);
  EXPECT_EQ(s.flags.dragmode, 0);
  EXPECT_EQ(s.pick.pickedcube[0], -1);
  // Fitted afresh from the patched curves; the scale in the state must equal it, not the fit of
  // the old shape.
  Scale3D fit;
  compute3DScale(fit, s.an);
  EXPECT_EQ(s.scale3d.MY_3, fit.MY_3);
  EXPECT_TRUE(s.conv.fitted);
}

// Gives each test an empty folder of its own. The process id in the name keeps test processes
// running at the same time apart, and the folder is cleared both before and after a test.
class StateFiles : public ::testing::Test {
 protected:
  void SetUp() override { dir = fs::path(testing::TempDir()) / ("state_files_" + std::to_string(getpid())); fs::remove_all(dir); fs::create_directories(dir); }
  void TearDown() override { fs::remove_all(dir); }
  // The stream is a temporary, so the file is flushed and closed by the end of the statement and
  // can be read straight away.
  void write(const std::string& name, const std::string& text) { std::ofstream(dir / name) << text; }
  std::string read(const std::string& name) {
    std::ifstream in(dir / name);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  fs::path dir;
};

TEST_F(StateFiles, ReadErrorsNameTheFile) {
  write("bad.json", withVersion(R"("msg": 9)"));
  // Nothing ever opens the pipe for writing, so a plain open for reading would wait forever. The
  // reader has to look at the kind of file first.
  ASSERT_EQ(mkfifo((dir / "pipe").c_str(), 0600), 0);
  struct Case {
    std::string path;
    const char* problem;
  } cases[] = {
      {(dir / "bad.json").string(), "msg: 9 is out of range"},
      {(dir / "missing.json").string(), "No such file"},
      {dir.string(), "not a regular file"},
      {(dir / "pipe").string(), "not a regular file"},  // would block on open
  };
  for (const Case& c : cases) {
    StatePatch p;
    std::string error;
    EXPECT_FALSE(readStateFile(c.path, p, error)) << c.path;
    // The message must hold both the path and the cause; for bad.json the cause is the parser's
    // own message about the field.
    EXPECT_NE(error.find(c.path), std::string::npos) << error;
    EXPECT_NE(error.find(c.problem), std::string::npos) << error;
  }
}

TEST_F(StateFiles, SavingTakesTheNextNumberAndNeverOverwrites) {
  AppState s;
  deFault(s);
  std::string path, error;
  ASSERT_TRUE(saveNumberedState(s, dir.string(), path, error)) << error;
  EXPECT_EQ(fs::path(path).filename(), "vexoskel-state-001.json");
  // The next number is one above the highest, not the first gap: with 001 and 007 present it is
  // 008, not 002. The two names below must not count. If the 13-digit one did, the next file would
  // be 1000000000001.
  write("vexoskel-state-007.json", "mine");
  write("vexoskel-state-x.json", "not a number");
  write("vexoskel-state-1000000000000.json", "too long to be ours");
  ASSERT_TRUE(saveNumberedState(s, dir.string(), path, error)) << error;
  EXPECT_EQ(fs::path(path).filename(), "vexoskel-state-008.json");
  EXPECT_EQ(read("vexoskel-state-007.json"), "mine");
  StatePatch p;
  EXPECT_TRUE(readStateFile(path, p, error)) << error;  // what o writes, --load reads
}

TEST_F(StateFiles, SavingIntoAFolderThatCannotBeWrittenFailsCleanly) {
  AppState s;
  deFault(s);
  std::string path, error;
  // The parent folder is missing too, so the file cannot be created for any user, root included.
  EXPECT_FALSE(saveNumberedState(s, (dir / "no" / "such").string(), path, error));
  EXPECT_NE(error.find("no/such"), std::string::npos) << error;
  // Read and execute without write: the folder can still be searched for used numbers, but no file
  // can be created in it.
  fs::permissions(dir, fs::perms::owner_read | fs::perms::owner_exec);
  // The result is kept and checked only after the permissions are back, so TearDown can remove the
  // folder even when an expectation fails.
  const bool refused = !saveNumberedState(s, dir.string(), path, error);
  fs::permissions(dir, fs::perms::owner_all);
  if (geteuid() != 0) {  // root writes anyway
    EXPECT_TRUE(refused);
    EXPECT_NE(error.find("cannot create"), std::string::npos) << error;
    // A refused save must not leave an empty or partial file behind.
    EXPECT_TRUE(fs::is_empty(dir));
  }
}

// -1 stands for a name that is not a numbered file: no digits, a letter among them, something
// after the suffix, another prefix or too long a run of digits. Three digits are a minimum width,
// not a limit, so 1000 is read and 1234 written in full.
TEST(NumberedFile, NamesAndNumbers) {
  struct Case {
    const char* name;
    long long number;
  } cases[] = {{"vexoskel-state-001.json", 1}, {"vexoskel-state-999.json", 999}, {"vexoskel-state-1000.json", 1000},
               {"vexoskel-state-.json", -1},   {"vexoskel-state-01a.json", -1},  {"vexoskel-state-001.json~", -1},
               {"vexoskel-001.json", -1},      {"vexoskel-state-0000000012.json", -1}};
  for (const Case& c : cases) EXPECT_EQ(numberOfName(c.name, "vexoskel-state-", ".json"), c.number) << c.name;
  EXPECT_EQ(numberedName("vexoskel-state-", 7, ".json"), "vexoskel-state-007.json");
  EXPECT_EQ(numberedName("p", 1234, ".s"), "p1234.s");
}

}  // namespace

#include "app/options.h"

namespace {

// Each of the two options takes the next word as its value without looking at it. Here -w becomes
// the file and --keys the lesson, so neither may also switch on its own option; --headless is the
// first word after them to be read as an option again.
TEST(StateFileOptions, LoadAndLessonTakeTheWordAfterThemWhateverItLooksLike) {
  const char* argv[] = {"vexoskel", "--load", "-w", "--lesson", "--keys", "--headless"};
  const ParsedArguments p = parseArguments(6, argv);
  // ASSERT, because load and lesson are dereferenced below and hold a value only if the arguments
  // were accepted.
  ASSERT_TRUE(p.error.empty()) << p.error;
  EXPECT_EQ(*p.options.load, "-w");
  EXPECT_FALSE(p.options.win);
  EXPECT_EQ(*p.options.lesson, "--keys");
  EXPECT_FALSE(p.options.keys);
  // As the last word, either option has no value to take; the error must name the option
  // concerned.
  for (const char* option : {"--load", "--lesson"}) {
    const char* words[] = {"vexoskel", option};
    EXPECT_NE(parseArguments(2, words).error.find(option), std::string::npos) << option;
  }
  EXPECT_NE(usageText().find("--load FILE"), std::string::npos);
  EXPECT_NE(usageText().find("--lesson NAME"), std::string::npos);
}

}  // namespace
