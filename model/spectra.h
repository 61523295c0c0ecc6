// The four spectra of the transform view as one table: the flag that shows
// each, its table in the analysis, its ink and its name. Drawing, labels,
// shadows and scales go through it in this order (F^, G^, F^.G^, (F*G)^),
// the order the view has always drawn them in.
//
// Usage: for (const SpectrumStyle& sp : kSpectra)
//          if (s.flags.*sp.flag == 1) draw(s.an.*sp.table, inkColour(sp.ink, s.flags));
#pragma once

#include "model/palette.h"
#include "model/state.h"

struct SpectrumStyle {
  int Flags::*flag;                         // shows it while exactly 1
  SpectrumTriple (Analysis::*table)[kSamples];  // its samples
  Ink ink;                                  // its colour, through the palette
  const char* name;                         // UTF-8 label
};

enum SpectrumIndex { kSpecFhat = 0, kSpecGhat = 1, kSpecFhatGhat = 2, kSpecFGhat = 3, kSpectraCount = 4 };

inline constexpr SpectrumStyle kSpectra[kSpectraCount] = {
    {&Flags::drawfhat, &Analysis::funcFhat, Ink::FHat, "F^"},
    {&Flags::drawghat, &Analysis::funcGhat, Ink::GHat, "G^"},
    {&Flags::drawfhatghat, &Analysis::funcFhatGhat, Ink::FHatGHat, "F^·G^"},
    {&Flags::drawfghat, &Analysis::funcFandGhat, Ink::FGHat, "(F*G)^"},
};

// True while both sides of the theorem are shown: F^.G^ is then drawn as
// markers on the line of (F*G)^.
inline bool bothSidesShown(const Flags& f) { return f.drawfghat == 1 && f.drawfhatghat == 1; }
