// The slide in the slate, GL-free: the reflected copy of G, tau -> G(t - tau),
// on F's axis; the shading of the product F(tau) G(t - tau) between it and
// the axis; and the slate's labels, placed where the slate's matrices put
// them in the window.
//
// Usage, with the frame's record refreshed (model/frame_record.h: k =
// s.frame.slate, p = s.frame.product, the reflected G s.frame.reflected):
//   int n = productShade(p, k, productScale(s.ctl, k), strip);  // triangle strip
//   slateLabels(s, projection, quarter, labels);
#pragma once

#include "model/labels.h"
#include "model/projection.h"
#include "model/slide.h"
#include "slate/picking.h"

// movingG, the slide's copy of G's development at t, is in model/frame_record.h.

// The factor the product is drawn with: the largest that keeps every
// possible product of the two developments' values inside the slate's
// value range, so the shading's height compares across the whole sweep.
double productScale(const Controls& c, const SlateScale& k);

// Triangle strip between the axis (value 0) and the product scaled by
// `scale`: two vertices per point of the polygon. Returns the vertex count
// (0 when the polygon has fewer than two points); xyz needs 6 floats per point.
int productShade(const SlideProduct& p, const SlateScale& k, double scale, float* xyz);

// The slate's model-view matrix, slateModelview, is in model/frame_record.h.

// Names of the slate's curves just under and right of their highest points: F(tau) while F is
// shown, G(tau) and the moving G(t - tau) while G is. `projection` is the
// frame's perspective frustum, under which the slate is drawn. While the
// slate's axes show (drawcoordtopright), their numbers follow
// (slateAxisNumbers, slate/slate_axes.h).
void slateLabels(const AppState& s, const Mat4& projection, const Viewport& quarter, LabelList& out);
