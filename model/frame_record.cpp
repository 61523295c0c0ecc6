// The frame's derived values and the slate's scale.
#include "model/frame_record.h"

#include <cmath>

#include "model/fits.h"
#include "model/geometry.h"
#include "model/panel_layout.h"
#include "model/state.h"

// Derives a frame's slide and slate values from the state and stores them in s.frame. The scale is
// fitted to the control points first; the reflected copy of G and the shrink factor are then
// computed from it. slateModelview reads the stored shrink, so a refresh has to come before it.
SlateScale calculatePickingScale(const Controls& c, const StaticValues& st) {
  SlateScale k{};
  k.miny = 0;
  k.maxy = 0;
  for (const SamplePair* pick : {c.pickF, c.pickG}) {
    for (int i = 0; i < kSamples; ++i) {
      if (pick[i].value < k.miny) k.miny = pick[i].value;
      if (pick[i].value > k.maxy) k.maxy = pick[i].value;
    }
  }
  if (k.maxy == k.miny) k.maxy = 1;  // all values 0: keep a finite, unit value range
  k.minx = -2;
  k.maxx = 6;
  k.mx = (st.pickxmax - st.pickxmin) / (k.maxx - k.minx);
  k.bx = (k.maxx * st.pickxmin - k.minx * st.pickxmax) / (k.maxx - k.minx);
  k.my = (st.pickymax - st.pickymin) / (k.maxy - k.miny);
  k.by = (k.maxy * st.pickymin - k.miny * st.pickymax) / (k.maxy - k.miny);
  return k;
}

void reflectedG(const Controls& c, double t, const SlateScale& k, float* xyz) {
  for (int i = 0; i < kSamples; ++i) {
    // Read from the last sample down, because t - abscissa reverses the order and the points are
    // to run left to right.
    const SamplePair& g = c.pickG[kSamples - 1 - i];
    xyz[3 * i] = static_cast<float>(lin(t - g.abscissa, k.mx, k.bx));
    xyz[3 * i + 1] = static_cast<float>(lin(g.value, k.my, k.by));
    xyz[3 * i + 2] = 0;
  }
}

namespace {

Mat4 slateBox(const AppState& s) {
  const auto box = static_cast<float>(kPanelBox);
  return multiply(fromArray(s.mats.slatemat), orthoMatrix(-box, box, -box, box, -box, box));
}

}  // namespace

double slateShrinkFor(const AppState& s, const SlateScale& k, double asp) {
  const int w = s.input.xwide, h = s.input.yhigh;
  if (w <= 0 || h <= 0) return 1;
  // Measured on the unshrunk box; slateModelview would already contain the previous frame's
  // shrink.
  const Mat4 m = slateBox(s);
  // The frame's frustum (plot/layout.h, perspectiveBox) takes an eye point
  // to x = focal * x / (asp * -z) in normalised device coordinates.
  const auto ndc = [&](double tau) {
    const Vec4 e = transform(m, {static_cast<float>(lin(tau, k.mx, k.bx)), 0, 0, 1});
    return s.view.focal * e.x / (asp * -e.z);
  };
  const double share = std::fabs(ndc(k.maxx) - ndc(k.minx)) / 2;  // the quarter is 2 wide
  if (!(share > kSlateShare) || !std::isfinite(share)) return 1;
  // Only ever reduces: a share twice kSlateShare gives 0.5, while one that fits, or is not finite,
  // gives 1.
  return kSlateShare / share;
}

Mat4 slateModelview(const AppState& s) {
  const Mat4 m = slateBox(s);
  if (s.frame.slateShrink == 1) return m;
  const auto f = static_cast<float>(s.frame.slateShrink);
  return multiply(m, scaleMatrix(f, f, f));
}

void refreshFrameRecord(AppState& s) {
  refreshFrameRecord(s, panelLayout(s.input.xwide, s.input.yhigh, s.frame.bottomBand()).slateAspect);
}

void refreshFrameRecord(AppState& s, double slateAspect) {
  FrameRecord& f = s.frame;
  // Order matters: the product, slideValue and the reflected copy need t, and the last two steps
  // need f.slate.
  f.t = tForCreep(s.view.creep);
  f.slideLines = slideCount(s.view.creep);
  slideProduct(s.an, f.t, f.product);
  f.slideValue = convolutionAt(s.an, f.t);
  f.slate = calculatePickingScale(s.ctl, s.statics);
  reflectedG(s.ctl, f.t, f.slate, f.reflected);
  f.slateShrink = slateShrinkFor(s, f.slate, slateAspect);
}
