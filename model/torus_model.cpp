// The torus demonstration model's state changes; it is never drawn.
#include "model/torus_model.h"

namespace {
constexpr double kGapStep = 0.001;  // gap change per shrink or grow advance
}

void TorusModel::reset() {
  gap = configuredGap;
  sweep = 0;
}

void TorusModel::setLight(double ambientLevel, double powerLevel) {
  ambient = ambientLevel;
  power = powerLevel;
  // Until the next takeViewMatrix the eye light equals the scene light, as under an identity view.
  light = configuredLight;
  eyeLight = light;
}

// The position is zeroed with the list, so advance() cannot index past a shorter new programme.
void TorusModel::clearSteps() {
  steps.clear();
  stepIndex = 0;
  stepDone = 0;
}

void TorusModel::addStep(Action action, int count) { steps.push_back({action, count}); }

void TorusModel::advance() {
  if (steps.empty()) return;
  const Step& st = steps[stepIndex];
  if (st.action == Action::Shrink) gap -= kGapStep;
  if (st.action == Action::Grow) gap += kGapStep;
  // With count 3 the third call moves on; a count of 0 or less still lasts one advance.
  if (++stepDone >= st.count) {
    stepDone = 0;
    stepIndex = (stepIndex + 1) % static_cast<int>(steps.size());
  }
}

void TorusModel::stepSweep(int delta) { sweep += delta; }

// Column-major matrix; its translation is left out because light is a direction.
void TorusModel::takeViewMatrix(const float m[16]) {
  for (int i = 0; i < 3; ++i)
    eyeLight[i] = m[i] * light[0] + m[i + 4] * light[1] + m[i + 8] * light[2];
}
