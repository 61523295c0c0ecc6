// Pointer gestures: the press's classification and each gesture's moves.
#include "input/gestures.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "input/navigation.h"
#include "model/slide.h"

namespace {

using Kind = GestureState::Kind;
using Cmd = PointerCommand::Kind;

// Fields other than the kind keep PointerCommand's defaults (group 0, index -1, the rest zero), so
// each caller fills in only what its kind uses.
PointerCommand command(Cmd kind) {
  PointerCommand c{kind};
  return c;
}

// NaN is tested first because std::clamp compares, and every comparison with NaN is false, so it
// would pass through. An infinite t needs no test: it clamps to an end.
double clampT(double t) { return std::isnan(t) ? 0.0 : std::clamp(t, 0.0, kSlideEnd); }

PointerCommand slideTo(double t) {
  PointerCommand c = command(Cmd::SetSlide);
  c.t = clampT(t);
  return c;
}

PointerCommand strokePoint(int group, StrokePhase phase, const PointerEvent& e, const PointerMaps& m) {
  PointerCommand c = command(Cmd::Stroke);
  c.group = group;
  c.phase = phase;
  c.tau = m.slateTau(e.x);
  c.value = m.slateValue(e.y);
  return c;
}

PointerCommand predictionPoint(StrokePhase phase, const PointerEvent& e, const PointerMaps& m) {
  PointerCommand c = command(Cmd::Predict);
  c.phase = phase;
  c.tau = m.predict.u(e.x, e.y);
  c.value = m.predict.v(e.x, e.y);
  return c;
}

// A left press: which gesture it starts, and its first commands.
void press(GestureState& g, const PointerEvent& e, const PointerContext& c, std::vector<PointerCommand>& out) {
  g = GestureState{};
  g.pressX = g.lastX = e.x;
  g.pressY = g.lastY = e.y;
  const PointerTarget& t = c.target;
  // Tested before c.grabbed, so a strip press works while a cube follows the pointer and leaves it
  // grabbed.
  if (t.area == PointerArea::Strip) {
    g.kind = t.onSlider ? Kind::StripSlider : Kind::Ignored;
    if (t.onSlider) {
      out.push_back(slideTo(c.maps.stripT(e.x)));
    } else if (t.control >= 0) {
      PointerCommand pressed = command(Cmd::Control);
      pressed.index = t.control;
      out.push_back(pressed);
    }
    return;
  }
  if (t.area == PointerArea::Caption && !c.grabbed) {
    g.kind = Kind::Ignored;
    out.push_back(command(Cmd::TurnPage));
    return;
  }
  if (c.grabbed) {  // the press of click, move, click that lets go
    // Ignored, not None: the button is down, so moves and the release still belong to this press
    // but give no commands.
    g.kind = Kind::Ignored;
    PointerCommand let = command(Cmd::LetGo);
    let.x = e.x;
    let.y = e.y;
    out.push_back(let);
    return;
  }
  // Outside stands for no prediction being drawn, so it is excluded before the areas are compared;
  // otherwise a press outside the panels would match it.
  if (c.predictIn != PointerArea::Outside && t.area == c.predictIn) {
    g.kind = Kind::Predict;
    out.push_back(predictionPoint(StrokePhase::Begin, e, c.maps));
    return;
  }
  // Where targets overlap, the order of the slate's tests decides: draw mode, then a cube, the
  // reflected copy, and last the curve.
  switch (t.area) {
    case PointerArea::Slate:
      if (c.drawMode && t.slatePart != 0) {
        g.kind = Kind::Stroke;
        g.group = t.slatePart;
        out.push_back(strokePoint(g.group, StrokePhase::Begin, e, c.maps));
      } else if (t.cubeGroup > 0) {  // grabbed once the pointer goes up or down (or at a click's release)
        g.kind = Kind::Cube;
        g.group = t.cubeGroup;
        g.index = t.cubeIndex;
      } else if (t.onReflected) {
        // No command yet: the slide stays put until the pointer moves, and both press values are
        // the reference for the whole drag.
        g.kind = Kind::SlideCopy;
        g.pressTau = c.maps.slateTau(e.x);
        g.pressT = c.slideT;
      } else if (t.onCurve != 0) {
        g.kind = Kind::Shift;
        g.group = t.onCurve;
        g.pressTau = c.maps.slateTau(e.x);
      } else {
        g.kind = Kind::Ignored;
      }
      break;
    case PointerArea::Panel:
      g.kind = Kind::Scrub;
      out.push_back(slideTo(c.maps.panelT(e.x)));
      break;
    case PointerArea::View3D: g.kind = Kind::Turn; break;
    case PointerArea::Outside:
    case PointerArea::Strip:
    case PointerArea::Caption: g.kind = Kind::Ignored; break;
  }
}

// The cube pressed, grabbed at the press position (its drag step starts there).
PointerCommand grabAtPress(const GestureState& g) {
  PointerCommand grab = command(Cmd::Grab);
  grab.group = g.group;
  grab.index = g.index;
  grab.x = g.pressX;
  grab.y = g.pressY;
  return grab;
}

void move(GestureState& g, const PointerEvent& e, const PointerContext& c, std::vector<PointerCommand>& out) {
  // Distances are from the press, not the previous event, so slow drags add up. Once set, dragged
  // stays set even if the pointer comes back.
  const int dx = std::abs(e.x - g.pressX), dy = std::abs(e.y - g.pressY);
  if (std::max(dx, dy) >= kDragThreshold) g.dragged = true;
  if (g.kind == Kind::Cube && g.dragged && !g.held) {
    // Decided once per press, since afterwards the kind is Shift or held is true. With dx 9 and dy
    // 4, 9 > 8 gives a shift; with dx 8 and dy 4 the cube is grabbed.
    if (dx > 2 * dy) {  // a cube moves up and down only: sideways, the hand means its curve
      g.kind = Kind::Shift;
      // A cube press stored no tau, so it is worked out here from the press pixel. The switch
      // below then handles this same event as a shift.
      g.pressTau = c.maps.slateTau(g.pressX);
    } else {
      g.held = true;
      out.push_back(grabAtPress(g));
    }
  }
  switch (g.kind) {
    case Kind::Scrub: out.push_back(slideTo(c.maps.panelT(e.x))); break;
    case Kind::StripSlider: out.push_back(slideTo(c.maps.stripT(e.x))); break;
    // Measured from the press rather than added up, so travel past an end is not lost: pressT 1,
    // pressTau 2 and a pointer at tau 3.5 give t = 2.5.
    case Kind::SlideCopy: out.push_back(slideTo(g.pressT + c.maps.slateTau(e.x) - g.pressTau)); break;
    case Kind::Shift: {
      if (!g.dragged) break;
      const double samples = std::round((c.maps.slateTau(e.x) - g.pressTau) * kSamplesPerUnit);
      // The bound also keeps the cast to int below defined.
      if (!std::isfinite(samples) || std::fabs(samples) > 1e6) break;  // a degenerate map: no shift
      const int n = static_cast<int>(samples);
      if (n == g.shifted) break;
      PointerCommand s = command(Cmd::Shift);
      s.group = g.group;
      s.samples = n;
      // Must be taken before g.shifted is updated. Moving 0.25 in tau is 7.5 samples, rounded to
      // 8; if the last shift was 5, step is 3.
      s.step = n - g.shifted;
      g.shifted = n;
      out.push_back(s);
      break;
    }
    case Kind::Stroke: out.push_back(strokePoint(g.group, StrokePhase::Continue, e, c.maps)); break;
    case Kind::Predict: out.push_back(predictionPoint(StrokePhase::Continue, e, c.maps)); break;
    case Kind::Turn: {
      // Signed travel since the previous event, hiding the absolute distances from the press
      // above. 6 pixels across turn the view 3 degrees.
      const int dx = e.x - g.lastX, dy = e.y - g.lastY;
      if (dx == 0 && dy == 0) break;
      PointerCommand t = command(Cmd::TurnView);
      t.across = dx * kTurnDegreesPerPixel;
      t.up = dy * kTurnDegreesPerPixel;
      out.push_back(t);
      break;
    }
    case Kind::None: case Kind::Ignored: case Kind::Cube: break;  // a grabbed cube follows in the frame's drag step
  }
  g.lastX = e.x;
  g.lastY = e.y;
}

void release(GestureState& g, const PointerEvent& e, const PointerContext& c, std::vector<PointerCommand>& out) {
  // The release's position is the gesture's last (a stroke's End carries it).
  const bool drawing = g.kind == Kind::Stroke || g.kind == Kind::Predict;
  // Strokes skip this, or the last point would be sent twice. For a cube, this move can itself
  // cross the threshold, so Grab and LetGo may come out of one release.
  if (!drawing && (e.x != g.lastX || e.y != g.lastY)) move(g, e, c, out);
  if (g.kind == Kind::Cube && g.held) {
    PointerCommand let = command(Cmd::LetGo);
    let.x = e.x;
    let.y = e.y;
    out.push_back(let);
  } else if (g.kind == Kind::Cube) {
    // Reached only below the threshold. The gesture ends here but the cube stays grabbed, so the
    // next press arrives with c.grabbed set.
    out.push_back(grabAtPress(g));  // a click: the cube follows until the next press
  } else if (g.kind == Kind::Stroke) {
    out.push_back(strokePoint(g.group, StrokePhase::End, e, c.maps));
  } else if (g.kind == Kind::Predict) {
    out.push_back(predictionPoint(StrokePhase::End, e, c.maps));
  }
  g = GestureState{};
}

}  // namespace

std::vector<PointerCommand> pointerEvent(GestureState& g, const PointerEvent& e, const PointerContext& c) {
  std::vector<PointerCommand> out;
  if (e.kind == PointerEvent::Kind::Move) {
    if (g.kind != Kind::None) move(g, e, c, out);
    return out;
  }
  // Handled before the left-button test and without touching g, so a wheel notch during a drag
  // leaves that drag under way.
  if (e.button == kWheelUpButton || e.button == kWheelDownButton) {
    if (e.state == kButtonDown) {
      PointerCommand z = command(Cmd::Zoom);
      z.notches = e.button == kWheelUpButton ? 1 : -1;
      out.push_back(z);
    }
    return out;
  }
  if (e.button != kLeftButton) return out;
  if (e.state == kButtonDown) press(g, e, c, out);
  else if (g.kind != Kind::None) release(g, e, c, out);
  return out;
}

Mat4 turnedView(const float aff[16], double across, double up) {
  Mat4 inc = identity4();
  translate(inc, aff[12], aff[13], aff[14]);
  // fmod drops whole turns before narrowing to float, keeping the sign: 725 becomes 5. An infinite
  // angle becomes NaN, which the check at the end catches.
  rotate(inc, static_cast<float>(std::fmod(across, 360.0)), 0, 1, 0);
  rotate(inc, static_cast<float>(std::fmod(up, 360.0)), 1, 0, 0);
  translate(inc, -aff[12], -aff[13], -aff[14]);
  const Mat4 next = multiply(inc, fromArray(aff));
  if (!std::all_of(next.begin(), next.end(), [](float x) { return std::isfinite(x); })) return fromArray(aff);
  return next;
}
