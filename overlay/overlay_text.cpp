// Text, positions and colours of the overlay lines.
#include "overlay/overlay_text.h"

#include <cstdarg>
#include <cstdio>

namespace {

struct Writer {
  OverlayText& out;
  float rgb[3];

  void colour(float r, float g, float b) {
    rgb[0] = r;
    rgb[1] = g;
    rgb[2] = b;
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

void overlayText(int msg, int mode, const ViewParams& v, float fps, OverlayText& out) {
  out.count = 0;
  if (msg == 0) return;
  Writer w{out, {}};
  if (mode == 1) w.colour(1, 0, 1); else w.colour(1, 1, 0);
  w.line(1500, 1500, "%s", "o");
  w.line(80, 170, "%4.1f fps", static_cast<double>(fps));
  if (msg == 2) return;
  w.line(80, 2840, "(ESC)ape (V)Binoc (MAUS2)Fore (BAR)%s Change (F) (G) (W)riting",
         mode != 0 ? "TURNMODE" : "FLYMODE");
  w.line(80, 2700, "(S)peed  %0.4f", v.speed);
  w.line(80, 2630, "tor(Q) %0.4f", v.torq);
  w.line(80, 2560, "(Z)ap %s", "");
  w.line(80, 2490, "freeze(B)");
  w.line(80, 2410, "s(T)ars");
  w.line(80, 2330, "(I)zoom %.2g", v.zoom);
  w.colour(1, 1, 0);
  w.line(10, 10, "vexoSkel 2002, a convolution theorem demonstration, version %s", kVersionStamp);
  w.colour(1, 1, 1);
  w.line(80, 1800, "F (1)");
  w.colour(1, 0, 1);
  w.line(80, 1720, "G (2)");
  w.colour(0, 0.5f, 1);
  w.line(80, 1640, "FG (3)");
  w.colour(1, 1, 1);
  w.line(80, 1560, "F^ (4)");
  w.colour(1, 0, 1);
  w.line(80, 1480, "G^ (5)");
  w.colour(0.5f, 1, 0);
  w.line(80, 1400, "(FG)^ (6)");
  w.colour(1, 0.5f, 0);
  w.line(80, 1320, "(F^)(G^) (7)");
  w.colour(1, 0, 1);
  w.line(80, 1240, "Pick (8)");
  w.line(80, 1160, "Middle Axes (9)");
  w.line(80, 1080, "Top Right Axes (0)");
  w.line(80, 1000, "(L)ine Width");
  w.line(80, 920, "S(C)ale FG (G)");
  w.line(80, 840, "Slide (M)");
}
