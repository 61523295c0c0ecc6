// The convolution panel: F*G fitted into the bottom-right quarter, with the
// slide lines beneath it and the slide's dot on it, and its axes with
// ticks while drawcoordtopright is 1.
//
// Usage: drawConvolution(s) inside a frame, after the frame has refitted
// s.conv (refitConvolution) while scaleconvolution is 1. It sets the panel's
// viewport and projection (which it leaves in place) and restores the
// model-view matrix.
#pragma once

struct AppState;
#include "plot/layout.h"

void drawConvolution(const AppState& s);
void drawConvolution(const AppState& s, const FrameLayout& lay);  // in the frame's layout
