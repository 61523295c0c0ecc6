// Commands: the only code that changes the analysis tables and the state
// derived from them (fitted scales, control points, developments). Keys, the
// mouse, scripts and the frame call these; drawing only reads.
//
// Derived state is rebuilt in one order, written once here:
//   new shape or reset: control points (and the shifted functions) ->
//                       computeAll -> compute3DScale
//   control-point edit: development -> computeAll (the 3D scale is kept, so
//                       the view does not jump under the pointer)
//   shift:              the shifted base -> computeAll (the scale is kept)
//   stroke point:       samples and control points; the analysis is left
//                       stale and rerun once per frame by refreshAnalysis
//   frame, while the panel refits: fitConvolution
#pragma once

#include "analysis/analysis.h"  // Curve
#include "model/frame_timing.h"

#include <string>

struct AppState;
struct FlagRow;

// Puts every variable a user can change back to its default, in order:
// torus, shapes, analysis, 3D scale, control points, parameters, matrices,
// light, sequencer, pick, flags. Window, input, prefix, timing, the meter
// and the convolution panel's scale survive it.
void deFault(AppState& s);

// Fills F's (or G's) base with built-in shape `shape` (0..numfunctions-1;
// others are ignored) and re-derives the control points of both functions
// from their bases; the function is shown with the shift it has. Reruns the
// analysis and refits the 3D scale.
void selectShape(AppState& s, Curve c, int shape);
// The next built-in shape, cycling (keys f and g).
void nextShape(AppState& s, Curve c);
// The shape before the current one, the last after the first.
void previousShape(AppState& s, Curve c);

// Adds delta to control point `index` of group 1 (F) or 2 (G), rebuilds that
// function's development into its samples and reruns the analysis. Anything
// else (no group, an index out of range) changes nothing.
void editControlPoint(AppState& s, int group, int index, float delta);

// Shifting F or G along its axis (model/control_points.h): the shown
// function is its base moved by a whole number of samples (1/30 each),
// zeros where the base has nothing; control points and strokes edit the
// base, so shifting back restores the function exactly.
//
// Moves F (G) by `samples` samples from where it stands (positive right,
// negative left), the shift kept within -kMaxShownShift..kMaxShownShift (so
// a sample stays in the window; a saved state may hold up to kMaxShift), and reruns
// the analysis (the 3D scale is kept). False, changing nothing, when the
// shift would stay as it is. Records no undo step; shiftEdit and dragShift
// do.
bool shiftFunction(AppState& s, Curve c, int samples);
// shiftFunction as one undo step of its own (the keys [ ] { }); no step
// when nothing moves. A move that would leave no sample of the function in
// its window is refused whole with a notice naming `count`, the amount as
// typed ("" for one step), and nothing moves. True when it moved.
bool shiftEdit(AppState& s, Curve c, int samples, const std::string& count = "");
// shiftFunction as one step of a drag (a curve dragged sideways): the
// function stands `fromPress` samples from where the drag found it (within
// the limits), so dragging back past the limit restores it. The first
// shift that moves after a grab records the step, the following ones join
// it until endDragEdit.
void dragShift(AppState& s, Curve c, int fromPress);
// The whole samples a typed amount in units shifts by (0.5 -> 15),
// rounded to the nearest and kept within twice kMaxShift either way.
int shiftSamplesFor(double units);

// Drawing F or G by hand (the draw mode): a stroke is one undo step.
//
// Starts a stroke on F (G), recording the undo step; a stroke already under
// way ends first. A shifted function first takes what it shows as its base
// (its shift becomes 0, its cubes are derived again), so every sample shown
// can be drawn.
void beginStroke(AppState& s, Curve c);
// A point of the stroke: x an abscissa on the function's axis as the slate
// draws it (F's -2 .. 2, G's 2 .. 6; outside, the samples in range still
// take their part of the line), value in the units of the slate's vertical
// scale (the function's). The first point sets the sample nearest x; each
// further point sets every sample from the previous point's to its own on
// the straight line between the two, so a fast stroke leaves no gap. The
// control points are derived from the drawn samples as for a built-in
// shape. The analysis is not rerun: it is marked stale for refreshAnalysis.
// A point with no stroke under way, or with a coordinate that is not
// finite, does nothing; values are kept within the saved states' limit.
void strokePoint(AppState& s, double x, double value);
// Ends the stroke (the release) and reruns the analysis if it is stale; the
// next stroke is a new undo step. Nothing happens without a stroke.
void endStroke(AppState& s);
// Reruns the analysis once if a stroke left it stale (the frame's update
// calls it once per frame); true when it ran.
bool refreshAnalysis(AppState& s);

// Keys m (direction +1) and M (-1): moves the slide to the next or the
// previous sample position, one sample per press (nothing at the ends). The
// fill and the slate's reflected G follow.
void stepSlide(AppState& s, int direction);

// The flag command of a flag key (toggle, or a cycle stepped forward for a
// direction > 0 and backward for one < 0).
void pressFlagKey(AppState& s, const FlagRow& row, int direction);

// Refits the convolution panel's scale to the current F*G.
void refitConvolution(AppState& s);

// The slide as a position t, 0 .. 8 (model/slide.h): puts the slide on the
// sample position nearest t (t limited to 0 .. 8, NaN as 0); the fill and
// the slate's reflected G follow. A number typed before m or M, the pointer
// and lessons put the slide through here.
void setSlidePosition(AppState& s, double t);
// Key p: pauses a playing slide; otherwise plays it from where it stands,
// or from 0 when it stands at the end. The clock is read by the next
// advancePlayback, which only takes that first reading.
void togglePlayback(AppState& s);
// One playback step at clock reading `now` (idle pass): the playback's own
// position (Playback::position) moves on by speed times the seconds since
// the previous step (none for a clock that went back), and the slide shows
// the sample at or before it; it stops at the end. When something else
// moved the slide meanwhile (a key, the pointer, a lesson step), playback
// goes on from where that left it.
void advancePlayback(AppState& s, ClockReading now);
// Keys < (direction -1) and > (+1): while playing, halve or double the
// speed within kPlaySpeedMin .. kPlaySpeedMax; while paused, step the slide
// to the previous or next sample position.
void slideSpeedOrStep(AppState& s, int direction);

// Exercises (model/exercise.h): the prediction's commands, each one undo
// step, like a stroke of the draw mode.
//
// Starts a stroke of the prediction; refused with a notice (false) when
// there is no exercise or it is checked (X first). endPrediction
// (model/exercise.h) ends it.
bool beginPrediction(AppState& s);
// A point of the prediction at abscissa x (t, or nu) with value `value` in
// the hidden curve's units: the first sets the nearest sample, the next
// ones every sample on the line from the previous point (as strokePoint).
// Nothing without a stroke under way or for a non-finite coordinate.
void predictionPoint(AppState& s, double x, double value);
// Key C: scores the prediction and reveals the curve.
bool checkExercise(AppState& s);
// Key H: one more of the step's hints (`available` of them).
bool nextHint(AppState& s, int available);
// Key X: clears the prediction and the score; the hints shown stay.
bool clearPrediction(AppState& s);

// The next theorem of theorems/theorem_table.h (direction > 0, the * key)
// or the previous, cycling; the analysis follows and the 3D scale is fitted
// again, as for a new shape. The caller records the undo step.
void stepTheorem(AppState& s, int direction);

// Saved states, undo and the view reset.

struct StatePatch;

// Sets every field the patch names (model/state_patch.h has the rules for
// the shape groups and the shifts), then rebuilds the derived state: the
// functions shown with their shifts, computeAll, a refit of the 3D scale and
// of the convolution panel. Ends any drag (drag mode 0, no picked cube) and
// any stroke. Cannot fail: patches are checked when they are read.
void applyPatch(AppState& s, const StatePatch& p);

// What an edit changes (model/history.h): the shapes only, or everything a
// reset changes.
enum class EditKind { Shapes, Whole };

// Records the state before an edit as one undo step, dropping the oldest
// beyond kUndoDepth, and forgets what was undone.
void recordEdit(AppState& s, EditKind kind);

// editControlPoint as one step of a drag: the first edit after a grab
// records the step, the following ones join it until endDragEdit.
void dragControlPoint(AppState& s, int group, int index, float delta);
// The drag under way, if any, is over: the next drag is a new step.
void endDragEdit(AppState& s);

// Puts back the state before the last edit (u) or the state an undo left
// (U), with the lesson's caption bar as it was then, rebuilds the analysis
// and posts a notice; false (with a notice) when there is nothing to undo or
// redo. Either ends any drag and any stroke.
bool undoEdit(AppState& s);
bool redoEdit(AppState& s);

// The view back to its defaults: matrices, zoom, speed, turning rate and
// the navigation mode. Shapes, the slide and the other flags stay.
void resetView(AppState& s);
// Key R: the transform view turned to the three-quarter view
// (model/standard_views.h), or, when it shows that already, back to the
// start view. Only aff changes; zoom, speed and the mode stay.
void toggleThreeQuarterView(AppState& s);

// The help key: shows the help screen's first page, then the next of its
// `pages` pages, and hides it after the last.
void pressHelp(AppState& s, int pages);
