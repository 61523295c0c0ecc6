// The torus demonstration model: a lit torus with a step sequencer, kept in
// the application state. Nothing draws it; the shell resets it, the idle loop
// advances its sequencer, F1/F2 change its sweep and each navigation step
// hands it the view matrix so it can turn its light.
//
// Usage: the values given by -L and -g are stored as the configured light
// direction and gap; reset() restores exactly those, so they survive z/Z.
#pragma once

#include <array>
#include <vector>

struct TorusModel {
  // What a sequencer step does while it is current.
  enum class Action { Nothing, Shrink, Grow };
  struct Step {
    Action action;  // what each advance of this step does
    int count;      // advances the step lasts
  };

  std::array<double, 3> configuredLight{1, 2, 3};  // light direction a reset restores (-L)
  double configuredGap = 0.25;                     // default gap a reset restores (-g)

  std::array<double, 3> light{1, 2, 3};  // current light direction, scene space
  std::array<double, 3> eyeLight{1, 2, 3};  // light direction seen through the last view matrix
  double ambient = 0.3;                  // ambient light level
  double power = 10;                     // specular power
  double gap = 0.25;                     // current gap between the torus' rings
  int sweep = 0;                         // great sweep, stepped by F1 and F2
  std::vector<Step> steps;               // sequencer programme
  int stepIndex = 0;                     // step currently running
  int stepDone = 0;                      // advances already made in that step

  // Re-initialises the torus: gap and sweep back to their defaults.
  void reset();
  // Sets the light; the direction given is the configured one.
  void setLight(double ambientLevel, double powerLevel);
  // Empties the sequencer programme.
  void clearSteps();
  // Appends a step to the programme.
  void addStep(Action action, int count);
  // One advance of the sequencer; the programme repeats when it ends.
  void advance();
  // Steps the great sweep by delta.
  void stepSweep(int delta);
  // eyeLight = upper-left 3x3 block of the view matrix applied to light.
  void takeViewMatrix(const float m[16]);
};
