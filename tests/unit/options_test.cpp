// Command line and scripted keys.
#include "app/key_script.h"
#include "app/options.h"
#include "input/keyboard.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

namespace {

ParsedArguments parse(std::initializer_list<const char*> words) {
  std::vector<const char*> argv{"vexoskel"};
  argv.insert(argv.end(), words);
  argv.push_back(nullptr);
  return parseArguments(static_cast<int>(argv.size()) - 1, argv.data());
}

TEST(OptionsShort, WindowMode) {
  EXPECT_FALSE(parse({}).options.win.has_value());
  EXPECT_EQ(*parse({"-w", "2"}).options.win, 2);
  EXPECT_EQ(*parse({"-w", "abc"}).options.win, 0);        // not a number reads as 0
  EXPECT_EQ(*parse({"-w", "2", "-w", "1"}).options.win, 1);  // later options win
  EXPECT_EQ(*parse({"-window", "2"}).options.win, 2);      // classified by the second character
}

TEST(OptionsShort, LightAndGap) {
  const auto p = parse({"-L", "1.5", "-2", "x", "-g", "0.4"}).options;
  ASSERT_TRUE(p.light.has_value());
  EXPECT_EQ((*p.light)[0], 1.5);
  EXPECT_EQ((*p.light)[1], -2);
  EXPECT_EQ((*p.light)[2], 0);
  EXPECT_EQ(*p.gap, 0.4);
}

TEST(OptionsShort, UnknownWordsAndLowerCaseLAreSkipped) {
  const auto p = parse({"-l", "1", "2", "3", "-", "stray", "-w", "2"});
  EXPECT_TRUE(p.error.empty());
  EXPECT_FALSE(p.options.light.has_value());
  EXPECT_EQ(*p.options.win, 2);
}

TEST(OptionsShort, GapSwallowsTheNextWordEvenAGlutOption) {
  const auto p = parse({"-geometry", "-w", "2"}).options;  // "-geometry" counts as -g
  EXPECT_EQ(*p.gap, 0);
  EXPECT_FALSE(p.win.has_value());
}

TEST(OptionsShort, IncompleteOptionAtTheEndIsIgnored) {
  for (auto words : {std::initializer_list<const char*>{"-L", "1", "2"}, {"-g"}, {"-w"}}) {
    const auto p = parse(words);
    EXPECT_TRUE(p.error.empty());
    EXPECT_FALSE(p.options.light || p.options.gap || p.options.win);
  }
}

TEST(OptionsLong, ValuesAreNeverReadAsShortOptions) {
  const auto p = parse({"--keys", "-w", "--dump", "-", "--frames", "7", "--snapshot", "a.png", "--headless"});
  ASSERT_TRUE(p.error.empty()) << p.error;
  EXPECT_EQ(*p.options.keys, "-w");
  EXPECT_FALSE(p.options.win.has_value());
  EXPECT_EQ(*p.options.dump, "-");
  EXPECT_EQ(p.options.frames, 7);
  EXPECT_EQ(*p.options.snapshot, "a.png");
  EXPECT_TRUE(p.options.headless);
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
