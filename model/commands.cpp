// The commands that change the model, and the one order in which they
// rebuild derived state.
#include "model/commands.h"

#include <algorithm>

#include "model/slide.h"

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
  initialF(s.an, s.flags.selectF);
  initialG(s.an, s.flags.selectG);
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
  if (shape < 0 || shape >= s.statics.numfunctions || shape >= kShapes) return;
  if (c == Curve::F) {
    s.flags.selectF = shape;
    initialF(s.an, shape);
  } else {
    s.flags.selectG = shape;
    initialG(s.an, shape);
  }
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

void pressFlagKey(AppState& s, const FlagRow& row, unsigned char key) { stepFlag(s.flags, row, key); }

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
