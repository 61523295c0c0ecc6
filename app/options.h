// The command line: the short options -L x y z, -g gap and -w n, classified
// by a word's second character, and the long options of scripted runs.
//
// Usage: parseArguments(argc, argv) walks the words once; a non-empty error
// is a message naming the option at fault, and the caller exits with status
// 2. Words not starting with a hyphen and unknown short options are skipped.
// The short options spelled exactly (-L, -g, -w) are checked: each value must
// be a finite number (for -w a whole number in the range of int) that makes
// up the whole word; a missing value, or a long option standing where a
// value belongs, is an error too. A longer word of the same class (-window,
// or GLUT's -geometry and -gldebug, which count as -g) takes as many words,
// reads each as far as it is a number (0 when it does not begin with one)
// and is ignored when too few words follow it, so that GLUT, which sees the
// whole command line, still gets them; only a value that is not finite, an
// overflowing -w value or a long option in a value's place is refused.
// Long options (two hyphens) are checked: an unknown one or a missing value
// is an error, and --snapshot cannot be combined with --headless.
#pragma once

#include <array>
#include <optional>
#include <string>

// A picture size in pixels, from --size WxH.
struct PixelSize {
  int w = 0, h = 0;
  friend bool operator==(const PixelSize&, const PixelSize&) = default;
};

struct RunOptions {
  std::optional<std::array<double, 3>> light;  // -L: light direction of the torus model
  std::optional<double> gap;                   // -g: default gap of the torus model
  std::optional<int> win;                      // -w: window mode
  std::optional<std::string> keys;             // --keys: typed before the first frame
  std::optional<std::string> dump;             // --dump: state file written at the end, "-" stdout
  std::optional<std::string> snapshot;         // --snapshot: PNG of the last of `frames` frames
  int frames = 3;                              // --frames: frames drawn before the snapshot, 1..999999
  std::optional<std::string> load;             // --load: saved state to start from
  std::optional<std::string> lesson;           // --lesson: lesson name or file
  bool headless = false;                       // --headless: no window, no GLUT
  bool help = false;                           // --help
  bool version = false;                        // --version
  bool describeState = false;                  // --describe-state: print the state's names as JSON
  // Figures and animations.
  std::optional<PixelSize> size;               // --size: render --snapshot / --animate offscreen at WxH
  std::optional<std::string> animate;          // --animate: GIF of the slide sweep, then exit
  bool animateStars = false;                   // --animate-stars: keep the star field in animations
  bool strip = false;                          // --strip: figures show the control strip
  // The screen.
  std::optional<double> lineWidth;             // --line-width: CSS px of the thinnest line (a projector's wider)
  std::optional<double> pixelRatio;            // --pixel-ratio: device pixels per CSS pixel (a phone's 3)
  bool framesSet = false;                      // --frames was given (animations default to 120 frames)
};

// Frames of an animation when --frames is not given.
inline constexpr int kAnimationFrames = 120;

struct ParsedArguments {
  RunOptions options;  // what the words asked for
  std::string error;   // non-empty: a message naming the problem (exit status 2)
};

ParsedArguments parseArguments(int argc, const char* const* argv);

// Text printed by --help.
std::string usageText();
// Version stamp printed by --version and written into dumps.
std::string versionText();
