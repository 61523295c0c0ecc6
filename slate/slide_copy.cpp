// The reflected G dashed, the integrand with its shaded area and the slate's labels.
#include "slate/slide_copy.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "model/curves.h"
#include "model/flags.h"
#include "model/frame_refresh.h"
#include "model/geometry.h"
#include "slate/slate_axes.h"

// Fits the product of F and the reflected G to the slate, builds its outline and shading, cuts
// polylines into dashes and places the curves' names. The factor comes from the extremes of both
// whole curves and the value range, not from the slide position. integrandCurve and integrandShade
// need the same factor for the shading to end on the line, and slateLabels computes it again to
// find the vertex to name.
double productScale(const Controls& c, const SlateScale& k) {
  double fmin = 0, fmax = 0, gmin = 0, gmax = 0;
  for (int i = 0; i < kSamples; ++i) {
    fmin = std::min(fmin, c.pickF[i].value);
    fmax = std::max(fmax, c.pickF[i].value);
    gmin = std::min(gmin, c.pickG[i].value);
    gmax = std::max(gmax, c.pickG[i].value);
  }
  // Both ranges include 0, so like signs give the largest product and unlike signs the least: F in
  // -1..2 and G in -3..1 give 3 and -6.
  const double pmax = std::max(fmax * gmax, fmin * gmin);  // >= 0
  const double pmin = std::min(fmax * gmin, fmin * gmax);  // <= 0
  double scale = std::numeric_limits<double>::infinity();
  // The tighter side wins: for products 3 and -6 in a range of -6..6 the limits are 2 and 1, so
  // the factor is 1.
  if (pmax > 0 && k.maxy > 0) scale = std::min(scale, k.maxy / pmax);
  if (pmin < 0 && k.miny < 0) scale = std::min(scale, k.miny / pmin);
  // The larger side of the range then stands in for the missing one; a product that is 0
  // throughout gets the factor 1, which avoids dividing by 0.
  if (!std::isfinite(scale)) {  // no room on the product's side of the axis (or no product)
    const double room = std::max(k.maxy, -k.miny), reach = std::max(pmax, -pmin);
    scale = reach > 0 && std::isfinite(room / reach) ? room / reach : 1;
  }
  return scale;
}

double integrandScale(const Controls& c, const SlateScale& k) { return kIntegrandHeight * productScale(c, k); }

int integrandCurve(const SlideProduct& p, const SlateScale& k, double scale, float* xyz) {
  if (p.count < 2) return 0;
  const float y0 = static_cast<float>(lin(0, k.my, k.by));
  const auto put = [&](int i, double tau, float y) {
    xyz[3 * i] = static_cast<float>(lin(tau, k.mx, k.bx));
    xyz[3 * i + 1] = y;
    xyz[3 * i + 2] = 0;
  };
  // The end abscissas are used twice, at the axis and at the curve, which makes the drop lines
  // vertical; two polygon points give four vertices.
  put(0, p.tau[0], y0);
  for (int i = 0; i < p.count; ++i) put(i + 1, p.tau[i], static_cast<float>(lin(scale * p.product[i], k.my, k.by)));
  put(p.count + 1, p.tau[p.count - 1], y0);
  return p.count + 2;
}

int integrandShade(const SlideProduct& p, const SlateScale& k, double scale, int sign, float* xyz) {
  if (p.count < 2) return 0;
  const float y0 = static_cast<float>(lin(0, k.my, k.by));
  int n = 0;
  const auto put = [&](double tau, double product) {  // the part's value: the product on its side of 0, else 0
    const double part = sign > 0 ? std::max(product, 0.0) : std::min(product, 0.0);
    const float x = static_cast<float>(lin(tau, k.mx, k.bx));
    // Each point writes an axis vertex and a curve vertex at one x. Where the part is 0 the two
    // coincide, so the strip runs on along the axis without area.
    float* v = xyz + 6 * n++;
    v[0] = v[3] = x;
    v[1] = y0;
    v[4] = static_cast<float>(lin(scale * part, k.my, k.by));
    v[2] = v[5] = 0;
  };
  put(p.tau[0], p.product[0]);
  for (int i = 1; i < p.count; ++i) {
    // From 3 at tau 0 to -1 at tau 2 the crossing is at 0 + 2 * 3 / 4 = 1.5. Strictly opposite
    // signs keep a - b from being 0, and at most one point is added per segment, which is what
    // kIntegrandShadeVertices allows for.
    const double a = p.product[i - 1], b = p.product[i];
    if ((a < 0 && b > 0) || (a > 0 && b < 0))  // the straight line between them crosses the axis
      put(p.tau[i - 1] + (p.tau[i] - p.tau[i - 1]) * a / (a - b), 0);
    put(p.tau[i], b);
  }
  return 2 * n;
}

std::vector<float> dashedLine(const float* xyz, int n, float on, float off) {
  std::vector<float> out;
  // A positive on keeps the period above 0, without which the walk below could not advance. The
  // negated tests also turn away NaN.
  if (n < 2 || !(on > 0) || !(off >= 0)) return out;
  const float period = on + off;
  // Carried from segment to segment, so a dash that spans a corner comes out as two pieces meeting
  // there.
  float phase = 0;  // how far into the pattern the current point is
  for (int i = 1; i < n; ++i) {
    const float* a = xyz + 3 * (i - 1);
    const float* b = xyz + 3 * i;
    const float len = std::hypot(b[0] - a[0], b[1] - a[1], b[2] - a[2]);
    if (!(len > 0)) continue;
    const auto at = [&](float d, int c) { return a[c] + (b[c] - a[c]) * (d / len); };
    float d = 0;  // along this segment
    while (d < len) {
      const bool drawn = phase < on;
      // Each step ends at the segment's end or the next pattern change. With on 0.9 and off 0.7, a
      // segment 2 long gets dashes 0 to 0.9 and 1.6 to 2, and the next segment opens with the
      // remaining 0.5 of the dash.
      const float step = std::min(len - d, drawn ? on - phase : period - phase);
      if (drawn)
        for (float e : {d, d + step})
          for (int c = 0; c < 3; ++c) out.push_back(at(e, c));
      d += step;
      phase += step;
      if (phase >= period) phase -= period;
    }
  }
  return out;
}

namespace {

// The highest sample of a curve given as slate vertices.
int highest(const float* xyz, int n) {
  // The strict comparison keeps the first of equal heights, so a flat top is named at its left end
  // when the samples run left to right.
  int best = 0;
  for (int i = 1; i < n; ++i)
    if (xyz[3 * i + 1] > xyz[3 * best + 1]) best = i;
  return best;
}

}  // namespace

void slateLabels(const AppState& s, const Mat4& projection, const Viewport& quarter, LabelList& out) {
  const SlateScale& k = s.frame.slate;
  const Mat4 mv = slateModelview(s);
  const int first = out.count;
  const auto place = [&](const float* v, Rgb c, const char* text) {
    const WindowPoint w = projectToWindow(projection, mv, quarter, v[0], v[1], v[2]);
    if (w.inside) out.add(w.x + 4, w.y - out.lineHeight(), c, "%s", text);  // right of and under the point
  };
  float xyz[kSamples * 3];
  if (s.flags.drawf == 1) {
    for (int i = 0; i < kSamples; ++i) {
      xyz[3 * i] = static_cast<float>(lin(s.ctl.pickF[i].abscissa, k.mx, k.bx));
      xyz[3 * i + 1] = static_cast<float>(lin(s.ctl.pickF[i].value, k.my, k.by));
      xyz[3 * i + 2] = 0;
    }
    place(xyz + 3 * highest(xyz, kSamples), inkColour(Ink::F, s.flags), "F(τ)");
  }
  if (s.flags.drawg == 1) {
    for (int i = 0; i < kSamples; ++i) {
      xyz[3 * i] = static_cast<float>(lin(s.ctl.pickG[i].abscissa, k.mx, k.bx));
      xyz[3 * i + 1] = static_cast<float>(lin(s.ctl.pickG[i].value, k.my, k.by));
      xyz[3 * i + 2] = 0;
    }
    place(xyz + 3 * highest(xyz, kSamples), inkColour(Ink::G, s.flags), "G(τ)");
    // The reflected curve is already in slate vertices, so it needs no mapping here.
    place(s.frame.reflected + 3 * highest(s.frame.reflected, kSamples), inkColour(Ink::G, s.flags),
          theoremRow(s.flags.theorem).movingG);
  }
  const SlideProduct& p = s.frame.product;
  if (p.count >= 2 && curveShown(s.flags, curveRow(CurveId::Integrand))) {
    float line[kIntegrandCurveVertices * 3];
    const int n = integrandCurve(p, k, integrandScale(s.ctl, k), line);
    int top = highest(line, n);
    // line[1] is the height of the first drop line's foot, which is the axis; an integrand that is
    // never positive has its top there.
    if (line[3 * top + 1] <= line[1]) {  // nowhere above the axis: name it at its lowest point
      for (int i = 1; i < n; ++i)
        if (line[3 * i + 1] < line[3 * top + 1]) top = i;
    }
    place(line + 3 * top, inkColour(Ink::Integrand, s.flags), theoremRow(s.flags.theorem).integrand);
  }
  // Runs once the curve names are in and before the axis numbers join the list, starting at the
  // first label this call added.
  separateLabels(out, first);
  if (s.flags.drawcoordtopright == 1) slateAxisNumbers(s, projection, quarter, out);
}
