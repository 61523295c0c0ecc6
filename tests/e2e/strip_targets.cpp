// Where the control strip's controls are in a window, for the tests that
// click them with xdotool: one line per control, its key (as a decimal
// code: 0 for one that shows text only), the centre of its box in window
// pixels from the top left, and its label. The layout is the program's own
// (overlay/control_strip.h), for a mouse at one device pixel per pixel.
//
// Usage: strip_targets WIDTHxHEIGHT [lesson] [hidden]
//   lesson: a lesson is open (its step controls show)
//   hidden: the strip is hidden (only its "controls" button is there)
#include "overlay/control_strip.h"

#include <cstdio>
#include <cstring>

int main(int argc, char** argv) {
  StripView v;
  if (argc < 2 || std::sscanf(argv[1], "%dx%d", &v.xwide, &v.yhigh) != 2 || v.xwide <= 0 || v.yhigh <= 0) {
    std::fprintf(stderr, "usage: strip_targets WIDTHxHEIGHT [lesson] [hidden]\n");
    return 2;
  }
  for (int i = 2; i < argc; ++i) {
    if (std::strcmp(argv[i], "lesson") == 0) {
      v.lessonOpen = true;
    } else if (std::strcmp(argv[i], "hidden") == 0) {
      v.shown = false;
    } else {
      std::fprintf(stderr, "strip_targets: unknown word %s\n", argv[i]);
      return 2;
    }
  }
  for (const PlacedControl& c : stripLayout(v).controls) {
    const double x = (c.box.x0 + c.box.x1) / 2, y = v.yhigh - (c.box.y0 + c.box.y1) / 2;
    std::printf("%d %d %d %s\n", controlKey(*c.row), static_cast<int>(x), static_cast<int>(y), c.row->label);
  }
  return 0;
}
