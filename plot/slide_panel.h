// The slide in the convolution panel, GL-free: the dot on the curve at the
// slide position, the panel's labels and the readout beside it, placed
// where the panel's matrices put them in the window.
//
// Usage: after the frame has refitted s.conv and refreshed s.frame
// (model/frame_record.h); the frame passes its layout (plot/layout.h), the
// forms without one lay the window out themselves,
//   float dot[3]; slideDot(s, dot);               // drawing coordinates, in front of the curve
//   panelLabels(s, withReadout, labels);
#pragma once

#include "model/labels.h"
#include "model/projection.h"
#include "model/ticks.h"
#include "plot/layout.h"

struct AppState;

// The point (t, (F*G)(t)) in the panel's drawing coordinates, with z = 1 so
// that it lies in front of the curve (z 0).
void slideDot(const AppState& s, float xyz[3]);

// Pixels per unit of tau in the slate as the frame draws it (its frustum,
// model-view and quarter, from s.frame), and the window x of tau's left
// end (-2); 0 when the slate is not on screen.
double slatePixelsPerUnit(const AppState& s, double* leftEnd = nullptr);
double slatePixelsPerUnit(const AppState& s, const FrameLayout& lay, double* leftEnd = nullptr);

// The panel's matrices: its orthographic box (convolutionBox), the
// model-view scaled by 0.5 and moved 0.5 left, the bottom-right quarter.
// The box puts t at the slate's pixels per unit of tau, t = 0 straight under
// tau = -2, so that widths in the two compare directly; with no slate on
// screen, or no fit yet, it is -6 .. 6 wide.
ViewBox panelBox(const AppState& s);
Mat4 panelProjection(const AppState& s);  // orthoOf(panelBox(s))
// The same in the frame's layout (the forms above lay the window out themselves).
ViewBox panelBox(const AppState& s, const FrameLayout& lay);
Mat4 panelProjection(const AppState& s, const FrameLayout& lay);
Mat4 panelModelview();

// The panel's axes while drawcoordtopright is 1: t along the bottom edge
// (the fit's lowest value, where the slide lines start) from 0 to 8, the
// value axis at t = 0 over the fitted value range, ticks pointing out of
// the plot, `tickX` and `tickY` long in drawing units (4 pixels).
struct PanelAxes {
  AxisTicks t, value;
  double lowest = 0, highest = 0;  // the value range the fit shows
  double tickX = 0, tickY = 0;
};
// glyphWidth: pixels a number's glyph takes (0: every mark numbered).
PanelAxes panelAxes(const AppState& s, double glyphWidth);
PanelAxes panelAxes(const AppState& s, const FrameLayout& lay, double glyphWidth);
// The axes and their ticks as GL_LINES vertices (x, y, z) in drawing
// coordinates; returns the vertex count, at most kPanelAxisVertices.
inline constexpr int kPanelAxisVertices = kPlotAxesVertices;
int panelAxisVertices(const AppState& s, const PanelAxes& a, float* xyz);

// The panel's names: t at the right end of its baseline, (F*G)(t) above the
// curve's highest point, "F*G traced so far" over the slide lines' fill
// while it lights any; with the axes (drawcoordtopright), the numbers of
// their ticks. With `readout`, the lines "t = ...", "(F*G)(t) = ...",
// "= area under" and "F(τ)·G(t-τ)" (what the number is: the integrand's
// area shaded in the slate; the names are the theorem row's) end just left of
// the panel, a little above its bottom, and above `covered` pixels at the
// bottom of the window (a lesson's caption bar).
void panelLabels(const AppState& s, bool readout, LabelList& out, double covered = 0);
void panelLabels(const AppState& s, const FrameLayout& lay, bool readout, LabelList& out, double covered = 0);
