// Command-line parsing.
#include "app/options.h"

#include "model/version.h"

#include <cstdlib>
#include <cstring>

namespace {

bool takesValue(const std::string& name) {
  return name == "--keys" || name == "--dump" || name == "--snapshot" || name == "--frames" ||
         name == "--size" || name == "--animate";
}

bool isFlag(const std::string& name) {
  return name == "--headless" || name == "--help" || name == "--version" || name == "--animate-stars";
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

// A positive frame count, or nothing when the text is not one.
std::optional<int> parseFrames(const std::string& text) {
  if (text.empty() || text.size() > 6) return std::nullopt;
  for (char c : text)
    if (c < '0' || c > '9') return std::nullopt;
  const int n = std::atoi(text.c_str());
  if (n < 1) return std::nullopt;
  return n;
}

}  // namespace

ParsedArguments parseArguments(int argc, const char* const* argv) {
  ParsedArguments out;
  RunOptions& o = out.options;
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
      if (name == "--frames") {
        const auto n = parseFrames(value);
        if (!n) {
          out.error = "option --frames needs a positive whole number, not '" + value + "'";
          return out;
        }
        o.frames = *n;
        o.framesSet = true;
      }
      if (name == "--animate") o.animate = value;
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
      case 'L':
        if (i + 3 >= argc) return out;  // too few values: the option is ignored
        o.light = std::array<double, 3>{std::atof(argv[i + 1]), std::atof(argv[i + 2]), std::atof(argv[i + 3])};
        i += 4;
        break;
      case 'g':
        if (i + 1 >= argc) return out;
        o.gap = std::atof(argv[i + 1]);
        i += 2;
        break;
      case 'w':
        if (i + 1 >= argc) return out;
        o.win = std::atoi(argv[i + 1]);
        i += 2;
        break;
      default:
        ++i;
        break;
    }
  }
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
      "  -L x y z          light direction of the torus model\n"
      "  -g gap            default gap of the torus model\n"
      "  -w n              window mode: 1 640x480 (default), 2 full screen\n"
      "  --keys KEYS       type KEYS before the first frame; <NAME> is a special\n"
      "                    key (F1..F12, LEFT, UP, RIGHT, DOWN, PAGE_UP, PAGE_DOWN,\n"
      "                    HOME, END, INSERT), <ESC> is escape, <LT> is '<'\n"
      "  --headless        open no window: apply the keys, write the dump, exit\n"
      "  --dump FILE       write the state as JSON to FILE ('-' for standard\n"
      "                    output) when the program ends\n"
      "  --snapshot FILE   draw --frames frames, save the last one as a PNG, exit\n"
      "  --frames N        frames drawn before the snapshot (default 3), or frames\n"
      "                    of an --animate sweep (default 120)\n"
      "  --size WxH        render --snapshot or --animate offscreen at W x H pixels\n"
      "                    (e.g. 1920x1080), up to the renderer's largest size\n"
      "  --animate FILE    write the slide sweep (t from 0 to 8) as an animated GIF\n"
      "                    and exit; without the star field unless --animate-stars\n"
      "  --animate-stars   keep the star field in --animate and E animations\n"
      "  --help            show this text\n"
      "  --version         show the version\n"
      "\n"
      "Other options are passed on to GLUT (for example -display).\n";
}
