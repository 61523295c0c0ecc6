// Undo and redo of edits: the state before each edit, kUndoDepth deep.
//
// An edit is a drag of a control point or a sideways drag of a curve (from
// its first change after a grab to the let-go: one step however many frames
// it lasts), a shape change, a shift key, a stroke of the draw mode (press
// to release), a reset (z), a view reset (r) or a lesson step. A step of a
// drag, a shift, a stroke or a shape change holds the shapes (samples,
// control points with the unshifted functions and their shifts, shape
// indices and the fitted 3D scale); a step of a reset also holds the flags,
// the view and the matrices, so undoing z brings back everything it threw
// away. Every step
// also holds the lesson's caption bar as it was, so undoing or redoing a
// lesson step moves the lesson's position and caption with the picture.
// Moving the slide (m, M) and navigating are not edits.
//
// Usage: AppState holds one History (model/state.h), which no reset
// touches; the commands of model/commands.h record into it (recordEdit,
// before an edit) and restore from it (undoEdit, redoEdit).
#pragma once

#include "analysis/analysis.h"
#include "model/control_points.h"
#include "model/fits.h"
#include "model/lecture.h"
#include "model/exercise_state.h"

#include <cstddef>
#include <deque>
#include <optional>

inline constexpr std::size_t kUndoDepth = 100;

// The shapes: what every edit can change.
struct ModelSnapshot {
  SamplePair funcF[kSamples];
  SamplePair funcG[kSamples];
  Controls ctl;
  int selectF = 0, selectG = 0;
  int theorem = 0;  // the analysis follows it, so an undo of * must put it back
  Scale3D scale3d;  // a drag keeps the fitted scale, so its undo must too
  ConvScale conv;   // the panel's, kept while its refit is off (c)
  Exercise exercise;  // the prediction, its score and the hints shown
};

// Whole: the records a reset changes besides the shapes (model/state.h).
template <class Whole>
struct History {
  struct Step {
    ModelSnapshot model;
    std::optional<Whole> whole;  // set for a reset: the rest of the user state
    LessonBar lesson;            // the lesson's position and caption (steps 0: none open)
  };
  std::deque<Step> undo;   // oldest first, at most kUndoDepth
  std::deque<Step> redo;   // steps undone, the latest last
  bool dragOpen = false;   // the drag under way already has its step
  int dragShiftFrom = 0;   // with it, the dragged function's shift at the drag's start (dragShift)
};
