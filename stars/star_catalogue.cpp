// The star catalogue: the streaming text parser, the built-in sky and the
// loaders of a catalogue file. No OpenGL.
#include "stars/star_catalogue.h"

#include "analysis/samples.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdlib>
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
constexpr std::size_t kPieceChars = 64 * 1024;  // bytes per file read

// Catalogue (x, y, z) -> scene (-y, z, -x): the pole points up the screen.
constexpr float kInitialStartfm[16] = {0, 0, -1, 0, -1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1};

// Units of the record numbers: 1/8192 of a full turn and of a half turn.
constexpr double kRaUnitsPerRadian = 8192.0 / (2 * PI);
constexpr double kDecUnitsPerRadian = 8192.0 / PI;

// Value of a base-91 digit; bytes of 128 and above count as negative.
int digit(char c) { return static_cast<signed char>(c) - 36; }

bool endsLine(char c) { return c == '\n' || c == '\r'; }

// A record or header stops short at a line end or a NUL.
bool endsItem(char c) { return c == '\0' || endsLine(c); }

// Characters of a len-character item at p present before it stops short.
int present(const char* p, int len) {
  for (int i = 1; i < len; ++i)
    if (endsItem(p[i])) return i;
  return len;
}

// White space strtod skips before a number (C locale).
bool spaceChar(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// Characters strtod may take after the white space: signs, digits, the
// point, exponent and hex letters, "inf", "nan(chars)". It never takes one
// outside this set, so a number ends at the first character not in it.
bool numberChar(char c) {
  return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '.' || c == '+' ||
         c == '-' || c == '(' || c == ')' || c == '_';
}

// double -> float without undefined behaviour for out-of-range values.
float toFloat(double d) {
  if (d > FLT_MAX) return INFINITY;
  if (d < -FLT_MAX) return -INFINITY;
  return static_cast<float>(d);
}

using Source = StarCatalogueParser::Source;

}  // namespace

void vtfmvector(Point* dst, const Point* src, const float* T) {
  for (int i = 0; i < 3; ++i) dst->x[i] = src->x[0] * T[i] + src->x[1] * T[i + 4] + src->x[2] * T[i + 8];
}

StarCatalogueParser::StarCatalogueParser(Source source, std::size_t byteLimit)
    : source_(source), byteLimit_(byteLimit) {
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

void StarCatalogueParser::parse(std::string_view piece) {
  const char* p = piece.data();
  const char* const end = p + piece.size();
  while (p < end) {
    switch (state_) {
      case State::text:
        p = scanText(p, end);
        break;
      case State::item:
        p = continueItem(p, end);
        break;
      case State::hash:
        if (*p == '@') {
          state_ = State::matrixSpace;
          entries_ = 0;
          spaceHadLineEnd_ = false;
          ++p;
        } else {
          state_ = State::comment;  // this character is the comment's, or ends it
        }
        break;
      case State::comment:
        p = skipComment(p, end);
        break;
      case State::matrixSpace:
      case State::matrixNumber:
        p = matrixChar(p);
        break;
      case State::ended:
        return;
    }
  }
}

const char* StarCatalogueParser::scanText(const char* p, const char* end) {
  while (p < end) {
    const signed char c = static_cast<signed char>(*p);
    if (c >= '$') {
      if (end - p < 4) return startItem(p, end, 4);
      const int have = present(p, 4);
      if (have == 4) addStar(p);
      p += have;  // a cut-short record is dropped; its line end is read next
    } else if (c == '!') {
      if (end - p < 3) return startItem(p, end, 3);
      const int have = present(p, 3);
      if (have == 3) openGroup(p);
      p += have;
    } else if (c == '#') {
      state_ = State::hash;  // the next character tells a matrix from a comment
      return p + 1;
    } else if (c == '\0') {
      if (source_ == Source::builtIn) {
        state_ = State::ended;
        return end;
      }
      state_ = State::comment;  // in a file a NUL hides the rest of its line
      return p + 1;
    } else {
      ++p;
    }
  }
  return p;
}

const char* StarCatalogueParser::startItem(const char* p, const char* end, std::size_t length) {
  for (const char* q = p + 1; q < end; ++q)
    if (endsItem(*q)) return q;  // cut short before the piece ends: dropped
  carried_ = static_cast<std::size_t>(end - p);
  std::memcpy(carry_, p, carried_);
  itemLength_ = length;
  state_ = State::item;
  return end;
}

const char* StarCatalogueParser::continueItem(const char* p, const char* end) {
  for (; p < end; ++p) {
    if (endsItem(*p)) {  // cut short: dropped, and the line end is read next
      carried_ = 0;
      state_ = State::text;
      return p;
    }
    carry_[carried_++] = *p;
    if (carried_ == itemLength_) {
      if (itemLength_ == 4)
        addStar(carry_);
      else
        openGroup(carry_);
      carried_ = 0;
      state_ = State::text;
      return p + 1;
    }
  }
  return end;
}

const char* StarCatalogueParser::skipComment(const char* p, const char* end) {
  for (; p < end; ++p) {
    if (endsLine(*p)) {
      state_ = State::text;
      return p + 1;
    }
    if (*p == '\0' && source_ == Source::builtIn) {
      state_ = State::ended;
      return end;
    }
  }
  return end;
}

const char* StarCatalogueParser::matrixChar(const char* p) {
  const char c = *p;
  if (state_ == State::matrixNumber) {
    if (!numberChar(c)) {
      endNumber();
      return p;  // c is read in the state endNumber left
    }
    if (carried_ < kMaxCarried)
      carry_[carried_++] = c;
    else
      overlong_ = true;
    return p + 1;
  }
  // Between numbers: in a file they must stay on the "#@" line.
  if (spaceChar(c) && (source_ == Source::builtIn || !endsLine(c))) {
    spaceHadLineEnd_ = spaceHadLineEnd_ || endsLine(c);
    return p + 1;
  }
  if (numberChar(c)) {
    state_ = State::matrixNumber;
    carry_[0] = c;
    carried_ = 1;
    overlong_ = false;
    return p + 1;
  }
  endMatrix(false);  // no number here: this one and the rest read as 0
  return p;
}

void StarCatalogueParser::endNumber() {
  const std::size_t length = carried_;
  carry_[length] = '\0';
  carried_ = 0;
  state_ = State::matrixSpace;
  if (overlong_) {
    endMatrix(false);
    state_ = State::comment;  // too long to read again as text: its line is ignored
    return;
  }
  // strtod takes a prefix of the characters; what it leaves is where the next
  // number is read ("1-2" holds two numbers, "1x" one and an unreadable one).
  std::size_t at = 0;
  while (at < length) {
    char* stop = nullptr;
    const double v = std::strtod(carry_ + at, &stop);
    if (stop == carry_ + at) {
      endMatrix(false);
      if (state_ == State::text) {  // reading resumes on this line: the characters are text
        char text[kMaxCarried];
        std::memcpy(text, carry_, length);
        parse(std::string_view(text, length));
      }
      return;
    }
    matrix_[entries_++] = toFloat(v);
    spaceHadLineEnd_ = false;
    at = static_cast<std::size_t>(stop - carry_);
    if (entries_ == 16) {
      endMatrix(true);
      return;
    }
  }
}

void StarCatalogueParser::endMatrix(bool readAll) {
  std::fill(matrix_ + entries_, matrix_ + 16, 0.0f);  // unreadable numbers are 0
  if (std::all_of(matrix_, matrix_ + 16, [](float e) { return std::isfinite(e); }))
    std::copy(matrix_, matrix_ + 16, startfm);
  // The rest of the line is ignored. An unreadable number leaves reading where
  // the white space before it began, so when that space held a line end (the
  // built-in text) the next line is read as usual.
  state_ = !readAll && spaceHadLineEnd_ ? State::text : State::comment;
}

StarCatalogue StarCatalogueParser::finish() {
  if (state_ == State::matrixNumber) endNumber();
  if (state_ == State::matrixSpace) endMatrix(false);
  carried_ = 0;  // an item cut short by the end of the text is dropped
  state_ = State::ended;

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
  StarCatalogueParser parser(Source::builtIn);
  parser.parse(text);
  return parser.finish();
}

bool readCatalogueFile(std::FILE* file, StarCatalogueParser& parser) {
  std::vector<char> piece(kPieceChars);
  for (;;) {
    const std::size_t n = std::fread(piece.data(), 1, piece.size(), file);
    if (n > 0) parser.parse(std::string_view(piece.data(), n));
    if (n < piece.size()) return std::ferror(file) == 0;
  }
}

StarCatalogue loadStarCatalogue(std::FILE* file, std::size_t byteLimit) {
  try {
    StarCatalogueParser parser(file != nullptr ? Source::file : Source::builtIn, byteLimit);
    if (file != nullptr)
      readCatalogueFile(file, parser);
    else
      parser.parse(stardata);
    return parser.finish();
  } catch (const std::bad_alloc&) {
    return StarCatalogue{};  // no memory: an empty sky, and the program goes on
  }
}

namespace {

struct FileCloser {
  void operator()(std::FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

const char* fileKind(mode_t mode) {
  if (S_ISDIR(mode)) return "a directory";
  if (S_ISFIFO(mode)) return "a FIFO";
  if (S_ISCHR(mode)) return "a character device";
  if (S_ISBLK(mode)) return "a block device";
  if (S_ISSOCK(mode)) return "a socket";
  return "of an unknown kind";
}

std::string because(const char* what, int err) { return std::string(what) + " (" + std::strerror(err) + ")"; }

// Opens path for reading when it is a regular file. Otherwise returns nullptr
// with the reason in why, left empty when there is no such file.
File openRegularFile(const char* path, std::string& why) {
  // O_NONBLOCK: a FIFO opens at once instead of waiting for a writer.
  const int fd = ::open(path, O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) {
    if (errno != ENOENT) why = because("cannot be opened", errno);
    return nullptr;
  }
  struct stat st {};
  if (::fstat(fd, &st) != 0)
    why = because("cannot be examined", errno);
  else if (!S_ISREG(st.st_mode))
    why = std::string("is not a regular file (") + fileKind(st.st_mode) + ")";
  if (!why.empty()) {
    ::close(fd);
    return nullptr;
  }
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);  // plain reads from here on
  File file(::fdopen(fd, "r"));
  if (!file) {
    why = because("cannot be read", errno);
    ::close(fd);
  }
  return file;
}

}  // namespace

StarCatalogue loadStarFile(const char* path, std::size_t byteLimit) {
  std::string why;
  if (const File file = openRegularFile(path, why)) {
    try {
      StarCatalogueParser parser(Source::file, byteLimit);
      if (readCatalogueFile(file.get(), parser)) return parser.finish();
      why = because("cannot be read", errno);
    } catch (const std::bad_alloc&) {
      return StarCatalogue{};
    }
  }
  if (!why.empty()) std::fprintf(stderr, "vexoskel: %s %s; using the built-in sky\n", path, why.c_str());
  return loadStarCatalogue(nullptr, byteLimit);
}

bool isSlowRenderer(const char* renderer) {
  return renderer == nullptr || renderer[0] == 'X' || renderer[0] == 'G';
}
