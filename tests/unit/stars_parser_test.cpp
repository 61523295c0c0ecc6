// Star catalogue parser and loader: grouping, record decoding, matrix lines
// (non-finite ones ignored), cut-short items, carriage-return line ends, the
// file reader's long lines, text cut into pieces anywhere with bounded carry,
// the built-in sky, the out-of-memory path, and the file loader's refusal of
// anything but a regular file. No OpenGL.
#include "stars/star_catalogue.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <iterator>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Source = StarCatalogueParser::Source;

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

void PrintTo(const GroupCase& c, std::ostream* os) { *os << c.name; }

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
        GroupCase{"carriage_return_ends_a_comment", "# one\r" + kFront + "\r# two\r!4$\r" + kPole + "\r", 2,
                  {{1.0f, 0, 1, 3}, {2.0f, 1, 1, 0}}},
        GroupCase{"carriage_return_ends_the_words_after_a_matrix",
                  "#@ 1 0 0 0 0 1 0 0 0 0 1 0 0 0 0 1 words\r" + kFront + "\r", 1, {{1.0f, 0, 1, 3}}},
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

// A matrix line of 16 numbers with T0 = t0, T15 = t15, the rest of the
// identity's: kFront, catalogue (-1, 0, 0), lands at (-t0, 0, 0).
std::string matrixLine(const std::string& t0, const std::string& t15 = "1") {
  return "#@ " + t0 + " 0 0 0 0 1 0 0 0 0 1 0 0 0 0 " + t15 + "\n";
}

struct MatrixCase {
  const char* name;
  std::string text;          // ends with the star kFront
  int stars;                 // stars in the text
  std::vector<float> front;  // where kFront lands
};

void PrintTo(const MatrixCase& c, std::ostream* os) { *os << c.name; }

class StarsMatrixLines : public testing::TestWithParam<MatrixCase> {};

TEST_P(StarsMatrixLines, LastStarLandsWhereTheMatrixPutsIt) {
  const MatrixCase& tc = GetParam();
  for (const bool asFile : {false, true}) {
    SCOPED_TRACE(asFile ? "read as a file" : "parsed as one text");
    const StarCatalogue c = asFile ? parseAsFile(tc.text) : parseCatalogue(tc.text);
    ASSERT_EQ(c.nstars, tc.stars);
    const std::vector<float> got = star(c, c.nstars - 1);
    for (const float x : got) EXPECT_TRUE(std::isfinite(x)) << "a star position is " << x;
    expectNear(got, tc.front);
  }
}

// kFront with the initial matrix: (0, 0, 1).
const std::vector<float> kInitialFront = {0, 0, 1};
// 1 written in the most characters a matrix number may take, and in one more.
const std::string kLongestOne = "1." + std::string(StarCatalogueParser::kMaxCarried - 2, '0');
const std::string kTooLongOne = kLongestOne + "0";

INSTANTIATE_TEST_SUITE_P(
    Stars, StarsMatrixLines,
    testing::Values(
        MatrixCase{"a_finite_line_applies", matrixLine("2") + kFront, 1, {-2, 0, 0}},
        MatrixCase{"nan_is_ignored", matrixLine("nan") + kFront, 1, kInitialFront},
        MatrixCase{"nan_with_chars_is_ignored", matrixLine("-NAN(7)") + kFront, 1, kInitialFront},
        MatrixCase{"inf_is_ignored", matrixLine("inf") + kFront, 1, kInitialFront},
        MatrixCase{"minus_infinity_is_ignored", matrixLine("-Infinity") + kFront, 1, kInitialFront},
        MatrixCase{"double_overflow_is_ignored", matrixLine("1e999") + kFront, 1, kInitialFront},
        MatrixCase{"float_overflow_is_ignored", matrixLine("1e39") + kFront, 1, kInitialFront},
        MatrixCase{"hex_float_overflow_is_ignored", matrixLine("0x1p200") + kFront, 1, kInitialFront},
        MatrixCase{"an_unused_entry_counts_too", matrixLine("2", "inf") + kFront, 1, kInitialFront},
        MatrixCase{"a_bad_line_keeps_the_good_one_before",
                   matrixLine("3") + kFront + "\n" + matrixLine("nan") + kFront, 2, {-3, 0, 0}},
        MatrixCase{"the_largest_floats_apply", matrixLine("3e38") + kFront, 1, {-3e38f, 0, 0}},
        MatrixCase{"numbers_may_run_together", "#@ 1-2+3\n" + kFront, 1, {-1, 2, -3}},
        MatrixCase{"an_unreadable_number_zeroes_the_rest", "#@ 1 x 5\n" + kFront, 1, {-1, 0, 0}},
        // In the built-in text the third number is looked for on the next
        // line; finding none there, reading goes on at that line's start.
        MatrixCase{"a_short_line_leaves_the_next_line_alone", "#@ 1 0\n" + kFront, 1, {-1, 0, 0}},
        MatrixCase{"also_when_the_next_line_starts_with_a_letter", "#@ 1 0\nQ%Q%" + kFront, 2, {-1, 0, 0}},
        MatrixCase{"the_longest_readable_number", matrixLine(kLongestOne) + kFront, 1, {-1, 0, 0}},
        MatrixCase{"a_longer_number_is_unreadable", matrixLine(kTooLongOne) + kFront, 1, {0, 0, 0}}),
    [](const testing::TestParamInfo<MatrixCase>& info) { return std::string(info.param.name); });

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
  // in the built-in text it holds four more matrix numbers. A carriage
  // return ends the line as a line feed does.
  for (const std::string eol : {"\n", "\r", "\r\n"}) {
    SCOPED_TRACE(eol == "\n" ? "LF" : eol == "\r" ? "CR" : "CRLF");
    const std::string text = "#@ 0 1" + eol + "0 0 0 0" + eol;
    EXPECT_EQ(parseAsFile(text).nstars, 1);
    EXPECT_EQ(parseCatalogue(text).nstars, 0);
  }
}

TEST(StarsFile, NulEndsTheLine) {
  for (const char eol : {'\n', '\r'}) {
    const StarCatalogue c = parseAsFile(kFront + std::string(1, '\0') + kPole + eol + kPole);
    ASSERT_EQ(c.nstars, 2);
    expectNear(star(c, 1), {0, 1, 0});
  }
}

TEST(StarsBuiltIn, NulEndsTheText) {
  const std::string nul(1, '\0');
  EXPECT_EQ(parseCatalogue(kFront + nul + "\n" + kPole).nstars, 1);
  EXPECT_EQ(parseCatalogue("# comment" + nul + "\n" + kPole).nstars, 0);
  EXPECT_EQ(parseCatalogue("#@ 1 0" + nul + "\n" + kPole).nstars, 0);
  EXPECT_EQ(parseCatalogue("#@ 1 0\n" + nul + kPole).nstars, 0);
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

// ---- Text cut into pieces ----

// Star positions as bits, for exact comparison.
std::vector<uint32_t> positionBits(const StarCatalogue& c) {
  std::vector<uint32_t> bits(3 * static_cast<std::size_t>(c.nstars));
  if (!bits.empty()) std::memcpy(bits.data(), c.starpos.get(), bits.size() * sizeof(uint32_t));
  return bits;
}

void expectSameCatalogue(const StarCatalogue& got, const StarCatalogue& want) {
  EXPECT_EQ(got.nstars, want.nstars);
  EXPECT_EQ(groupsOf(got), groupsOf(want));
  EXPECT_TRUE(positionBits(got) == positionBits(want)) << "star positions differ";
}

struct Pieces {
  StarCatalogue catalogue;
  std::size_t mostCarried;  // the most characters held over between pieces
};

// Parses text cut into pieces whose sizes cycle through sizes.
Pieces parseInPieces(std::string_view text, Source source, const std::vector<std::size_t>& sizes) {
  StarCatalogueParser parser(source);
  std::size_t at = 0;
  std::size_t most = 0;
  for (std::size_t i = 0; at < text.size(); ++i) {
    const std::size_t n = std::min(sizes[i % sizes.size()], text.size() - at);
    parser.parse(text.substr(at, n));
    at += n;
    most = std::max(most, parser.carried());
  }
  return {parser.finish(), most};
}

StarCatalogue parseWhole(std::string_view text, Source source) {
  StarCatalogueParser parser(source);
  parser.parse(text);
  return parser.finish();
}

// Ways to cut a text: fixed sizes, sizes that drift against every item
// length, and 1 to 300 characters at random.
std::vector<std::vector<std::size_t>> cuts() {
  std::vector<std::size_t> random;
  uint32_t seed = 2024;
  for (int i = 0; i < 500; ++i) random.push_back(1 + ((seed = seed * 1664525u + 1013904223u) >> 8) % 300);
  return {{1}, {2}, {3}, {5, 7}, {4093}, random};
}

struct NamedText {
  std::string name;
  std::string text;
};

// The fuzz seeds: every kind of item, cut short and whole, with each line end.
std::vector<NamedText> corpus() {
  std::vector<NamedText> out;
  for (const auto& entry : fs::directory_iterator(fs::path(VEXO_SOURCE_DIR) / "tests/fuzz/stars_corpus")) {
    std::ifstream in(entry.path(), std::ios::binary);
    out.push_back({entry.path().filename().string(), {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()}});
  }
  return out;
}

TEST(StarsPieces, TextCutAnywhereGivesTheSameCatalogue) {
  const std::vector<NamedText> texts = corpus();
  ASSERT_GT(texts.size(), 10u);
  for (const NamedText& t : texts) {
    for (const Source source : {Source::builtIn, Source::file}) {
      SCOPED_TRACE(t.name + (source == Source::file ? " as a file" : " as the built-in text"));
      const StarCatalogue whole = parseWhole(t.text, source);
      ASSERT_GT(whole.nstarsizes, 0);
      for (const auto& sizes : cuts()) {
        SCOPED_TRACE("pieces of " + std::to_string(sizes[0]) + (sizes.size() > 1 ? ", ..." : ""));
        expectSameCatalogue(parseInPieces(t.text, source, sizes).catalogue, whole);
      }
    }
  }
}

struct LongLineCase {
  const char* name;
  std::string text;         // one line of a quarter megabyte or more
  int stars;
  std::size_t mostCarried;  // bound on what is held over between pieces
};

void PrintTo(const LongLineCase& c, std::ostream* os) { *os << c.name; }

// n copies of s.
std::string times(const std::string& s, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += s;
  return out;
}

class StarsLongLine : public testing::TestWithParam<LongLineCase> {};

TEST_P(StarsLongLine, ReadInPiecesWithBoundedCarry) {
  const LongLineCase& tc = GetParam();
  const StarCatalogue whole = parseWhole(tc.text, Source::file);
  EXPECT_EQ(whole.nstars, tc.stars);
  {
    SCOPED_TRACE("through the file reader");
    expectSameCatalogue(parseAsFile(tc.text), whole);
  }
  for (const auto& sizes : cuts()) {
    SCOPED_TRACE("pieces of " + std::to_string(sizes[0]) + (sizes.size() > 1 ? ", ..." : ""));
    const Pieces got = parseInPieces(tc.text, Source::file, sizes);
    expectSameCatalogue(got.catalogue, whole);
    EXPECT_LE(got.mostCarried, tc.mostCarried);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Stars, StarsLongLine,
    testing::Values(
        LongLineCase{"records", times(kFront + kPole, 32768), 65536, 3},
        LongLineCase{"headers_and_records", times("!,'" + times(kPole, 20), 3000), 60000, 3},
        LongLineCase{"comment_after_stars", times(kFront, 100) + "#" + std::string(1 << 18, 'x') + kFront, 100, 3},
        LongLineCase{"matrix_numbers_far_apart",
                     "#@" + times(std::string(1 << 14, ' ') + "-0.70710678", 16) + "\r" + kFront, 1, 11},
        LongLineCase{"matrix_number_of_a_quarter_megabyte",
                     matrixLine(std::string(1 << 18, '0') + "1") + kFront, 1, StarCatalogueParser::kMaxCarried}),
    [](const testing::TestParamInfo<LongLineCase>& info) { return std::string(info.param.name); });

// ---- Loading a named file ----

class StarsFileLoader : public testing::Test {
 protected:
  void SetUp() override {
    char tmpl[] = "/tmp/vexo_starfile_XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    dir_ = tmpl;
    path_ = dir_ / "stars.vexo";
  }
  void TearDown() override {
    std::error_code ec;
    fs::permissions(path_, fs::perms::owner_all, ec);
    fs::remove_all(dir_);
  }

  struct Loaded {
    int nstars;
    std::string err;  // what the loader wrote to standard error
  };

  // Loads path_ on another thread. A load still blocked after 10 s fails the
  // test and is then released by opening the FIFO's writing end.
  Loaded load() {
    testing::internal::CaptureStderr();
    const std::string path = path_.string();
    std::future<int> stars = std::async(std::launch::async, [path] { return loadStarFile(path.c_str()).nstars; });
    if (stars.wait_for(std::chrono::seconds(10)) != std::future_status::ready) {
      ADD_FAILURE() << "loading " << path << " blocked";
      const int fd = ::open(path.c_str(), O_WRONLY | O_NONBLOCK);
      if (fd >= 0) ::close(fd);
    }
    const int n = stars.get();
    return {n, testing::internal::GetCapturedStderr()};
  }

  std::string warning(const std::string& reason) const {
    return "vexoskel: " + path_.string() + " " + reason + "; using the built-in sky\n";
  }

  fs::path dir_;
  fs::path path_;
};

constexpr int kBuiltInStars = 9096;

TEST_F(StarsFileLoader, AbsentFileGivesTheBuiltInSkySilently) {
  const Loaded got = load();
  EXPECT_EQ(got.nstars, kBuiltInStars);
  EXPECT_EQ(got.err, "");
}

TEST_F(StarsFileLoader, RegularFileIsReadAlsoThroughASymbolicLink) {
  std::ofstream(dir_ / "sky", std::ios::binary) << kFront + kPole + "\n";
  fs::create_symlink("sky", path_);
  const Loaded got = load();
  EXPECT_EQ(got.nstars, 2);
  EXPECT_EQ(got.err, "");
}

struct OddFile {
  const char* name;
  // Makes the file at path in dir; returns a reason to skip, or "".
  std::function<std::string(const fs::path& path, const fs::path& dir)> make;
  const char* reason;
};

void PrintTo(const OddFile& c, std::ostream* os) { *os << c.name; }

class StarsOddFile : public StarsFileLoader, public testing::WithParamInterface<OddFile> {};

TEST_P(StarsOddFile, GivesTheBuiltInSkyAndSaysWhy) {
  const std::string skip = GetParam().make(path_, dir_);
  if (!skip.empty()) GTEST_SKIP() << skip;
  const Loaded got = load();
  EXPECT_EQ(got.nstars, kBuiltInStars);
  EXPECT_EQ(got.err, warning(GetParam().reason));
}

INSTANTIATE_TEST_SUITE_P(
    Stars, StarsOddFile,
    testing::Values(
        OddFile{"fifo",
                [](const fs::path& p, const fs::path&) {
                  return ::mkfifo(p.c_str(), 0644) == 0 ? "" : std::string("mkfifo: ") + std::strerror(errno);
                },
                "is not a regular file (a FIFO)"},
        OddFile{"fifo_through_a_symbolic_link",
                [](const fs::path& p, const fs::path& dir) {
                  if (::mkfifo((dir / "pipe").c_str(), 0644) != 0) return std::string("mkfifo: ") + std::strerror(errno);
                  fs::create_symlink("pipe", p);
                  return std::string();
                },
                "is not a regular file (a FIFO)"},
        OddFile{"directory",
                [](const fs::path& p, const fs::path&) {
                  fs::create_directory(p);
                  std::ofstream(p / "stars.vexo") << "$$Q%\n";  // not read: a directory is no catalogue
                  return std::string();
                },
                "is not a regular file (a directory)"},
        OddFile{"character_device",
                [](const fs::path& p, const fs::path&) {
                  // Our own node for the null device, in the scratch directory.
                  if (::mknod(p.c_str(), S_IFCHR | 0600, makedev(1, 3)) != 0)
                    return std::string("cannot make a device node: ") + std::strerror(errno);
                  const int fd = ::open(p.c_str(), O_RDONLY | O_NONBLOCK);
                  if (fd < 0) return std::string("device nodes do not open here: ") + std::strerror(errno);
                  ::close(fd);
                  return std::string();
                },
                "is not a regular file (a character device)"},
        OddFile{"no_read_permission",
                [](const fs::path& p, const fs::path&) {
                  if (::geteuid() == 0) return std::string("root reads any file");
                  std::ofstream(p) << "$$Q%\n";
                  fs::permissions(p, fs::perms::none);
                  return std::string();
                },
                "cannot be opened (Permission denied)"},
        OddFile{"read_error",
                [](const fs::path& p, const fs::path&) {
                  // A regular file whose first bytes cannot be read: memory at address 0.
                  struct stat st {};
                  if (::stat("/proc/self/mem", &st) != 0 || !S_ISREG(st.st_mode)) return std::string("no /proc/self/mem");
                  fs::create_symlink("/proc/self/mem", p);
                  return std::string();
                },
                "cannot be read (Input/output error)"}),
    [](const testing::TestParamInfo<OddFile>& info) { return std::string(info.param.name); });

}  // namespace
