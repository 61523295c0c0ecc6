// Legend marks and the overlay's teaching lines.
#include "overlay/teaching_text.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "model/curves.h"
#include "model/flags.h"
#include "model/keys.h"
#include "theorems/theorem_table.h"

void markLegend(const Flags& f, OverlayText& text) {
  for (int i = 0; i < text.count; ++i) {
    OverlayLine& l = text.lines[i];
    for (const FlagRow& r : kFlagRows) {
      const char* text = legendText(r, theoremRow(f.theorem));
      if (r.values != 2 || text == nullptr || f.*r.member != 0 || std::strcmp(text, l.text) != 0) continue;
      const Rgb c = faint({l.rgb[0], l.rgb[1], l.rgb[2]}, paletteMode(f));
      l.rgb[0] = c.r;
      l.rgb[1] = c.g;
      l.rgb[2] = c.b;
    }
  }
}

void formatAgreement(double fraction, char* out, int size, const TheoremRow& th) {
  if (std::isfinite(fraction))
    std::snprintf(out, static_cast<std::size_t>(size), "%s = %s within %.2g %%", th.combinedHat, th.spectral,
                  100 * fraction);
  else
    std::snprintf(out, static_cast<std::size_t>(size), "%s = %s does not hold: %s is 0", th.combinedHat, th.spectral,
                  th.spectral);
}

namespace {

// The keys that shift a function left and right, as the key table names them.
std::string shiftKeys(Curve c) {
  const KeyRow* left = commandRow(c == Curve::F ? KeyCommand::ShiftFLeft : KeyCommand::ShiftGLeft);
  const KeyRow* right = commandRow(c == Curve::F ? KeyCommand::ShiftFRight : KeyCommand::ShiftGRight);
  std::string keys = "(";
  return keys.append(keyName(left->key)).append(keyName(right->key)).append(")");  // appended: GCC 12's -Wrestrict misfires on "lit" + string at -O3
}

}  // namespace

namespace {

// The agreement line at (80, y) in overlay units; returns the legend's ink.
Rgb addAgreement(const AppState& s, double x, double y, LabelList& out) {
  char agreement[64];
  const TheoremRow& th = theoremRow(s.flags.theorem);
  formatAgreement(th.agreement(s.an), agreement, sizeof agreement, th);
  const Rgb legend = inkColour(Ink::TextLegend, paletteMode(s.flags));  // the agreement reads like the legend
  out.add(x, y, legend, "%s", agreement);
  return legend;
}

}  // namespace

void presentationLines(const AppState& s, int xwide, int yhigh, LabelList& out) {
  const double sx = xwide / kOverlaySpan, sy = yhigh / kOverlaySpan;  // overlay units to pixels
  const LabelRoleScope rows(out, LabelRole::Menu);  // a column of its own, a line apart
  addAgreement(s, 80 * sx, 2840 * sy, out);
  double y = 2840;
  for (const CurveRow& c : kCurveRows) {
    if (!curveShown(s.flags, c)) continue;
    y -= kLegendStep;
    out.add(80 * sx, y * sy, inkColour(c.ink, paletteMode(s.flags)), "%s", curveLabel(c, theoremRow(s.flags.theorem)));
  }
}

void teachingLines(const AppState& s, int xwide, int yhigh, LabelList& out) {
  const double sx = xwide / kOverlaySpan, sy = yhigh / kOverlaySpan;  // overlay units to pixels
  const PaletteMode mode = paletteMode(s.flags);
  const auto lit = [&](int Flags::*member, Rgb c) { return s.flags.*member == 1 ? c : faint(c, mode); };
  const LabelRoleScope rows(out, LabelRole::Menu);  // rows of the overlay's column
  const Rgb legend = addAgreement(s, 80 * sx, 2250 * sy, out);  // the switches read like the legend too
  int row = kLegendRows;  // on below the overlay's legend: the other labelled flags, then playback
  for (const FlagRow& r : kFlagRows) {
    if (r.label == nullptr || inLegendBody(r.member)) continue;
    const Rgb c = r.values == 2 ? lit(r.member, legend) : legend;  // a cycle is never off
    out.add(80 * sx, legendY(row++) * sy, c, "%s", r.label);
  }
  out.add(80 * sx, legendY(row++) * sy, legend, "Shift %s F %+d  %s G %+d samples", shiftKeys(Curve::F).c_str(),
          s.ctl.shiftF, shiftKeys(Curve::G).c_str(), s.ctl.shiftG);
  if (s.play.playing)
    out.add(80 * sx, legendY(row) * sy, legend, "(P)ause  (<)(>) speed %g t/s", s.play.speed);
  else
    out.add(80 * sx, legendY(row) * sy, legend, "(P)lay  (<)(>) step  speed %g t/s", s.play.speed);
}
