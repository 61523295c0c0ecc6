// Drawing of the text overlay with the GLUT 9x15 bitmap font.
//
// Usage: messages(s) last in a frame, with the viewport over the whole
// window and msg not 0. It advances the frame-rate meter once, draws the
// lines of overlayText under a 0 .. 3000 orthographic frame and restores
// both matrices, leaving the projection matrix current.
#pragma once

#include "app/state.h"

void messages(AppState& s);
// Sets the raster position to (x, y, z) and draws buf up to its NUL.
void char2wall(double x, double y, double z, const char* buf);
