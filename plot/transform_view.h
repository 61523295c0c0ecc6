// The transform view: the enabled spectra as 3D line strips and the three
// coordinate axes, drawn under whatever projection and model-view matrix
// the frame composition has set.
//
// Usage: drawall(s) inside a frame; it sets colours and draws lines only
// (no matrix, viewport or width changes). Needs a current GL context.
#pragma once

#include "model/palette.h"
#include "model/state.h"

// The enabled spectra (F^, G^, F^.G^, (F*G)^ in that order), then the axes
// if drawcoord is 1.
void drawall(const AppState& s);
// Each spectrum whose flag is exactly 1, with draw3DArray.
void drawTransforms(const AppState& s);
// One spectrum as a single line strip of numvert vertices in colour (rr, gg, bb).
void draw3DArray(const SpectrumTriple* func, int numvert, const Scale3D& scale,
                 double rr, double gg, double bb);
// The same in an ink's colour for the palette mode.
void draw3DArray(const SpectrumTriple* func, int numvert, const Scale3D& scale, Ink ink, PaletteMode m);
// The three axes as one batch of separate segments, each in its ink.
void drawCoordAxis(PaletteMode m = {});
