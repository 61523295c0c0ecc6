// What the transform view draws besides its lines, as GL-free arithmetic:
// the scale of each curve (shared, or one per curve with key a), the
// shadows on the floor and the back wall (key x), the markers of F^.G^ on
// (F*G)^, and the names of the axes and curves where they land on screen.
//
// Usage (inside the view's drawing):
//   Scale3D k = curveScale(s, kSpecFGhat);
//   spectrumVertices(table, kSamples, k, xyz);
//   shadowVertices(xyz, kSamples, floorXyz, wallXyz);
//   int n = thinMarkers(xyz, kSamples, projection, modelview, viewport, gap, indices);
// and, for the labels: transformLabels(s, view, labels).
#pragma once

#include "model/labels.h"
#include "model/curves.h"
#include "model/exercise.h"
#include "model/ticks.h"
#include "plot/view3d.h"

#include <vector>

// Where the shadows lie: the floor is the plane y = kShadowFloorY (under
// the real-part axis), the back wall the plane z = kShadowWallZ (behind the
// imaginary-part axis). A shadow keeps the other two coordinates, so the
// wall shows the real part and the floor the imaginary part against
// frequency.
inline constexpr float kShadowFloorY = -static_cast<float>(axis);
inline constexpr float kShadowWallZ = -static_cast<float>(axis);

// The scale a spectrum is drawn with. Shared mode (scalePerCurve 0): the
// fitted s.scale3d. Per-curve mode: frequency as shared; real and imaginary
// parts by one factor that puts the spectrum's largest modulus at axis / 2,
// real and imaginary 0 on the frequency axis. (F*G)^ and F^.G^ share the
// factor of the larger of the two among those shown. A spectrum that is 0
// everywhere keeps the shared scale.
Scale3D curveScale(const AppState& s, int spectrum);

// The vertices the view draws for a spectrum (an index of kSpectra) from
// n rows of one of its tables (the 121 rows or the fine grid), through
// curveScale: its curve in 3D (spectrumVertices), or in the magnitude view
// (flag magnitude) |X| flat in the nu-Re plane (magnitudeVertices). The
// per-curve scale puts the largest |X| at axis / 2 in both.
void curveVertices(const AppState& s, int spectrum, const SpectrumTriple* t, int n, float* xyz);

// Shadows of a curve's vertices (3 n floats each): on the floor (y set to
// kShadowFloorY) and on the back wall (z set to kShadowWallZ).
void shadowVertices(const float* xyz, int n, float* floorXyz, float* wallXyz);

// Every shown spectrum's two shadows as separate segments (GL_LINES pairs),
// in the spectrum's colour made faint towards the background, so that one
// draw call takes them all: xyz gets 3 and rgb 3 floats per vertex. They are
// the shadows of the curve in 3D in the magnitude view too: the wall then
// shows the real part under its envelope |X|, the floor the imaginary part,
// so the phase the magnitude drops stays in sight.
// Returns the vertex count (at most kShadowVertices).
inline constexpr int kShadowVertices = kSpectraCount * 2 * (kFineFreqs - 1) * 2;
int shadowSegments(const AppState& s, float* xyz, float* rgb);

// Markers of F^.G^: rings drawn over the line of (F*G)^, a disc of
// `outer` pixels with a square of `hole` pixels (at least the line's width)
// in the line's colour in its middle, so that the line runs on through each
// ring and every ring pixel lies within 2 px of a line pixel. Spaced about
// two ring widths apart.
struct MarkerSize {
  float outer, hole;
};
inline MarkerSize markerSize(int linePixels) {
  const float hole = static_cast<float>(linePixels < 3 ? 3 : linePixels);
  return {hole + 2, hole};
}
inline double markerGap(const MarkerSize& m) { return 2.0 * m.outer + 2; }

// Indices of the vertices that carry a marker: the first inner vertex (the
// curve's two ends carry none), then each next inner vertex at least minGap
// pixels on screen from the last marked one. Vertices that land outside
// the view, and those where the line turns by more than 37 degrees on
// screen, are skipped. Returns the count (n is at most kSamples).
int thinMarkers(const float* xyz, int n, const Mat4& projection, const Mat4& modelview,
                const Viewport& vp, double minGap, int* indices);

// Index of the sample with the largest modulus (the first on a tie).
int peakSample(const SpectrumTriple* t, int n);

// The view's ticks while drawcoord is 1: nu over the spectra's frequencies
// (-2 .. 2), about every 0.5; Re and Im over their drawn axes (-axis ..
// axis) in the shared scale, about 6 each, and none while each curve has
// its own scale (key a), where no one number holds for every curve. Marks
// stay at least kTickGap pixels apart on screen (an axis seen end on has
// none); numbers come where they fit (glyphWidth pixels a glyph, 0: on
// every mark).
inline constexpr double kTickGap = 6;
struct TransformTicks {
  AxisTicks nu, re, im;
};
TransformTicks transformTicks(const AppState& s, const View3D& view, double glyphWidth);

// Every mark as a small cross (two segments across its axis,
// 2 * kTickHalf long in drawing units), GL_LINES vertices with a colour
// each, the axis's ink: xyz and rgb get 3 floats per vertex. Returns the
// vertex count, at most kTransformTickVertices.
inline constexpr float kTickHalf = 0.03f;
inline constexpr int kTransformTickVertices = 3 * kMaxTicks * 4;
int transformTickVertices(const AppState& s, const TransformTicks& t, float* xyz, float* rgb);

// Names of the view's axes at their positive ends (nu, Re, Im; while
// drawcoord is 1) and of each shown spectrum beside its largest value, at
// the window positions where the view puts them; while both sides of the
// theorem are shown, one label "(F*G)^ = F^·G^" in the line's colour names
// the line and its rings. The magnitude view names the curves' moduli:
// "|F^|", "|(F*G)^| = |F^·G^|". Labels that would land on an earlier one move
// down a line. With the axes, the numbers of their ticks follow: nu's
// under its marks, Re's left of theirs, Im's right of theirs (0 once, nu's).
void transformLabels(const AppState& s, const View3D& view, LabelList& out);

// The vertices of a stretch of the exercise's prediction of a spectrum's
// |X| (model/exercise.h), flat in the nu-Re plane where the magnitude view
// draws the hidden spectrum, with its scale (curveScale).
std::vector<float> predictionVertices(const AppState& s, const PredictionRun& run);
// The row of kSpectra the exercise hides; -1 when it hides none.
int hiddenSpectrum(const AppState& s);
