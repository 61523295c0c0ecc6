// The slide in the slate, GL-free: the reflected copy of G, tau -> G(t - tau),
// on F's axis, drawn dashed so that it reads apart from G where the two lie
// on one line; the integrand F(tau) G(t - tau) as a curve with its signed
// area shaded between it and the axis, positive and negative parts apart;
// and the slate's labels, placed where the slate's matrices put them in the
// window.
//
// Usage, with the frame's record refreshed (model/frame_record.h: k =
// s.frame.slate, p = s.frame.product, the reflected G s.frame.reflected):
//   const double c = integrandScale(s.ctl, k);
//   int n = integrandCurve(p, k, c, line);             // line strip
//   int m = integrandShade(p, k, c, +1, strip);        // triangle strip, positive part
//   std::vector<float> dashes = dashedLine(xyz, count, kDashOn, kDashOff);  // GL_LINES
//   slateLabels(s, projection, quarter, labels);
#pragma once

#include "model/labels.h"
#include "model/projection.h"
#include "model/slide.h"
#include "slate/picking.h"

#include <vector>

// movingG, the slide's copy of G's development at t, is in model/frame_record.h.

// The factor the product is drawn with: the largest that keeps every
// possible product of the two developments' values inside the slate's
// value range, so the shading's height compares across the whole sweep.
double productScale(const Controls& c, const SlateScale& k);

// The integrand is drawn at this share of productScale: the product of two
// values at the top of the slate would otherwise lie on their lines (two
// boxes of one height), hiding F, the reflected G or itself.
inline constexpr double kIntegrandHeight = 0.85;
// productScale(c, k) * kIntegrandHeight, the factor the integrand is drawn with.
double integrandScale(const Controls& c, const SlateScale& k);

// The integrand as one line strip in slate coordinates: up from the axis at
// the overlap's left end, through every point of the polygon scaled by
// `scale`, down to the axis at its right end. Returns the vertex count
// (count + 2; 0 when the polygon has fewer than two points); xyz needs
// kIntegrandCurveVertices * 3 floats.
inline constexpr int kIntegrandCurveVertices = SlideProduct::kMaxPoints + 2;
int integrandCurve(const SlideProduct& p, const SlateScale& k, double scale, float* xyz);

// Triangle strip between the axis (value 0) and the integrand scaled by
// `scale`, of its positive part (sign > 0: the product where it is above 0,
// 0 elsewhere) or its negative part (sign < 0). A point where the product
// changes sign between two of the polygon's points is put in, so the two
// parts meet on the axis and together shade the signed area once. Two
// vertices per point; returns the vertex count (0 when the polygon has fewer
// than two points); xyz needs kIntegrandShadeVertices * 3 floats.
inline constexpr int kIntegrandShadeVertices = 2 * (2 * SlideProduct::kMaxPoints - 1);
int integrandShade(const SlideProduct& p, const SlateScale& k, double scale, int sign, float* xyz);

// Dash and gap of a dashed line, in slate units (the slate is 20 across:
// at 640 x 480 a unit is 8 pixels, so a gap still shows past a line 3 wide).
inline constexpr float kDashOn = 0.9f, kDashOff = 0.7f;
// The polyline through n points (x, y, z) as dashes `on` long, `off` apart,
// measured along the line (the pattern runs on over its corners): GL_LINES
// vertices, 6 floats a dash.
std::vector<float> dashedLine(const float* xyz, int n, float on, float off);

// The slate's model-view matrix, slateModelview, is in model/frame_record.h.

// Names of the slate's curves just under and right of their highest points: F(tau) while F is
// shown, G(tau) and the moving G(t - tau) while G is, and the integrand
// (its name from the theorem row, at its highest point, or its lowest when
// it is nowhere above 0) while it is drawn. `projection` is the
// frame's perspective frustum, under which the slate is drawn. While the
// slate's axes show (drawcoordtopright), their numbers follow
// (slateAxisNumbers, slate/slate_axes.h).
void slateLabels(const AppState& s, const Mat4& projection, const Viewport& quarter, LabelList& out);
