// The transform view: the enabled spectra as 3D line strips and the three
// coordinate axes, drawn under whatever projection and model-view matrix
// the frame composition has set.
//
// Usage: drawall(s) inside a frame; it sets colours and draws lines and
// points only (no matrix, viewport or line width changes; the point size
// and depth mask it changes are put back). Needs a current GL context.
#pragma once

#include "model/fits.h"
#include "model/palette.h"

struct AppState;

// The axes with their tick marks if drawcoord is 1, writing no depth so that no curve hides
// behind them, then the enabled spectra (F^, G^, F^.G^, (F*G)^ in that order).
void drawall(const AppState& s);
// Each spectrum whose flag is exactly 1 as a line strip in its colour and
// scale (plot/spectrum_geometry.h); F^.G^ as markers while (F*G)^ is shown
// too; first, with shadows on, every shown spectrum's shadows.
void drawTransforms(const AppState& s);
// One spectrum as a single line strip of numvert vertices in colour (rr, gg, bb).
void draw3DArray(const SpectrumTriple* func, int numvert, const Scale3D& scale,
                 double rr, double gg, double bb);
// The three axes as one batch of separate segments, each in its ink.
void drawCoordAxis(PaletteMode m = {});
