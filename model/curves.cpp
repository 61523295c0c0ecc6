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
