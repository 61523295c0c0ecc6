// Text, positions and colours of the overlay lines.
#include "overlay/overlay_text.h"

#include "model/flags.h"
#include "model/version.h"

#include <cmath>
#include <cstdarg>
#include <cstdio>

namespace {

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

void overlayText(int msg, int mode, const ViewParams& v, float fps, OverlayText& out, PaletteMode palette) {
  out.count = 0;
  if (msg == 0) return;
  Writer w{out, palette, {}};
  w.colour(mode == 1 ? Ink::TextTurnMode : Ink::TextFlyMode);
  w.line(1500, 1500, "%s", "o");
  w.line(80, 170, "%4.1f fps", static_cast<double>(fps));
  if (msg == 2) return;
  w.line(80, 2840, "(ESC)ape (V)Binoc (MAUS2)Fore (BAR)%s Change (F) (G) (W)riting",
         mode != 0 ? "TURNMODE" : "FLYMODE");
  w.line(80, 2700, "(S)peed  %0.4f", v.speed);
  w.line(80, 2630, "tor(Q) %0.4f", v.torq);
  w.line(80, 2560, "(Z)ap %s", "");
  w.line(80, 2490, "%s", flagLabel(&Flags::friz));
  w.line(80, 2410, "%s", flagLabel(&Flags::stars));
  w.line(80, 2330, "(I)zoom %.2g", v.zoom);
  w.colour(Ink::TextCredits);
  w.line(10, 10, "vexoSkel 2002, a convolution theorem demonstration, version %s", kVersionStamp);
  w.colour(Ink::F);
  w.line(80, 1800, "%s", flagLabel(&Flags::drawf));
  w.colour(Ink::G);
  w.line(80, 1720, "%s", flagLabel(&Flags::drawg));
  w.colour(Ink::Convolution);
  w.line(80, 1640, "%s", flagLabel(&Flags::drawfg));
  w.colour(Ink::FHat);
  w.line(80, 1560, "%s", flagLabel(&Flags::drawfhat));
  w.colour(Ink::GHat);
  w.line(80, 1480, "%s", flagLabel(&Flags::drawghat));
  w.colour(Ink::FGHat);
  w.line(80, 1400, "%s", flagLabel(&Flags::drawfghat));
  w.colour(Ink::FHatGHat);
  w.line(80, 1320, "%s", flagLabel(&Flags::drawfhatghat));
  w.colour(Ink::TextLegend);
  w.line(80, 1240, "%s", flagLabel(&Flags::drawcontrol));
  w.line(80, 1160, "%s", flagLabel(&Flags::drawcoord));
  w.line(80, 1080, "%s", flagLabel(&Flags::drawcoordtopright));
  w.line(80, 1000, "%s", flagLabel(&Flags::linewidth));
  w.line(80, 920, "%s", flagLabel(&Flags::scaleconvolution));
  w.line(80, 840, "Slide (M)");
}

double overlayTextScale(int xwide, int yhigh) {
  if (yhigh <= 720) return 1;
  return std::fmax(1.0, std::fmin(yhigh / 540.0, xwide / 640.0));
}
