// Lookups and steps of the flag table.
#include "model/flags.h"

// Looks up, resets and steps flags through the member pointers in kFlagRows, so no flag is named
// here except the two that paletteMode reads.
const FlagRow* flagRow(int Flags::*member) {
  for (const FlagRow& r : kFlagRows)
    if (r.member == member) return &r;
  return nullptr;
}

void resetFlags(Flags& f) {
  for (const FlagRow& r : kFlagRows) f.*r.member = r.initial;
}

void stepFlag(Flags& f, const FlagRow& row, int direction) {
  int& v = f.*row.member;
  const int n = flagValues(row);
  if (n == 2) {
    v = 1 - v;
    return;
  }
  // Adding n - 1 keeps the remainder from going negative: 0 of 8 steps back to 7.
  if (direction < 0) v = (v + n - 1) % n;
  else v = (v + 1) % n;
}

Flags::Flags() { resetFlags(*this); }

PaletteMode paletteMode(const Flags& f) { return {f.background != 1, f.contrast == 1}; }
