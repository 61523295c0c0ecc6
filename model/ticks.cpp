// Tick steps, positions and numbers.
#include "model/ticks.h"
#include "analysis/work_counts.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace {

double powerOfTen(int e) { return std::pow(10.0, e); }

TickStep normalised(int mantissa, int exponent) {
  if (mantissa == 10) return {1, exponent + 1};
  return {mantissa, exponent};
}

// Removes trailing zeros of the fraction (and a bare point) in place,
// keeping an exponent part that follows.
void trimZeros(char* s) {
  char* point = std::strchr(s, '.');
  if (!point) return;
  char* exp = std::strchr(point, 'e');
  char* end = exp ? exp : s + std::strlen(s);
  char* cut = end;
  while (cut > point + 1 && cut[-1] == '0') --cut;
  if (cut == point + 1) cut = point;
  std::memmove(cut, end, std::strlen(end) + 1);
}

// Largest multiplier whose multiples of a step we still tell apart.
constexpr double kLargestMultiple = 1e12;  // k steps still exact to a ten-thousandth of a step

}  // namespace

double TickStep::value() const {
  if (mantissa == 0) return 0;
  if (exponent >= 0) return mantissa * powerOfTen(exponent);
  if (exponent >= -300) return mantissa / powerOfTen(-exponent);  // division by an exact power: 0.1 stays 0.1
  return mantissa * powerOfTen(exponent);
}

double TickStep::times(long long k) const {
  const double km = static_cast<double>(k) * mantissa;
  if (exponent >= 0) return km * powerOfTen(exponent);
  if (exponent >= -300) return km / powerOfTen(-exponent);
  return km * powerOfTen(exponent);
}

TickStep stepAtLeast(double minStep) {
  if (!(minStep > 0) || !std::isfinite(minStep)) return {};
  const int e = static_cast<int>(std::floor(std::log10(minStep)));
  for (int m : {1, 2, 5, 10}) {
    const TickStep s = normalised(m, e);
    const double v = s.value();
    if (!std::isfinite(v)) return {};
    if (v >= minStep) return v > 0 ? s : TickStep{};
  }
  return {};  // log10 rounded far off: cannot happen for a finite positive number
}

TickStep tickStep(double lo, double hi, int wanted) {
  if (wanted < 1 || !std::isfinite(lo) || !std::isfinite(hi)) return {};
  if (hi < lo) std::swap(lo, hi);
  const double n = wanted;
  return stepAtLeast(hi / n - lo / n);  // no overflow for ranges as wide as the doubles
}

TickStep nextStep(TickStep s) {
  if (!s.valid()) return s;
  if (s.mantissa == 1) return {2, s.exponent};
  if (s.mantissa == 2) return {5, s.exponent};
  return {1, s.exponent + 1};
}

bool stepDivides(TickStep a, TickStep b) {
  if (!a.valid() || !b.valid()) return false;
  const int d = b.exponent - a.exponent;
  if (d < 0) return false;
  if (d >= 1) return true;  // 10, 20, 50, 100, ... are multiples of 1, 2 and 5
  return b.mantissa % a.mantissa == 0;
}

void formatTick(double v, TickStep step, char* out, int size) {
  if (size <= 0) return;
  const double a = std::fabs(v);
  if (a == 0 || !std::isfinite(v)) {
    std::snprintf(out, static_cast<size_t>(size), "%s", a == 0 ? "0" : "?");
    return;
  }
  if (a >= 1e5 || a < 1e-3) {
    const int e = static_cast<int>(std::floor(std::log10(a) + 1e-9));
    const int decimals = std::clamp(e - step.exponent, 0, 15);
    std::snprintf(out, static_cast<size_t>(size), "%.*e", decimals, v);
  } else {
    const int decimals = std::clamp(-step.exponent, 0, 15);
    std::snprintf(out, static_cast<size_t>(size), "%.*f", decimals, v);
  }
  trimZeros(out);
}

namespace {

// The multipliers k of the multiples of `step` in lo..hi; false when there
// are none we can tell apart.
bool multiples(double lo, double hi, TickStep step, double& first, double& last) {
  if (!step.valid() || !std::isfinite(lo) || !std::isfinite(hi)) return false;
  if (hi < lo) std::swap(lo, hi);
  const double v = step.value();
  first = std::ceil(lo / v - 1e-6);
  last = std::floor(hi / v + 1e-6);
  if (!std::isfinite(first) || !std::isfinite(last) || last < first) return false;
  return std::fabs(first) <= kLargestMultiple && std::fabs(last) <= kLargestMultiple;
}

}  // namespace

AxisTicks ticksOf(double lo, double hi, TickStep step) {
  AxisTicks t;
  t.step = t.numbers = step;
  double first = 0, last = 0;
  if (!multiples(lo, hi, step, first, last)) return t;
  const auto k0 = static_cast<long long>(first);
  const long long n = std::min<long long>(kMaxTicks, static_cast<long long>(last - first) + 1);
  for (long long i = 0; i < n; ++i) {
    Tick& tick = t.ticks[t.count++];
    tick.value = step.times(k0 + i);
    tick.numbered = false;
    tick.text[0] = '\0';
  }
  return t;
}

AxisTicks axisTicks(double lo, double hi, int wanted, double pixelsPerUnit, double minGap, double glyphWidth) {
  countWork(Work::Ticks);
  TickStep step = tickStep(lo, hi, wanted);
  const bool pixels = pixelsPerUnit > 0 && std::isfinite(pixelsPerUnit);
  if (pixels && minGap > 0) {
    const TickStep apart = stepAtLeast(minGap / pixelsPerUnit);
    if (apart.valid() && apart.value() > step.value()) step = apart;
  }
  AxisTicks t = ticksOf(lo, hi, step);
  if (t.count == 0) return t;
  const double sv = step.value();
  const auto index = [&](const Tick& k) { return std::llround(k.value / sv); };  // whole: the value is k steps
  TickStep numbers = step;
  bool fits = false;
  for (int round = 0; round < 40 && !fits; ++round) {  // 40 rounds reach 10^13 times the mark step
    const long long every = std::llround(numbers.value() / sv);
    int widest = 0;
    for (int i = 0; i < t.count; ++i) {
      Tick& k = t.ticks[i];
      k.numbered = every > 0 && index(k) % every == 0;
      if (!k.numbered) continue;
      formatTick(k.value, numbers, k.text, kTickTextSize);
      widest = std::max(widest, static_cast<int>(std::strlen(k.text)));  // ASCII: a byte a glyph
    }
    fits = !pixels || !(glyphWidth > 0) || numbers.value() * pixelsPerUnit >= (widest + 1) * glyphWidth;
    if (fits) break;
    do numbers = nextStep(numbers);
    while (!stepDivides(step, numbers));
  }
  t.numbers = numbers;
  for (int i = 0; i < t.count; ++i) {
    if (!fits) t.ticks[i].numbered = false;  // no step leaves room: marks only
    if (!t.ticks[i].numbered) t.ticks[i].text[0] = '\0';
  }
  return t;
}

int plotAxesVertices(const PlotAxis& x, const PlotAxis& y, float* xyz) {
  int n = 0;
  const auto put = [&](const PlotAxis& a, double along, double across) {  // a point of axis a
    const bool horizontal = &a == &x;
    xyz[3 * n] = static_cast<float>(horizontal ? along : across);
    xyz[3 * n + 1] = static_cast<float>(horizontal ? across : along);
    xyz[3 * n + 2] = 0;
    ++n;
  };
  for (const PlotAxis* a : {&x, &y}) {
    const auto at = [&](double v) { return v * a->scale + a->offset; };
    put(*a, at(a->from), a->at);
    put(*a, at(a->to), a->at);
    for (int i = 0; i < a->ticks->count; ++i) {
      const double p = at(a->ticks->ticks[i].value);
      put(*a, p, a->at);
      put(*a, p, a->at - a->mark);
    }
  }
  return n;
}
