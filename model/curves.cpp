// Lookups of the curve table.
#include "model/curves.h"

// Finds curve rows by flag or ink and chooses the text to show for them. Both searches scan
// kCurveRows and take the first match. Legends go through legendText, which prefers a flag row's
// own label and otherwise asks curveLegend, where the theorem row replaces the wording of four
// curves.
const CurveRow* curveOfFlag(int Flags::*flag) {
  for (const CurveRow& c : kCurveRows)
    if (c.flag == flag) return &c;
  return nullptr;
}

const char* inkName(Ink ink) {
  for (const CurveRow& c : kCurveRows)
    if (c.ink == ink) return c.name;
  // Reached only for inks that no curve uses; the enum value is the index, so kInkRows must keep
  // the order of Ink.
  return kInkRows[static_cast<int>(ink)].name;
}

const char* curveLegend(const CurveRow& c, const TheoremRow& th) {
  if (c.flag == &Flags::drawfg) return th.combinedLegend;
  if (c.flag == &Flags::drawintegrand) return th.integrandLegend;
  if (c.flag == &Flags::drawfghat) return th.combinedHatLegend;
  if (c.flag == &Flags::drawfhatghat) return th.spectralLegend;
  return c.legend;
}

const char* legendText(const FlagRow& row, const TheoremRow& th) {
  if (row.label) return row.label;
  const CurveRow* c = curveOfFlag(row.member);
  return c ? curveLegend(*c, th) : nullptr;
}

const char* flagLabel(int Flags::*member) {
  const FlagRow* r = flagRow(member);
  const char* text = r ? legendText(*r) : nullptr;
  return text ? text : "";
}

const char* curveLabel(const CurveRow& c, const TheoremRow& th) {
  if (c.flag == &Flags::drawfg) return th.combined;
  if (c.flag == &Flags::drawintegrand) return th.integrand;
  if (c.flag == &Flags::drawfghat) return th.combinedHat;
  if (c.flag == &Flags::drawfhatghat) return th.spectral;
  return c.label ? c.label : c.name;
}

bool curveShown(const Flags& f, const CurveRow& c) {
  // Any value other than 1 hides the curve, even a nonzero one.
  if (f.*c.flag != 1) return false;
  return c.flag != &Flags::drawintegrand || (f.drawf == 1 && f.drawg == 1);
}
