// The panel's slide dot, labels and readout.
#include "plot/slide_panel.h"

#include <algorithm>
#include <cmath>

#include "model/slide.h"
#include "model/flags.h"
#include "model/frame_refresh.h"
#include "plot/layout.h"

void slideDot(const AppState& s, float xyz[3]) {
  const double t = s.frame.t;
  xyz[0] = static_cast<float>(lin(t, s.conv.CMX, s.conv.CBX));
  xyz[1] = static_cast<float>(lin(s.frame.slideValue, s.conv.CMY, s.conv.CBY));
  xyz[2] = 1;
}

double slatePixelsPerUnit(const AppState& s, double* leftEnd) { return slatePixelsPerUnit(s, frameLayout(s), leftEnd); }

double slatePixelsPerUnit(const AppState& s, const FrameLayout& lay, double* leftEnd) {
  const SlateScale& k = s.frame.slate;
  if (!lay.drawable || !(k.maxx > k.minx)) return 0;
  const Mat4 pr = frustumOf(lay.slatePerspective), mv = slateModelview(s);
  const Viewport quarter = lay.panels.slate;
  const WindowPoint a = projectToWindow(pr, mv, quarter, lin(k.minx, k.mx, k.bx), lin(0, k.my, k.by), 0);
  const WindowPoint b = projectToWindow(pr, mv, quarter, lin(k.maxx, k.mx, k.bx), lin(0, k.my, k.by), 0);
  if (!a.inside || !b.inside) return 0;
  if (leftEnd) *leftEnd = a.x;
  return std::fabs(b.x - a.x) / (k.maxx - k.minx);
}

ViewBox panelBox(const AppState& s) { return panelBox(s, frameLayout(s)); }

ViewBox panelBox(const AppState& s, const FrameLayout& lay) {
  const Viewport vp = lay.panels.convolution;
  double left = 0;
  const double perUnit = slatePixelsPerUnit(s, lay, &left);
  const double perT = 0.5 * s.conv.CMX;  // box x per unit of t: the fit, halved by the model-view
  if (!(perUnit > 0) || !(perT > 0) || vp.w <= 0) return convolutionBox();
  const double pixelsPerX = perUnit / perT;
  const double x0 = 0.5 * (lin(0, s.conv.CMX, s.conv.CBX) - 0.5);  // box x of t = 0
  const double boxLeft = x0 - (left - vp.x) / pixelsPerX;           // t = 0 lands at the window's x `left`
  return convolutionBox(pixelsPerX, vp.w, boxLeft + vp.w / (2 * pixelsPerX));
}

Mat4 panelProjection(const AppState& s) { return orthoOf(panelBox(s)); }
Mat4 panelProjection(const AppState& s, const FrameLayout& lay) { return orthoOf(panelBox(s, lay)); }

Mat4 panelModelview() { return multiply(scaleMatrix(0.5f, 0.5f, 0.5f), translationMatrix(-0.5f, 0, 0)); }

namespace {

// Length of a tick mark, pixels.
constexpr double kTickPixels = 4;

struct PanelPixels {
  double perT = 0, perValue = 0;  // pixels per unit of t and of value
  double perX = 0, perY = 0;      // pixels per unit of drawing x and y
};

PanelPixels panelPixels(const AppState& s, const Mat4& pr, const Mat4& mv, const Viewport& vp) {
  PanelPixels p;
  const WindowPoint o = projectToWindow(pr, mv, vp, 0, 0, 0), x = projectToWindow(pr, mv, vp, 1, 0, 0),
                    y = projectToWindow(pr, mv, vp, 0, 1, 0);
  p.perX = std::fabs(x.x - o.x);
  p.perY = std::fabs(y.y - o.y);
  p.perT = p.perX * std::fabs(s.conv.CMX);
  p.perValue = p.perY * std::fabs(s.conv.CMY);
  return p;
}

// The numbers of the panel's ticks: t centred under its marks, values
// ending left of theirs, at the window positions of the marks.
void axisNumbers(const AppState& s, const FrameLayout& lay, const Mat4& pr, const Mat4& mv, const Viewport& vp,
                 LabelList& out) {
  const PanelAxes a = panelAxes(s, lay, out.glyphWidth());
  const LabelRoleScope numbers(out, LabelRole::Tick);  // stay at their marks or go
  const Rgb ink = inkColour(Ink::SlateAxes, s.flags);
  const double gap = kTickPixels + 2, lift = out.lineHeight() - kLabelGlyphDescent * out.scale;
  const double bottom = s.statics.pickymin, zero = lin(0, s.conv.CMX, s.conv.CBX);
  for (int i = 0; i < a.t.count; ++i) {
    const Tick& k = a.t.ticks[i];
    if (!k.numbered) continue;
    const WindowPoint w = projectToWindow(pr, mv, vp, lin(k.value, s.conv.CMX, s.conv.CBX), bottom, 0);
    if (w.inside) out.add(w.x - glyphCount(k.text) * out.glyphWidth() / 2, w.y - gap - lift, ink, "%s", k.text);
  }
  for (int i = 0; i < a.value.count; ++i) {
    const Tick& k = a.value.ticks[i];
    if (!k.numbered) continue;
    const WindowPoint w = projectToWindow(pr, mv, vp, zero, lin(k.value, s.conv.CMY, s.conv.CBY), 0);
    if (w.inside) out.addRight(w.x - gap, w.y - (out.lineHeight() / 2 - kLabelGlyphDescent * out.scale), ink, "%s", k.text);
  }
}

}  // namespace

PanelAxes panelAxes(const AppState& s, double glyphWidth) { return panelAxes(s, frameLayout(s), glyphWidth); }

PanelAxes panelAxes(const AppState& s, const FrameLayout& lay, double glyphWidth) {
  PanelAxes a;
  const Viewport vp = lay.panels.convolution;
  const ConvScale& c = s.conv;
  if (vp.w <= 0 || vp.h <= 0 || !(c.CMX != 0) || !(c.CMY != 0)) return a;
  const PanelPixels p = panelPixels(s, panelProjection(s, lay), panelModelview(), vp);
  a.lowest = (s.statics.pickymin - c.CBY) / c.CMY;
  a.highest = (s.statics.pickymax - c.CBY) / c.CMY;
  a.t = axisTicks(0, kSlideEnd, 8, p.perT, 6, glyphWidth);
  a.value = axisTicks(a.lowest, a.highest, 4, p.perValue, 6, glyphWidth);
  a.tickX = p.perX > 0 ? kTickPixels / p.perX : 0;
  a.tickY = p.perY > 0 ? kTickPixels / p.perY : 0;
  return a;
}

int panelAxisVertices(const AppState& s, const PanelAxes& a, float* xyz) {
  const ConvScale& c = s.conv;
  return plotAxesVertices({&a.t, c.CMX, c.CBX, 0, kSlideEnd, s.statics.pickymin, a.tickY},
                          {&a.value, c.CMY, c.CBY, a.lowest, a.highest, lin(0, c.CMX, c.CBX), a.tickX}, xyz);
}

void panelLabels(const AppState& s, bool readout, LabelList& out, double covered) {
  panelLabels(s, frameLayout(s), readout, out, covered);
}

void panelLabels(const AppState& s, const FrameLayout& lay, bool readout, LabelList& out, double covered) {
  const Viewport vp = lay.panels.convolution;
  const Mat4 pr = panelProjection(s, lay), mv = panelModelview();
  const auto at = [&](double x, double y) { return projectToWindow(pr, mv, vp, x, y, 0); };
  if (s.flags.drawcoordtopright == 1) axisNumbers(s, lay, pr, mv, vp, out);

  const SamplePair* conv = s.an.funcFandG;
  const WindowPoint end = at(lin(conv[kConvSamples - 1].abscissa, s.conv.CMX, s.conv.CBX), s.statics.pickymin);
  if (end.inside) out.add(end.x + 6, end.y, inkColour(Ink::Convolution, s.flags), "t");
  int top = 0;
  for (int k = 1; k < kConvSamples; ++k)
    if (conv[k].value > conv[top].value) top = k;
  const WindowPoint peak = at(lin(conv[top].abscissa, s.conv.CMX, s.conv.CBX),
                              lin(conv[top].value, s.conv.CMY, s.conv.CBY));
  const TheoremRow& th = theoremRow(s.flags.theorem);
  if (peak.inside) out.add(peak.x + 6, peak.y + 3, inkColour(Ink::Convolution, s.flags), "%s", th.combinedAt);

  if (!readout) return;
  const double t = s.frame.t;
  const double right = vp.x - 6;
  const double base = std::max(vp.y + 0.3 * vp.h, covered + 3 * out.lineHeight() + kLabelGlyphDescent * out.scale);
  const Rgb ink = inkColour(Ink::Convolution, s.flags);  // the readout speaks of the convolution
  const LabelRole role = out.role;
  out.role = LabelRole::Readout;
  out.beginGroup();  // its lines move together
  out.addRight(right, base, ink, "t = %.4f", t);
  out.addRight(right, base - out.lineHeight(), ink, "%s = %.6g", th.combinedAt, s.frame.slideValue);
  // What the number is: the area shaded in the slate, in the integrand's
  // ink, on two lines so that the readout stays narrow at 640 pixels.
  const Rgb area = inkColour(Ink::Integrand, s.flags);
  out.addRight(right, base - 2 * out.lineHeight(), area, "= area under");
  out.addRight(right, base - 3 * out.lineHeight(), area, "%s", th.integrand);
  out.endGroup();
  out.role = role;
  // The slide lines' fill is F*G traced from 0 to t, not an area the readout
  // speaks of: say so on it, a fifth of the panel above its foot, clear of
  // the t axis's numbers under it.
  const WindowPoint foot = at(lin(0, s.conv.CMX, s.conv.CBX), s.statics.pickymin);
  if (s.frame.slideLines > 1 && foot.inside)
    out.add(foot.x + 4, foot.y + 0.2 * vp.h, inkColour(Ink::SlideLines, s.flags), "%s traced so far", th.combined);
}
