// Window layout and projections of a frame: the viewport of every panel and
// the frustum and boxes the frame composition loads. GL-free, so each value
// can be checked without a display.
//
// Usage: frameLayout(xwide, yhigh, view) once per frame; when `drawable` is
// false (a window of zero width or height) the frame only clears. Viewports
// are (x, y, width, height) in pixels from the bottom left; halves and
// quarters drop the remainder.
#pragma once

#include "model/matrix4.h"
#include "model/panel_layout.h"

struct AppState;
struct ViewParams;

// Arguments of glFrustum / glOrtho.
struct ViewBox {
  double left, right, bottom, top, nearVal, farVal;
};

// The projection matrices of a box, as glFrustum and glOrtho make them.
Mat4 frustumOf(const ViewBox& b);
Mat4 orthoOf(const ViewBox& b);

// The panels of a window with no control strip (model/panel_layout.h):
Viewport wholeWindow(int xwide, int yhigh);
Viewport leftEyeView(int xwide, int yhigh);      // middle band, left half (stacked: the 3D view's, left half)
Viewport rightEyeView(int xwide, int yhigh);     // middle band, right half
Viewport slateView(int xwide, int yhigh);        // top-right quarter (stacked: the top)
Viewport convolutionView(int xwide, int yhigh);  // bottom-right quarter (stacked: under the slate)
// The same for the state's window, control strip and caption bar (s.frame.bottomBand()).
Viewport slateView(const AppState& s);
Viewport convolutionView(const AppState& s);

// Perspective frustum of the star field and the eye views; asp = width/height.
ViewBox perspectiveBox(const ViewParams& v, double asp);
// Orthographic box of the mono transform view: zoom high, shifted 0.5 right
// so the view's origin sits 0.5 left of the window centre; near zoom, far 100.
ViewBox transformBox(const ViewParams& v, double asp);
// Orthographic box of the convolution panel: y from -kPanelFloor (room
// under the t axis for its numbers) to 6, depth -6 .. 6, and x such that a
// unit of drawing x takes `pixelsPerX` pixels of a viewport `width` wide,
// with drawing x `centre` in the middle; -6 .. 6 when pixelsPerX is not
// positive and finite.
inline constexpr double kPanelFloor = 7;
ViewBox convolutionBox(double pixelsPerX = 0, int width = 0, double centre = 0);

// Translation along x applied before aff in an eye view: each eye looks
// from x = -nose/2 (left) or +nose/2 (right), so the scene moves the other way.
double eyeShift(const ViewParams& v, bool rightEye);

// True when glFrustum / glOrtho accept the box: finite, and no edge pair
// equal. A zoom driven to 0 or to exactly 100 gives such a box, which the
// frame then skips instead of raising a GL error.
bool orthoBoxValid(const ViewBox& b);

// Everything the frame composition needs to lay out one frame.
struct FrameLayout {
  bool drawable;      // width and height both positive
  double asp;         // xwide / yhigh (0 when not drawable)
  Viewport whole;     // whole window: the overlay
  Viewport starPass;  // viewport of the first star pass: left eye or whole
  ViewBox perspective;       // the star field's, for the whole window or the left eye
  PanelLayout panels;        // where the 3D view, the eyes, the slate and the panel go
  ViewBox slatePerspective;  // the slate's frustum, for its viewport's aspect
  ViewBox eyePerspective;    // each binocular eye's
};

// `band`: pixels at the bottom kept from the panels (s.frame.bottomBand(): the
// control strip's and the caption bar's).
FrameLayout frameLayout(int xwide, int yhigh, int binoc, const ViewParams& v, int band = 0);
// The layout of the state's window as its frame record has it.
FrameLayout frameLayout(const AppState& s);
