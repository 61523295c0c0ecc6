// The values fixed at program load (AppState::statics): the window mode,
// the number of built-in shapes and the plot range of the slate and the
// convolution panel. Apart from model/state.h so that the fits and the
// slate's scale, which read the range, need not include the whole state.
#pragma once

#include "analysis/analysis.h"

// Values fixed at program load; no reset touches them.
struct StaticValues {
  int win = 1;                    // window mode: 1 640x480 at (100,100), 2 full screen
  int numfunctions = shapeCount();  // number of built-in shapes f and g cycle through
  double pickxmin = -10;          // left edge of the slate and convolution plot range
  double pickxmax = 10;           // right edge of that range
  double pickymin = -10;          // bottom edge; also the baseline of the slide lines
  double pickymax = 10;           // top edge of that range
};
