// Commands: the only code that changes the analysis tables and the state
// derived from them (fitted scales, control points, developments). Keys, the
// mouse, scripts and the frame call these; drawing only reads.
//
// Derived state is rebuilt in one order, written once here:
//   new shape or reset: computeAll -> compute3DScale -> initpoints
//   control-point edit: development -> computeAll (the 3D scale is kept, so
//                       the view does not jump under the pointer)
//   frame, while the panel refits: fitConvolution
#pragma once

#include "model/flags.h"
#include "model/state.h"

// Puts every variable a user can change back to its default, in order:
// torus, shapes, analysis, 3D scale, control points, parameters, matrices,
// light, sequencer, pick, flags. Window, input, prefix, timing, the meter
// and the convolution panel's scale survive it.
void deFault(AppState& s);

// Fills F (or G) with built-in shape `shape` (0..numfunctions-1; others are
// ignored), reruns the analysis, refits the 3D scale, re-derives the
// control points.
void selectShape(AppState& s, Curve c, int shape);
// The next built-in shape, cycling (keys f and g).
void nextShape(AppState& s, Curve c);

// Adds delta to control point `index` of group 1 (F) or 2 (G), rebuilds that
// function's development into its samples and reruns the analysis. Anything
// else (no group, an index out of range) changes nothing.
void editControlPoint(AppState& s, int group, int index, float delta);

// Moves the slide: creep += delta.
void slide(AppState& s, double delta);

// The flag command of a flag key (toggle, or a cycle stepped forward for a
// direction > 0 and backward for one < 0).
void pressFlagKey(AppState& s, const FlagRow& row, int direction);

// Refits the convolution panel's scale to the current F*G.
void refitConvolution(AppState& s);

// The slide as a position t, 0 .. 8 (model/slide.h): moves creep to where
// t is; the fill and the slate's reflected G follow.
void setSlidePosition(AppState& s, double t);
// Key p: pauses a playing slide; otherwise plays it from where it stands,
// or from 0 when it stands at the end. The clock is read by the next
// advancePlayback, which only takes that first reading.
void togglePlayback(AppState& s);
// One playback step at clock reading `now` (idle pass): the slide moves by
// speed times the seconds since the previous step (none for a clock that
// went back) and stops at the end.
void advancePlayback(AppState& s, ClockReading now);
// Keys < (direction -1) and > (+1): while playing, halve or double the
// speed within kPlaySpeedMin .. kPlaySpeedMax; while paused, step the slide
// to the previous or next sample position.
void slideSpeedOrStep(AppState& s, int direction);

// Saved states, undo and the view reset.

struct StatePatch;

// Sets every field the patch names (model/state_patch.h has the rules for
// the shape groups), then rebuilds the derived state: computeAll, a refit of
// the 3D scale and of the convolution panel. Ends any drag (drag mode 0, no
// picked cube). Cannot fail: patches are checked when they are read.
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
// redo. Either ends any drag.
bool undoEdit(AppState& s);
bool redoEdit(AppState& s);

// The view back to its defaults: matrices, zoom, speed, turning rate and
// the navigation mode. Shapes, the slide and the other flags stay.
void resetView(AppState& s);

// The help key: shows the help screen's first page, then the next of its
// `pages` pages, and hides it after the last.
void pressHelp(AppState& s, int pages);
