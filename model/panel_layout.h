// Where the panels of a frame go: the 3D view, the binocular eyes, the
// slate and the convolution panel, in a window whose bottom `band` pixels
// belong to the control strip and the lesson's caption bar. GL-free.
//
// A window at least as wide as it is high keeps the classic layout: the 3D
// view fills the picture (the window above the band), the slate takes its
// top-right quarter and the convolution panel its bottom-right quarter. A
// window higher than it is wide (a phone or tablet held upright) stacks
// them instead, each the picture's full width: the slate on top, the panel
// under it and the 3D view below, above the band.
//
// Usage: const PanelLayout p = panelLayout(xwide, yhigh, band);
//        then p.slate, p.convolution, p.transform, p.slateAspect ...
// Viewports are (x, y, width, height) from the bottom left; halves and
// quarters drop the remainder.
#pragma once

#include "model/geometry.h"

struct PanelLayout {
  Viewport picture{};      // the window above the band
  Viewport transform{};    // the mono 3D view
  Viewport leftEye{}, rightEye{};  // the binocular eyes, side by side in the 3D view's place
  Viewport slate{};
  Viewport convolution{};
  bool stacked = false;    // slate, panel and 3D view one above the other
  double slateAspect = 1;  // width / height the slate's frustum is made for (its viewport's)
  double transformAspect = 1;  // the same for the 3D view
  double eyeAspect = 1;        // and for each binocular eye
};

// True for a window higher than it is wide: its panels stack.
bool stackedWindow(int xwide, int yhigh);

// The panels of a window xwide x yhigh with `band` pixels at the bottom
// kept free (clamped to 0 .. yhigh - 1). A window of no width or height
// gives empty viewports and aspects of 1.
PanelLayout panelLayout(int xwide, int yhigh, int band = 0);

// Shares of the picture's height in the stacked layout.
inline constexpr double kStackedSlateShare = 0.3;
inline constexpr double kStackedPanelShare = 0.3;
