// The bytes of a state's link (formats/state_link.h), apart from what they
// mean: base64url, numbers as their little-endian bytes, and the CRC-32 a
// link ends with.
//
// - base64url: the letters A-Z a-z 0-9 - _, no padding; the last letter
//   carries the bits left over, its unused low bits 0.
// - Floats (a matrix's 16): 4 bytes each.
// - Doubles (samples, control points, a prediction): 8 bytes each, in
//   runs: a byte c below 128 then one value repeated c + 1 times (the zeros
//   around a box, a constant), or a byte c of 128 and more then c - 127
//   values as they are (a drawn stretch). Values are compared bit for bit,
//   so -0 stays -0 and a NaN keeps its bits.
// - linkCrc32: the CRC-32 of zip and PNG (reflected, polynomial 0xEDB88320).
//
// The decoders return false with a problem that names no field
// ("expected 13 numbers, found 12"); the link's reader puts the field's
// name before it.
//
// Usage:
//   std::string text = encodeDoubles(samples, kSamples);
//   std::vector<double> back; std::string problem;
//   if (!decodeDoubles(text, kSamples, back, problem)) refuse(field + ": " + problem);
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The value (0 to 63) of a base64url letter, -1 for any other character.
int base64urlValue(char c);

std::string base64url(const std::vector<unsigned char>& bytes);
// False on a character that is no base64url letter or a text that does not
// end on a whole byte.
bool unbase64url(std::string_view text, std::vector<unsigned char>& bytes, std::string& problem);

std::string encodeFloats(const float* values, int count);
// False unless text holds exactly count floats.
bool decodeFloats(std::string_view text, int count, std::vector<float>& values, std::string& problem);

std::string encodeDoubles(const double* values, int count);
// False unless text holds exactly count doubles.
bool decodeDoubles(std::string_view text, int count, std::vector<double>& values, std::string& problem);

std::uint32_t linkCrc32(std::string_view text);
