// Building, merging and restricting partial states.
#include "model/state_patch.h"

#include <algorithm>

namespace {

std::array<float, 16> matrixOf(const float* m) {
  std::array<float, 16> a;
  std::copy(m, m + 16, a.begin());
  return a;
}

ShapePatch shapeOf(int select, const SamplePair* func, const ControlPoint* control) {
  ShapePatch p;
  p.select = select;
  p.values.emplace();
  for (int i = 0; i < kSamples; ++i) (*p.values)[i] = func[i].value;
  p.controls.emplace();
  for (int i = 0; i < kControlPoints; ++i) (*p.controls)[i] = control[i].value;
  return p;
}

template <class T>
void take(std::optional<T>& base, const std::optional<T>& top) {
  if (top) base = top;
}

// Every field but the flags, in one list for merge, restrict and emptiness.
template <class A, class B, class Fn>
void forEachScalar(A& a, B& b, Fn fn) {
  fn(a.speed, b.speed);
  fn(a.torq, b.torq);
  fn(a.zoom, b.zoom);
  fn(a.nose, b.nose);
  fn(a.mysiz, b.mysiz);
  fn(a.focal, b.focal);
  fn(a.wfar, b.wfar);
  fn(a.creep, b.creep);
  fn(a.aff, b.aff);
  fn(a.starmat, b.starmat);
  fn(a.slatemat, b.slatemat);
  fn(a.ff, b.ff);
  fn(a.f, b.f);
  fn(a.g, b.g);
  fn(a.playing, b.playing);
  fn(a.playSpeed, b.playSpeed);
}

}  // namespace

bool patchable(const FlagRow& row) {
  return row.member != &Flags::selectF && row.member != &Flags::selectG && row.member != &Flags::dragmode;
}

StatePatch patchOf(const AppState& s) {
  StatePatch p;
  for (int i = 0; i < kFlagCount; ++i)
    if (patchable(kFlagRows[i])) p.flags[i] = s.flags.*kFlagRows[i].member;
  const ViewParams& v = s.view;
  p.speed = v.speed;
  p.torq = v.torq;
  p.zoom = v.zoom;
  p.nose = v.nose;
  p.mysiz = v.mysiz;
  p.focal = v.focal;
  p.wfar = v.wfar;
  p.creep = v.creep;
  p.aff = matrixOf(s.mats.aff);
  p.starmat = matrixOf(s.mats.starmat);
  p.slatemat = matrixOf(s.mats.slatemat);
  p.ff = s.ff;
  p.f = shapeOf(s.flags.selectF, s.an.funcF, s.ctl.controlF);
  p.g = shapeOf(s.flags.selectG, s.an.funcG, s.ctl.controlG);
  p.playing = s.play.playing ? 1 : 0;
  p.playSpeed = s.play.speed;
  return p;
}

void mergePatch(StatePatch& base, const StatePatch& top) {
  for (int i = 0; i < kFlagCount; ++i) take(base.flags[i], top.flags[i]);
  forEachScalar(base, top, [](auto& a, const auto& b) { take(a, b); });
}

StatePatch restrictTo(const StatePatch& values, const StatePatch& mask) {
  StatePatch out = values;
  for (int i = 0; i < kFlagCount; ++i)
    if (!mask.flags[i]) out.flags[i].reset();
  forEachScalar(out, mask, [](auto& a, const auto& m) {
    if (!m) a.reset();
  });
  return out;
}

bool emptyPatch(const StatePatch& p) {
  for (const auto& f : p.flags)
    if (f) return false;
  bool any = false;
  forEachScalar(p, p, [&](const auto& a, const auto&) { any = any || a.has_value(); });
  return !any;
}
