// Scales per curve, shadows, marker spacing and the transform view's labels.
#include "plot/spectrum_geometry.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "plot/scales.h"

namespace {

// Turns spectrum tables into drawing vertices, marker indices, tick marks and window-placed
// labels, without GL calls. curveScale picks the linear map of a spectrum, and curveVertices,
// shadowSegments and predictionVertices all go through it, so that curves, shadows and predictions
// line up. The tick code works from the shared scale through axisMaps instead. Labels, tick
// spacing and marker thinning send drawing points through projectToWindow, so the matrices passed
// in must be those the curves are drawn under. Nothing is kept between calls, and callers provide
// the output arrays, except for the prediction's vector.
double peakModulus(const SpectrumTriple* t) {
  double peak = 0;
  for (int i = 0; i < kSamples; ++i) {
    const double m = std::hypot(t[i].re, t[i].im);
    if (m > peak) peak = m;
  }
  return peak;
}

// Offset of a label from its anchor, pixels.
constexpr double kLabelGap = 5;

}  // namespace

// One factor serves both the real and the imaginary part, so a curve keeps its proportions: with a
// peak modulus of 4 the factor is axis / 8, and the peak lands 4 * axis / 8 = axis / 2 from the
// frequency axis. An index outside kSpectra, such as the -1 of hiddenSpectrum, gets the shared
// scale.
Scale3D curveScale(const AppState& s, int spectrum) {
  Scale3D k = s.scale3d;
  if (s.flags.scalePerCurve != 1 || spectrum < 0 || spectrum >= kSpectraCount) return k;
  double peak = peakModulus(s.an.*kSpectra[spectrum].spectrum);
  const bool theoremSide = spectrum == kSpecFGhat || spectrum == kSpecFhatGhat;
  // The rings of one side are drawn over the line of the other, so both need the same factor. With
  // peaks 2 and 5 and both flags 1, a call for either side divides by 5.
  if (theoremSide) {
    const int other = spectrum == kSpecFGhat ? kSpecFhatGhat : kSpecFGhat;
    if (s.flags.*kSpectra[other].flag == 1) peak = std::fmax(peak, peakModulus(s.an.*kSpectra[other].spectrum));
  }
  // A zero peak would divide by zero below, and an infinite one would give factor 0 and flatten
  // the curve.
  if (!(peak > 0) || !std::isfinite(peak)) return k;
  k.MY_3 = k.MZ_3 = 0.5 * axis / peak;
  k.BY_3 = k.BZ_3 = 0;
  return k;
}

// The scale depends on the spectrum's whole table and not on the n rows passed, so a single row,
// as transformLabels passes, lands where the full curve has it.
void curveVertices(const AppState& s, int spectrum, const SpectrumTriple* t, int n, float* xyz) {
  const Scale3D k = curveScale(s, spectrum);
  if (s.flags.magnitude == 1)
    magnitudeVertices(t, n, k, xyz);
  else
    spectrumVertices(t, n, k, xyz);
}

void shadowVertices(const float* xyz, int n, float* floorXyz, float* wallXyz) {
  for (int i = 0; i < n; ++i) {
    const float x = xyz[3 * i], y = xyz[3 * i + 1], z = xyz[3 * i + 2];
    floorXyz[3 * i] = x;
    floorXyz[3 * i + 1] = kShadowFloorY;
    floorXyz[3 * i + 2] = z;
    wallXyz[3 * i] = x;
    wallXyz[3 * i + 1] = y;
    wallXyz[3 * i + 2] = kShadowWallZ;
  }
}

int shadowSegments(const AppState& s, float* xyz, float* rgb) {
  float curve[kFineFreqs * 3], planes[2][kFineFreqs * 3];  // the curves' own fine grid
  int n = 0;
  for (int i = 0; i < kSpectraCount; ++i) {
    const CurveRow& sp = kSpectra[i];
    if (s.flags.*sp.flag != 1 || curveHidden(s, sp.flag)) continue;
    // Bypasses curveVertices on purpose: in the magnitude view that would give the flat |X|, which
    // has no imaginary part to show on the floor.
    spectrumVertices(s.an.*sp.fine, kFineFreqs, curveScale(s, i), curve);
    shadowVertices(curve, kFineFreqs, planes[0], planes[1]);
    const Rgb c = faint(inkColour(sp.ink, s.flags), paletteMode(s.flags));
    // Line strips become separate segments by writing both ends of each: k = 0 gives vertices 0
    // and 1, k = 1 gives 1 and 2, so inner points appear twice. That makes 2 * (kFineFreqs - 1)
    // vertices per plane, the count behind kShadowVertices.
    for (const float* v : planes)
      for (int k = 0; k + 1 < kFineFreqs; ++k)
        for (int e = k; e <= k + 1; ++e, ++n) {
          for (int d = 0; d < 3; ++d) xyz[3 * n + d] = v[3 * e + d];
          rgb[3 * n] = c.r;
          rgb[3 * n + 1] = c.g;
          rgb[3 * n + 2] = c.b;
        }
  }
  return n;
}

int thinMarkers(const float* xyz, int n, const Mat4& projection, const Mat4& modelview,
                const Viewport& vp, double minGap, int* indices) {
  WindowPoint w[kSamples];
  if (n > kSamples) n = kSamples;
  for (int i = 0; i < n; ++i) w[i] = projectToWindow(projection, modelview, vp, xyz[3 * i], xyz[3 * i + 1], xyz[3 * i + 2]);
  int count = 0;
  double lx = 0, ly = 0;
  for (int i = 1; i + 1 < n; ++i) {  // not the ends: half a marker would stick out past the line
    if (!w[i].inside) continue;
    // The gap is measured from the last marked vertex, not the previous sample. With minGap 12 and
    // vertices at x = 0, 5, 10 and 15 on a level line, 0 and 15 are marked. The count test lets
    // the first visible vertex through, as lx and ly mean nothing yet.
    if (count > 0 && std::hypot(w[i].x - lx, w[i].y - ly) < minGap) continue;
    indices[count++] = i;
    lx = w[i].x;
    ly = w[i].y;
  }
  return count;
}

int peakSample(const SpectrumTriple* t, int n) {
  int best = 0;
  // Starting below any modulus lets sample 0 win in a table of zeros; with n = 0 the result is 0
  // too.
  double peak = -1;
  for (int i = 0; i < n; ++i) {
    const double m = std::hypot(t[i].re, t[i].im);
    if (m > peak) {
      peak = m;
      best = i;
    }
  }
  return best;
}

namespace {

// An axis of the view: the data range ticked and its map to drawing
// coordinates.
struct AxisMap {
  double lo, hi;         // data range ticked
  double slope, offset;  // drawing = lin(data, slope, offset) along the axis
  int along;             // drawing coordinate: 0 x, 1 y, 2 z
  int wanted;            // about this many steps over lo .. hi
  Ink ink;
};

void axisMaps(const AppState& s, AxisMap maps[3]) {
  const Scale3D& k = s.scale3d;
  const double a = axis;
  const SpectrumTriple* f = s.an.funcFhat;
  maps[0] = {f[0].freq, f[kSamples - 1].freq, k.MX_3, k.BX_3, 0, 8, Ink::AxisFrequency};
  // Solves the drawing map for the data values that land on -axis and axis. With slope 0.5 and
  // offset 0 the ticked range is -2 * axis to 2 * axis. The slopes must not be 0.
  maps[1] = {(-a - k.BY_3) / k.MY_3, (a - k.BY_3) / k.MY_3, k.MY_3, k.BY_3, 1, 6, Ink::AxisReal};
  maps[2] = {(-a - k.BZ_3) / k.MZ_3, (a - k.BZ_3) / k.MZ_3, k.MZ_3, k.BZ_3, 2, 6, Ink::AxisImaginary};
}

void drawingPoint(const AxisMap& m, double v, double xyz[3]) {
  xyz[0] = xyz[1] = xyz[2] = 0;
  xyz[m.along] = lin(v, m.slope, m.offset);
}

}  // namespace

TransformTicks transformTicks(const AppState& s, const View3D& view, double glyphWidth) {
  TransformTicks t;
  AxisMap maps[3];
  axisMaps(s, maps);
  AxisTicks* out[3] = {&t.nu, &t.re, &t.im};
  // The re and im entries skipped here stay as TransformTicks constructs them.
  const int axes = s.flags.scalePerCurve == 1 ? 1 : 3;  // per-curve heights: only nu has one scale
  for (int i = 0; i < axes; ++i) {
    const AxisMap& m = maps[i];
    double a[3], b[3];
    drawingPoint(m, m.lo, a);
    drawingPoint(m, m.hi, b);
    const WindowPoint wa = projectToWindow(view.projection, view.modelview, view.viewport, a[0], a[1], a[2]);
    const WindowPoint wb = projectToWindow(view.projection, view.modelview, view.viewport, b[0], b[1], b[2]);
    // Window pixels per data unit, averaged over the whole axis: an axis from -2 to 2 that spans
    // 400 pixels has 100 per unit. The absolute value keeps this positive when a negative slope
    // puts lo above hi.
    const double perUnit = std::hypot(wb.x - wa.x, wb.y - wa.y) / std::fabs(m.hi - m.lo);
    // The negated comparison also turns away NaN, which a plain perUnit <= 1e-3 would let through.
    if (!(perUnit > 1e-3) || !std::isfinite(perUnit)) continue;  // seen end on, or out of sight
    *out[i] = axisTicks(m.lo, m.hi, m.wanted, perUnit, kTickGap, glyphWidth);
  }
  return t;
}

int transformTickVertices(const AppState& s, const TransformTicks& t, float* xyz, float* rgb) {
  AxisMap maps[3];
  axisMaps(s, maps);
  const AxisTicks* ticks[3] = {&t.nu, &t.re, &t.im};
  int n = 0;
  for (int i = 0; i < 3; ++i) {
    const Rgb c = inkColour(maps[i].ink, s.flags);
    for (int j = 0; j < ticks[i]->count; ++j) {
      double p[3];
      drawingPoint(maps[i], ticks[i]->ticks[j].value, p);
      // Two short segments along the other two coordinates cross at the mark. For nu, which runs
      // along x, they point along y and z, giving 4 vertices per mark as kTransformTickVertices
      // assumes.
      for (int across = 0; across < 3; ++across) {
        if (across == maps[i].along) continue;
        for (float side : {-kTickHalf, kTickHalf}) {
          for (int d = 0; d < 3; ++d) xyz[3 * n + d] = static_cast<float>(p[d]) + (d == across ? side : 0.0f);
          rgb[3 * n] = c.r;
          rgb[3 * n + 1] = c.g;
          rgb[3 * n + 2] = c.b;
          ++n;
        }
      }
    }
  }
  return n;
}

namespace {

// The numbers of the view's ticks: nu's centred under its marks, Re's
// ending left of theirs, Im's starting right of theirs.
void tickNumbers(const AppState& s, const View3D& view, LabelList& out) {
  const TransformTicks t = transformTicks(s, view, out.glyphWidth());
  // Has to outlive the loop below, so that the numbers are added under this role.
  const LabelRoleScope numbers(out, LabelRole::Tick);  // stay at their marks or go
  AxisMap maps[3];
  axisMaps(s, maps);
  const AxisTicks* ticks[3] = {&t.nu, &t.re, &t.im};
  const double descent = kLabelGlyphDescent * out.scale;
  // With a line height of 16 and a descent of 4 this is 4: the baseline lies 4 below the mark and
  // the line reaches from 8 below it to 8 above.
  const double half = out.lineHeight() / 2 - descent;  // baseline under a line centred on the mark
  for (int i = 0; i < 3; ++i) {
    const Rgb c = inkColour(maps[i].ink, s.flags);
    for (int j = 0; j < ticks[i]->count; ++j) {
      const Tick& k = ticks[i]->ticks[j];
      if (!k.numbered || (i > 0 && k.value == 0)) continue;  // the origin's 0 is nu's
      double p[3];
      drawingPoint(maps[i], k.value, p);
      const WindowPoint w = projectToWindow(view.projection, view.modelview, view.viewport, p[0], p[1], p[2]);
      if (!w.inside) continue;
      const double width = glyphCount(k.text) * out.glyphWidth();
      // Window y grows upwards, so the line's top ends kLabelGap below the mark: with height 16
      // and descent 4 the baseline is 17 below it and the top 5 below.
      if (i == 0) out.add(w.x - width / 2, w.y - kLabelGap - out.lineHeight() + descent, c, "%s", k.text);
      else if (i == 1) out.addRight(w.x - kLabelGap, w.y - half, c, "%s", k.text);
      else out.add(w.x + kLabelGap, w.y - half, c, "%s", k.text);
    }
  }
}

}  // namespace

void transformLabels(const AppState& s, const View3D& view, LabelList& out) {
  // Remembers where this call's labels begin, for separateLabels; the list may already hold
  // others.
  const int first = out.count;
  const auto place = [&](double x, double y, double z, Rgb c, const char* text) {
    const WindowPoint w = projectToWindow(view.projection, view.modelview, view.viewport, x, y, z);
    if (w.inside) out.add(w.x + kLabelGap, w.y + kLabelGap, c, "%s", text);
  };
  if (s.flags.drawcoord == 1) {
    const char* names[3] = {"Re", "ν", "Im"};  // kAxes order: real part, frequency, imaginary part
    for (int a = 0; a < 3; ++a)
      place(kAxes[a].to[0], kAxes[a].to[1], kAxes[a].to[2], inkColour(kAxes[a].ink, s.flags), names[a]);
  }
  const bool both = bothSidesShown(s.flags);
  const char* bar = s.flags.magnitude == 1 ? "|" : "";  // the magnitude view names |F^|
  const TheoremRow& th = theoremRow(s.flags.theorem);
  char theorem[48];  // "(F*G)^ = F^·G^": the line names both sides
  std::snprintf(theorem, sizeof theorem, "%s%s%s = %s%s%s", bar, curveLabel(kSpectra[kSpecFGhat], th), bar, bar,
                curveLabel(kSpectra[kSpecFhatGhat], th), bar);
  for (int i = 0; i < kSpectraCount; ++i) {
    const CurveRow& sp = kSpectra[i];
    if (s.flags.*sp.flag != 1 || curveHidden(s, sp.flag)) continue;
    if (both && i == kSpecFhatGhat) continue;  // its rings sit on (F*G)^, which names both
    const SpectrumTriple* t = s.an.*sp.spectrum;
    const int k = peakSample(t, kSamples);
    float xyz[3];
    // Sends the peak row through the curve's own mapping, so the name sits beside the drawn curve
    // in both the 3D and the magnitude view.
    curveVertices(s, i, t + k, 1, xyz);
    char name[24];
    std::snprintf(name, sizeof name, "%s%s%s", bar, curveLabel(sp, th), bar);
    place(xyz[0], xyz[1], xyz[2], inkColour(sp.ink, s.flags), both && i == kSpecFGhat ? theorem : name);
  }
  // Runs before the tick numbers are added, so they take no part in the separation and keep their
  // places at the marks.
  separateLabels(out, first);
  if (s.flags.drawcoord == 1) tickNumbers(s, view, out);
}

int hiddenSpectrum(const AppState& s) {
  if (s.exercise.kind <= 0 || s.exercise.kind == kExerciseFG) return -1;
  // Rows are matched by their flag member, which links the exercise's curve row to its index in
  // kSpectra.
  for (int i = 0; i < kSpectraCount; ++i)
    if (kSpectra[i].flag == curveRow(exerciseRow(s.exercise.kind).curve).flag) return i;
  return -1;
}

std::vector<float> predictionVertices(const AppState& s, const PredictionRun& run) {
  // When nothing is hidden, the -1 is raised to 0, so the scale of the first spectrum applies.
  const Scale3D k = curveScale(s, std::max(0, hiddenSpectrum(s)));
  std::vector<float> xyz;
  for (const PredictionPoint& p : run) {  // as magnitudeVertices places |X|
    xyz.push_back(static_cast<float>(lin(p.x, k.MX_3, k.BX_3)));
    // The offset BY_3 is left out, so a magnitude of 0 lies on the frequency axis, and the
    // absolute slope keeps positive values upward: 3 at slope -0.5 gives 1.5.
    xyz.push_back(static_cast<float>(p.value * std::fabs(k.MY_3)));
    xyz.push_back(0);
  }
  return xyz;
}
