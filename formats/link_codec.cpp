// base64url, floats and runs of doubles as bytes, and the CRC-32 of links.
#include "formats/link_codec.h"

#include <cstring>

namespace {

// Converts bytes, floats and doubles to base64url text and back, and computes a checksum over
// text. Encoders gather a byte vector and pass it to base64url; decoders call unbase64url first,
// then check lengths before they read a value. Decoders clear their output and fill it as they go,
// so after a false return it may be empty or partly filled. The letter order here must agree with
// base64urlValue.
const char kBase64url[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";

// The longest run or literal stretch one count byte describes.
constexpr int kMaxRun = 128;

// Little-endian bytes, whatever the machine's order.
void appendBytes(std::vector<unsigned char>& out, std::uint64_t bits, int count) {
  for (int i = 0; i < count; ++i) out.push_back(static_cast<unsigned char>(bits >> (8 * i)));
}

// Does no bounds check: callers must make sure that at + width stays within bytes. The cast comes
// before the shift because a promoted int is too narrow for shifts up to 56.
std::uint64_t readBits(const std::vector<unsigned char>& bytes, std::size_t at, int width) {
  std::uint64_t bits = 0;
  for (int k = 0; k < width; ++k) bits |= static_cast<std::uint64_t>(bytes[at + k]) << (8 * k);
  return bits;
}

// Comparing these integers rather than the doubles keeps 0 and -0 out of one run and lets equal
// NaNs share one.
std::uint64_t bitsOf(double v) {
  std::uint64_t bits;
  std::memcpy(&bits, &v, 8);
  return bits;
}

}  // namespace

int base64urlValue(char c) {
  if (c >= 'A' && c <= 'Z') return c - 'A';
  if (c >= 'a' && c <= 'z') return c - 'a' + 26;
  if (c >= '0' && c <= '9') return c - '0' + 52;
  if (c == '-') return 62;
  if (c == '_') return 63;
  return -1;
}

std::string base64url(const std::vector<unsigned char>& bytes) {
  std::string out;
  std::uint32_t acc = 0;
  int bits = 0;
  for (const unsigned char b : bytes) {
    // Old bits fall off the top of acc harmlessly, since at most 4 are still waiting when a byte
    // arrives.
    acc = (acc << 8) | b;
    bits += 8;
    while (bits >= 6) {
      bits -= 6;
      out += kBase64url[(acc >> bits) & 63];
    }
  }
  // Pads the leftover bits with zeros on the right: the single byte 0xFF gives 63, then 11 becomes
  // 110000 (48), so the text is "_w".
  if (bits > 0) out += kBase64url[(acc << (6 - bits)) & 63];
  return out;
}

bool unbase64url(std::string_view text, std::vector<unsigned char>& bytes, std::string& problem) {
  bytes.clear();
  std::uint32_t acc = 0;
  int bits = 0;
  for (const char c : text) {
    const int v = base64urlValue(c);
    if (v < 0) {
      problem = std::string("'") + c + "' is not a base64url letter";
      return false;
    }
    acc = (acc << 6) | static_cast<std::uint32_t>(v);
    bits += 6;
    if (bits >= 8) {
      bits -= 8;
      bytes.push_back(static_cast<unsigned char>(acc >> bits));
    }
  }
  // Whole bytes leave 0, 2 or 4 spare bits; 6 means a lone last letter. Requiring zero spare bits
  // gives each byte sequence one accepted spelling: "_w" passes, "_x" does not.
  if (bits >= 6 || (acc & ((1u << bits) - 1)) != 0) {
    problem = "the base64url text does not end on a whole byte";
    return false;
  }
  return true;
}

std::string encodeFloats(const float* values, int count) {
  std::vector<unsigned char> bytes;
  for (int i = 0; i < count; ++i) {
    std::uint32_t bits;
    std::memcpy(&bits, &values[i], 4);
    appendBytes(bytes, bits, 4);
  }
  return base64url(bytes);
}

bool decodeFloats(std::string_view text, int count, std::vector<float>& values, std::string& problem) {
  values.clear();
  std::vector<unsigned char> bytes;
  if (!unbase64url(text, bytes, problem)) return false;
  // The exact size match is what keeps the readBits calls below in range.
  if (bytes.size() != static_cast<std::size_t>(count * 4)) {
    problem = "expected " + std::to_string(count) + " numbers (" + std::to_string(count * 4) + " bytes), found " +
              std::to_string(bytes.size()) + " bytes";
    return false;
  }
  for (int i = 0; i < count; ++i) {
    const std::uint32_t bits = static_cast<std::uint32_t>(readBits(bytes, 4 * i, 4));
    float f;
    std::memcpy(&f, &bits, 4);
    values.push_back(f);
  }
  return true;
}

std::string encodeDoubles(const double* values, int count) {
  std::vector<unsigned char> bytes;
  int i = 0;
  while (i < count) {
    // Takes the longest run first, capped so that run - 1 stays below 128. 200 equal values become
    // a run of 128 (byte 127) and one of 72 (byte 71).
    int run = 1;
    while (i + run < count && run < kMaxRun && bitsOf(values[i + run]) == bitsOf(values[i])) ++run;
    if (run >= 2) {
      bytes.push_back(static_cast<unsigned char>(run - 1));
      appendBytes(bytes, bitsOf(values[i]), 8);
      i += run;
      continue;
    }
    int literal = 1;  // up to the next pair of equal values
    // Stops before a pair so that the next round can store it as a run: 1, 2, 3, 3, 3 gives byte
    // 129 with 1 and 2, then byte 2 with a single 3.
    while (i + literal < count && literal < kMaxRun &&
           !(i + literal + 1 < count && bitsOf(values[i + literal]) == bitsOf(values[i + literal + 1])))
      ++literal;
    bytes.push_back(static_cast<unsigned char>(127 + literal));
    for (int k = 0; k < literal; ++k) appendBytes(bytes, bitsOf(values[i + k]), 8);
    i += literal;
  }
  return base64url(bytes);
}

bool decodeDoubles(std::string_view text, int count, std::vector<double>& values, std::string& problem) {
  values.clear();
  std::vector<unsigned char> bytes;
  if (!unbase64url(text, bytes, problem)) return false;
  const std::string numbers = "expected " + std::to_string(count) + " numbers";
  std::size_t at = 0;
  while (at < bytes.size()) {
    const int c = bytes[at++];
    const int stretch = c < kMaxRun ? 1 : c - 127;
    // Checked before any read, for the one stored value of a run or all values of a literal
    // stretch.
    if (bytes.size() - at < static_cast<std::size_t>(8 * stretch)) {
      problem = numbers + ": the text ends inside a value";
      return false;
    }
    const int repeats = c < kMaxRun ? c + 1 : stretch;
    for (int k = 0; k < repeats; ++k) {
      // Tested before each push, so a run byte cannot grow the output past count.
      if (static_cast<int>(values.size()) == count) {
        problem = numbers + ", found more";
        return false;
      }
      // A run rereads the same 8 bytes each time; a literal stretch moves on by 8.
      const std::uint64_t bits = readBits(bytes, at + (c < kMaxRun ? 0 : 8 * k), 8);
      double d;
      std::memcpy(&d, &bits, 8);
      values.push_back(d);
    }
    at += 8 * stretch;
  }
  if (static_cast<int>(values.size()) != count) {
    problem = numbers + ", found " + std::to_string(values.size());
    return false;
  }
  return true;
}

std::uint32_t linkCrc32(std::string_view text) {
  std::uint32_t crc = 0xFFFFFFFFu;
  for (const char c : text) {
    // Without the cast, a negative char would sign-extend and disturb the upper 24 bits.
    crc ^= static_cast<unsigned char>(c);
    // 0u - (crc & 1u) is all ones when the low bit is set and 0 otherwise, so the polynomial is
    // applied without a branch.
    for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
  }
  return ~crc;
}
