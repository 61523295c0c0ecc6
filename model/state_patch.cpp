// Building, merging and restricting partial states.
#include "model/state_patch.h"

#include <algorithm>

namespace {

// Fills all four members, so a group taken from a running state is complete and nothing has to be
// derived when it replaces another. Each emplace() must come before the writes through the
// optional.
ShapePatch shapeOf(const AppState& s, const ShapeField& row) {
  ShapePatch p;
  p.select = s.flags.*row.selectMember;
  p.values.emplace();
  for (int i = 0; i < kSamples; ++i) (*p.values)[i] = (s.an.*row.samplesMember)[i].value;
  p.controls.emplace();
  for (int i = 0; i < kControlPoints; ++i) (*p.controls)[i] = (s.ctl.*row.controlsMember)[i].value;
  p.base.emplace();
  std::copy_n(s.ctl.*row.baseMember, kSamples, p.base->begin());
  return p;
}

template <class T>
void take(std::optional<T>& base, const std::optional<T>& top) {
  if (top) base = top;
}

// Every slot of a patch, in one walk for merge, restrict and emptiness.
template <class A, class B, class Fn>
void forEachSlot(A& a, B& b, Fn fn) {
  // Slots are paired by index, and fn must accept differing slot types, hence the generic lambdas.
  // A shape slot is one optional, which is what makes a group move or vanish as a whole. A field
  // added to StatePatch needs a line here, or merge, restrict and emptiness all miss it.
  for (int i = 0; i < kFlagCount; ++i) fn(a.flags[i], b.flags[i]);
  for (int i = 0; i < kNumberFieldCount; ++i) fn(a.numbers[i], b.numbers[i]);
  for (int i = 0; i < kMatrixFieldCount; ++i) fn(a.matrices[i], b.matrices[i]);
  for (int i = 0; i < kShapeFieldCount; ++i) fn(a.shapes[i], b.shapes[i]);
  fn(a.prediction, b.prediction);
}

}  // namespace

bool patchable(const FlagRow& row) {
  return row.member != &Flags::selectF && row.member != &Flags::selectG && row.member != &Flags::dragmode;
}

StatePatch patchOf(const AppState& s) {
  StatePatch p;
  for (int i = 0; i < kFlagCount; ++i)
    if (patchable(kFlagRows[i])) p.flags[i] = s.flags.*kFlagRows[i].member;
  for (int i = 0; i < kNumberFieldCount; ++i)
    if (kNumberFields[i].saved() && !kNumberFields[i].fitted) p.numbers[i] = kNumberFields[i].get(s);
  for (int i = 0; i < kMatrixFieldCount; ++i) {
    const float* m = kMatrixFields[i].in(s.mats);
    p.matrices[i].emplace();
    std::copy(m, m + 16, p.matrices[i]->begin());
  }
  for (int i = 0; i < kShapeFieldCount; ++i) p.shapes[i] = shapeOf(s, kShapeFields[i]);
  // The exercise kind sets how many leading entries of the prediction are in use; the rest of the
  // array is not copied.
  const int n = exerciseRow(s.exercise.kind).samples;
  p.prediction.emplace(s.exercise.prediction, s.exercise.prediction + n);
  return p;
}

void mergePatch(StatePatch& base, const StatePatch& top) {
  forEachSlot(base, top, [](auto& a, const auto& b) { take(a, b); });
}

StatePatch restrictTo(const StatePatch& values, const StatePatch& mask) {
  // Starts from a full copy and clears what mask lacks. The mask's own values are ignored, and a
  // slot named in mask alone stays empty.
  StatePatch out = values;
  forEachSlot(out, mask, [](auto& a, const auto& m) {
    if (!m) a.reset();
  });
  return out;
}

bool emptyPatch(const StatePatch& p) {
  bool any = false;
  // The walk needs two patches, so p is given twice. A shape group that is present counts as a
  // field even if its four members are empty.
  forEachSlot(p, p, [&](const auto& a, const auto&) { any = any || a.has_value(); });
  return !any;
}
