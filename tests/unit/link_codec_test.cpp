// The bytes of a link: base64url, floats, runs of doubles and the CRC, each
// against values worked out by hand, round trips bit for bit, and every
// way a text can be wrong.
#include "formats/link_codec.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <vector>

namespace {

// Compares doubles by their bit pattern, because == calls -0.0 equal to 0.0 and a NaN unequal to
// itself; memcpy reads the bytes without breaking the aliasing rules.
std::uint64_t bits(double v) {
  std::uint64_t b;
  std::memcpy(&b, &v, 8);
  return b;
}

std::uint32_t bits(float v) {
  std::uint32_t b;
  std::memcpy(&b, &v, 4);
  return b;
}

TEST(LinkCodec, Crc32IsTheCheckValueOfZipAndPng) {
  EXPECT_EQ(linkCrc32("123456789"), 0xCBF43926u);
  EXPECT_EQ(linkCrc32(""), 0u);
  // A CRC-32 always differs when only one byte has changed, so this inequality cannot fail by an
  // unlucky collision.
  EXPECT_NE(linkCrc32("vexo1,zoom=2"), linkCrc32("vexo1,zoom=3"));
}

TEST(LinkCodec, Base64urlUsesTheUrlAlphabetWithoutPadding) {
  EXPECT_EQ(base64url({'M', 'a', 'n'}), "TWFu");
  // The bits 11111011 11111111 split into 62, 63 and 1111 padded with 00, which is 60: '-', '_'
  // and '8'.
  EXPECT_EQ(base64url({0xFB, 0xFF}), "-_8");
  EXPECT_EQ(base64url({0xFF}), "_w");
  EXPECT_EQ(base64url({}), "");
  EXPECT_EQ(base64urlValue('A'), 0);
  EXPECT_EQ(base64urlValue('a'), 26);
  EXPECT_EQ(base64urlValue('0'), 52);
  EXPECT_EQ(base64urlValue('-'), 62);
  EXPECT_EQ(base64urlValue('_'), 63);
  // The two letters that differ in plain base64, and its padding sign, give -1, since 0 is already
  // the value of 'A'.
  EXPECT_EQ(base64urlValue('+'), -1);
  EXPECT_EQ(base64urlValue('/'), -1);
  EXPECT_EQ(base64urlValue('='), -1);
}

TEST(LinkCodec, Unbase64urlReadsBackEveryLengthAndRefusesWhatItDoesNotWrite) {
  std::vector<unsigned char> bytes;
  std::string problem;
  // Lengths 0 to 7 meet each remainder modulo 3 at least twice; `bytes` is reused, so old contents
  // must not survive a call.
  for (int n = 0; n <= 7; ++n) {
    std::vector<unsigned char> in;
    for (int i = 0; i < n; ++i) in.push_back(static_cast<unsigned char>(0x9D * (i + 1)));
    ASSERT_TRUE(unbase64url(base64url(in), bytes, problem)) << n << ": " << problem;
    EXPECT_EQ(bytes, in) << n;
  }
  EXPECT_FALSE(unbase64url("TW+u", bytes, problem));
  EXPECT_EQ(problem, "'+' is not a base64url letter");
  // 'x' is 49, or 110001: two bits complete the byte 0xFF and 0001 is left over, where "_w" leaves
  // 0000.
  EXPECT_FALSE(unbase64url("_x", bytes, problem)) << "bits left over that are not 0";
  EXPECT_EQ(problem, "the base64url text does not end on a whole byte");
  EXPECT_FALSE(unbase64url("TWFuA", bytes, problem)) << "one letter: six bits, no byte";
  EXPECT_EQ(problem, "the base64url text does not end on a whole byte");
}

TEST(LinkCodec, FloatsComeBackBitForBit) {
  const float in[] = {1.0f, -0.0f, 0.1f, std::numeric_limits<float>::denorm_min(), -3.4e38f, 0.5f};
  const std::string text = encodeFloats(in, 6);
  EXPECT_EQ(text.size(), 32u) << "24 bytes";
  std::vector<float> out;
  std::string problem;
  ASSERT_TRUE(decodeFloats(text, 6, out, problem)) << problem;
  ASSERT_EQ(out.size(), 6u);
  for (int i = 0; i < 6; ++i) EXPECT_EQ(bits(out[i]), bits(in[i])) << i;
  // Six letters carry 36 bits for 32 bits of data, so the last letter, 'w' (110000), ends in four
  // zero bits.
  EXPECT_EQ(encodeFloats(in, 1), "AACAPw") << "1.0f little-endian: 00 00 80 3f";
  EXPECT_FALSE(decodeFloats(text, 16, out, problem));
  EXPECT_EQ(problem, "expected 16 numbers (64 bytes), found 24 bytes");
}

TEST(LinkCodec, EqualNeighboursGoInRuns) {
  const std::vector<double> zeros(121, 0.0);
  // A run byte n stands for n + 1 copies: 120 is 0x78, whose top six bits are 30, 'e'. With the 8
  // bytes of 0.0 that makes 9 bytes, or 12 letters.
  EXPECT_EQ(encodeDoubles(zeros.data(), 121), "eAAAAAAAAAAA") << "one run byte (120) and one value";
  const std::vector<double> many(129, 2.5);  // a run holds 128 at most
  const std::string text = encodeDoubles(many.data(), 129);
  // 129 splits into 128 + 1, and 18 bytes make 24 letters.
  EXPECT_EQ(text.size(), 24u) << "two stretches of 9 bytes";
  std::vector<double> out;
  std::string problem;
  ASSERT_TRUE(decodeDoubles(text, 129, out, problem)) << problem;
  EXPECT_EQ(out, many);
}

TEST(LinkCodec, DoublesComeBackBitForBit) {
  const double nan = std::nan("7");
  // The 0.0 after two -0.0 must not join their run, or its sign would be lost.
  std::vector<double> in = {1.0, -0.0, -0.0, 0.0, nan, nan, 3.5, 3.5, 3.5, 2.0, 1e-300,
                            std::numeric_limits<double>::infinity(), -1.25};
  for (int i = 0; i < 150; ++i) in.push_back(std::sin(i * 0.3));  // a drawn stretch longer than one literal
  std::vector<double> out;
  std::string problem;
  ASSERT_TRUE(decodeDoubles(encodeDoubles(in.data(), static_cast<int>(in.size())), static_cast<int>(in.size()), out,
                            problem))
      << problem;
  ASSERT_EQ(out.size(), in.size());
  for (std::size_t i = 0; i < in.size(); ++i) EXPECT_EQ(bits(out[i]), bits(in[i])) << i;
}

TEST(LinkCodec, DoublesOfAnotherCountOrCutShortAreRefused) {
  std::vector<double> in(13);
  // No two neighbours are equal, so there is no run here.
  for (int i = 0; i < 13; ++i) in[i] = i * 0.5;
  const std::string text = encodeDoubles(in.data(), 13);
  std::vector<double> out;
  std::string problem;
  // The text holds no total, so only the caller's count can show that values are missing or left
  // over.
  EXPECT_FALSE(decodeDoubles(text, 12, out, problem));
  EXPECT_EQ(problem, "expected 12 numbers, found more");
  EXPECT_FALSE(decodeDoubles(text, 14, out, problem));
  EXPECT_EQ(problem, "expected 14 numbers, found 13");
  EXPECT_FALSE(decodeDoubles(base64url({0x80, 1, 2, 3}), 1, out, problem)) << "one value announced, 3 bytes";
  EXPECT_EQ(problem, "expected 1 numbers: the text ends inside a value");
  // 0x05 announces six copies, just the count asked for, so only the absent value can cause the
  // refusal.
  EXPECT_FALSE(decodeDoubles(base64url({0x05}), 6, out, problem)) << "a run with no value";
  EXPECT_EQ(problem, "expected 6 numbers: the text ends inside a value");
  EXPECT_FALSE(decodeDoubles("AB+", 1, out, problem));
  EXPECT_EQ(problem, "'+' is not a base64url letter");
}

}  // namespace
