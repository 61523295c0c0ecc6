// How wide the window's lines and the points on them are, in device
// pixels. GL-free.
//
// The L key's flag steps a line from 1 to 8 CSS pixels (linewidth + 1). A
// screen with pixelRatio device pixels per CSS pixel (a phone's 3, a
// high-density laptop's 2) draws each CSS pixel with that many, so a line
// looks as thick on a phone as on a desktop monitor instead of a third as
// thick. A projector, whose pixels are seen from the back of a hall, starts
// the steps wider: --line-width PX (the page's ?line-width=PX) makes the
// thinnest line PX CSS pixels, and L still adds to it.
//
// Usage: glLineWidth(lineWidths(s.flags.linewidth, s.input.lineCss, s.input.pixelRatio).line);
#pragma once

// The thinnest line a projector option may ask for, and the widest.
inline constexpr double kLineCssLeast = 1, kLineCssMost = 16;

struct LineWidths {
  float line = 1;        // glLineWidth
  float panelPoint = 5;  // the convolution panel's point at t: the line's width and 4 CSS px
  int marker = 1;        // the line width the spectra's sample markers are sized from (markerSize)
};

// A ratio that is not a finite number above 1 counts as 1; a base outside
// kLineCssLeast .. kLineCssMost is taken to the nearer end.
LineWidths lineWidths(int linewidthFlag, double baseCss, double pixelRatio);
