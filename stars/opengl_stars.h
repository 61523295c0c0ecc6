// The star field: the catalogue text parser, the loader of "stars.vexo" (or
// of the built-in Bright Star Catalogue sky) and the star renderer.
//
// Usage: the frame calls drawstars(starmat) with its projection and model-view
// set; the first call loads the catalogue. The parser half (everything above
// the renderer section) needs no OpenGL and is what the unit tests and the
// fuzz target use:
//   StarCatalogue c = parseCatalogue(text);      // built-in style: one text
//   StarCatalogueParser p; p.parse(line); ...    // file style: line by line
//   StarCatalogue c = p.finish();
//
// Catalogue text: every character from '$' to 127 starts a four-character
// star record (two base-91 numbers: right ascension in 1/8192 of a turn, and
// declination + 4096 in 1/8192 of a half turn); "!sk" starts a group of
// point size (s - '$') / 8 and colour index k - '$'; "#@" followed by 16
// numbers sets the catalogue-to-scene matrix for the stars after it; any
// other '#' starts a comment to the end of the line; everything else is
// skipped. Characters are compared as signed chars.
#pragma once

#include <nlohmann/json_fwd.hpp>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string_view>
#include <vector>

// One group of stars sharing a point size and a colour.
struct starsize {
  float size;  // point size in pixels
  int base;    // index of the group's first star in starpos
  int count;   // number of stars in the group
  int color;   // index into the star colour table, 0..7
};

// A direction: x[0], x[1], x[2].
struct Point {
  float x[3];
};

// A loaded catalogue in exactly sized arrays.
struct StarCatalogue {
  std::unique_ptr<starsize[]> starsizes;  // groups in reading order
  int nstarsizes = 0;                     // 0 only when loading ran out of memory
  std::unique_ptr<float[]> starpos;       // x, y, z per star, groups contiguous
  int nstars = 0;                         // number of stars (starpos holds 3 * nstars)
};

// The built-in catalogue text (the Bright Star Catalogue), NUL-terminated.
extern const char stardata[];

// dst = upper-left 3x3 block of the column-order 4x4 matrix T times src.
void vtfmvector(Point* dst, const Point* src, const float* T);

// Incremental parser: feed it NUL-terminated texts, then finish() once.
// Memory failures surface as std::bad_alloc (from parse or finish).
class StarCatalogueParser {
 public:
  // byteLimit caps the memory of the arrays; going past it fails like an
  // exhausted heap (lets the out-of-memory path be exercised).
  explicit StarCatalogueParser(std::size_t byteLimit = SIZE_MAX);

  // Parses text up to its NUL. A file is fed one whole line per call (its
  // matrix numbers must then stand on the "#@" line); the built-in catalogue
  // is fed as one text, where matrix numbers may run over line ends. A record
  // or header cut short by a line end or the end of the text is ignored.
  void parse(const char* text);

  // Closes the last group (kept even when empty) and copies everything into
  // exactly sized arrays. Call once.
  StarCatalogue finish();

  // The catalogue-to-scene matrix applied to the stars read from now on.
  float startfm[16];

 private:
  void addStar(const char* record);
  void openGroup(const char* header);
  void reserve(std::vector<float>& v, std::size_t floats);
  void reserve(std::vector<starsize>& v, std::size_t groups);

  std::vector<float> pos_;       // x, y, z per star read so far
  std::vector<starsize> kept_;   // closed groups that hold stars
  starsize current_;             // the group that takes the next stars
  std::size_t byteLimit_;
  std::size_t bytesReserved_ = 0;
};

// Parses a whole catalogue text in one piece (the built-in style). Throws
// std::bad_alloc when memory runs out.
StarCatalogue parseCatalogue(std::string_view text);

// Feeds an open catalogue file to the parser line by line. Lines are read in
// pieces of at most 510 characters, and the pieces of one line are parsed
// together, so a long line reads like a short one.
void readCatalogueFile(std::FILE* file, StarCatalogueParser& parser);

// Loads from file when it is open (nullptr: from stardata). Never throws: when
// memory runs out the result is empty (no groups, no stars).
StarCatalogue loadStarCatalogue(std::FILE* file, std::size_t byteLimit = SIZE_MAX);

// True when an OpenGL renderer string marks graphics too slow for smoothed
// points: missing, or starting with 'X' or 'G'.
bool isSlowRenderer(const char* renderer);

// ---- Renderer (needs OpenGL; not in the parser-only build) ----

// Loads the catalogue: "stars.vexo" in the working directory if it opens,
// else stardata; judges the renderer. Needs a current GL context. drawstars
// calls it on its first call.
void initstars();

// Draws the star field turned by starmat (16 floats, column order). Does
// nothing while the environment variable NOSTARS is set. Leaves the model-view
// matrix as found, matrix mode model-view, point smoothing off, depth test on.
void drawstars(const float starmat[16]);

// Adds nstarsizes, starsizes ([size, base, count, color] each), starpos
// ([x, y, z] each) and slow_stars to a state dump once the catalogue is
// loaded; adds nothing before.
void dumpStars(nlohmann::json& out);

// Forgets the loaded catalogue, so that the next drawstars loads it again
// (tests use it to load another "stars.vexo").
void unloadStars();
