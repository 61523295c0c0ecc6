// The overlay's part in teaching, GL-free: the legend marks which curves
// are shown (lines of switched-off flags dimmed), and the lines added to
// the full overlay: the theorem's agreement, the shadow and scale switches
// and the playback keys.
//
// Usage, each frame with the overlay at level 1:
//   overlayText(...); markLegend(s.flags, text);    // dims in place
//   teachingLines(s, xwide, yhigh, labels);         // appends labels
// or, in the presentation view, presentationLines in place of both.
#pragma once

#include "model/labels.h"
#include "overlay/overlay_text.h"

struct AppState;
struct Flags;

// Dims every line whose text is the legend text of a two-valued flag
// (legendText, model/curves.h) that is 0, towards the background (faint in
// model/palette.h).
void markLegend(const Flags& f, OverlayText& text);

// The agreement line, "(F*G)^ = F^·G^ within 0.023 %" (the figure of
// theorems/theorem_table.h as a percentage), under the help lines; below the
// overlay's legend (kLegendRows, overlay/overlay_text.h) a line for every
// other flag with a label, in the flag table's order (the shadow and scale
// switches; a toggle dimmed while off), the line of the shifts of F and G
// ("Shift ({}) F +0  ([]) G +15 samples"), then the line of playback.
// Positions in overlay units, like the legend's.
void teachingLines(const AppState& s, int xwide, int yhigh, LabelList& out);

// The presentation view's lines (Flags::present): the agreement line at the
// top left, under it a legend of the curves shown, each in its ink and
// named as its label names it (F, G, F*G, F^, G^, (F*G)^, F^·G^). No key
// names: the view is for figures and projectors.
void presentationLines(const AppState& s, int xwide, int yhigh, LabelList& out);

// The agreement as the overlay prints it.
// The agreement as the overlay prints it, naming theorem th's two sides.
void formatAgreement(double fraction, char* out, int size, const TheoremRow& th = theoremRow(0));
