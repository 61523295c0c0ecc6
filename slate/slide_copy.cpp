// The reflected G, the product's shading and the slate's labels.
#include "slate/slide_copy.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "model/flags.h"
#include "model/frame_refresh.h"
#include "model/geometry.h"
#include "slate/slate_axes.h"

double productScale(const Controls& c, const SlateScale& k) {
  double fmin = 0, fmax = 0, gmin = 0, gmax = 0;
  for (int i = 0; i < kSamples; ++i) {
    fmin = std::min(fmin, c.pickF[i].value);
    fmax = std::max(fmax, c.pickF[i].value);
    gmin = std::min(gmin, c.pickG[i].value);
    gmax = std::max(gmax, c.pickG[i].value);
  }
  const double pmax = std::max(fmax * gmax, fmin * gmin);  // >= 0
  const double pmin = std::min(fmax * gmin, fmin * gmax);  // <= 0
  double scale = std::numeric_limits<double>::infinity();
  if (pmax > 0 && k.maxy > 0) scale = std::min(scale, k.maxy / pmax);
  if (pmin < 0 && k.miny < 0) scale = std::min(scale, k.miny / pmin);
  if (!std::isfinite(scale)) {  // no room on the product's side of the axis (or no product)
    const double room = std::max(k.maxy, -k.miny), reach = std::max(pmax, -pmin);
    scale = reach > 0 && std::isfinite(room / reach) ? room / reach : 1;
  }
  return scale;
}

int productShade(const SlideProduct& p, const SlateScale& k, double scale, float* xyz) {
  if (p.count < 2) return 0;
  const float y0 = static_cast<float>(lin(0, k.my, k.by));
  for (int i = 0; i < p.count; ++i) {
    const float x = static_cast<float>(lin(p.tau[i], k.mx, k.bx));
    float* v = xyz + 6 * i;
    v[0] = x;
    v[1] = y0;
    v[2] = 0;
    v[3] = x;
    v[4] = static_cast<float>(lin(scale * p.product[i], k.my, k.by));
    v[5] = 0;
  }
  return 2 * p.count;
}

namespace {

// The highest sample of a curve given as slate vertices.
int highest(const float* xyz, int n) {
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
    place(s.frame.reflected + 3 * highest(s.frame.reflected, kSamples), inkColour(Ink::G, s.flags),
          theoremRow(s.flags.theorem).movingG);
  }
  separateLabels(out, first);
  if (s.flags.drawcoordtopright == 1) slateAxisNumbers(s, projection, quarter, out);
}
