// The text overlay as data: every line with its position, colour and
// formatted text, for the three overlay levels. GL-free.
//
// Usage: overlayText(s.flags.msg, s.flags.mode, s.view, fps) gives the lines
// to draw, in drawing order, in overlay coordinates (0 .. kOverlaySpan on both axes,
// origin bottom left; a position is the origin of the first character).
// Level 0 gives no line, 2 the centre marker and the rate, 1 all kOverlayLines.
#pragma once

#include "model/curves.h"
#include "model/labels.h"
#include "model/palette.h"
#include "model/state.h"

// The flag rows whose labels stand with the navigation values at the top
// (the navigation switches) and under the curves' lines (the display
// switches), in the order shown. Every other flag with a label gets its line
// from teachingLines (overlay/teaching_text.h), so every label shows.
inline constexpr int Flags::*kNavigationSwitches[] = {&Flags::friz, &Flags::stars};
inline constexpr int Flags::*kDisplaySwitches[] = {&Flags::drawcontrol, &Flags::drawcoord,
                                                    &Flags::drawcoordtopright, &Flags::linewidth,
                                                    &Flags::scaleconvolution};

// The legend's lines stand kLegendStep apart from kLegendTop down: the
// curves (model/curves.h), the display switches, the slide's key, then
// the lines of teachingLines.
inline constexpr double kLegendTop = 1800;
inline constexpr double kLegendStep = 80;
constexpr double legendY(int row) { return kLegendTop - row * kLegendStep; }
// Rows of the legend overlayText writes; teachingLines goes on below them.
inline constexpr int kLegendRows = kCurveCount + static_cast<int>(std::size(kDisplaySwitches)) + 1;

// True when overlayText writes the line of the member's flag row: a curve's
// flag, a navigation or a display switch.
bool inLegendBody(int Flags::*member);

// Seven lines of their own (the centre marker, the rate, the header, speed,
// torque, zap and the credits), the navigation switches, the zoom and the
// legend.
inline constexpr int kOverlayLines = 7 + static_cast<int>(std::size(kNavigationSwitches)) + 1 + kLegendRows;
inline constexpr int kOverlayBuffer = 256;  // each line is cut to 255 chars

// Overlay coordinates run from 0 to kOverlaySpan across the window, on both axes.
inline constexpr double kOverlaySpan = 3000;

struct OverlayLine {
  double x, y;                // raster position in overlay coordinates
  float rgb[3];               // colour
  char text[kOverlayBuffer];  // NUL-terminated
  LabelRole role = LabelRole::Menu;  // to the frame's placement: Tick for the marker, Rate and Extra for the rate and the credits
};

struct OverlayText {
  int count = 0;
  OverlayLine lines[kOverlayLines];
};

// The lines as labels in window pixels (model/labels.h), with their roles,
// for the frame's placement (model/label_placement.h).
void overlayLabels(const OverlayText& text, int xwide, int yhigh, LabelList& out);

// Magnification of the overlay's 9x15 glyphs in an xwide x yhigh window:
// 1 up to 720 rows; above, yhigh / 540 (twice as large at 1080 rows, three
// times at 1620, four at 2160), so the lines, which stay where overlay
// coordinates put them, keep the spacing they have at 1080 rows. It never
// exceeds xwide / 640, so the longest line still fits across the window.
// Glyphs grow from each line's anchor. On a screen of pixelRatio device
// pixels per CSS pixel (a phone's 3) the window is measured in CSS pixels
// and the result multiplied by the ratio, so text keeps its size on the
// glass and is drawn with every device pixel.
double overlayTextScale(int xwide, int yhigh, double pixelRatio = 1);

// The overlay level whose lines overlayText writes: the flags' msg, or 0 in
// the presentation view (Flags::present), which keeps the frame's labels and
// its own lines (presentationLines, overlay/teaching_text.h) and drops the
// key menu, the marker, the credits and the rate.
int menuLevel(const Flags& f);
// The same in an xwide x yhigh window: a window that stacks its panels
// (model/panel_layout.h, a phone upright) has no room for the key menu
// beside them, so its full overlay is the presentation view's (its controls
// are the control strip's). So is a phone's window on its side
// (phoneSizedWindow): its key menu would be cut after a few lines.
bool presentationOverlay(const Flags& f, int xwide, int yhigh, double pixelRatio = 1);
int menuLevel(const Flags& f, int xwide, int yhigh, double pixelRatio = 1);
// A window of a phone's size: a high-density screen (pixelRatio above 1.5)
// whose window is less than 500 CSS pixels on a side. A desktop window of
// 640x480 (ratio 1) is not one.
bool phoneSizedWindow(int xwide, int yhigh, double pixelRatio);

// Lines 1 to 9 take the marker colour: magenta in turn mode (mode 1),
// yellow otherwise. speed, torq and zoom come from v; fps is the meter's rate
// (a negative fps leaves the rate's line out, as figures do).
// Colours are the palette's inks (model/palette.h) in the given mode; the
// legend line of a curve takes the curve's ink.
// The curves' lines name the sides as theorem `th` does (curveLegend).
void overlayText(int msg, int mode, const ViewParams& v, float fps, OverlayText& out,
                 PaletteMode palette = {}, const TheoremRow& th = theoremRow(0));
