// The slide in the convolution panel, GL-free: the dot on the curve at the
// slide position, the panel's labels and the readout beside it, placed
// where the panel's matrices put them in the window.
//
// Usage: after the frame has refitted s.conv and refreshed s.frame
// (model/frame_record.h),
//   float dot[3]; slideDot(s, dot);               // drawing coordinates, in front of the curve
//   panelLabels(s, xwide, yhigh, withReadout, labels);
#pragma once

#include "model/labels.h"
#include "model/projection.h"
#include "model/state.h"

// The point (t, (F*G)(t)) in the panel's drawing coordinates, with z = 1 so
// that it lies in front of the curve (z 0).
void slideDot(const AppState& s, float xyz[3]);

// The panel's matrices: its orthographic box, the model-view scaled by 0.5
// and moved 0.5 left, the bottom-right quarter.
Mat4 panelProjection();
Mat4 panelModelview();

// The panel's names: t at the right end of its baseline, (F*G)(t) above the
// curve's highest point. With `readout`, the lines "t = ...", "(F*G)(t) =
// ..." and "area = ..." (the shaded product's area) end just left of the
// panel, a little above its bottom, and above `covered` pixels at the
// bottom of the window (a lesson's caption bar).
void panelLabels(const AppState& s, int xwide, int yhigh, bool readout, LabelList& out, double covered = 0);
