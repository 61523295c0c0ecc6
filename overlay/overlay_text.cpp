// Text, positions and colours of the overlay lines.
#include "overlay/overlay_text.h"

#include "model/version.h"
#include "model/panel_layout.h"

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstdio>

namespace {

// Turns an overlay level and the view's values into lines of text, and decides which level a
// window gets. overlayText empties its output, then fills it through Writer, whose current colour
// holds for the lines that follow until colour is called again. Positions stay in overlay units
// until overlayLabels scales them to window pixels. Writer.line takes the next array place without
// testing for room, so kOverlayLines has to count every line overlayText can write.
struct Writer {
  OverlayText& out;
  PaletteMode palette;
  float rgb[3];

  void colour(Ink ink) {
    const Rgb c = inkColour(ink, palette);
    rgb[0] = c.r;
    rgb[1] = c.g;
    rgb[2] = c.b;
  }

  // Appends one line; vsnprintf cuts anything longer than the buffer.
  [[gnu::format(printf, 4, 5)]] void line(double x, double y, const char* fmt, ...) {
    OverlayLine& l = out.lines[out.count++];
    l.role = LabelRole::Menu;
    l.x = x;
    l.y = y;
    for (int i = 0; i < 3; ++i) l.rgb[i] = rgb[i];
    va_list ap;
    va_start(ap, fmt);
    std::vsnprintf(l.text, sizeof l.text, fmt, ap);
    va_end(ap);
  }
};

}  // namespace

void overlayText(int msg, int mode, const ViewParams& v, float fps, OverlayText& out, PaletteMode palette,
                 const TheoremRow& th) {
  out.count = 0;
  if (msg == 0) return;
  Writer w{out, palette, {}};
  w.colour(mode == 1 ? Ink::TextTurnMode : Ink::TextFlyMode);
  w.line(1500, 1500, "%s", "o");
  out.lines[out.count - 1].role = LabelRole::Tick;  // marks the centre: there or nowhere
  if (fps >= 0) {  // figures leave the rate out
    w.line(80, 170, "%4.1f fps", static_cast<double>(fps));
    out.lines[out.count - 1].role = LabelRole::Rate;
  }
  if (msg == 2) return;
  // Short enough to fit 640 pixels: the help screen (?) names the rest.
  w.line(80, 2840, "(ESC)quit (V)binoc (BAR)%s (F)(G)shape (W)overlay  ? help", mode != 0 ? "TURNMODE" : "FLYMODE");
  w.line(80, 2700, "(S)peed  %0.4f", v.speed);
  w.line(80, 2630, "tor(Q) %0.4f", v.torq);
  w.line(80, 2560, "(Z)ap %s", "");
  double y = 2490;  // the navigation switches, 80 apart, then the zoom
  for (int Flags::*flag : kNavigationSwitches) {
    w.line(80, y, "%s", flagLabel(flag));
    y -= kLegendStep;
  }
  // Two switches leave y at 2490 - 2 * 80 = 2330 here. A third would put the zoom at 2250, where
  // teachingLines places its agreement line.
  w.line(80, y, "(I)zoom %.2g", v.zoom);
  w.colour(Ink::TextCredits);
  w.line(10, 10, "vexoSkel 2002, a convolution theorem demonstration, version %s", kVersionStamp);
  out.lines[out.count - 1].role = LabelRole::Extra;
  // The rows written from here on must number kLegendRows, because teachingLines starts its own
  // rows at that index.
  int row = 0;  // the legend: every curve, the display switches, the slide's key
  for (const CurveRow& c : kCurveRows) {
    w.colour(c.ink);
    w.line(80, legendY(row++), "%s", curveLegend(c, th));
  }
  w.colour(Ink::TextLegend);
  for (int Flags::*flag : kDisplaySwitches) w.line(80, legendY(row++), "%s", flagLabel(flag));
  w.line(80, legendY(row++), "Slide (M)");
}

void overlayLabels(const OverlayText& text, int xwide, int yhigh, LabelList& out) {
  // The list's role changes with each line, so the caller's is kept and put back at the end.
  const LabelRole role = out.role;
  for (int i = 0; i < text.count; ++i) {
    const OverlayLine& l = text.lines[i];
    out.role = l.role;
    out.add(l.x / kOverlaySpan * xwide, l.y / kOverlaySpan * yhigh, {l.rgb[0], l.rgb[1], l.rgb[2]}, "%s", l.text);
  }
  out.role = role;
}

double overlayTextScale(int xwide, int yhigh, double pixelRatio) {
  if (!(pixelRatio > 1) || !std::isfinite(pixelRatio)) pixelRatio = 1;  // the desktop's, or a page that could not tell
  const double w = xwide / pixelRatio, h = yhigh / pixelRatio;
  if (h <= 720) return pixelRatio;
  // The height sets the size and the width caps it: 1920x1080 at ratio 1 gives min(2, 3) = 2,
  // while 800x1600 gives 1.25.
  return pixelRatio * std::fmax(1.0, std::fmin(h / 540.0, w / 640.0));
}

int menuLevel(const Flags& f) { return f.present == 1 ? 0 : f.msg; }

bool phoneSizedWindow(int xwide, int yhigh, double pixelRatio) {
  // Written as a negated comparison so that a NaN ratio also returns false.
  if (!(pixelRatio > 1.5) || !std::isfinite(pixelRatio)) return false;
  return std::min(xwide, yhigh) / pixelRatio < 500;
}

bool presentationOverlay(const Flags& f, int xwide, int yhigh, double pixelRatio) {
  // Only level 1 gives way to the window's shape; level 2 keeps its marker and rate there.
  return f.present == 1 ||
         (f.msg == 1 && (stackedWindow(xwide, yhigh) || phoneSizedWindow(xwide, yhigh, pixelRatio)));
}

int menuLevel(const Flags& f, int xwide, int yhigh, double pixelRatio) {
  return presentationOverlay(f, xwide, yhigh, pixelRatio) ? 0 : f.msg;
}

// teachingLines skips the flags found here, so no label is written twice.
bool inLegendBody(int Flags::*member) {
  if (curveOfFlag(member)) return true;
  for (int Flags::*flag : kNavigationSwitches)
    if (flag == member) return true;
  for (int Flags::*flag : kDisplaySwitches)
    if (flag == member) return true;
  return false;
}
