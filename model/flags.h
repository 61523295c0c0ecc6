// The flag table: one row per display and behaviour flag, with its name in
// the dump, its member, its default and its overlay label. The reset, the
// dump and the keyboard's toggles all read this table, so a new flag is one
// new row here and one field in Flags (model/state.h); its keys are rows of
// the key table (model/keys.h) naming its member.
//
// Usage:
//   for (const FlagRow& r : kFlagRows) json[r.name] = flags.*r.member;
//   if (const FlagRow* r = flagRow(&Flags::linewidth)) stepFlag(flags, *r, -1);
#pragma once

#include "model/palette.h"
#include "model/state.h"
#include "theorems/theorem_table.h"

#include <span>

struct FlagRow {
  const char* name;      // name in the state dump
  int Flags::*member;    // the field it lives in
  int initial;           // value after a reset
  int values;            // a toggle has 2 (a key flips v to 1 - v); a cycle more;
                         // 0: no key steps it and its range is checked elsewhere
  const char* label;     // text of its overlay legend line; nullptr: none, or a
                         // curve's flag, whose line its curve row gives (model/curves.h)
  bool preference = false;  // how this user likes to see any picture (menu, stars,
                            // colours, lines, the strip): opening a lesson keeps it
  int (*count)() = nullptr;  // a cycle whose length a table of its own gives (the theorems):
                             // values is then 0 and flagValues() asks it, so a new row of
                             // that table changes no header that every module includes
};

// Every flag, in the order the dump writes them.
inline constexpr FlagRow kFlagRows[] = {
    {"selectF", &Flags::selectF, 0, 0, nullptr},  // the f command; 0 .. shapeCount() - 1
    {"selectG", &Flags::selectG, 0, 0, nullptr},  // the g command; likewise
    {"msg", &Flags::msg, 1, 3, nullptr, true},
    {"binoc", &Flags::binoc, 0, 2, nullptr},
    {"mode", &Flags::mode, 1, 2, nullptr},
    {"morph", &Flags::morph, 0, 2, nullptr},
    {"friz", &Flags::friz, 1, 2, "freeze(B)"},
    {"stars", &Flags::stars, 1, 2, "s(T)ars", true},
    {"drawf", &Flags::drawf, 1, 2, nullptr},
    {"drawg", &Flags::drawg, 1, 2, nullptr},
    {"drawfg", &Flags::drawfg, 1, 2, nullptr},
    {"drawfhat", &Flags::drawfhat, 0, 2, nullptr},
    {"drawghat", &Flags::drawghat, 0, 2, nullptr},
    {"drawfghat", &Flags::drawfghat, 0, 2, nullptr},
    {"drawfhatghat", &Flags::drawfhatghat, 0, 2, nullptr},
    {"drawcontrol", &Flags::drawcontrol, 0, 2, "Pick (8)"},
    {"drawcoord", &Flags::drawcoord, 1, 2, "Middle Axes (9)"},
    {"drawcoordtopright", &Flags::drawcoordtopright, 1, 2, "Top Right Axes (0)"},
    {"scaleconvolution", &Flags::scaleconvolution, 1, 2, "S(C)ale FG (G)"},
    {"background", &Flags::background, 1, 2, nullptr, true},
    {"linewidth", &Flags::linewidth, 2, 8, "(L)ine Width", true},
    {"dragmode", &Flags::dragmode, 0, 2, nullptr},  // flipped by every mouse press
    {"shadows", &Flags::shadows, 0, 2, "Shadows (X)"},
    {"scalePerCurve", &Flags::scalePerCurve, 0, 2, "Scale per curve (A)"},
    {"contrast", &Flags::contrast, 0, 2, nullptr, true},
    {"drawmode", &Flags::drawmode, 0, 2, "(D)raw F, G"},
    {"present", &Flags::present, 0, 2, "Presentation (shift P)", true},
    {"magnitude", &Flags::magnitude, 0, 2, "Magnitude |X| (|)"},
    {"strip", &Flags::strip, 1, 2, nullptr, true},
    {"theorem", &Flags::theorem, 0, 0, nullptr, false, theoremCount},  // the * key: stepTheorem (model/commands.h)
    {"drawintegrand", &Flags::drawintegrand, 1, 2, nullptr},  // a curve's flag: its row in model/curves.h
};

// How many values a row's flag takes (0 .. flagValues(row) - 1): values,
// or what its table counts.
inline int flagValues(const FlagRow& row) { return row.count ? row.count() : row.values; }
// The row of a member, or nullptr (e.g. flagRow(&Flags::drawf)).
const FlagRow* flagRow(int Flags::*member);
// Every flag back to its default.
void resetFlags(Flags& f);
// What a flag key does to the row's flag: a toggle flips 0 and 1 (as
// v = 1 - v) whatever the direction, a cycle steps forward (direction > 0)
// or backward.
void stepFlag(Flags& f, const FlagRow& row, int direction);

// The palette the flags ask for: the background flag and the k switch.
PaletteMode paletteMode(const Flags& f);
inline Rgb inkColour(Ink ink, const Flags& f) { return inkColour(ink, paletteMode(f)); }
