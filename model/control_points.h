// Control points of F and G and their cardinal-spline developments.
//
// Usage: initpoints() derives 13 control points per function from the
// current samples (index 0 and 12 are extra end points that steer the end
// slopes; 1..11 are knots on samples 0, 12, ..., 120) and copies the samples
// into the developments. After a control value changes, calculatedevelopmentF
// (or G) rebuilds that function's development from the spline and writes it
// into the function's samples; the caller then reruns computeAll.
//
// The spline works in single precision: every knot sample of a development
// holds its control value rounded to float.
#pragma once

#include "analysis/analysis.h"

inline constexpr int kControlPoints = 13;

// One control point: value, abscissa and a third component that is always 0.
struct ControlPoint {
  double value;     // the only component that changes after derivation
  double abscissa;  // fixed sample position the point was taken from
  double zero;      // always 0.0, kept for the point's three-number layout
};

// Control points and developments of both functions.
struct Controls {
  ControlPoint controlF[kControlPoints];  // control points of F
  ControlPoint controlG[kControlPoints];  // control points of G
  SamplePair pickF[kSamples];             // spline development of F
  SamplePair pickG[kSamples];             // spline development of G
};

inline constexpr int splineF = 12;  // samples per spline segment of F
inline constexpr int splineG = 12;  // samples per spline segment of G

// Derives both sets of control points and developments from a.funcF and
// a.funcG, F first.
void initpoints(Controls& c, const Analysis& a);

// One segment of the spline: runs from P1 at t = 0 to P2 at t = 1 with the
// tangents P2 - P0 and P3 - P1 (twice the Catmull-Rom tangents).
float calculatecardinalspline(float P0, float P1, float P2, float P3, float paramT);

// Rebuilds the development of F (of G) from its control points: segments
// 0..9 give samples 0..119, sample 120 takes control point 11, the knot where
// segment 9 ends. All 121 values are then copied into a.funcF (a.funcG);
// abscissas are left alone. Does not rerun the analysis.
void calculatedevelopmentF(Controls& c, Analysis& a);
void calculatedevelopmentG(Controls& c, Analysis& a);
