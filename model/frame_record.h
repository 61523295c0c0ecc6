// The values a frame computes once from the state and then reads wherever
// it needs them: the slide position, the slide's product and the slate's
// scale. The frame's update phase fills them; drawing and picking read them.
//
// Usage: refreshFrameRecord(s) (model/frame_refresh.h) after anything that
// changes the slide, the control points or the slate's range, before a pick
// or a draw; then read s.frame.t, s.frame.product and s.frame.slate.
// The slide position, the product, (F*G)(t) and the scale are made here only, once
// per frame (twice in a frame whose drag step moved a control point: once
// for the pick, once after the step).
#pragma once

#include "model/control_points.h"
#include "model/matrix4.h"
#include "model/slide.h"

struct StaticValues;

// Linear maps of the slate: slate x = lin(abscissa, mx, bx), slate y =
// lin(value, my, by), and the data ranges they were fitted to.
struct SlateScale {
  double mx;    // abscissa -> slate x, slope
  double bx;    // abscissa -> slate x, offset
  double my;    // value -> slate y, slope
  double by;    // value -> slate y, offset
  double maxy;  // largest value of both developments, at least 0
  double miny;  // smallest value of both developments, at most 0
  double maxx;  // right end of the abscissa range, 6
  double minx;  // left end of the abscissa range, -2
};

// Fits the slate square (pickxmin..pickxmax, pickymin..pickymax) to the
// abscissa range -2..6 and to the value range of pickF and pickG widened to
// include 0. When every value is 0 the value range 0..1 is used instead.
SlateScale calculatePickingScale(const Controls& c, const StaticValues& st);

// Slate coordinates (x, y, 0) of the slide's moving copy of G's
// development at t: sample i (abscissa g_i, value v_i) at abscissa
// th.gLandsAt(t, g_i), t - g_i for the convolution (G reflected about t),
// written in order of rising abscissa (for a reflecting theorem i from the
// last sample down). 3 * kSamples floats.
void movingG(const Controls& c, double t, const SlateScale& k, float* xyz, const TheoremRow& th = theoremRow(0));

// One frame's derived values.
struct FrameRecord {
  double t = 0;           // the slide position, tForCreep(view.creep)
  SlideProduct product;   // F(tau) G(t - tau) at t and its area (4 kB)
  double slideValue = 0;  // (F*G)(t), the readout's and the panel's dot's
  int slideLines = 0;     // lit samples of the convolution panel's fill, slideCount(view.creep)
  SlateScale slate{};     // the slate's scale for the current developments
  float reflected[kSamples * 3] = {};  // movingG(ctl, t, slate, theorem): the slide's copy of G in the slate
  float fps = 0;          // the overlay's frame-rate reading, advanced once per overlay frame
  double slateShrink = 1; // slateShrinkFor: the slate's picture scaled to fit a narrow quarter
  int stripBand = 0;      // pixels at the window's bottom the control strip takes (set by the shell)
  int captionBand = 0;    // pixels above stripBand the lesson's caption bar takes (set by the shell)
  // Pixels at the window's bottom the panels stand above: the strip's and the caption bar's.
  int bottomBand() const { return stripBand + captionBand; }
};
