// The matrices and viewport under which the frame draws the transform view,
// built without a GL context: the frame loads them into GL, and labels and
// markers are placed with them where the view's points land on the screen.
//
// Usage: View3D v = monoView(s.view, s.mats.aff, xwide, yhigh);
//        WindowPoint w = projectToWindow(v.projection, v.modelview, v.viewport, x, y, z);
//        loadView(v);  // in a *_gl.cpp file: viewport and both matrices
#pragma once

#include "model/panel_layout.h"
#include "model/projection.h"

struct ViewParams;

struct View3D {
  Mat4 projection;
  Mat4 modelview;
  Viewport viewport;
};

// The mono layout: the orthographic box of transformBox over the whole
// window, model-view aff.
View3D monoView(const ViewParams& v, const float aff[16], int xwide, int yhigh);
// One eye of the binocular layout: the perspective frustum in the eye's
// half of the middle band, model-view shifted by the eye's offset, then aff.
View3D eyeView(const ViewParams& v, const float aff[16], int xwide, int yhigh, bool rightEye);
// The same in a laid-out frame (s.frame.panels): the 3D view's own viewport
// and aspect, above the control strip, or below the slate and panel when
// the window stacks them.
View3D monoView(const ViewParams& v, const float aff[16], const PanelLayout& p);
View3D eyeView(const ViewParams& v, const float aff[16], const PanelLayout& p, bool rightEye);
