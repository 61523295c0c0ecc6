// Star catalogue parser and loader: grouping, record decoding, matrix lines,
// cut-short items, the file reader's long lines, the built-in sky and the
// out-of-memory path. No OpenGL.
#include "stars/opengl_stars.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace {

struct Group {
  float size;
  int base;
  int count;
  int color;
};

std::vector<Group> groupsOf(const StarCatalogue& c) {
  std::vector<Group> out;
  for (int i = 0; i < c.nstarsizes; ++i) out.push_back({c.starsizes[i].size, c.starsizes[i].base, c.starsizes[i].count, c.starsizes[i].color});
  return out;
}

bool operator==(const Group& a, const Group& b) {
  return a.size == b.size && a.base == b.base && a.count == b.count && a.color == b.color;
}

void PrintTo(const Group& g, std::ostream* os) { *os << "{" << g.size << ", " << g.base << ", " << g.count << ", " << g.color << "}"; }

// Scene position of star i.
std::vector<float> star(const StarCatalogue& c, int i) { return {c.starpos[3 * i], c.starpos[3 * i + 1], c.starpos[3 * i + 2]}; }

void expectNear(const std::vector<float>& got, const std::vector<float>& want, float tol = 1e-6f) {
  ASSERT_EQ(got.size(), want.size());
  for (size_t i = 0; i < got.size(); ++i) EXPECT_NEAR(got[i], want[i], tol) << "component " << i;
}

// A record for right ascension n and declination m (units of 1/8192 turn and half turn).
std::string record(int n, int m) {
  m += 4096;
  return {char('$' + n / 91), char('$' + n % 91), char('$' + m / 91), char('$' + m % 91)};
}

// Parses text as a file: written to a temporary file and read back.
StarCatalogue parseAsFile(const std::string& text, std::size_t byteLimit = SIZE_MAX) {
  std::FILE* f = std::tmpfile();
  EXPECT_NE(f, nullptr);
  std::fwrite(text.data(), 1, text.size(), f);
  std::rewind(f);
  StarCatalogue c = loadStarCatalogue(f, byteLimit);
  std::fclose(f);
  return c;
}

// Reference records with the initial matrix: (0, 0, 1) and (0, 1, 0).
const std::string kFront = "$$Q%";
const std::string kPole = "$$~&";

struct GroupCase {
  const char* name;
  std::string text;
  int stars;
  std::vector<Group> groups;
};

class StarsGrouping : public testing::TestWithParam<GroupCase> {};

TEST_P(StarsGrouping, GroupsAndStarCount) {
  const GroupCase& tc = GetParam();
  for (const bool asFile : {false, true}) {
    SCOPED_TRACE(asFile ? "read as a file" : "parsed as one text");
    const StarCatalogue c = asFile ? parseAsFile(tc.text) : parseCatalogue(tc.text);
    EXPECT_EQ(c.nstars, tc.stars);
    EXPECT_EQ(groupsOf(c), tc.groups);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Stars, StarsGrouping,
    testing::Values(
        GroupCase{"empty_text_keeps_one_empty_initial_group", "", 0, {{1.0f, 0, 0, 3}}},
        GroupCase{"no_header_is_one_white_group_of_size_1", kFront + kPole + "\n" + kFront, 3, {{1.0f, 0, 3, 3}}},
        GroupCase{"leading_header_drops_the_empty_initial_group", "!4$" + kFront, 1, {{2.0f, 0, 1, 0}}},
        GroupCase{"two_headers_in_a_row_drop_the_first", kFront + "!,'!D%" + kFront + kFront, 3,
                  {{1.0f, 0, 1, 3}, {4.0f, 1, 2, 1}}},
        GroupCase{"header_at_the_end_stays_as_an_empty_group", kFront + "\n!0+", 1, {{1.0f, 0, 1, 3}, {1.5f, 1, 0, 7}}},
        GroupCase{"hash_mid_line_ends_the_line", kFront + "#" + kFront + "\n" + kFront, 2, {{1.0f, 0, 2, 3}}},
        GroupCase{"record_cut_short_by_the_end_of_the_text", kFront + "$$Q", 1, {{1.0f, 0, 1, 3}}},
        GroupCase{"record_cut_short_by_a_line_end", "$$Q\n" + kFront + "$\r\n", 1, {{1.0f, 0, 1, 3}}},
        GroupCase{"header_cut_short_is_ignored", kFront + "!4\n" + kFront + "!", 2, {{1.0f, 0, 2, 3}}},
        GroupCase{"bytes_of_128_and_above_are_skipped", "\x80\xff" + kFront + "\xa0\x90", 1, {{1.0f, 0, 1, 3}}},
        GroupCase{"colour_out_of_range_is_clamped", "!,5" + kFront + "!,#" + kFront + "!,+" + kFront, 3,
                  {{1.0f, 0, 1, 7}, {1.0f, 1, 1, 0}, {1.0f, 2, 1, 7}}},
        GroupCase{"size_steps_of_an_eighth", "!5'" + kFront + "!(%" + kFront, 2, {{2.125f, 0, 1, 3}, {0.5f, 1, 1, 1}}}),
    [](const testing::TestParamInfo<GroupCase>& info) { return std::string(info.param.name); });

TEST(StarsRecords, ReferenceRecordsAndSignedDigits) {
  const StarCatalogue c = parseCatalogue(kFront + kPole + "$\x80Q%");
  ASSERT_EQ(c.nstars, 3);
  expectNear(star(c, 0), {0, 0, 1});
  expectNear(star(c, 1), {0, 1, 0});
  // '\x80' is digit -164: right ascension -164 units, on the equator.
  const double ra = -164 / (8192.0 / (2 * 355.0 / 113.0));
  expectNear(star(c, 2), {float(std::sin(ra)), 0, float(std::cos(ra))}, 1e-5f);
}

TEST(StarsRecords, DirectionFollowsRightAscensionAndDeclination) {
  // 2048 units: a quarter turn of right ascension, 45 degrees of declination.
  const StarCatalogue c = parseCatalogue(record(2048, 2048) + record(4096, -2048));
  ASSERT_EQ(c.nstars, 2);
  const float h = float(std::sqrt(0.5));
  expectNear(star(c, 0), {h, h, 0}, 1e-5f);
  expectNear(star(c, 1), {0, -h, -h}, 1e-5f);
}

TEST(StarsMatrix, AppliesOnlyToStarsAfterIt) {
  const StarCatalogue c = parseCatalogue(kFront + "\n#@ 1 0 0 0 0 1 0 0 0 0 1 0 0 0 0 1 trailing words\n" + kFront + kPole);
  ASSERT_EQ(c.nstars, 3);
  expectNear(star(c, 0), {0, 0, 1});
  expectNear(star(c, 1), {-1, 0, 0});  // identity: the catalogue direction itself
  expectNear(star(c, 2), {0, 0, 1});
}

TEST(StarsMatrix, MissingNumbersAreZero) {
  // T = [1 2 0 ...]: catalogue (-1, 0, 0) -> (-T0, -T1, -T2).
  for (const bool asFile : {false, true}) {
    const std::string text = "#@ 1 2 x\n" + kFront;
    const StarCatalogue c = asFile ? parseAsFile(text) : parseCatalogue(text);
    ASSERT_EQ(c.nstars, 1);
    expectNear(star(c, 0), {-1, -2, 0});
  }
}

TEST(StarsMatrix, BuiltInTextLetsNumbersRunOverLineEnds) {
  const StarCatalogue c = parseCatalogue("#@ 0 1 0 0\n1 0 0 0\n0 0 1 0\n0 0 0 1\n" + kFront);
  ASSERT_EQ(c.nstars, 1);
  expectNear(star(c, 0), {0, -1, 0});  // x and y swapped: (-1, 0, 0) -> (0, -1, 0)
}

TEST(StarsMatrix, OutOfRangeNumbersBecomeInfinities) {
  const StarCatalogue c = parseCatalogue("#@ 1e999 0 0 0 0 1 0 0 0 0 1 0 0 0 0 1\n" + kFront);
  ASSERT_EQ(c.nstars, 1);
  EXPECT_EQ(c.starpos[0], -INFINITY);
}

TEST(StarsFile, LongLinesReadLikeShortOnes) {
  // 200 records (800 characters) on one line, then a 700-character comment
  // whose tail must not be read as stars, then one star.
  std::string line;
  for (int i = 0; i < 100; ++i) line += kFront + kPole;
  const StarCatalogue c = parseAsFile(line + "\n#" + std::string(700, 'x') + "\n" + kPole + "\n");
  ASSERT_EQ(c.nstars, 201);
  for (int i = 0; i < 200; ++i) expectNear(star(c, i), i % 2 == 0 ? std::vector<float>{0, 0, 1} : std::vector<float>{0, 1, 0});
  expectNear(star(c, 200), {0, 1, 0});
}

TEST(StarsFile, MatrixNumbersMustStandOnTheirLine) {
  // In a file the second line is a star record ("0 0 ") and a cut-short one;
  // in the built-in text it holds four more matrix numbers.
  const std::string text = "#@ 0 1\n0 0 0 0\n";
  EXPECT_EQ(parseAsFile(text).nstars, 1);
  EXPECT_EQ(parseCatalogue(text).nstars, 0);
}

TEST(StarsFile, NulEndsTheLine) {
  const StarCatalogue c = parseAsFile(kFront + std::string(1, '\0') + kPole + "\n" + kPole);
  ASSERT_EQ(c.nstars, 2);
  expectNear(star(c, 1), {0, 1, 0});
}

TEST(StarsFile, EmptyFileGivesNoStarsNotTheBuiltInSky) {
  const StarCatalogue c = parseAsFile("");
  EXPECT_EQ(c.nstars, 0);
  EXPECT_EQ(groupsOf(c), (std::vector<Group>{{1.0f, 0, 0, 3}}));
}

TEST(StarsBuiltIn, NoFileLoadsTheBrightStarCatalogue) {
  const StarCatalogue c = loadStarCatalogue(nullptr);
  EXPECT_EQ(c.nstars, 9096);
  ASSERT_GT(c.nstarsizes, 1);
  float prev = 1e9f;
  for (int i = 0; i < c.nstarsizes; ++i) {
    EXPECT_GT(c.starsizes[i].count, 0);
    EXPECT_LE(c.starsizes[i].size, prev);  // brightest (biggest) groups first
    prev = c.starsizes[i].size;
  }
  for (int i = 0; i < c.nstars; ++i) {
    const auto p = star(c, i);
    ASSERT_NEAR(p[0] * p[0] + p[1] * p[1] + p[2] * p[2], 1.0f, 1e-5f) << "star " << i;
  }
}

TEST(StarsBuiltIn, SiriusIsInTheBrightestGroupWhereItBelongs) {
  // The built-in sky is turned so that the view (-z) looks at right
  // ascension 4.65 h, declination -5 degrees, north up.
  const StarCatalogue c = loadStarCatalogue(nullptr);
  const double deg = M_PI / 180, a = (6.7525 - 4.65) * 15 * deg, d = -16.7161 * deg, d0 = -5 * deg;
  // Turned about the pole first (4.65 h ahead), then tilted down by 5 degrees.
  const double ahead[3] = {-std::cos(d) * std::sin(a), std::sin(d), -std::cos(d) * std::cos(a)};
  const std::vector<float> want = {float(ahead[0]), float(ahead[1] * std::cos(d0) + ahead[2] * std::sin(d0)),
                                   float(-ahead[1] * std::sin(d0) + ahead[2] * std::cos(d0))};
  bool found = false;
  int brightest = 0;  // stars of the groups of the biggest size
  while (brightest < c.nstarsizes && c.starsizes[brightest].size == c.starsizes[0].size) ++brightest;
  const starsize& last = c.starsizes[brightest - 1];
  for (int i = 0; i < last.base + last.count; ++i) {
    const auto p = star(c, i);
    if (std::abs(p[0] - want[0]) < 1e-3f && std::abs(p[1] - want[1]) < 1e-3f && std::abs(p[2] - want[2]) < 1e-3f) found = true;
  }
  EXPECT_TRUE(found);
}

TEST(StarsMemory, ExhaustedMemoryLeavesAnEmptySky) {
  std::string text;
  for (int i = 0; i < 6000; ++i) text += kFront;  // needs the arrays to grow past 5000 stars
  EXPECT_EQ(parseAsFile(text).nstars, 6000);
  const StarCatalogue c = parseAsFile(text, 100000);
  EXPECT_EQ(c.nstarsizes, 0);
  EXPECT_EQ(c.nstars, 0);
  EXPECT_EQ(c.starsizes, nullptr);
}

TEST(StarsLoader, SlowRendererStrings) {
  EXPECT_TRUE(isSlowRenderer(nullptr));
  EXPECT_TRUE(isSlowRenderer("Xlib software"));
  EXPECT_TRUE(isSlowRenderer("GDI Generic"));
  EXPECT_FALSE(isSlowRenderer("llvmpipe (LLVM 15.0.6, 256 bits)"));
  EXPECT_FALSE(isSlowRenderer(""));
}

}  // namespace
