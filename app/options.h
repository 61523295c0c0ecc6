// The command line: the short options -L x y z, -g gap and -w n, classified
// by a word's second character, and the long options of scripted runs.
//
// Usage: parseArguments(argc, argv) walks the words once. Short options keep
// their silent behaviour (unknown ones and stray words are skipped, values
// that are not numbers read as 0, an option with too few value words at the
// end is ignored). Long options (two hyphens) are checked: an unknown one or
// a missing value gives an error message, and the caller exits with status 2.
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
  int frames = 3;                              // --frames: frames drawn before the snapshot
  bool headless = false;                       // --headless: no window, no GLUT
  bool help = false;                           // --help
  bool version = false;                        // --version
  // Figures and animations.
  std::optional<PixelSize> size;               // --size: render --snapshot / --animate offscreen at WxH
  std::optional<std::string> animate;          // --animate: GIF of the slide sweep, then exit
  bool animateStars = false;                   // --animate-stars: keep the star field in animations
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
