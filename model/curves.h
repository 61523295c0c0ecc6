// The curves as one table: F, G and F*G of the slate and the convolution
// panel, the integrand at the slide position in the slate, and the four
// spectra of the transform view. Each row gives the flag
// that shows the curve, its name, its ink, its line in the overlay's legend,
// its label beside the curve and, for a spectrum, its tables in the analysis
// (the 121 rows, and the fine grid the curve is drawn through).
// The legend (overlay/overlay_text.h), the labels, the shadows, the scales
// and the ink names all read it.
//
// Usage: for (const CurveRow& c : kCurveRows) legend(c.legend, inkColour(c.ink, s.flags));
//        for (const CurveRow& sp : kSpectra)
//          if (s.flags.*sp.flag == 1) draw(s.an.*sp.spectrum, inkColour(sp.ink, s.flags));
// A new curve: its table in Analysis, a row here (and in kSpectra for a
// spectrum), its flag (a field of Flags and a row of model/flags.h) and its
// ink (model/palette.h).
#pragma once

#include "model/flags.h"
#include "model/palette.h"
#include "model/state.h"

struct CurveRow {
  int Flags::*flag;                                 // shows it while exactly 1
  const char* name;                                 // plain-text name, also its ink's name
  Ink ink;                                          // its colour, through the palette
  const char* legend;                               // its line in the overlay's legend, with its key
  const char* label;                                // UTF-8 label beside it; nullptr: its panel names it
  SpectrumTriple (Analysis::*spectrum)[kSamples];  // a spectrum's samples; nullptr for F, G, F*G
  SpectrumTriple (Analysis::*fine)[kFineFreqs];    // the same spectrum on the fine grid, for drawing
};

enum class CurveId { F, G, FG, Integrand, FHat, GHat, FGHat, FHatGHat };

// Every curve, in the order of CurveId and of the legend.
inline constexpr CurveRow kCurveRows[] = {
    {&Flags::drawf, "F", Ink::F, "F (1)", nullptr, nullptr, nullptr},
    {&Flags::drawg, "G", Ink::G, "G (2)", nullptr, nullptr, nullptr},
    {&Flags::drawfg, "F*G", Ink::Convolution, "FG (3)", nullptr, nullptr, nullptr},
    {&Flags::drawintegrand, "integrand", Ink::Integrand, "F(τ)·G(t-τ) (y)", "F(τ)·G(t-τ)", nullptr, nullptr},
    {&Flags::drawfhat, "F^", Ink::FHat, "F^ (4)", "F^", &Analysis::funcFhat, &Analysis::fineFhat},
    {&Flags::drawghat, "G^", Ink::GHat, "G^ (5)", "G^", &Analysis::funcGhat, &Analysis::fineGhat},
    {&Flags::drawfghat, "(F*G)^", Ink::FGHat, "(FG)^ (6)", "(F*G)^", &Analysis::funcFandGhat, &Analysis::fineFandGhat},
    {&Flags::drawfhatghat, "F^.G^", Ink::FHatGHat, "(F^)(G^) (7)", "F^·G^", &Analysis::funcFhatGhat,
     &Analysis::fineFhatGhat},
};
inline constexpr int kCurveCount = static_cast<int>(std::size(kCurveRows));
static_assert(kCurveCount == static_cast<int>(CurveId::FHatGHat) + 1, "one row per CurveId");

constexpr const CurveRow& curveRow(CurveId id) { return kCurveRows[static_cast<int>(id)]; }

// A curve's legend line and its label (its name where it has no label) as
// theorem `th` names them: the theorem row's names for F*G, the integrand,
// (F*G)^ and F^.G^, the row's own for the others.
const char* curveLegend(const CurveRow& c, const TheoremRow& th);
const char* curveLabel(const CurveRow& c, const TheoremRow& th);

// True while the curve is drawn: its flag is 1 and, for the integrand,
// which multiplies the two, F and G are shown.
bool curveShown(const Flags& f, const CurveRow& c);

// The row whose flag is `flag`, or nullptr.
const CurveRow* curveOfFlag(int Flags::*flag);
// The name of an ink: its curve's name for a curve's ink, else its row's in
// kInkRows.
const char* inkName(Ink ink);
// The text of a flag row's legend line: its label, or its curve's legend
// line as theorem `th` names it; nullptr when it has none. (Here, not in
// model/flags.h, so that the flag table does not depend on the curve table
// that names its flags.)
const char* legendText(const FlagRow& row, const TheoremRow& th = theoremRow(0));
// The legend text of a member's row ("" when it has none).
const char* flagLabel(int Flags::*member);

// The four spectra of the transform view in the order it draws them (F^,
// G^, F^.G^, (F*G)^), the order it has always drawn them in; drawing,
// labels, shadows and scales go through them in this order.
enum SpectrumIndex { kSpecFhat = 0, kSpecGhat = 1, kSpecFhatGhat = 2, kSpecFGhat = 3, kSpectraCount = 4 };

inline constexpr CurveRow kSpectra[kSpectraCount] = {
    curveRow(CurveId::FHat),
    curveRow(CurveId::GHat),
    curveRow(CurveId::FHatGHat),
    curveRow(CurveId::FGHat),
};

// True while both sides of the theorem are shown: F^.G^ is then drawn as
// markers on the line of (F*G)^.
inline bool bothSidesShown(const Flags& f) { return f.drawfghat == 1 && f.drawfhatghat == 1; }
