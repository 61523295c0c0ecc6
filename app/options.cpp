// Command-line parsing.
#include "app/options.h"

#include "model/line_width.h"
#include "model/version.h"

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdlib>

namespace {

constexpr int kMaxFrames = 999999;

bool takesValue(const std::string& name) {
  return name == "--keys" || name == "--dump" || name == "--snapshot" || name == "--frames" ||
         name == "--load" || name == "--lesson" || name == "--size" || name == "--animate" ||
         name == "--line-width" || name == "--pixel-ratio";
}

bool isFlag(const std::string& name) {
  return name == "--headless" || name == "--help" || name == "--version" || name == "--animate-stars" ||
         name == "--describe-state" || name == "--strip";
}

// Whole positive number of at most six digits, or 0.
int parseDimension(const std::string& text) {
  if (text.empty() || text.size() > 6) return 0;
  for (char c : text)
    if (c < '0' || c > '9') return 0;
  return std::atoi(text.c_str());
}

// "WxH" with both sides positive whole numbers, or nothing.
std::optional<PixelSize> parseSize(const std::string& text) {
  const size_t x = text.find('x');
  if (x == std::string::npos) return std::nullopt;
  const PixelSize s{parseDimension(text.substr(0, x)), parseDimension(text.substr(x + 1))};
  if (s.w < 1 || s.h < 1) return std::nullopt;
  return s;
}

// Combinations of the picture options that cannot work; "" when fine.
std::string pictureOptionsProblem(const RunOptions& o) {
  if (o.snapshot && o.animate) return "options --snapshot and --animate cannot be used together";
  if (o.size && !o.snapshot && !o.animate) return "option --size needs --snapshot or --animate";
  if (o.animate && o.headless) return "option --animate needs a window, not --headless";
  return "";
}

// A frame count from 1 to kMaxFrames written in decimal digits, or nothing.
std::optional<int> parseFrames(const std::string& text) {
  if (text.empty()) return std::nullopt;
  long n = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    n = n * 10 + (c - '0');
    if (n > kMaxFrames) return std::nullopt;  // stops before any overflow
  }
  if (n < 1) return std::nullopt;
  return static_cast<int>(n);
}

// A finite number that is the whole word, or nothing.
std::optional<double> finiteNumber(const std::string& text) {
  const char* begin = text.c_str();
  char* end = nullptr;
  const double v = std::strtod(begin, &end);
  if (end == begin || *end != '\0' || !std::isfinite(v)) return std::nullopt;
  return v;
}

// A whole number in the range of int that is the whole word, or nothing.
std::optional<int> wholeNumber(const std::string& text) {
  const char* begin = text.c_str();
  char* end = nullptr;
  errno = 0;
  const long v = std::strtol(begin, &end, 10);
  if (end == begin || *end != '\0' || errno == ERANGE || v < INT_MIN || v > INT_MAX) return std::nullopt;
  return static_cast<int>(v);
}

// The number at the start of the word as atof reads it (0 when the word does
// not begin with one); nothing when that number is not finite.
std::optional<double> leadingNumber(const std::string& text) {
  const double v = std::strtod(text.c_str(), nullptr);
  if (!std::isfinite(v)) return std::nullopt;
  return v;
}

// The whole number at the start of the word as atoi reads it (0 when there
// is none); nothing when it does not fit an int.
std::optional<int> leadingWhole(const std::string& text) {
  errno = 0;
  const long v = std::strtol(text.c_str(), nullptr, 10);
  if (errno == ERANGE || v < INT_MIN || v > INT_MAX) return std::nullopt;
  return static_cast<int>(v);
}

// Reads the values of one short option. `word` is the option as typed;
// `exact` when it is the two-character spelling, which is checked strictly.
// Longer words of the same class (GLUT's -geometry is a -g) keep the lenient
// reading so that their values still reach GLUT unharmed.
class ShortOption {
 public:
  ShortOption(const char* word, char letter, const char* wants)
      : word_(word), exact_(word_.size() == 2), letter_(letter), wants_(wants) {}

  bool exact() const { return exact_; }

  // Converts the value word `value` (nullptr: the command line ended) into
  // `out` with `strict` or `lenient`; on a bad one fills `error` and returns
  // false.
  template <typename T, typename Strict, typename Lenient>
  bool take(const char* value, Strict strict, Lenient lenient, T& out, std::string& error) const {
    if (!value) {
      error = name() + " needs " + wants_ + ", but the command line ends";
      return false;
    }
    const std::string text = value;
    if (text.rfind("--", 0) == 0) {
      error = name() + " needs " + wants_ + ", but the option " + text + " stands where its value belongs";
      return false;
    }
    const auto v = exact_ ? strict(text) : lenient(text);
    if (!v) {
      error = name() + " needs " + wants_ + ", not '" + text + "'";
      return false;
    }
    out = *v;
    return true;
  }

 private:
  std::string name() const {
    std::string n = "option " + word_;
    if (!exact_) n += std::string(" (read as -") + letter_ + ")";
    return n;
  }

  std::string word_;
  bool exact_;
  char letter_;
  const char* wants_;
};

}  // namespace

ParsedArguments parseArguments(int argc, const char* const* argv) {
  ParsedArguments out;
  RunOptions& o = out.options;
  // The value word `k` places after the option at i, nullptr past the end.
  auto valueAt = [&](int i, int k) -> const char* { return i + k < argc ? argv[i + k] : nullptr; };
  int i = 1;
  while (i < argc) {
    const char* word = argv[i];
    if (word[0] != '-') {
      ++i;
      continue;
    }
    if (word[1] == '-') {  // a long option, always followed by its value if it takes one
      const std::string name = word;
      if (isFlag(name)) {
        if (name == "--headless") o.headless = true;
        if (name == "--help") o.help = true;
        if (name == "--version") o.version = true;
        if (name == "--animate-stars") o.animateStars = true;
        if (name == "--strip") o.strip = true;
        if (name == "--describe-state") o.describeState = true;
        ++i;
        continue;
      }
      if (!takesValue(name)) {
        out.error = "unknown option " + name + " (see --help)";
        return out;
      }
      if (i + 1 >= argc) {
        out.error = "option " + name + " needs a value";
        return out;
      }
      const std::string value = argv[i + 1];
      if (name == "--keys") o.keys = value;
      if (name == "--dump") o.dump = value;
      if (name == "--snapshot") o.snapshot = value;
      if (name == "--load") o.load = value;
      if (name == "--lesson") o.lesson = value;
      if (name == "--frames") {
        const auto n = parseFrames(value);
        if (!n) {
          out.error = "option --frames needs a whole number from 1 to " + std::to_string(kMaxFrames) + ", not '" +
                      value + "'";
          return out;
        }
        o.frames = *n;
        o.framesSet = true;
      }
      if (name == "--animate") o.animate = value;
      if (name == "--line-width" || name == "--pixel-ratio") {
        const bool line = name == "--line-width";
        const double most = line ? kLineCssMost : 8;
        const auto v = finiteNumber(value);
        if (!v || *v < 1 || *v > most) {
          out.error = "option " + name + " needs a number from 1 to " + std::to_string(static_cast<int>(most)) +
                      (line ? " (CSS pixels)" : " (device pixels per CSS pixel)") + ", not '" + value + "'";
          return out;
        }
        (line ? o.lineWidth : o.pixelRatio) = *v;
      }
      if (name == "--size") {
        const auto size = parseSize(value);
        if (!size) {
          out.error = "option --size needs WIDTHxHEIGHT in pixels (e.g. 1920x1080), not '" + value + "'";
          return out;
        }
        o.size = *size;
      }
      i += 2;
      continue;
    }
    switch (word[1]) {
      case 'L': {
        const ShortOption opt(word, 'L', "three finite numbers");
        // A longer word of this class at the end, short of values, is ignored.
        if (!opt.exact() && i + 3 >= argc) return out;
        std::array<double, 3> v{};
        for (int k = 0; k < 3; ++k)
          if (!opt.take(valueAt(i, k + 1), finiteNumber, leadingNumber, v[k], out.error)) return out;
        o.light = v;
        i += 4;
        break;
      }
      case 'g': {
        const ShortOption opt(word, 'g', "a finite number");
        if (!opt.exact() && i + 1 >= argc) return out;  // e.g. GLUT's -gldebug as the last word
        double v = 0;
        if (!opt.take(valueAt(i, 1), finiteNumber, leadingNumber, v, out.error)) return out;
        o.gap = v;
        i += 2;
        break;
      }
      case 'w': {
        const ShortOption opt(word, 'w', "a whole number");
        if (!opt.exact() && i + 1 >= argc) return out;
        int v = 0;
        if (!opt.take(valueAt(i, 1), wholeNumber, leadingWhole, v, out.error)) return out;
        o.win = v;
        i += 2;
        break;
      }
      default:
        ++i;
        break;
    }
  }
  if (o.headless && o.snapshot)
    out.error = "option --snapshot draws in a window and cannot be used with --headless";
  else
    out.error = pictureOptionsProblem(o);
  return out;
}

std::string versionText() { return kVersionText; }

std::string usageText() {
  return
      "usage: vexoskel [options]\n"
      "\n"
      "Shows two functions F and G, their convolution F*G and the spectra\n"
      "F^, G^, (F*G)^ and F^.G^ in one window; drag control points to edit.\n"
      "\n"
      "  -L x y z          light direction of the torus model (finite numbers)\n"
      "  -g gap            default gap of the torus model (a finite number)\n"
      "  -w n              window mode: 1 640x480 (default), 2 full screen, any\n"
      "                    other whole number: GLUT's size and place\n"
      "  --keys KEYS       type KEYS before the first frame; <NAME> is a special\n"
      "                    key (F1..F12, LEFT, UP, RIGHT, DOWN, PAGE_UP, PAGE_DOWN,\n"
      "                    HOME, END, INSERT), <ESC> is escape, <LT> is '<'\n"
      "  --headless        open no window: apply the keys, write the dump, exit\n"
      "  --dump FILE       write the state as JSON to FILE ('-' for standard\n"
      "                    output) when the program ends\n"
      "  --snapshot FILE   draw --frames frames, save the last one as a PNG, exit\n"
      "                    (needs a window: not with --headless)\n"
      "  --frames N        frames drawn before the snapshot (default 3), or frames\n"
      "                    of an --animate sweep (default 120); 1 to 999999\n"
      "  --load FILE       start from a saved state (key o saves one) or a dump\n"
      "  --load LINK       start from a state's link (key o prints one): vexo1,...\n"
      "                    or an address ending in #vexo1,...\n"
      "  --lesson NAME     open a lesson: a shipped one by NAME, or a FILE.json;\n"
      "                    n and N go to the next and previous step\n"
      "  --size WxH        render --snapshot or --animate offscreen at W x H pixels\n"
      "                    (e.g. 1920x1080), up to the renderer's largest size\n"
      "  --animate FILE    write the slide sweep (t from 0 to 8) as an animated GIF\n"
      "                    and exit; without the star field unless --animate-stars\n"
      "  --animate-stars   keep the star field in --animate and E animations\n"
      "  --strip           show the control strip in --snapshot, --animate, e and E\n"
      "  --line-width PX   the thinnest line PX CSS pixels wide (1 to 16; for a\n"
      "                    projector: 3), the l and L keys step from there\n"
      "  --pixel-ratio R   draw for a screen of R device pixels per CSS pixel (1 to\n"
      "                    8; a phone's 3): text, targets and lines R times larger\n"
      "  --help            show this text\n"
      "  --version         show the version\n"
      "  --describe-state  print the state's field names, ranges and constants as\n"
      "                    JSON (what tools/make_lessons.py reads) and exit\n"
      "\n"
      "A word is classified by its second character, so a longer word such as\n"
      "-geometry counts as -g and takes the next word; the value of such a word\n"
      "is read as far as it is a number. Other options are passed on to GLUT\n"
      "(for example -display :1, or -w 0 -geometry 320x200+40+30).\n";
}
