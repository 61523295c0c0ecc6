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

// Which of the two functions a command works on.
enum class Curve { F, G };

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

// The flag command of a key of the flag table (toggle or cycle).
void pressFlagKey(AppState& s, const FlagRow& row, unsigned char key);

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
