// The slate's axes, ticks and numbers.
#include "slate/slate_axes.h"

#include <cmath>

#include "model/fits.h"
#include "model/flags.h"
#include "model/frame_refresh.h"

namespace {

// Turns the slate's ranges into tick marks, line vertices and number labels. slateAxes projects
// the slate's origin and unit points to learn how many pixels a slate unit covers, and uses that
// to choose ticks and size their marks. slateAxisVertices takes the finished axes, while
// slateAxisNumbers builds its own with the label list's glyph width.
constexpr double kTickPixels = 4;  // a mark's length

struct SlatePixels {
  double perX = 0, perY = 0;  // pixels per slate unit
};

SlatePixels slatePixels(const AppState& s, const Mat4& projection, const Viewport& quarter) {
  const Mat4 mv = slateModelview(s);
  const WindowPoint o = projectToWindow(projection, mv, quarter, 0, 0, 0),
                    x = projectToWindow(projection, mv, quarter, 1, 0, 0),
                    y = projectToWindow(projection, mv, quarter, 0, 1, 0);
  // Zeros stand for no measure; slateAxes tests for them before dividing and then gives the marks
  // no length.
  if (!o.inside || !x.inside || !y.inside) return {};
  return {std::hypot(x.x - o.x, x.y - o.y), std::hypot(y.x - o.x, y.y - o.y)};
}

}  // namespace

SlateAxes slateAxes(const AppState& s, const Mat4& projection, const Viewport& quarter, double glyphWidth) {
  SlateAxes a;
  const SlateScale& k = s.frame.slate;
  const SlatePixels p = slatePixels(s, projection, quarter);
  // Pixels per unit of tau: at 8 pixels per slate unit and mx 2.5 that is 20. fabs keeps the
  // spacing positive whichever way the scale runs.
  a.tau = axisTicks(k.minx, k.maxx, 8, p.perX * std::fabs(k.mx), 6, glyphWidth);
  a.value = axisTicks(k.miny, k.maxy, 4, p.perY * std::fabs(k.my), 6, glyphWidth);
  // Keeps the mark's length fixed in pixels: at 8 pixels per slate unit, 4 pixels are 0.5 units.
  a.tickX = p.perX > 0 ? kTickPixels / p.perX : 0;
  a.tickY = p.perY > 0 ? kTickPixels / p.perY : 0;
  return a;
}

int slateAxisVertices(const AppState& s, const SlateAxes& a, float* xyz) {
  const SlateScale& k = s.frame.slate;
  const double x0 = lin(0, k.mx, k.bx), y0 = lin(0, k.my, k.by);
  // Each axis lies at the other's zero, and its marks run across it, so tau takes tickY and the
  // value axis tickX.
  return plotAxesVertices({&a.tau, k.mx, k.bx, k.minx, k.maxx, y0, a.tickY},
                          {&a.value, k.my, k.by, k.miny, k.maxy, x0, a.tickX}, xyz);
}

void slateAxisNumbers(const AppState& s, const Mat4& projection, const Viewport& quarter, LabelList& out) {
  const SlateScale& k = s.frame.slate;
  const SlateAxes a = slateAxes(s, projection, quarter, out.glyphWidth());
  const LabelRoleScope numbers(out, LabelRole::Tick);  // stay at their marks or go
  const Mat4 mv = slateModelview(s);
  const Rgb ink = inkColour(Ink::SlateAxes, s.flags);
  // The numbers start 2 pixels beyond the end of the marks.
  const double gap = kTickPixels + 2, descent = kLabelGlyphDescent * out.scale;
  const double x0 = lin(0, k.mx, k.bx), y0 = lin(0, k.my, k.by);
  for (int i = 0; i < a.tau.count; ++i) {
    const Tick& t = a.tau.ticks[i];
    if (!t.numbered) continue;
    const WindowPoint w = projectToWindow(projection, mv, quarter, lin(t.value, k.mx, k.bx), y0, 0);
    // Starting half the text's width to the left centres it: two glyphs of 8 pixels begin 8 pixels
    // left of the mark.
    if (w.inside)
      out.add(w.x - glyphCount(t.text) * out.glyphWidth() / 2, w.y - gap - out.lineHeight() + descent, ink, "%s",
              t.text);
  }
  for (int i = 0; i < a.value.count; ++i) {
    const Tick& t = a.value.ticks[i];
    if (!t.numbered || t.value == 0) continue;  // the origin's 0 is tau's
    const WindowPoint w = projectToWindow(projection, mv, quarter, x0, lin(t.value, k.my, k.by), 0);
    if (w.inside) out.addRight(w.x - gap, w.y - (out.lineHeight() / 2 - descent), ink, "%s", t.text);
  }
}
