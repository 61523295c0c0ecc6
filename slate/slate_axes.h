// The slate's axes with ticks and numbers, GL-free: tau along value 0
// from -2 to 6 with a mark every 1, the value axis at tau = 0 over the
// developments' range, marks 4 pixels long pointing down and left, and the
// marks' numbers as labels where the slate's matrices put them.
//
// Usage, with the frame's record refreshed and the slate's frustum and
// quarter at hand (the drawing reads them from GL):
//   SlateAxes a = slateAxes(s, projection, quarter, glyphWidth);
//   int n = slateAxisVertices(s, a, xyz);                 // GL_LINES, slate coordinates
//   slateAxisNumbers(s, projection, quarter, labels);     // while drawcoordtopright is 1
#pragma once

#include "model/labels.h"
#include "model/projection.h"
#include "model/ticks.h"

struct AppState;

struct SlateAxes {
  AxisTicks tau, value;
  double tickX = 0, tickY = 0;  // a mark's length in slate x and y
};

// glyphWidth: pixels a number's glyph takes (0: every mark numbered).
SlateAxes slateAxes(const AppState& s, const Mat4& projection, const Viewport& quarter, double glyphWidth);

// Both axes and their marks as GL_LINES vertices (x, y, z); returns the
// vertex count, at most kSlateAxisVertices.
inline constexpr int kSlateAxisVertices = kPlotAxesVertices;
int slateAxisVertices(const AppState& s, const SlateAxes& a, float* xyz);

// The numbers: tau's centred under its marks, the values ending left of
// theirs (0 only once, on the tau axis), in the slate axes' ink.
void slateAxisNumbers(const AppState& s, const Mat4& projection, const Viewport& quarter, LabelList& out);
