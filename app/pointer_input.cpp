// Where the pointer is, its pixel maps, and the gestures' commands applied.
#include "app/pointer_input.h"
#include "app/frame_labels.h"

#include <algorithm>
#include <cmath>

#include "input/keyboard.h"
#include "model/commands.h"
#include "model/exercise.h"
#include "model/frame_refresh.h"
#include "model/projection.h"
#include "model/slide.h"
#include "overlay/control_strip.h"
#include "plot/layout.h"
#include "plot/slide_panel.h"
#include "plot/spectrum_geometry.h"
#include "plot/view3d.h"
#include "slate/slide_copy.h"

namespace {

// The pointer's pixel (x from the left, y from the top) as a point of GL's
// window coordinates, at the pixel's centre.
double glX(int x) { return x + 0.5; }
double glY(const AppState& s, int y) { return s.input.yhigh - y - 0.5; }

bool inside(const Viewport& v, double x, double y) { return x >= v.x && x < v.x + v.w && y >= v.y && y < v.y + v.h; }

// The map from a pointer coordinate to a unit, given the window coordinates
// wa and wb of the units a and b (window = pointer + 0.5 in x, and
// yhigh - pointer - 0.5 in y, hence `flip`). No map when they coincide.
PixelMap mapThrough(double a, double wa, double b, double wb, bool flip, double yhigh) {
  if (!(std::fabs(wb - wa) > 1e-9) || !std::isfinite(wa) || !std::isfinite(wb)) return {};
  const double perWindow = (b - a) / (wb - wa);
  // unit = a + (window - wa) * perWindow, window = pointer + 0.5 or yhigh - pointer - 0.5
  if (!flip) return {perWindow, a + (0.5 - wa) * perWindow};
  return {-perWindow, a + (yhigh - 0.5 - wa) * perWindow};
}

// Distance in pixels from (px, py) to the segment (ax, ay) .. (bx, by).
double segmentDistance(double px, double py, double ax, double ay, double bx, double by) {
  const double dx = bx - ax, dy = by - ay;
  const double len2 = dx * dx + dy * dy;
  const double u = len2 > 0 ? std::clamp(((px - ax) * dx + (py - ay) * dy) / len2, 0.0, 1.0) : 0.0;
  return std::hypot(px - (ax + u * dx), py - (ay + u * dy));
}

// True when the pointer is within kCurveReach pixels of a sampled curve as
// the slate draws it (the strip and the drop lines to 0 at both ends), with
// abscissa tau = origin + direction * sample abscissa.
bool nearCurve(const SamplePair* samples, double origin, double direction, const PointerMaps& m, int x, int y) {
  const auto px = [&](double tau) { return (tau - m.slateTau.offset) / m.slateTau.scale; };
  const auto py = [&](double v) { return (v - m.slateValue.offset) / m.slateValue.scale; };
  const auto tauOf = [&](int i) { return origin + direction * samples[i].abscissa; };
  const double zero = py(0);
  if (segmentDistance(x, y, px(tauOf(0)), zero, px(tauOf(0)), py(samples[0].value)) <= kCurveReach) return true;
  const int last = kSamples - 1;
  if (segmentDistance(x, y, px(tauOf(last)), zero, px(tauOf(last)), py(samples[last].value)) <= kCurveReach)
    return true;
  for (int i = 0; i < last; ++i)
    if (segmentDistance(x, y, px(tauOf(i)), py(samples[i].value), px(tauOf(i + 1)), py(samples[i + 1].value)) <=
        kCurveReach)
      return true;
  return false;
}

// The plane map through three window points: units (0, 0) at w0, (1, 0)
// at w1 and (0, 1) at w2, as a map of pointer pixels; none when they lie on
// a line (the plane seen edge on).
PlaneMap planeThrough(WindowPoint w0, WindowPoint w1, WindowPoint w2, double yhigh) {
  const double ax = w1.x - w0.x, ay = w1.y - w0.y, bx = w2.x - w0.x, by = w2.y - w0.y;
  const double det = ax * by - ay * bx;
  if (!(std::fabs(det) > 1e-9) || !std::isfinite(det)) return {};
  // window (X, Y) = w0 + u * a + v * b; X = x + 0.5, Y = yhigh - y - 0.5.
  PlaneMap m;
  m.ux = by / det;
  m.uy = bx / det;  // dY/dy = -1
  m.vx = -ay / det;
  m.vy = -ax / det;
  const double X0 = 0.5 - w0.x, Y0 = yhigh - 0.5 - w0.y;  // the window offset of pointer (0, 0)
  m.u0 = (by * X0 - bx * Y0) / det;
  m.v0 = (-ay * X0 + ax * Y0) / det;
  return m;
}

// Where the exercise's prediction is drawn: the panel's (t, value) for F*G,
// the flat magnitude view's (nu, |X|) in the mono 3D view for a spectrum.
PlaneMap predictionMap(const AppState& s, const FrameLayout& lay) {
  const int kind = s.exercise.kind;
  const int yh = s.input.yhigh;
  if (kind <= 0 || kind >= kExerciseKinds) return {};
  if (kind == kExerciseFG) {
    const Mat4 pr = panelProjection(s), mv = panelModelview();
    const Viewport panel = lay.panels.convolution;  // where the frame draws it, above the strip and the caption bar
    const auto at = [&](double t, double v) {
      return projectToWindow(pr, mv, panel, lin(t, s.conv.CMX, s.conv.CBX), lin(v, s.conv.CMY, s.conv.CBY), 0);
    };
    return planeThrough(at(0, 0), at(1, 0), at(0, 1), yh);
  }
  if (s.flags.binoc != 0 || !orthoBoxValid(transformBox(s.view, lay.panels.transformAspect))) return {};
  const Scale3D k = curveScale(s, std::max(0, hiddenSpectrum(s)));
  const View3D v = monoView(s.view, s.mats.aff, lay.panels);  // the frame's 3D view
  const auto at = [&](double nu, double mag) {
    return projectToWindow(v.projection, v.modelview, v.viewport, lin(nu, k.MX_3, k.BX_3), mag * std::fabs(k.MY_3), 0);
  };  // as magnitudeVertices places |X|
  return planeThrough(at(0, 0), at(1, 0), at(0, 1), yh);
}

}  // namespace

bool pointerInStrip(const AppState& s, int x, int y) { return pointerInStrip(s, nullptr, x, y); }

bool pointerInStrip(const AppState& s, const StripLayout* strip, int x, int y) {
  if (!s.input.controlStrip) return false;
  const StripLayout own = strip ? StripLayout{} : stripLayout(stripView(s));
  const StripLayout& lay = strip ? *strip : own;
  const double wx = glX(x), wy = glY(s, y);
  if (wx >= 0 && wx < s.input.xwide && wy >= 0 && wy < lay.band) return true;
  return controlAt(lay, wx, wy) >= 0;
}

int stripControlAt(const AppState& s, int x, int y) {
  if (!s.input.controlStrip) return -1;
  return controlAt(stripLayout(stripView(s)), glX(x), glY(s, y));
}

unsigned char pressStripControl(AppState& s, int index, long long nowMillis) {
  const StripLayout lay = stripLayout(stripView(s));
  if (index < 0 || index >= static_cast<int>(lay.controls.size())) return 0;
  const ControlRow& row = *lay.controls[static_cast<std::size_t>(index)].row;
  const unsigned char key = controlKey(row);
  if (row.repeats) holdPress(s.input.held, key, nowMillis);
  return key;
}

void endStripHold(AppState& s, int x, int y, bool released) {
  if (s.input.held.key == 0) return;
  const int under = stripControlAt(s, x, y);
  const StripLayout lay = stripLayout(stripView(s));
  if (released || under < 0 || controlKey(*lay.controls[static_cast<std::size_t>(under)].row) != s.input.held.key)
    releasePress(s.input.held);
}

bool pointerOverSlate(const AppState& s) { return pointerOverSlate(s, nullptr, slateView(s)); }

bool pointerOverSlate(const AppState& s, const StripLayout* strip, const Viewport& slate) {
  if (pointerInStrip(s, strip, s.input.XX, s.input.YY)) return false;
  return inside(slate, glX(s.input.XX), glY(s, s.input.YY));
}

PointerMaps pointerMaps(const AppState& s) {
  PointerMaps m;
  const int yh = s.input.yhigh;
  const FrameLayout lay = frameLayout(s);
  if (!lay.drawable) return m;
  const SlateScale& k = s.frame.slate;
  const Mat4 slatePr = frustumOf(lay.slatePerspective), slateMv = slateModelview(s);
  const Viewport quarter = lay.panels.slate;
  const auto slateAt = [&](double tau, double v) {
    return projectToWindow(slatePr, slateMv, quarter, lin(tau, k.mx, k.bx), lin(v, k.my, k.by), 0);
  };
  const WindowPoint left = slateAt(k.minx, 0), right = slateAt(k.maxx, 0), top = slateAt(k.minx, 1);
  m.slateTau = mapThrough(k.minx, left.x, k.maxx, right.x, false, yh);
  m.slateValue = mapThrough(0, left.y, 1, top.y, true, yh);

  const Mat4 panelPr = panelProjection(s), panelMv = panelModelview();
  const Viewport panel = lay.panels.convolution;
  const auto panelAt = [&](double t) { return projectToWindow(panelPr, panelMv, panel, lin(t, s.conv.CMX, s.conv.CBX), 0, 0); };
  m.panelT = mapThrough(0, panelAt(0).x, kSlideEnd, panelAt(kSlideEnd).x, false, yh);
  m.predict = predictionMap(s, lay);
  if (s.input.controlStrip)
    for (const PlacedControl& c : stripLayout(stripView(s)).controls)
      if (c.row->kind == ControlKind::Slider)
        m.stripT = mapThrough(sliderT(c.box, c.box.x0), c.box.x0, sliderT(c.box, c.box.x1), c.box.x1, false, yh);
  return m;
}

PointerTarget pointerTarget(const AppState& s, const PointerMaps& maps, const CubeHit& hit) {
  PointerTarget t;
  const int x = s.input.XX, y = s.input.YY;
  const double wx = glX(x), wy = glY(s, y);
  const int xw = s.input.xwide, yh = s.input.yhigh;
  if (!inside(wholeWindow(xw, yh), wx, wy)) return t;
  if (pointerInStrip(s, x, y)) {
    t.area = PointerArea::Strip;
    t.control = stripControlAt(s, x, y);
    if (t.control >= 0)
      t.onSlider = stripLayout(stripView(s)).controls[static_cast<std::size_t>(t.control)].row->kind == ControlKind::Slider;
    return t;
  }
  const Viewport picture = frameLayout(s).panels.picture;
  if (!inside(picture, wx, wy)) {  // on the caption bar: no panel there, a press turns its page
    const int bar = s.frame.stripBand, top = bar + s.frame.captionBand;
    if (s.frame.captionBand > 0 && wy >= bar && wy < top) t.area = PointerArea::Caption;
    return t;
  }
  if (inside(slateView(s), wx, wy)) {
    t.area = PointerArea::Slate;
    t.cubeGroup = hit.group;
    t.cubeIndex = hit.index;
    if (maps.slateTau.scale == 0 || maps.slateValue.scale == 0) return t;
    const Controls& c = s.ctl;
    const double tau = maps.slateTau(x);
    if (tau >= c.pickF[0].abscissa && tau <= c.pickF[kSamples - 1].abscissa) t.slatePart = 1;
    else if (tau >= c.pickG[0].abscissa && tau <= c.pickG[kSamples - 1].abscissa) t.slatePart = 2;
    if (s.flags.drawf == 1 && nearCurve(c.pickF, 0, 1, maps, x, y)) t.onCurve = 1;
    else if (s.flags.drawg == 1 && nearCurve(c.pickG, 0, 1, maps, x, y)) t.onCurve = 2;
    t.onReflected = s.flags.drawg == 1 && nearCurve(c.pickG, s.frame.t, -1, maps, x, y);  // tau = t - abscissa
    return t;
  }
  if (s.flags.drawfg == 1 && inside(convolutionView(s), wx, wy)) {
    t.area = PointerArea::Panel;
    return t;
  }
  t.area = PointerArea::View3D;
  return t;
}

PointerContext pointerContext(const AppState& s, const CubeHit& pressHit) {
  PointerContext c = pointerContext(s);
  c.target = pointerTarget(s, c.maps, pressHit);
  return c;
}

PointerContext pointerContext(const AppState& s) {
  PointerContext c;
  c.maps = pointerMaps(s);
  c.grabbed = s.flags.dragmode == 1;
  c.drawMode = s.flags.drawmode == 1;
  if (s.exercise.kind > 0 && !s.exercise.checked)
    c.predictIn = s.exercise.kind == kExerciseFG ? PointerArea::Panel : PointerArea::View3D;
  c.slideT = s.frame.t;
  return c;
}

void applyPointerCommand(AppState& s, const PointerCommand& c) {
  using Kind = PointerCommand::Kind;
  switch (c.kind) {
    case Kind::Grab:
      endDragEdit(s);
      s.pick.pickedcube[0] = c.group;
      s.pick.pickedcube[1] = c.index;
      s.pick.mousePosition[0] = c.x;
      s.pick.mousePosition[1] = c.y;
      s.flags.dragmode = 1;
      break;
    case Kind::LetGo:
      if (s.flags.dragmode == 1) dragtrack(s, s.input.PAW, c.x, c.y, s.input.SHIF);
      s.flags.dragmode = 0;
      endDragEdit(s);
      break;
    case Kind::SetSlide:
      if (s.play.playing) togglePlayback(s);  // the hand takes the slide from the clock
      setSlidePosition(s, c.t);
      break;
    case Kind::TurnView: toArray(turnedView(s.mats.aff, c.across, c.up), s.mats.aff); break;
    case Kind::Zoom: stepZoom(s.view, c.notches); break;
    case Kind::Shift:  // one undo step for the whole drag, closed at the release (pointerButton)
      dragShift(s, c.group == 1 ? Curve::F : Curve::G, c.samples);
      break;
    case Kind::Predict:  // one undo step for the whole stroke, as a drawn function's
      if (c.phase == StrokePhase::Begin && !beginPrediction(s)) break;
      predictionPoint(s, c.tau, c.value);
      if (c.phase == StrokePhase::End) endPrediction(s);
      break;
    case Kind::Stroke:  // one undo step for the whole stroke
      if (c.phase == StrokePhase::Begin) beginStroke(s, c.group == 1 ? Curve::F : Curve::G);
      strokePoint(s, c.tau, c.value);
      if (c.phase == StrokePhase::End) endStroke(s);
      break;
    case Kind::Control: break;  // the shell types the control's key (pointerButton returns it)
    case Kind::TurnPage: turnCaptionPage(s); break;
  }
}
