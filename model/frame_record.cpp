// The frame's derived values and the slate's scale.
#include "model/frame_record.h"

#include <cmath>

#include "model/fits.h"
#include "model/static_values.h"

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

void movingG(const Controls& c, double t, const SlateScale& k, float* xyz, const TheoremRow& th) {
  for (int i = 0; i < kSamples; ++i) {
    const SamplePair& g = c.pickG[th.reflectsG ? kSamples - 1 - i : i];
    xyz[3 * i] = static_cast<float>(lin(th.gLandsAt(t, g.abscissa), k.mx, k.bx));
    xyz[3 * i + 1] = static_cast<float>(lin(g.value, k.my, k.by));
    xyz[3 * i + 2] = 0;
  }
}
