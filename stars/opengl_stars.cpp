// The star field: catalogue parser, loader and renderer. Compiled with
// VEXO_STARS_PARSER_ONLY it holds only the GL-free parser and loader (unit
// tests, fuzzing, sanitizer builds); otherwise the renderer too.
#include "stars/opengl_stars.h"

#include "analysis/samples.h"

#include <algorithm>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstring>
#include <new>
#include <string>

// The built-in catalogue: generated from data/bright-stars.csv by
// tools/make_stardata.cpp; regenerate it rather than editing it.
const char stardata[] =
#include "stars/stardata.inc"
    ;

namespace {

constexpr std::size_t kInitialStars = 5000;  // temporary arrays start this big
constexpr std::size_t kInitialGroups = 32;
constexpr std::size_t kGrowth = 3;           // and grow by this factor
constexpr std::size_t kMaxStars = INT_MAX / 3;  // keeps base, count and 3 * index ints
constexpr std::size_t kPieceChars = 510;       // most characters per file read

// Catalogue (x, y, z) -> scene (-y, z, -x): the pole points up the screen.
constexpr float kInitialStartfm[16] = {0, 0, -1, 0, -1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1};

// Units of the record numbers: 1/8192 of a full turn and of a half turn.
constexpr double kRaUnitsPerRadian = 8192.0 / (2 * PI);
constexpr double kDecUnitsPerRadian = 8192.0 / PI;

// Value of a base-91 digit; bytes of 128 and above count as negative.
int digit(char c) { return static_cast<signed char>(c) - 36; }

// A record or header stops short at a line end or the end of the text.
bool endsItem(char c) { return c == '\0' || c == '\n' || c == '\r'; }

// Characters of a len-character item at p present before it stops short.
int present(const char* p, int len) {
  for (int i = 1; i < len; ++i)
    if (endsItem(p[i])) return i;
  return len;
}

// double -> float without undefined behaviour for out-of-range values.
float toFloat(double d) {
  if (d > FLT_MAX) return INFINITY;
  if (d < -FLT_MAX) return -INFINITY;
  return static_cast<float>(d);
}

}  // namespace

void vtfmvector(Point* dst, const Point* src, const float* T) {
  for (int i = 0; i < 3; ++i) dst->x[i] = src->x[0] * T[i] + src->x[1] * T[i + 4] + src->x[2] * T[i + 8];
}

StarCatalogueParser::StarCatalogueParser(std::size_t byteLimit) : byteLimit_(byteLimit) {
  std::copy(std::begin(kInitialStartfm), std::end(kInitialStartfm), startfm);
  reserve(pos_, 3 * kInitialStars);
  reserve(kept_, kInitialGroups);
  current_ = {1.0f, 0, 0, 3};  // stars before any header: size 1, white
}

void StarCatalogueParser::reserve(std::vector<float>& v, std::size_t floats) {
  const std::size_t more = (floats - v.capacity()) * sizeof(float);
  if (more > byteLimit_ - bytesReserved_) throw std::bad_alloc();
  v.reserve(floats);
  bytesReserved_ += more;
}

void StarCatalogueParser::reserve(std::vector<starsize>& v, std::size_t groups) {
  const std::size_t more = (groups - v.capacity()) * sizeof(starsize);
  if (more > byteLimit_ - bytesReserved_) throw std::bad_alloc();
  v.reserve(groups);
  bytesReserved_ += more;
}

void StarCatalogueParser::addStar(const char* r) {
  if (pos_.capacity() - pos_.size() <= 3) {  // one free slot left: grow
    if (pos_.capacity() >= 3 * kMaxStars) throw std::bad_alloc();
    reserve(pos_, std::min(pos_.capacity() * kGrowth, 3 * kMaxStars));
  }
  const int n = 91 * digit(r[0]) + digit(r[1]);
  const int m = 91 * digit(r[2]) + digit(r[3]) - 4096;
  const float ra = static_cast<float>(n / kRaUnitsPerRadian);
  const float dec = static_cast<float>(m / kDecUnitsPerRadian);
  const float cd = std::cos(dec);  // float overloads: single precision
  Point star{{-cd * std::cos(ra), -cd * std::sin(ra), std::sin(dec)}};
  Point scene;
  vtfmvector(&scene, &star, startfm);
  pos_.insert(pos_.end(), scene.x, scene.x + 3);
}

void StarCatalogueParser::openGroup(const char* h) {
  const int stars = static_cast<int>(pos_.size() / 3);
  current_.count = stars - current_.base;
  if (current_.count > 0) {  // an empty group gives its slot to the next one
    if (kept_.size() == kept_.capacity()) reserve(kept_, kept_.capacity() * kGrowth);
    kept_.push_back(current_);
  }
  current_.size = static_cast<float>(digit(h[1])) / 8;
  current_.color = std::clamp(digit(h[2]), 0, 7);  // the colour table has 8 entries
  current_.base = stars;
  current_.count = 0;
}

void StarCatalogueParser::parse(const char* p) {
  while (*p != '\0') {
    const signed char c = static_cast<signed char>(*p);
    if (c >= '$') {
      const int have = present(p, 4);
      if (have == 4) addStar(p);
      p += have;  // a cut-short record is dropped; its line end is read next
    } else if (c == '!') {
      const int have = present(p, 3);
      if (have == 3) openGroup(p);
      p += have;
    } else if (c == '#') {
      if (p[1] == '@') {
        // Matrix: 16 numbers; an unreadable one stores 0 and reading stays put.
        const char* q = p + 2;
        for (float& e : startfm) {
          char* end = nullptr;
          const double v = std::strtod(q, &end);
          e = end == q ? 0.0f : toFloat(v);
          q = end;
        }
        p = q;
      }
      while (*p != '\0' && *p != '\n') ++p;  // rest of the line is ignored
    } else {
      ++p;
    }
  }
}

StarCatalogue StarCatalogueParser::finish() {
  const int stars = static_cast<int>(pos_.size() / 3);
  current_.count = stars - current_.base;
  if (kept_.size() == kept_.capacity()) reserve(kept_, kept_.capacity() + 1);
  kept_.push_back(current_);  // the last group stays even when empty

  const std::size_t finalBytes = kept_.size() * sizeof(starsize) + pos_.size() * sizeof(float);
  if (finalBytes > byteLimit_ - bytesReserved_) throw std::bad_alloc();
  StarCatalogue out;
  out.starsizes.reset(new starsize[kept_.size()]);
  out.starpos.reset(new float[pos_.size()]);
  std::copy(kept_.begin(), kept_.end(), out.starsizes.get());
  std::copy(pos_.begin(), pos_.end(), out.starpos.get());
  out.nstarsizes = static_cast<int>(kept_.size());
  out.nstars = stars;
  return out;
}

StarCatalogue parseCatalogue(std::string_view text) {
  StarCatalogueParser parser;
  const std::string terminated(text);  // strtod needs a NUL after the text
  parser.parse(terminated.c_str());
  return parser.finish();
}

void readCatalogueFile(std::FILE* file, StarCatalogueParser& parser) {
  char piece[kPieceChars + 2];
  std::string line;
  for (;;) {
    std::size_t n = 0;
    int c = 0;
    while (n < kPieceChars && (c = std::getc(file)) != EOF) {
      piece[n++] = static_cast<char>(c);
      if (c == '\n') break;
    }
    if (n == 0) break;
    // Pieces of one line are joined: parsing each piece on its own would
    // split records and comments at the piece boundary.
    line.append(piece, n);
    if (piece[n - 1] == '\n') {
      parser.parse(line.c_str());
      line.clear();
    }
  }
  if (!line.empty()) parser.parse(line.c_str());  // last line without a line end
}

StarCatalogue loadStarCatalogue(std::FILE* file, std::size_t byteLimit) {
  try {
    StarCatalogueParser parser(byteLimit);
    if (file != nullptr)
      readCatalogueFile(file, parser);
    else
      parser.parse(stardata);
    return parser.finish();
  } catch (const std::bad_alloc&) {
    return StarCatalogue{};  // no memory: an empty sky, and the program goes on
  }
}

bool isSlowRenderer(const char* renderer) {
  return renderer == nullptr || renderer[0] == 'X' || renderer[0] == 'G';
}

#ifndef VEXO_STARS_PARSER_ONLY

#include <GL/gl.h>

#include <cstdlib>
#include <nlohmann/json.hpp>

namespace {

StarCatalogue loaded;         // owns the arrays below
bool haveCatalogue = false;   // the loader has run (also when it ran out of memory)
starsize* starsizes = nullptr;
int nstarsizes = 0;
float* starpos = nullptr;
int slow_stars = 0;  // 1: draw unsmoothed points

// Star colours, bluish white to orange, indexed by a group's color.
constexpr float scolors[8][3] = {
    {0.5f, 1.0f, 1.0f}, {0.7f, 0.8f, 1.0f}, {0.9f, 0.9f, 1.0f}, {1.0f, 1.0f, 1.0f},
    {1.0f, 1.0f, 0.9f}, {1.0f, 1.0f, 0.8f}, {1.0f, 0.8f, 0.7f}, {1.0f, 0.7f, 0.5f},
};

struct FileCloser {
  void operator()(std::FILE* f) const { std::fclose(f); }
};

}  // namespace

void initstars() {
  const std::unique_ptr<std::FILE, FileCloser> file(std::fopen("stars.vexo", "r"));
  slow_stars = isSlowRenderer(reinterpret_cast<const char*>(glGetString(GL_RENDERER))) ? 1 : 0;
  loaded = loadStarCatalogue(file.get());
  starsizes = loaded.starsizes.get();
  nstarsizes = loaded.nstarsizes;
  starpos = loaded.starpos.get();
  haveCatalogue = true;
}

void drawstars(const float starmat[16]) {
  if (std::getenv("NOSTARS") != nullptr) return;
  if (!haveCatalogue) initstars();

  glMatrixMode(GL_MODELVIEW);
  glPushMatrix();
  if (slow_stars == 0) glEnable(GL_POINT_SMOOTH);
  glDisable(GL_DEPTH_TEST);
  glMultMatrixf(starmat);

  glPushClientAttrib(GL_CLIENT_VERTEX_ARRAY_BIT);
  glEnableClientState(GL_VERTEX_ARRAY);
  glVertexPointer(3, GL_FLOAT, 3 * sizeof(float), starpos);  // stride spelled out: WebGL's emulation reads packed arrays only from their first point
  for (int i = nstarsizes - 1; i >= 0; --i) {  // earlier groups end up on top
    const starsize& g = starsizes[i];
    if (!(g.size > 0)) continue;  // no point has size 0 (GL would reject it)
    glPointSize(g.size);
    const float v = g.size < 1 ? g.size : static_cast<float>(1 - (std::ceil(static_cast<double>(g.size)) - g.size) * 0.25);
    const float* rgb = scolors[g.color];
    glColor3f(v * rgb[0], v * rgb[1], v * rgb[2]);
    if (g.count > 0) glDrawArrays(GL_POINTS, g.base, g.count);
  }
  glPopClientAttrib();

  glPopMatrix();
  glDisable(GL_POINT_SMOOTH);
  glEnable(GL_DEPTH_TEST);
}

void dumpStars(nlohmann::json& out) {
  if (!haveCatalogue) return;
  out["nstarsizes"] = nstarsizes;
  nlohmann::json groups = nlohmann::json::array();
  for (int i = 0; i < nstarsizes; ++i) {
    const starsize& g = starsizes[i];
    groups.push_back({g.size, g.base, g.count, g.color});
  }
  out["starsizes"] = std::move(groups);
  nlohmann::json pos = nlohmann::json::array();
  for (int i = 0; i < loaded.nstars; ++i) pos.push_back({starpos[3 * i], starpos[3 * i + 1], starpos[3 * i + 2]});
  out["starpos"] = std::move(pos);
  out["slow_stars"] = slow_stars;
}

void unloadStars() {
  loaded = StarCatalogue{};
  haveCatalogue = false;
  starsizes = nullptr;
  nstarsizes = 0;
  starpos = nullptr;
  slow_stars = 0;
}

#endif  // VEXO_STARS_PARSER_ONLY
