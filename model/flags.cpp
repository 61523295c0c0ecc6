// Lookups and steps of the flag table.
#include "model/flags.h"

#include "model/curves.h"

const FlagRow* flagRow(int Flags::*member) {
  for (const FlagRow& r : kFlagRows)
    if (r.member == member) return &r;
  return nullptr;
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

void resetFlags(Flags& f) {
  for (const FlagRow& r : kFlagRows) f.*r.member = r.initial;
}

void stepFlag(Flags& f, const FlagRow& row, int direction) {
  int& v = f.*row.member;
  if (row.values == 2) {
    v = 1 - v;
    return;
  }
  if (direction < 0) v = (v + row.values - 1) % row.values;
  else v = (v + 1) % row.values;
}

Flags::Flags() { resetFlags(*this); }

PaletteMode paletteMode(const Flags& f) { return {f.background != 1, f.contrast == 1}; }
