// Fuzz entry of the star catalogue parser: every input is parsed as the
// built-in text and as a file (line by line, through fmemopen), also under a
// small memory cap, and the group table is checked for consistency.
#include "stars/opengl_stars.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace {

// Groups must tile the stars in order; only the last one may be empty.
void checkGroups(const StarCatalogue& c) {
  if (c.nstarsizes == 0) {  // only the out-of-memory result has no groups
    if (c.nstars != 0 || c.starsizes || c.starpos) std::abort();
    return;
  }
  int next = 0;
  for (int i = 0; i < c.nstarsizes; ++i) {
    const starsize& g = c.starsizes[i];
    if (g.base != next || g.count < 0) std::abort();
    if (g.count == 0 && i != c.nstarsizes - 1) std::abort();
    if (g.color < 0 || g.color > 7) std::abort();
    next += g.count;
  }
  if (next != c.nstars) std::abort();
}

void parseAsFile(const uint8_t* data, size_t size, std::size_t byteLimit) {
  if (size == 0) return;  // fmemopen rejects an empty buffer
  std::FILE* f = fmemopen(const_cast<uint8_t*>(data), size, "r");
  if (f == nullptr) return;
  const StarCatalogue c = loadStarCatalogue(f, byteLimit);
  std::fclose(f);
  checkGroups(c);
  if (byteLimit == SIZE_MAX && c.nstarsizes == 0) std::abort();  // no cap: never empty
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  checkGroups(parseCatalogue(std::string_view(reinterpret_cast<const char*>(data), size)));
  parseAsFile(data, size, SIZE_MAX);
  parseAsFile(data, size, 61000);  // a little above the initial arrays: growth fails
  return 0;
}
