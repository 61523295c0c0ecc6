// The commands that change the model, and the one order in which they
// rebuild derived state.
#include "model/commands.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "model/exercise.h"
#include "model/slide.h"
#include "model/standard_views.h"
#include "model/state_fields.h"
#include "model/state_patch.h"
#include "theorems/theorem_table.h"

namespace {

// Reruns the analysis after F or G changed. A checked exercise's score is
// earned by its prediction against the curve as it now is, so it follows.
void analyse(AppState& s) {
  computeAll(s.an, theoremRow(s.flags.theorem));
  rescoreExercise(s);
}

// A whole function changed: both functions' control points are derived
// again from their bases and shown with their shifts, then everything
// derived from F and G is rebuilt.
void rebuildAfterShape(AppState& s) {
  rederive(s.ctl, s.an, Curve::F);
  rederive(s.ctl, s.an, Curve::G);
  analyse(s);
  compute3DScale(s.scale3d, s.an);
}

// The shift a relative move of `samples` leads to, within the limits a
// command keeps (one sample of the function stays in its window).
int shiftTarget(const Controls& ctl, Curve c, int samples) {
  const long long to = static_cast<long long>(shiftOf(ctl, c)) + samples;
  return static_cast<int>(std::clamp<long long>(to, -kMaxShownShift, kMaxShownShift));
}

// True when moving by `samples` keeps a sample of the function in its window.
bool shiftKeepsSample(const Controls& ctl, Curve c, int samples) {
  const long long to = static_cast<long long>(shiftOf(ctl, c)) + samples;
  return to >= -kMaxShownShift && to <= kMaxShownShift;
}

}  // namespace

void deFault(AppState& s) {
  s.torus.reset();
  s.flags.selectF = 0;
  s.flags.selectG = 0;
  s.stroke = StrokeState{};
  s.exercise = Exercise{};
  for (const Curve c : {Curve::F, Curve::G}) {
    shiftOf(s.ctl, c) = 0;
    initialShape(s.an, c, 0);
    takeSamplesAsBase(s.ctl, s.an, c);
  }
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
  refitConvolution(s);  // the panel is fitted before a first frame, whose refit c may switch off
}

void selectShape(AppState& s, Curve c, int shape) {
  if (shape < 0 || shape >= s.statics.numfunctions || shape >= shapeCount()) return;
  (c == Curve::F ? s.flags.selectF : s.flags.selectG) = shape;
  initialShape(s.an, c, shape);
  takeSamplesAsBase(s.ctl, s.an, c);
  rebuildAfterShape(s);
}

void nextShape(AppState& s, Curve c) {
  const int current = c == Curve::F ? s.flags.selectF : s.flags.selectG;
  selectShape(s, c, (current + 1) % s.statics.numfunctions);
}

void previousShape(AppState& s, Curve c) {
  const int n = s.statics.numfunctions, current = c == Curve::F ? s.flags.selectF : s.flags.selectG;
  selectShape(s, c, (current + n - 1) % n);
}

void editControlPoint(AppState& s, int group, int index, float delta) {
  if (index < 0 || index >= kControlPoints) return;
  if (group == 1) {
    s.ctl.controlF[index].value += delta;
    calculatedevelopmentF(s.ctl, s.an);
    analyse(s);
  } else if (group == 2) {
    s.ctl.controlG[index].value += delta;
    calculatedevelopmentG(s.ctl, s.an);
    analyse(s);
  }
}

bool shiftFunction(AppState& s, Curve c, int samples) {
  const int to = shiftTarget(s.ctl, c, samples);
  if (to == shiftOf(s.ctl, c)) return false;
  shiftOf(s.ctl, c) = to;
  showShifted(s.ctl, s.an, c);
  analyse(s);
  return true;
}

bool shiftEdit(AppState& s, Curve c, int samples, const std::string& count) {
  if (!shiftKeepsSample(s.ctl, c, samples)) {
    const char* name = c == Curve::F ? "F" : "G";
    const std::string by = count.empty() ? "one more step" : "a shift by " + count;
    postNotice(s.lecture.notice, std::string(name) + " not moved: " + by + " would take it out of its window (its shift stays within " +
                                     std::to_string(-kMaxShownShift / 30) + " .. " +
                                     std::to_string(kMaxShownShift / 30) + ")");  // 30 samples a unit
    return false;
  }
  if (shiftTarget(s.ctl, c, samples) == shiftOf(s.ctl, c)) return false;
  recordEdit(s, EditKind::Shapes);
  shiftFunction(s, c, samples);
  return true;
}

void dragShift(AppState& s, Curve c, int fromPress) {
  // From the shift at the press, not from where the last step left it: a
  // drag past the limit and back ends where it started.
  const int start = s.history.dragOpen ? s.history.dragShiftFrom : shiftOf(s.ctl, c);
  const long long to = std::clamp<long long>(static_cast<long long>(start) + fromPress, -kMaxShownShift, kMaxShownShift);
  if (to == shiftOf(s.ctl, c)) return;
  if (!s.history.dragOpen) {
    recordEdit(s, EditKind::Shapes);
    s.history.dragOpen = true;
    s.history.dragShiftFrom = start;
  }
  shiftFunction(s, c, static_cast<int>(to - shiftOf(s.ctl, c)));
}

int shiftSamplesFor(double units) {
  if (!std::isfinite(units)) return 0;
  const double limit = 2.0 * kMaxShift;  // beyond it every shift is clamped alike
  return static_cast<int>(std::lround(std::clamp(units / StepWidth, -limit, limit)));
}

void beginStroke(AppState& s, Curve c) {
  endStroke(s);
  recordEdit(s, EditKind::Shapes);
  if (shiftOf(s.ctl, c) != 0) {  // what is shown becomes the base, in place
    shiftOf(s.ctl, c) = 0;
    takeSamplesAsBase(s.ctl, s.an, c);
  }
  s.stroke.open = true;
  s.stroke.curve = c;
  s.stroke.hasPoint = false;
}

void strokePoint(AppState& s, double x, double value) {
  StrokeState& st = s.stroke;
  if (!st.open || !std::isfinite(x) || !std::isfinite(value)) return;
  value = std::clamp(value, -kPatchMaxSample, kPatchMaxSample);  // a saved state must take it back
  const double start = samplesOf(s.an, st.curve)[0].abscissa;
  const double to = (x - start) / StepWidth;  // positions in samples from the first
  const double from = st.hasPoint ? (st.lastX - start) / StepWidth : to;
  const double fromValue = st.hasPoint ? st.lastValue : value;
  double* base = baseOf(s.ctl, st.curve);
  const int shift = shiftOf(s.ctl, st.curve);
  fillSegment(from, fromValue, to, value, kSamples, [&](int k, double v) {
    const int b = k - shift;  // the stroke is drawn where the function is shown
    if (b >= 0 && b < kSamples) base[b] = v;
  });
  st.hasPoint = true;
  st.lastX = x;
  st.lastValue = value;
  rederive(s.ctl, s.an, st.curve);
  st.analysisStale = true;
}

void endStroke(AppState& s) {
  if (!s.stroke.open) return;
  refreshAnalysis(s);
  s.stroke.open = false;
  s.stroke.hasPoint = false;
}

bool refreshAnalysis(AppState& s) {
  if (!s.stroke.analysisStale) return false;
  analyse(s);
  s.stroke.analysisStale = false;
  return true;
}

void stepSlide(AppState& s, int direction) {
  const double t = tForCreep(s.view.creep);
  const double to = neighbourSample(t, direction);
  if (to != t) setSlidePosition(s, to);  // at an end: the offset (perhaps no line lit) stays
}

void pressFlagKey(AppState& s, const FlagRow& row, int direction) { stepFlag(s.flags, row, direction); }

void stepTheorem(AppState& s, int direction) {
  const int n = theoremCount();
  s.flags.theorem = ((s.flags.theorem + (direction < 0 ? -1 : 1)) % n + n) % n;
  analyse(s);
  compute3DScale(s.scale3d, s.an);
}

void refitConvolution(AppState& s) { fitConvolution(s.conv, s.an.funcFandG, kConvSamples, s.statics); }

void setSlidePosition(AppState& s, double t) { s.view.creep = creepForT(nearestSample(t)); }

void togglePlayback(AppState& s) {
  Playback& p = s.play;
  if (p.playing) {
    p.playing = false;
    return;
  }
  if (tForCreep(s.view.creep) >= kSlideEnd) setSlidePosition(s, 0);
  p.position = tForCreep(s.view.creep);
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
  const double shown = tForCreep(s.view.creep);
  if (sampleAtOrBefore(p.position) != shown) p.position = shown;  // moved meanwhile: go on from there
  p.position += p.speed * dt;
  if (p.position >= kSlideEnd) {
    p.position = kSlideEnd;
    p.playing = false;
  }
  s.view.creep = creepForT(sampleAtOrBefore(p.position));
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

// One function's shape group, applied to F (or G) alone. The samples are
// the function as shown: its base is them moved back by the function's
// shift (already set: numbers are applied first), and the group's base, or
// zeros, where they do not reach.
void applyShape(AppState& s, Curve c, const ShapePatch& p) {
  const int select = p.select.value_or(0);
  (c == Curve::F ? s.flags.selectF : s.flags.selectG) = select;
  initialShape(s.an, c, select);  // grid abscissae and the shape's values
  double* base = baseOf(s.ctl, c);
  if (p.values) {
    const int shift = shiftOf(s.ctl, c);
    for (int i = 0; i < kSamples; ++i) {
      const int shown = i + shift;
      base[i] = shown >= 0 && shown < kSamples ? (*p.values)[shown] : p.base ? (*p.base)[i] : 0.0;
    }
    rederive(s.ctl, s.an, c);
  } else if (p.base) {
    std::copy(p.base->begin(), p.base->end(), base);
    rederive(s.ctl, s.an, c);
  } else {
    takeSamplesAsBase(s.ctl, s.an, c);  // control points and development of the shape
  }
  if (!p.controls) return;
  ControlPoint* control = controlsOf(s.ctl, c);
  for (int i = 0; i < kControlPoints; ++i) control[i].value = (*p.controls)[i];
  if (!p.values) {  // the samples follow the given control points
    if (c == Curve::F) calculatedevelopmentF(s.ctl, s.an); else calculatedevelopmentG(s.ctl, s.an);
  }
}

ModelSnapshot snapshotOf(const AppState& s) {
  ModelSnapshot m;
  std::copy_n(s.an.funcF, kSamples, m.funcF);
  std::copy_n(s.an.funcG, kSamples, m.funcG);
  m.ctl = s.ctl;
  m.selectF = s.flags.selectF;
  m.selectG = s.flags.selectG;
  m.theorem = s.flags.theorem;
  m.scale3d = s.scale3d;
  m.conv = s.conv;
  m.exercise = s.exercise;
  return m;
}

using Step = History<UserView>::Step;

Step stepOf(const AppState& s, bool whole) {
  Step st{snapshotOf(s), std::nullopt, s.lecture.lesson};
  if (whole) st.whole = UserView{s.flags, s.view, s.mats};
  return st;
}

// Ends a drag and a stroke; the caller has just rerun the analysis.
void endDrag(AppState& s) {
  s.flags.dragmode = 0;
  s.pick.pickedcube[0] = -1;
  s.pick.pickedcube[1] = -1;
  s.history.dragOpen = false;
  s.stroke = StrokeState{};
  endPrediction(s);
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
  s.flags.theorem = m.theorem;
  s.scale3d = m.scale3d;
  s.conv = m.conv;
  s.exercise = m.exercise;
  s.lecture.lesson = st.lesson;
  analyse(s);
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
  bool exerciseNamed = p.prediction.has_value();
  for (int i = 0; i < kNumberFieldCount; ++i) exerciseNamed = exerciseNamed || (p.numbers[i] && exerciseField(kNumberFields[i]));
  if (exerciseNamed) s.exercise = Exercise{};  // the group: what the patch leaves out starts afresh
  for (int i = 0; i < kNumberFieldCount; ++i)
    if (p.numbers[i] && kNumberFields[i].set && !kNumberFields[i].fitted) kNumberFields[i].set(s, *p.numbers[i]);
  if (p.prediction) {
    const std::size_t n = std::min(p.prediction->size(), static_cast<std::size_t>(exerciseRow(s.exercise.kind).samples));
    std::copy_n(p.prediction->begin(), n, s.exercise.prediction);
  }
  for (int i = 0; i < kMatrixFieldCount; ++i)
    if (p.matrices[i]) std::copy(p.matrices[i]->begin(), p.matrices[i]->end(), kMatrixFields[i].in(s.mats));
  for (int i = 0; i < kShapeFieldCount; ++i) {
    const Curve c = static_cast<Curve>(i);
    if (p.shapes[i])
      applyShape(s, c, *p.shapes[i]);
    else if (p.numbers[numberFieldIndex(c == Curve::F ? "shiftF" : "shiftG")])
      showShifted(s.ctl, s.an, c);  // the base as it was, under the patch's shift
  }
  analyse(s);
  compute3DScale(s.scale3d, s.an);
  refitConvolution(s);
  for (int i = 0; i < kNumberFieldCount; ++i)  // scales as the sender saw them, over the fit
    if (p.numbers[i] && kNumberFields[i].set && kNumberFields[i].fitted) kNumberFields[i].set(s, *p.numbers[i]);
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
  postNotice(s.lecture.notice, done ? "undone; " + std::to_string(s.history.undo.size()) + " more to undo ({undo-key}), "
                                              + std::to_string(s.history.redo.size()) + " to redo ({redo-key})"
                                    : std::string("nothing to undo"));
  return done;
}

bool redoEdit(AppState& s) {
  const bool done = travel(s, s.history.redo, s.history.undo);
  postNotice(s.lecture.notice, done ? "redone; " + std::to_string(s.history.redo.size()) + " more to redo ({redo-key})"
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

void toggleThreeQuarterView(AppState& s) {
  toArray(isThreeQuarterView(s.mats.aff) ? startAff() : threeQuarterAff(), s.mats.aff);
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

// The exercise's commands.

namespace {

// True when the state has an exercise; otherwise says so in the notice,
// ending with `what` the command would have done.
bool haveExercise(AppState& s, const char* what) {
  if (s.exercise.kind > 0) return true;
  postNotice(s.lecture.notice, std::string("no exercise here: ") + what);
  return false;
}

}  // namespace

bool beginPrediction(AppState& s) {
  Exercise& e = s.exercise;
  if (!haveExercise(s, "nothing to draw a prediction of")) return false;
  if (e.checked) {
    postNotice(s.lecture.notice, "already checked: {clear-again}");
    return false;
  }
  recordEdit(s, EditKind::Shapes);
  e.drawing = true;
  e.hasPoint = false;
  return true;
}

void predictionPoint(AppState& s, double x, double value) {
  Exercise& e = s.exercise;
  if (!e.drawing || !std::isfinite(x) || !std::isfinite(value)) return;
  const ExerciseRow& row = exerciseRow(e.kind);
  value = std::clamp(value, -kPatchMaxSample, kPatchMaxSample);  // a saved state must take it back
  const double to = (x - row.x0) / StepWidth;
  const double from = e.hasPoint ? (e.lastX - row.x0) / StepWidth : to;
  const double fromValue = e.hasPoint ? e.lastValue : value;
  fillSegment(from, fromValue, to, value, row.samples, [&](int k, double v) { e.prediction[k] = v; });
  e.hasPoint = true;
  e.lastX = x;
  e.lastValue = value;
}

bool checkExercise(AppState& s) {
  Exercise& e = s.exercise;
  if (!haveExercise(s, "C checks a prediction in an exercise")) return false;
  const std::vector<double> truth = hiddenCurve(s);
  recordEdit(s, EditKind::Shapes);
  endPrediction(s);
  e.checked = true;
  e.score = exerciseScore(e.prediction, truth.data(), static_cast<int>(truth.size()));
  return true;
}

bool nextHint(AppState& s, int available) {
  Exercise& e = s.exercise;
  if (!haveExercise(s, "no hints")) return false;
  if (e.hints >= std::min(available, kMaxHints)) {
    postNotice(s.lecture.notice, available > 0 ? "no more hints" : "this exercise has no hints");
    return false;
  }
  recordEdit(s, EditKind::Shapes);
  ++e.hints;
  s.lecture.lesson.page = kLastBarPage;  // the new hint is the bar's last line
  return true;
}

bool clearPrediction(AppState& s) {
  Exercise& e = s.exercise;
  if (!haveExercise(s, "nothing to clear")) return false;
  recordEdit(s, EditKind::Shapes);
  const int kind = e.kind, hints = e.hints;
  e = Exercise{};
  e.kind = kind;
  e.hints = hints;
  return true;
}
