// The convolution panel: F*G fitted into the bottom-right quarter, with the
// slide lines beneath it.
//
// Usage: drawConvolution(s) inside a frame. It sets the panel's viewport and
// projection (which it leaves in place), refits s.conv while
// scaleconvolution is 1, and restores the model-view matrix.
#pragma once

#include "app/state.h"

void drawConvolution(AppState& s);
