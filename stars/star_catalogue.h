// The star catalogue: its text parser and the loaders of a catalogue file (or
// of the built-in Bright Star Catalogue sky). No OpenGL; the renderer that
// draws the result is in stars/opengl_stars.h.
//
// Usage:
//   StarCatalogue c = parseCatalogue(text);          // built-in style: one text
//   StarCatalogue c = loadStarFile("stars.vexo");     // a file, or the built-in sky
//   StarCatalogueParser p(StarCatalogueParser::Source::file);
//   p.parse(chunk); p.parse(chunk); ...               // cut anywhere
//   StarCatalogue c = p.finish();
//
// Catalogue text: every character from '$' to 127 starts a four-character
// star record (two base-91 numbers: right ascension in 1/8192 of a turn, and
// declination + 4096 in 1/8192 of a half turn); "!sk" starts a group of
// point size (s - '$') / 8 and colour index k - '$'; "#@" followed by 16
// numbers sets the catalogue-to-scene matrix for the stars after it (a line
// with a NaN or an infinity among them is ignored); any other '#' starts a
// comment to the end of the line; everything else is skipped. A line ends at
// '\n' or '\r'. Characters are compared as signed chars.
#pragma once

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

// Streaming parser: feed it the text in pieces cut anywhere, then finish()
// once. The result does not depend on where the pieces are cut: an item cut
// off at the end of a piece is carried into the next one, and nothing else
// is kept, so memory stays bounded whatever the line lengths.
// Memory failures surface as std::bad_alloc (from parse or finish).
class StarCatalogueParser {
 public:
  // builtIn: the text ends at its first NUL, and matrix numbers may run over
  // line ends. file: a NUL ends only its line, and the 16 matrix numbers must
  // stand on the "#@" line (a missing one reads as 0).
  enum class Source { builtIn, file };

  // The most characters carried from one piece to the next: the text of a
  // matrix number cut off by the end of a piece. A number written longer
  // than this (say, thousands of leading zeros) is unreadable: it and the
  // numbers after it read as 0, and the rest of its line is ignored.
  static constexpr std::size_t kMaxCarried = 510;

  // byteLimit caps the memory of the arrays; going past it fails like an
  // exhausted heap (lets the out-of-memory path be exercised).
  explicit StarCatalogueParser(Source source, std::size_t byteLimit = SIZE_MAX);

  // Parses the next piece of the text. A record or header cut short by a
  // line end or the end of the text is ignored.
  void parse(std::string_view piece);

  // Ends the text (an item still cut off is dropped), closes the last group
  // (kept even when empty) and copies everything into exactly sized arrays.
  // Call once.
  StarCatalogue finish();

  // Characters held over from the last piece (at most kMaxCarried).
  std::size_t carried() const { return carried_; }

  // The catalogue-to-scene matrix applied to the stars read from now on.
  float startfm[16];

 private:
  enum class State { text, item, hash, comment, matrixSpace, matrixNumber, ended };

  const char* scanText(const char* p, const char* end);
  const char* startItem(const char* p, const char* end, std::size_t length);
  const char* continueItem(const char* p, const char* end);
  const char* skipComment(const char* p, const char* end);
  const char* matrixChar(const char* p);
  void endNumber();
  void endMatrix(bool readAll);
  void addStar(const char* record);
  void openGroup(const char* header);
  void reserve(std::vector<float>& v, std::size_t floats);
  void reserve(std::vector<starsize>& v, std::size_t groups);

  const Source source_;
  State state_ = State::text;

  char carry_[kMaxCarried + 1];  // a cut-off record, header or matrix number (+ NUL)
  std::size_t carried_ = 0;
  std::size_t itemLength_ = 0;  // 4 for a record, 3 for a header
  bool overlong_ = false;       // the matrix number being read outgrew carry_
  bool spaceHadLineEnd_ = false;  // a line end was skipped before the next matrix number
  float matrix_[16];            // the matrix line being read
  int entries_ = 0;             // numbers read into matrix_

  std::vector<float> pos_;      // x, y, z per star read so far
  std::vector<starsize> kept_;  // closed groups that hold stars
  starsize current_;  // the group that takes the next stars
  std::size_t byteLimit_;
  std::size_t bytesReserved_ = 0;
};

// Parses a whole catalogue text in one piece (the built-in style). Throws
// std::bad_alloc when memory runs out.
StarCatalogue parseCatalogue(std::string_view text);

// Feeds an open catalogue file to the parser (file style) in pieces of a
// fixed size. Returns false when reading fails (errno tells why).
bool readCatalogueFile(std::FILE* file, StarCatalogueParser& parser);

// Loads from file when it is open (nullptr: from stardata). Never throws: when
// memory runs out the result is empty (no groups, no stars). A read error
// ends the file's text where it occurred.
StarCatalogue loadStarCatalogue(std::FILE* file, std::size_t byteLimit = SIZE_MAX);

// Loads the catalogue file at path when it is a regular file, else the
// built-in sky. The file is opened without blocking, so a FIFO or a device of
// that name cannot stall the caller. An absent file is silent; anything else
// that keeps the file from being used (a directory, a FIFO, a device, no
// permission, a read error) writes one line to standard error naming the file
// and the reason. Never throws; out of memory gives an empty sky.
StarCatalogue loadStarFile(const char* path, std::size_t byteLimit = SIZE_MAX);

// True when an OpenGL renderer string marks graphics too slow for smoothed
// points: missing, or starting with 'X' or 'G'.
bool isSlowRenderer(const char* renderer);
