// Ticks of an axis, GL-free: a step of 1, 2 or 5 times a power of ten, the
// multiples of the step inside a range, and their numbers written without
// needless digits ("0.5", "2", "-1"; "1e-05" only for extreme values).
//
// Usage:
//   TickStep s = tickStep(lo, hi, 8);                 // about 8 steps over lo..hi
//   TickStep g = stepAtLeast(minGapPixels / pixelsPerUnit);
//   AxisTicks t = axisTicks(lo, hi, 8, pixelsPerUnit, 6, glyphWidth);
//   for (int i = 0; i < t.count; ++i) ... t.ticks[i].value, t.ticks[i].numbered, t.ticks[i].text
// Any range is taken: reversed ends are swapped; an empty, non-finite or
// out-of-reach range gives no ticks (count 0). At most kMaxTicks ticks.
#pragma once

// A step mantissa * 10^exponent, mantissa 1, 2 or 5; mantissa 0 means none.
struct TickStep {
  int mantissa = 0;
  int exponent = 0;
  bool valid() const { return mantissa != 0; }
  double value() const;      // the step as a number (0 when none)
  double times(long long k) const;  // k steps, rounded once (so 3 x 0.1 is 0.3)
};

// The smallest step of 1, 2 or 5 times a power of ten that is at least
// minStep; none when minStep is not positive and finite or the step would
// not be finite.
TickStep stepAtLeast(double minStep);
// The step for about `wanted` steps over lo..hi (at most `wanted`).
TickStep tickStep(double lo, double hi, int wanted);
// The next larger step (1 -> 2 -> 5 -> 10 ...).
TickStep nextStep(TickStep s);
// True when b is a whole multiple of a.
bool stepDivides(TickStep a, TickStep b);

// Writes the number v, a multiple of `step`, with as many decimals as the
// step needs and no trailing zeros; exponent form ("1e-05", "2.5e+06") when
// |v| is at least 1e5 or below 1e-3 (and not 0).
void formatTick(double v, TickStep step, char* out, int size);

inline constexpr int kMaxTicks = 64;
inline constexpr int kTickTextSize = 24;  // "-1.000000000000000e+300" and its end

struct Tick {
  double value;
  bool numbered;               // carries its number (text)
  char text[kTickTextSize];    // the number, formatted with the number step
};

struct AxisTicks {
  TickStep step;     // between marks
  TickStep numbers;  // between numbered marks (a multiple of step)
  int count = 0;
  Tick ticks[kMaxTicks];
};

// The multiples of `step` in lo..hi (ends included, within a millionth of
// a step), rising, at most kMaxTicks; none numbered.
AxisTicks ticksOf(double lo, double hi, TickStep step);

// Marks and numbers of an axis drawn at pixelsPerUnit: the mark step is the
// larger of tickStep(lo, hi, wanted) and the step that keeps marks minGap
// pixels apart; the number step is the smallest multiple of the mark step
// (1, 2 or 5 times a power of ten) at which neighbouring numbers keep a
// glyph of space between them, each glyph glyphWidth pixels wide. With
// pixelsPerUnit not positive the pixel rules are left out.
AxisTicks axisTicks(double lo, double hi, int wanted, double pixelsPerUnit, double minGap, double glyphWidth);

// One axis of a plot in drawing coordinates, for plotAxesVertices: the
// data value v lies at v * scale + offset along it; its line runs from the
// data values `from` to `to` at drawing coordinate `at` across it; its
// marks are `mark` drawing units long, pointing the negative way across
// (down from a horizontal axis, left from a vertical one).
struct PlotAxis {
  const AxisTicks* ticks;
  double scale, offset;
  double from, to;
  double at, mark;
};

// A horizontal axis x and a vertical axis y with their marks as GL_LINES
// vertices (x, y, 0) into xyz; returns the vertex count, at most
// kPlotAxesVertices.
inline constexpr int kPlotAxesVertices = 2 * (2 + 2 * kMaxTicks);
int plotAxesVertices(const PlotAxis& x, const PlotAxis& y, float* xyz);
