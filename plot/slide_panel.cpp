// The panel's slide dot, labels and readout.
#include "plot/slide_panel.h"

#include <algorithm>

#include "model/slide.h"
#include "model/flags.h"
#include "plot/layout.h"

void slideDot(const AppState& s, float xyz[3]) {
  const double t = s.frame.t;
  xyz[0] = static_cast<float>(lin(t, s.conv.CMX, s.conv.CBX));
  xyz[1] = static_cast<float>(lin(convolutionAt(s.an, t), s.conv.CMY, s.conv.CBY));
  xyz[2] = 1;
}

Mat4 panelProjection() {
  return orthoOf(convolutionBox());
}

Mat4 panelModelview() { return multiply(scaleMatrix(0.5f, 0.5f, 0.5f), translationMatrix(-0.5f, 0, 0)); }

void panelLabels(const AppState& s, int xwide, int yhigh, bool readout, LabelList& out, double covered) {
  const Viewport vp = convolutionView(xwide, yhigh);
  const Mat4 pr = panelProjection(), mv = panelModelview();
  const auto at = [&](double x, double y) { return projectToWindow(pr, mv, vp, x, y, 0); };

  const SamplePair* conv = s.an.funcFandG;
  const WindowPoint end = at(lin(conv[kConvSamples - 1].abscissa, s.conv.CMX, s.conv.CBX), s.statics.pickymin);
  if (end.inside) out.add(end.x + 6, end.y, inkColour(Ink::Convolution, s.flags), "t");
  int top = 0;
  for (int k = 1; k < kConvSamples; ++k)
    if (conv[k].value > conv[top].value) top = k;
  const WindowPoint peak = at(lin(conv[top].abscissa, s.conv.CMX, s.conv.CBX),
                              lin(conv[top].value, s.conv.CMY, s.conv.CBY));
  if (peak.inside) out.add(peak.x + 6, peak.y + 3, inkColour(Ink::Convolution, s.flags), "(F*G)(t)");

  if (!readout) return;
  const double t = s.frame.t;
  const SlideProduct& p = s.frame.product;
  const double right = vp.x - 6;
  const double base = std::max(vp.y + 0.3 * vp.h, covered + 2 * out.lineHeight() + kLabelGlyphDescent * out.scale);
  const Rgb ink = inkColour(Ink::Convolution, s.flags);  // the readout speaks of the convolution
  const LabelRole role = out.role;
  out.role = LabelRole::Readout;
  out.beginGroup();  // its three lines move together
  out.addRight(right, base, ink, "t = %.4f", t);
  out.addRight(right, base - out.lineHeight(), ink, "(F*G)(t) = %.6g", convolutionAt(s.an, t));
  out.addRight(right, base - 2 * out.lineHeight(), ink, "area = %.6g", p.area);
  out.endGroup();
  out.role = role;
}
