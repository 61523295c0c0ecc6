// The frame's record filled from the state, and the slate's model-view.
#include "model/frame_refresh.h"

#include <cmath>

#include "model/fits.h"
#include "model/geometry.h"
#include "model/panel_layout.h"
#include "model/state.h"
#include "theorems/theorem_table.h"

namespace {

// Builds the per-frame values the slate is drawn and picked with. The slide offset gives t, and t
// and the slate's scale feed the sampled curves; the shrink factor comes last because it measures
// that scale. slateModelview then reads the stored factor, so the record must be refreshed before
// the matrix is asked for.
Mat4 slateBox(const AppState& s) {
  const auto box = static_cast<float>(kPanelBox);
  return multiply(fromArray(s.mats.slatemat), orthoMatrix(-box, box, -box, box, -box, box));
}

}  // namespace

double slateShrinkFor(const AppState& s, const SlateScale& k, double asp) {
  const int w = s.input.xwide, h = s.input.yhigh;
  if (w <= 0 || h <= 0) return 1;
  const Mat4 m = slateBox(s);
  // The frame's frustum (plot/layout.h, perspectiveBox) takes an eye point
  // to x = focal * x / (asp * -z) in normalised device coordinates.
  const auto ndc = [&](double tau) {
    const Vec4 e = transform(m, {static_cast<float>(lin(tau, k.mx, k.bx)), 0, 0, 1});
    return s.view.focal * e.x / (asp * -e.z);
  };
  const double share = std::fabs(ndc(k.maxx) - ndc(k.minx)) / 2;  // the quarter is 2 wide
  // Written as a negated test so that a NaN share also returns 1. A share of exactly kSlateShare
  // is left alone; a share of 1.0 gives 0.75 / 1.0 = 0.75.
  if (!(share > kSlateShare) || !std::isfinite(share)) return 1;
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
  f.t = tForCreep(s.view.creep);
  f.slideLines = slideCount(s.view.creep);
  const TheoremRow& th = theoremRow(s.flags.theorem);
  slideProduct(s.an, f.t, f.product, th);
  f.slideValue = convolutionAt(s.an, f.t);
  f.slate = calculatePickingScale(s.ctl, s.statics);
  // Needs both f.t and f.slate from the lines above.
  movingG(s.ctl, f.t, f.slate, f.reflected, th);
  f.slateShrink = slateShrinkFor(s, f.slate, slateAspect);
}
