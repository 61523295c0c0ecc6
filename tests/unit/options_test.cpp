// Command line and scripted keys.
#include "app/key_script.h"
#include "app/options.h"
#include "input/keyboard.h"

#include <gtest/gtest.h>

#include <array>
#include <initializer_list>
#include <string>
#include <vector>

namespace {

ParsedArguments parse(std::initializer_list<const char*> words) {
  std::vector<const char*> argv{"vexoskel"};
  argv.insert(argv.end(), words);
  argv.push_back(nullptr);
  return parseArguments(static_cast<int>(argv.size()) - 1, argv.data());
}

// True when parsing fails with a message that mentions every one of `names`.
testing::AssertionResult refused(std::initializer_list<const char*> words,
                                 std::initializer_list<std::string> names) {
  const auto p = parse(words);
  if (p.error.empty()) return testing::AssertionFailure() << "accepted";
  for (const std::string& n : names)
    if (p.error.find(n) == std::string::npos) return testing::AssertionFailure() << "'" << n << "' not in: " << p.error;
  return testing::AssertionSuccess();
}

TEST(OptionsShort, WindowMode) {
  EXPECT_FALSE(parse({}).options.win.has_value());
  EXPECT_EQ(*parse({"-w", "2"}).options.win, 2);
  EXPECT_EQ(*parse({"-w", "2", "-w", "1"}).options.win, 1);  // later options win
  EXPECT_EQ(*parse({"-window", "2"}).options.win, 2);      // classified by the second character
  for (int mode : {0, 3, -7, 2147483647, -2147483647 - 1}) {  // any other mode: GLUT's size and place
    const std::string text = std::to_string(mode);
    const auto p = parse({"-w", text.c_str()});
    ASSERT_TRUE(p.error.empty()) << text << ": " << p.error;
    EXPECT_EQ(*p.options.win, mode);
  }
}

TEST(OptionsShort, LightAndGap) {
  const auto p = parse({"-L", "1.5", "-2", "+3e-1", "-g", "0.4"});
  ASSERT_TRUE(p.error.empty()) << p.error;
  ASSERT_TRUE(p.options.light.has_value());
  EXPECT_EQ((*p.options.light)[0], 1.5);
  EXPECT_EQ((*p.options.light)[1], -2);
  EXPECT_EQ((*p.options.light)[2], 0.3);
  EXPECT_EQ(*p.options.gap, 0.4);
  EXPECT_EQ(*parse({"-g", "-1e-300"}).options.gap, -1e-300);  // tiny but finite
}

// Each value of -L, -g and -w must be a finite number (-w: a whole one in the
// range of int) making up the whole word; anything else names the option.
TEST(OptionsShort, BadValuesAreRefusedNamingTheOption) {
  const char* notFinite[] = {"nan", "NAN", "inf", "-inf", "infinity", "1e999", "-1e999", "abc", "1.5x", "", "--dump", "-w"};
  for (const char* bad : notFinite) {
    SCOPED_TRACE(std::string("value '") + bad + "'");
    EXPECT_TRUE(refused({"-g", bad}, {"option -g"}));
    EXPECT_TRUE(refused({"-L", bad, "2", "3"}, {"option -L"}));
    EXPECT_TRUE(refused({"-L", "1", "2", bad}, {"option -L"}));
    EXPECT_TRUE(refused({"-w", bad}, {"option -w"}));
  }
  for (const char* bad : {"99999999999999999999", "2147483648", "-2147483649", "1.5", "2.0", "1e3", "0x10"})
    EXPECT_TRUE(refused({"-w", bad}, {"option -w", bad}));
  EXPECT_TRUE(refused({"-g", "abc"}, {"abc"}));  // the bad word is quoted too
}

TEST(OptionsShort, LongOptionWhereAValueBelongsIsRefused) {
  // The dump asked for after -L must not vanish into its values.
  EXPECT_TRUE(refused({"-L", "1", "2", "--dump", "-"}, {"option -L", "--dump"}));
  EXPECT_TRUE(refused({"-g", "--headless"}, {"option -g", "--headless"}));
  EXPECT_TRUE(refused({"-w", "--keys", "4"}, {"option -w", "--keys"}));
}

TEST(OptionsShort, MissingValuesAtTheEndAreRefused) {
  EXPECT_TRUE(refused({"-L", "1", "2"}, {"option -L"}));
  EXPECT_TRUE(refused({"-L"}, {"option -L"}));
  EXPECT_TRUE(refused({"-w", "2", "-g"}, {"option -g"}));
  EXPECT_TRUE(refused({"-w"}, {"option -w"}));
}

TEST(OptionsShort, UnknownWordsAndLowerCaseLAreSkipped) {
  const auto p = parse({"-l", "1", "2", "3", "-", "stray", "-display", ":1", "-iconic", "-w", "2"});
  EXPECT_TRUE(p.error.empty()) << p.error;
  EXPECT_FALSE(p.options.light.has_value());
  EXPECT_EQ(*p.options.win, 2);
}

// Longer words of a class (GLUT's -geometry and -gldebug count as -g) take
// the same words but read them as far as they are numbers, so that GLUT,
// which sees the whole command line, still gets its options.
TEST(OptionsShort, LongerSpellingsKeepTheLenientReading) {
  const auto geometry = parse({"-geometry", "640x480+2000+2000", "--frames", "2"});
  ASSERT_TRUE(geometry.error.empty()) << geometry.error;
  EXPECT_EQ(*geometry.options.gap, 640);
  EXPECT_EQ(geometry.options.frames, 2);

  const auto swallowed = parse({"-geometry", "-w", "2"}).options;  // "-w" is the gap value
  EXPECT_EQ(*swallowed.gap, 0);
  EXPECT_FALSE(swallowed.win.has_value());

  const auto p = parse({"-window", "abc", "-Light", "1.5", "x", "-2y"}).options;
  EXPECT_EQ(*p.win, 0);
  ASSERT_TRUE(p.light.has_value());
  EXPECT_EQ(*p.light, (std::array<double, 3>{1.5, 0, -2}));

  for (auto words : {std::initializer_list<const char*>{"-w", "1", "-gldebug"}, {"-Lx", "1", "2"}, {"-window"}}) {
    const auto last = parse(words);  // too few words after a longer spelling: ignored
    EXPECT_TRUE(last.error.empty()) << last.error;
    EXPECT_FALSE(last.options.light || last.options.gap);
  }
}

TEST(OptionsShort, LongerSpellingsRefuseWhatCannotBeANumber) {
  EXPECT_TRUE(refused({"-gap", "nan"}, {"-gap", "-g"}));
  EXPECT_TRUE(refused({"-geometry", "inf"}, {"-geometry"}));
  EXPECT_TRUE(refused({"-Light", "1", "2", "1e999"}, {"-Light"}));
  EXPECT_TRUE(refused({"-window", "99999999999999999999"}, {"-window"}));
  EXPECT_TRUE(refused({"-gldebug", "--dump", "-"}, {"-gldebug", "--dump"}));
}

TEST(OptionsLong, ValuesAreNeverReadAsShortOptions) {
  const auto p = parse({"--keys", "-w", "--dump", "-", "--frames", "7", "--headless"});
  ASSERT_TRUE(p.error.empty()) << p.error;
  EXPECT_EQ(*p.options.keys, "-w");
  EXPECT_FALSE(p.options.win.has_value());
  EXPECT_EQ(*p.options.dump, "-");
  EXPECT_EQ(p.options.frames, 7);
  EXPECT_TRUE(p.options.headless);
  EXPECT_EQ(*parse({"--snapshot", "-g"}).options.snapshot, "-g");
}

TEST(OptionsLong, FramesRange) {
  EXPECT_EQ(parse({"--frames", "999999"}).options.frames, 999999);
  EXPECT_EQ(parse({"--frames", "0000001"}).options.frames, 1);  // leading zeros are digits
  for (const char* bad : {"0", "1000000", "99999999999999999999", "-1", "+2", "2.0", ""})
    EXPECT_TRUE(refused({"--frames", bad}, {"--frames", "1 to 999999"})) << bad;
}

// The screen's options: a projector's line width and a phone's density,
// each a number in its range, refused with the range named otherwise.
TEST(OptionsLong, LineWidthAndPixelRatioRanges) {
  EXPECT_FALSE(parse({}).options.lineWidth);
  EXPECT_EQ(*parse({"--line-width", "3"}).options.lineWidth, 3);
  EXPECT_EQ(*parse({"--line-width", "2.5"}).options.lineWidth, 2.5);
  EXPECT_EQ(*parse({"--pixel-ratio", "3"}).options.pixelRatio, 3);
  for (const char* bad : {"0", "0.5", "17", "nan", "inf", "3px", ""})
    EXPECT_TRUE(refused({"--line-width", bad}, {"--line-width", "1 to 16"})) << bad;
  for (const char* bad : {"0", "9", "-3", "x"})
    EXPECT_TRUE(refused({"--pixel-ratio", bad}, {"--pixel-ratio", "1 to 8"})) << bad;
  EXPECT_TRUE(refused({"--line-width"}, {"--line-width"}));
}

TEST(OptionsLong, SnapshotNeedsAWindow) {
  EXPECT_TRUE(refused({"--headless", "--snapshot", "a.png"}, {"--snapshot", "--headless"}));
  EXPECT_TRUE(refused({"--snapshot", "a.png", "--headless"}, {"--snapshot", "--headless"}));
  EXPECT_TRUE(parse({"--snapshot", "a.png", "--dump", "-"}).error.empty());
}

TEST(OptionsLong, DescribeStateTakesNoValue) {
  EXPECT_FALSE(parse({}).options.describeState);
  const auto p = parse({"--describe-state", "--dump", "-"});  // the next word stays an option
  ASSERT_TRUE(p.error.empty()) << p.error;
  EXPECT_TRUE(p.options.describeState);
  EXPECT_EQ(*p.options.dump, "-");
  EXPECT_TRUE(refused({"--describe-states"}, {"--describe-states"}));
}

TEST(OptionsLong, ErrorsNameTheProblem) {
  const struct { std::initializer_list<const char*> words; const char* mentions; } cases[] = {
      {{"--bogus"}, "--bogus"},
      {{"--keys"}, "--keys"},
      {{"--frames", "0"}, "--frames"},
      {{"--frames", "x3"}, "x3"},
      {{"-w", "1", "--dump"}, "--dump"},
  };
  for (const auto& c : cases) {
    const auto p = parse(c.words);
    EXPECT_NE(p.error.find(c.mentions), std::string::npos) << p.error;
  }
}

TEST(KeyScript, CharactersNamesAndEscapes) {
  std::vector<KeyEvent> ev;
  std::string err;
  ASSERT_TRUE(parseKeyScript("a<UP><LT>b<F12><ESC><PAGE_DOWN>", ev, err)) << err;
  const std::vector<std::pair<bool, int>> want = {
      {false, 'a'}, {true, kKeyUp}, {false, '<'}, {false, 'b'}, {true, 12}, {false, kEsc}, {true, kKeyPageDown}};
  ASSERT_EQ(ev.size(), want.size());
  for (size_t i = 0; i < ev.size(); ++i) {
    EXPECT_EQ(ev[i].special, want[i].first) << i;
    EXPECT_EQ(ev[i].code, want[i].second) << i;
  }
}

TEST(KeyScript, UnknownOrUnclosedNamesAreErrors) {
  std::vector<KeyEvent> ev;
  std::string err;
  EXPECT_FALSE(parseKeyScript("ab<F13>", ev, err));
  EXPECT_NE(err.find("F13"), std::string::npos);
  EXPECT_FALSE(parseKeyScript("ab<UP", ev, err));
  EXPECT_NE(err.find("<UP"), std::string::npos);
  EXPECT_FALSE(parseKeyScript("<>", ev, err));
}

}  // namespace
