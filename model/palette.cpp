// The palette's variants and the WCAG luminance and contrast formulas.
#include "model/palette.h"

#include <array>
#include <cmath>
#include <vector>

namespace {

constexpr Rgb kBlack{0, 0, 0}, kWhite{1, 1, 1};

double linearChannel(double c) {
  return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

float byteDown(double v) { return static_cast<float>(std::floor(v * 255 + 1e-9) / 255); }
float byteUp(double v) { return static_cast<float>(std::ceil(v * 255 - 1e-9) / 255); }

// c scaled by f toward black, each channel rounded down to a byte.
Rgb darkened(Rgb c, double f) { return {byteDown(c.r * f), byteDown(c.g * f), byteDown(c.b * f)}; }
// c mixed by t toward white, each channel rounded up to a byte.
Rgb lightened(Rgb c, double t) {
  const auto mix = [t](float v) { return byteUp(v + t * (1 - v)); };
  return {mix(c.r), mix(c.g), mix(c.b)};
}

// The smallest change along `step` (0 keeps c, 1 reaches black or white)
// that makes the colour reach target against bg.
template <class Step>
Rgb smallestStep(Rgb bg, double target, Step step) {
  double ok = 1, bad = 0;
  for (int i = 0; i < 40; ++i) {
    const double mid = 0.5 * (ok + bad);
    if (contrastRatio(step(mid), bg) >= target) ok = mid; else bad = mid;
  }
  return step(ok);
}

constexpr bool rowsInInkOrder() {
  for (int i = 0; i < kInkCount; ++i)
    if (static_cast<int>(kInkRows[i].ink) != i) return false;
  return true;
}
static_assert(rowsInInkOrder(), "kInkRows must list the inks in the order of Ink");

}  // namespace


Rgb backgroundColour(PaletteMode m) { return m.whiteBackground ? kWhite : kBlack; }

double minimumContrast(PaletteMode m) {
  if (m.highContrast) return 7.0;
  return m.whiteBackground ? 4.5 : 0.0;
}

double relativeLuminance(Rgb c) {
  return 0.2126 * linearChannel(c.r) + 0.7152 * linearChannel(c.g) + 0.0722 * linearChannel(c.b);
}

double contrastRatio(Rgb a, Rgb b) {
  const double la = relativeLuminance(a), lb = relativeLuminance(b);
  return (std::fmax(la, lb) + 0.05) / (std::fmin(la, lb) + 0.05);
}

Rgb quantised(Rgb c) {
  // As a framebuffer converts: the product in single precision, halves to even (0.3 gives 76, 0.5 gives 128).
  const auto q = [](float v) {
    const float scaled = std::fmin(std::fmax(v, 0.0f), 1.0f) * 255.0f;
    return static_cast<float>(std::nearbyint(scaled) / 255.0);
  };
  return {q(c.r), q(c.g), q(c.b)};
}

Rgb adjustForBackground(Rgb c, Rgb bg, double target) {
  const bool onWhite = relativeLuminance(bg) > 0.5;
  if (onWhite && c == kWhite) return kBlack;
  if (contrastRatio(quantised(c), bg) >= target) return quantised(c);
  if (onWhite) return smallestStep(bg, target, [c](double t) { return darkened(c, 1 - t); });
  return smallestStep(bg, target, [c](double t) { return lightened(c, t); });
}

Rgb faint(Rgb c, PaletteMode m) {
  const Rgb bg = backgroundColour(m);
  const auto mix = [&](float v, float b) { return b + kFaintShare * (v - b); };
  const Rgb mixed{mix(c.r, bg.r), mix(c.g, bg.g), mix(c.b, bg.b)};
  if (m == PaletteMode{}) return mixed;
  // The adjustment is a search of a few microseconds; a frame asks for the
  // same few inks again and again, so their answers are kept.
  struct Kept {
    Rgb in;
    PaletteMode mode;
    Rgb out;
  };
  static std::vector<Kept> kept;
  for (const Kept& k : kept)
    if (k.in == c && k.mode == m) return k.out;
  const Rgb out = adjustForBackground(mixed, bg, faintContrast(m));
  if (kept.size() < 4 * kInkCount) kept.push_back({c, m, out});  // inks and modes; anything beyond is computed
  return out;
}

double faintContrast(PaletteMode m) {
  if (m.highContrast) return 4.5;
  return m.whiteBackground ? 3.0 : 0.0;
}

Rgb inkColour(Ink ink, PaletteMode m) {
  // The four variants of the table, worked out once.
  using Table = std::array<Rgb, kInkCount>;
  static const std::array<Table, 4> tables = [] {
    std::array<Table, 4> t{};
    for (int v = 0; v < 4; ++v) {
      const PaletteMode mode{(v & 1) != 0, (v & 2) != 0};
      for (int i = 0; i < kInkCount; ++i) {
        const Rgb base = kInkRows[i].rgb;
        t[v][i] = mode == PaletteMode{} ? base : adjustForBackground(base, backgroundColour(mode), minimumContrast(mode));
      }
    }
    return t;
  }();
  const int v = (m.whiteBackground ? 1 : 0) + (m.highContrast ? 2 : 0);
  return tables[v][static_cast<int>(ink)];
}
