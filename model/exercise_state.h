// The exercise's record of the state (AppState::exercise), apart so that
// the undo history (model/history.h) can hold it; model/exercise.h has the
// rules and the commands.
#pragma once

#include "analysis/samples.h"

// An exercise of a lesson step (model/exercise.h): the hidden curve, the
// student's prediction of it and how it was judged; a reset ends it.
struct Exercise {
  int kind = 0;              // row of kExerciseRows (model/exercise.h): 0 none, 1 F*G, 2.. a spectrum's |X|
  bool checked = false;      // C was pressed: the curve shows over the prediction
  double score = 0;          // 0 .. 100, set by C
  int hints = 0;             // hints of the step shown (H)
  double prediction[kConvSamples];  // on the hidden curve's grid; NaN where nothing is drawn
  bool drawing = false;      // a stroke of the prediction is under way (not saved)
  bool hasPoint = false;     // it has a previous point
  double lastX = 0, lastValue = 0;
  Exercise();
};
