// Control points of F and G, their cardinal-spline developments and the
// shift that moves each function along its axis.
//
// Each function has a base (its samples before the shift, on its own grid)
// and a shift s in whole samples: what is shown, in the development (pick)
// and in the analysis's samples alike, is the base moved s samples right
// (left for s < 0) with zeros where the base has nothing. Control points and
// strokes edit the base, so a shift changes no control value and shifting
// back restores the function exactly; the cubes stand at their abscissa
// moved by the shift (shiftOffset).
//
// Usage: initpoints() derives 13 control points per function from the
// current samples (index 0 and 12 are extra end points that steer the end
// slopes; 1..11 are knots on samples 0, 12, ..., 120), takes the samples as
// the bases with no shift and copies them into the developments. After a
// control value changes, calculatedevelopmentF (or G) rebuilds that
// function's base from the spline and shows it, shifted, in the development
// and the function's samples; the caller then reruns computeAll. After a
// shift changes, showShifted writes the moved base into both.
//
// The spline works in single precision: every knot sample of a development
// holds its control value rounded to float.
#pragma once

#include <algorithm>
#include <cmath>

#include "analysis/analysis.h"

inline constexpr int kControlPoints = 13;

// One control point: value, abscissa and a third component that is always 0.
struct ControlPoint {
  double value;     // the only component that changes after derivation
  double abscissa;  // fixed sample position the point was taken from
  double zero;      // always 0.0, kept for the point's three-number layout
};

// Control points, developments, bases and shifts of both functions.
struct Controls {
  ControlPoint controlF[kControlPoints];  // control points of F (abscissae on F's unshifted grid)
  ControlPoint controlG[kControlPoints];  // control points of G
  SamplePair pickF[kSamples];             // spline development of F, as shown: the base shifted
  SamplePair pickG[kSamples];             // spline development of G, as shown
  double baseF[kSamples];                 // F's sample values before its shift
  double baseG[kSamples];                 // G's
  int shiftF = 0;                         // samples F is shown moved right; negative: left
  int shiftG = 0;                         // likewise for G
};

// The largest shift in either direction: at it, every sample of the
// function has left its grid and nothing of it shows.
inline constexpr int kMaxShift = kSamples;           // a saved shift: up to the whole window
inline constexpr int kMaxShownShift = kSamples - 1;  // a command's: one sample stays in the window

// A function's shift, base values and control points.
int& shiftOf(Controls& c, Curve curve);
int shiftOf(const Controls& c, Curve curve);
double* baseOf(Controls& c, Curve curve);
ControlPoint* controlsOf(Controls& c, Curve curve);
// The abscissa a function's cubes are drawn moved by: its shift in units.
double shiftOffset(const Controls& c, Curve curve);

inline constexpr int splineF = 12;  // samples per spline segment of F
inline constexpr int splineG = 12;  // samples per spline segment of G

// Derives both sets of control points and developments from a.funcF and
// a.funcG, F first; the samples become the bases and both shifts 0.
void initpoints(Controls& c, const Analysis& a);

// One function's control points derived again from its base (as initpoints
// derives them from samples), then its base shown with its shift.
void rederive(Controls& c, Analysis& a, Curve curve);
// The function's samples in `a` become its base (the shift is kept), then
// rederive: a built-in shape or a drawn function takes its control points so.
void takeSamplesAsBase(Controls& c, Analysis& a, Curve curve);
// Writes the base moved by the shift into the development and the
// function's samples in `a` (values only; abscissae stay on the grid).
// Does not rerun the analysis.
void showShifted(Controls& c, Analysis& a, Curve curve);

// One segment of the spline: runs from P1 at t = 0 to P2 at t = 1 with the
// tangents P2 - P0 and P3 - P1 (twice the Catmull-Rom tangents).
float calculatecardinalspline(float P0, float P1, float P2, float P3, float paramT);

// Rebuilds the base of F (of G) from its control points: segments 0..9
// give samples 0..119, sample 120 takes control point 11, the knot where
// segment 9 ends. The base is then shown (showShifted) in the development
// and in a.funcF (a.funcG); abscissas are left alone. Does not rerun the
// analysis.
void calculatedevelopmentF(Controls& c, Analysis& a);
void calculatedevelopmentG(Controls& c, Analysis& a);

// The samples a stroke's segment covers: from position `from` (in samples
// from the first, fractional) with value fromValue to `to` with toValue,
// every sample from the one nearest the lower end to the one nearest the
// upper end, within 0 .. n-1, gets set(k, value on the line at k).
template <class Set>
void fillSegment(double from, double fromValue, double to, double toValue, int n, Set set) {
  const double first = std::clamp(std::round(std::min(from, to)), 0.0, static_cast<double>(n));
  const double last = std::clamp(std::round(std::max(from, to)), -1.0, static_cast<double>(n - 1));
  for (int k = static_cast<int>(first); k <= static_cast<int>(last); ++k) {
    const double along = to == from ? 1.0 : std::clamp((k - from) / (to - from), 0.0, 1.0);
    set(k, fromValue + along * (toValue - fromValue));
  }
}
