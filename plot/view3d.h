// The matrices and viewport under which the frame draws the transform view,
// built without a GL context so that labels and markers can be placed
// where the view's points land on the screen.
//
// Usage: View3D v = monoView(s.view, s.mats.aff, xwide, yhigh);
//        WindowPoint w = projectToWindow(v.projection, v.modelview, v.viewport, x, y, z);
// The frame loads exactly these matrices (a test compares them with GL's).
#pragma once

#include "model/projection.h"
#include "model/state.h"

struct View3D {
  Matrix4d projection;
  Matrix4d modelview;
  Viewport viewport;
};

// The mono layout: the orthographic box of transformBox over the whole
// window, model-view aff.
View3D monoView(const ViewParams& v, const float aff[16], int xwide, int yhigh);
// One eye of the binocular layout: the perspective frustum in the eye's
// half of the middle band, model-view shifted by the eye's offset, then aff.
View3D eyeView(const ViewParams& v, const float aff[16], int xwide, int yhigh, bool rightEye);
