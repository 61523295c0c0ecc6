// The commands that change the model, and the one order in which they
// rebuild derived state.
#include "model/commands.h"

#include <algorithm>
#include <string>

#include "model/slide.h"
#include "model/state_patch.h"

namespace {

// A whole function changed: everything derived from F and G is rebuilt.
void rebuildAfterShape(AppState& s) {
  computeAll(s.an);
  compute3DScale(s.scale3d, s.an);
  initpoints(s.ctl, s.an);
}

}  // namespace

void deFault(AppState& s) {
  s.torus.reset();
  s.flags.selectF = 0;
  s.flags.selectG = 0;
  initialShape(s.an, Curve::F, s.flags.selectF);
  initialShape(s.an, Curve::G, s.flags.selectG);
  rebuildAfterShape(s);
  s.view = ViewParams{};
  s.play = Playback{};
  s.mats = Matrices{};
  s.torus.setLight(0.3, 10);
  s.torus.clearSteps();
  s.torus.addStep(TorusModel::Action::Shrink, 150);
  s.torus.addStep(TorusModel::Action::Nothing, 20);
  s.torus.addStep(TorusModel::Action::Grow, 150);
  s.torus.addStep(TorusModel::Action::Nothing, 30);
  s.pick.pickedcube[0] = -1;
  s.pick.pickedcube[1] = -1;
  resetFlags(s.flags);  // every flag, drag mode included; selectF/G were set above
}

void selectShape(AppState& s, Curve c, int shape) {
  if (shape < 0 || shape >= s.statics.numfunctions || shape >= shapeCount()) return;
  (c == Curve::F ? s.flags.selectF : s.flags.selectG) = shape;
  initialShape(s.an, c, shape);
  rebuildAfterShape(s);
}

void nextShape(AppState& s, Curve c) {
  const int current = c == Curve::F ? s.flags.selectF : s.flags.selectG;
  selectShape(s, c, (current + 1) % s.statics.numfunctions);
}

void editControlPoint(AppState& s, int group, int index, float delta) {
  if (index < 0 || index >= kControlPoints) return;
  if (group == 1) {
    s.ctl.controlF[index].value += delta;
    calculatedevelopmentF(s.ctl, s.an);
    computeAll(s.an);
  } else if (group == 2) {
    s.ctl.controlG[index].value += delta;
    calculatedevelopmentG(s.ctl, s.an);
    computeAll(s.an);
  }
}

void slide(AppState& s, double delta) { s.view.creep = s.view.creep + delta; }

void pressFlagKey(AppState& s, const FlagRow& row, int direction) { stepFlag(s.flags, row, direction); }

void refitConvolution(AppState& s) { fitConvolution(s.conv, s.an.funcFandG, kConvSamples, s.statics); }

void setSlidePosition(AppState& s, double t) { s.view.creep = creepForT(t); }

void togglePlayback(AppState& s) {
  Playback& p = s.play;
  if (p.playing) {
    p.playing = false;
    return;
  }
  if (tForCreep(s.view.creep) >= kSlideEnd) setSlidePosition(s, 0);
  p.playing = true;
  p.clockSet = false;
}

void advancePlayback(AppState& s, ClockReading now) {
  Playback& p = s.play;
  if (!p.playing) return;
  if (!p.clockSet) {
    p.last = now;
    p.clockSet = true;
    return;
  }
  const double dt = std::max(0.0, secondsBetween(p.last, now));
  p.last = now;
  double t = tForCreep(s.view.creep) + p.speed * dt;
  if (t >= kSlideEnd) {
    t = kSlideEnd;
    p.playing = false;
  }
  setSlidePosition(s, t);
}

void slideSpeedOrStep(AppState& s, int direction) {
  Playback& p = s.play;
  if (p.playing) {
    p.speed = std::clamp(direction > 0 ? p.speed * 2 : p.speed / 2, kPlaySpeedMin, kPlaySpeedMax);
    return;
  }
  setSlidePosition(s, neighbourSample(tForCreep(s.view.creep), direction));
}

// Saved states, undo and the view reset.

namespace {

static_assert(kShapeFields[static_cast<int>(Curve::F)].selectMember == &Flags::selectF &&
              kShapeFields[static_cast<int>(Curve::G)].selectMember == &Flags::selectG);  // rows in Curve's order

// One function's shape group, applied to F (or G) alone.
void applyShape(AppState& s, Curve c, const ShapePatch& p) {
  const int select = p.select.value_or(0);
  const bool isF = c == Curve::F;
  (isF ? s.flags.selectF : s.flags.selectG) = select;
  initialShape(s.an, c, select);  // grid abscissae and the shape's values
  SamplePair* func = samplesOf(s.an, c);
  if (p.values)
    for (int i = 0; i < kSamples; ++i) func[i].value = (*p.values)[i];
  Controls derived;
  initpoints(derived, s.an);  // control points and development of the samples
  ControlPoint* control = isF ? s.ctl.controlF : s.ctl.controlG;
  SamplePair* pick = isF ? s.ctl.pickF : s.ctl.pickG;
  std::copy_n(isF ? derived.controlF : derived.controlG, kControlPoints, control);
  std::copy_n(isF ? derived.pickF : derived.pickG, kSamples, pick);
  if (!p.controls) return;
  for (int i = 0; i < kControlPoints; ++i) control[i].value = (*p.controls)[i];
  if (!p.values) {  // the samples follow the given control points
    if (isF) calculatedevelopmentF(s.ctl, s.an); else calculatedevelopmentG(s.ctl, s.an);
  }
}

ModelSnapshot snapshotOf(const AppState& s) {
  ModelSnapshot m;
  std::copy_n(s.an.funcF, kSamples, m.funcF);
  std::copy_n(s.an.funcG, kSamples, m.funcG);
  m.ctl = s.ctl;
  m.selectF = s.flags.selectF;
  m.selectG = s.flags.selectG;
  m.scale3d = s.scale3d;
  return m;
}

using Step = History<UserView>::Step;

Step stepOf(const AppState& s, bool whole) {
  Step st{snapshotOf(s), std::nullopt, s.lecture.lesson};
  if (whole) st.whole = UserView{s.flags, s.view, s.mats};
  return st;
}

void endDrag(AppState& s) {
  s.flags.dragmode = 0;
  s.pick.pickedcube[0] = -1;
  s.pick.pickedcube[1] = -1;
  s.history.dragOpen = false;
}

void restore(AppState& s, const Step& st) {
  if (st.whole) {
    s.flags = st.whole->flags;
    s.view = st.whole->view;
    s.mats = st.whole->mats;
  }
  const ModelSnapshot& m = st.model;
  std::copy_n(m.funcF, kSamples, s.an.funcF);
  std::copy_n(m.funcG, kSamples, s.an.funcG);
  s.ctl = m.ctl;
  s.flags.selectF = m.selectF;
  s.flags.selectG = m.selectG;
  s.scale3d = m.scale3d;
  s.lecture.lesson = st.lesson;
  computeAll(s.an);
  endDrag(s);
}

// Moves the latest step of `from` onto `to` (as the state now) and restores it.
bool travel(AppState& s, std::deque<Step>& from, std::deque<Step>& to) {
  if (from.empty()) return false;
  const Step st = std::move(from.back());
  from.pop_back();
  to.push_back(stepOf(s, st.whole.has_value()));
  restore(s, st);
  return true;
}

}  // namespace

void applyPatch(AppState& s, const StatePatch& p) {
  for (int i = 0; i < kFlagCount; ++i)
    if (p.flags[i] && patchable(kFlagRows[i])) s.flags.*kFlagRows[i].member = *p.flags[i];
  for (int i = 0; i < kNumberFieldCount; ++i)
    if (p.numbers[i] && kNumberFields[i].set) kNumberFields[i].set(s, *p.numbers[i]);
  for (int i = 0; i < kMatrixFieldCount; ++i)
    if (p.matrices[i]) std::copy(p.matrices[i]->begin(), p.matrices[i]->end(), kMatrixFields[i].in(s.mats));
  for (int i = 0; i < kShapeFieldCount; ++i)
    if (p.shapes[i]) applyShape(s, static_cast<Curve>(i), *p.shapes[i]);
  computeAll(s.an);
  compute3DScale(s.scale3d, s.an);
  refitConvolution(s);
  endDrag(s);
}

void recordEdit(AppState& s, EditKind kind) {
  History<UserView>& h = s.history;
  h.undo.push_back(stepOf(s, kind == EditKind::Whole));
  while (h.undo.size() > kUndoDepth) h.undo.pop_front();
  h.redo.clear();
}

void dragControlPoint(AppState& s, int group, int index, float delta) {
  if ((group != 1 && group != 2) || index < 0 || index >= kControlPoints) return;
  if (!s.history.dragOpen) {
    recordEdit(s, EditKind::Shapes);  // even an edit by 0 turns the shape into its spline
    s.history.dragOpen = true;
  }
  editControlPoint(s, group, index, delta);
}

void endDragEdit(AppState& s) { s.history.dragOpen = false; }

bool undoEdit(AppState& s) {
  const bool done = travel(s, s.history.undo, s.history.redo);
  postNotice(s.lecture.notice, done ? "undone; " + std::to_string(s.history.undo.size()) + " more to undo (u), "
                                              + std::to_string(s.history.redo.size()) + " to redo (U)"
                                    : std::string("nothing to undo"));
  return done;
}

bool redoEdit(AppState& s) {
  const bool done = travel(s, s.history.redo, s.history.undo);
  postNotice(s.lecture.notice, done ? "redone; " + std::to_string(s.history.redo.size()) + " more to redo (U)"
                                    : std::string("nothing to redo"));
  return done;
}

void resetView(AppState& s) {
  const double creep = s.view.creep;
  s.view = ViewParams{};
  s.view.creep = creep;
  s.mats = Matrices{};
  s.flags.mode = flagRow(&Flags::mode)->initial;
}

void pressHelp(AppState& s, int pages) {
  LectureView& v = s.lecture;
  if (v.help && v.helpPage + 1 < pages) {
    ++v.helpPage;
    return;
  }
  v.help = !v.help;
  v.helpPage = 0;
}
