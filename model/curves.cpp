// Lookups of the curve table.
#include "model/curves.h"

const CurveRow* curveOfFlag(int Flags::*flag) {
  for (const CurveRow& c : kCurveRows)
    if (c.flag == flag) return &c;
  return nullptr;
}

const char* inkName(Ink ink) {
  for (const CurveRow& c : kCurveRows)
    if (c.ink == ink) return c.name;
  return kInkRows[static_cast<int>(ink)].name;
}

const char* legendText(const FlagRow& row) {
  if (row.label) return row.label;
  const CurveRow* c = curveOfFlag(row.member);
  return c ? c->legend : nullptr;
}

const char* flagLabel(int Flags::*member) {
  const FlagRow* r = flagRow(member);
  const char* text = r ? legendText(*r) : nullptr;
  return text ? text : "";
}
