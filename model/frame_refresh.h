// The frame's record (AppState::frame, model/frame_record.h) made from the
// state, and the slate's model-view matrix, which the record's shrink
// factor scales. Apart from the record: model/state.h includes the record,
// and filling it reads the whole state, so one file could not do both.
//
// Usage: refreshFrameRecord(s) after anything that changes the slide, the
// control points or the slate's range, before a pick or a draw;
// slateModelview(s) wherever the slate is drawn, picked or labelled.
#pragma once

#include "model/frame_record.h"
#include "model/matrix4.h"

struct AppState;

// Largest share of the slate's quarter width that tau -2..6 takes.
inline constexpr double kSlateShare = 0.75;

// 1, or less in a window so narrow that the slate's tau range, drawn at
// the window's height under the frame's perspective frustum and slatemat,
// would take more than kSlateShare of its quarter's width: the factor that
// brings it back to kSlateShare.
double slateShrinkFor(const AppState& s, const SlateScale& k, double slateAspect);

// The slate's model-view matrix: slatemat, then the slate's box (-6..6 on
// every axis) on it, scaled by s.frame.slateShrink. Its projection is the
// frame's perspective frustum.
Mat4 slateModelview(const AppState& s);

// Recomputes s.frame, all but fps and the bands, from the state (fps is the
// frame-rate meter's, advanced by the frame; the bands are the shell's).
// `slateAspect`: the slate's viewport's width over height in the frame's
// layout; the first form lays the window out for it.
void refreshFrameRecord(AppState& s);
void refreshFrameRecord(AppState& s, double slateAspect);
