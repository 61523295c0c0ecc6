// The frame's derived values and the slate's scale.
#include "model/frame_record.h"

#include "model/state.h"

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

void refreshFrameRecord(AppState& s) {
  s.frame.t = tForCreep(s.view.creep);
  slideProduct(s.an, s.frame.t, s.frame.product);
  s.frame.slate = calculatePickingScale(s.ctl, s.statics);
}
