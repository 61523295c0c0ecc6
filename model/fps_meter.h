// Frame-rate meter of the overlay: the reciprocal of the mean smoothed
// interval over the last eight overlay frames.
//
// Usage: speedometer(m, deltat0) once per overlay frame, with deltat0 the
// current smoothed interval; reads 0 until the eighth call, then refreshes
// every eighth call while the accumulated time is positive.
#pragma once

struct FpsMeter {
  float netdt = 0;  // seconds accumulated since the last refresh
  int ii = 0;       // calls so far
  double rate = 0;  // last computed rate, frames per second
};

float speedometer(FpsMeter& m, float deltat0);
