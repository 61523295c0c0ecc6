// The application state's resets and deFault, the reset of everything a
// user can change, in its fixed order.
#include "app/state.h"

#include <cstring>

namespace {

// i / 4 equals i % 4 only at 0, 5, 10 and 15, the diagonal in row or column order alike.
void identity(float m[16]) {
  for (int i = 0; i < 16; ++i) m[i] = (i / 4 == i % 4) ? 1.0f : 0.0f;
}

}  // namespace

// Leaves selectF and selectG as they are, so deFault can choose the shapes before the analysis and
// reset the flags last.
void Flags::reset() {
  msg = 1;
  binoc = 0;
  mode = 1;
  morph = 0;
  dragmode = 0;
  friz = 1;
  drawcontrol = 0;
  drawf = 1;
  drawg = 1;
  drawfhat = 0;
  drawghat = 0;
  drawfg = 1;
  drawfghat = 0;
  drawfhatghat = 0;
  drawcoord = 1;
  linewidth = 2;
  stars = 1;
  scaleconvolution = 1;
  background = 1;
  drawcoordtopright = 1;
}

void ViewParams::reset() {
  nose = 0.06;
  speed = 0.02;
  torq = 0.006;
  focal = 2.0;
  wfar = 1000.0;
  mysiz = 0.01;
  zoom = 2.1;
  creep = 0.0;
}

void Matrices::reset() {
  identity(aff);
  identity(starmat);
  identity(slatemat);
  // Entries 12 to 14 hold the translation; they are set after identity, which would overwrite
  // them.
  aff[12] = 0;
  aff[13] = 0;
  aff[14] = -4.2f;
  slatemat[14] = -5;
}

void Picking::reset() {
  pickedcube[0] = -1;
  pickedcube[1] = -1;
}

// Zeroed records have zoom 0 and all-zero matrices, so deFault has to run before the state can
// serve a view.
AppState::AppState() {
  std::memset(&flags, 0, sizeof flags);
  std::memset(&view, 0, sizeof view);
  std::memset(&mats, 0, sizeof mats);
  std::memset(&pick, 0, sizeof pick);
  std::memset(&an, 0, sizeof an);
  std::memset(&scale3d, 0, sizeof scale3d);
  std::memset(&ctl, 0, sizeof ctl);
}

// The order matters: the selected shapes give the samples, computeAll derives the tables from
// them, and only then do the scale fit and initpoints take s.an.
void deFault(AppState& s) {
  s.torus.reset();
  s.flags.selectF = 0;
  s.flags.selectG = 0;
  initialF(s.an, s.flags.selectF);
  initialG(s.an, s.flags.selectG);
  computeAll(s.an);
  compute3DScale(s.scale3d, s.an);
  s.view.reset();
  s.mats.reset();
  s.torus.setLight(0.3, 10);
  initpoints(s.ctl, s.an);
  s.torus.clearSteps();
  s.torus.addStep(TorusModel::Action::Shrink, 150);
  s.torus.addStep(TorusModel::Action::Nothing, 20);
  s.torus.addStep(TorusModel::Action::Grow, 150);
  s.torus.addStep(TorusModel::Action::Nothing, 30);
  s.pick.reset();
  s.flags.reset();  // every flag, drag mode included; selectF/G were set above
}
