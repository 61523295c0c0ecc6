// Frame timing of the navigation step: a smoothed interval between steps,
// measured on an injectable wall clock so tests never read the real one.
//
// Usage: deltat(t, 1, clock) takes a reading and returns the smoothed
// interval in seconds; deltat(t, 0, clock) returns it without reading.
// The first reading counts as an interval of 0; a clock that steps backward
// gives an interval of 0.
#pragma once

// A wall-clock reading: whole seconds and thousandths.
struct ClockReading {
  long long seconds = 0;  // whole seconds since the epoch
  int millis = 0;         // thousandths of a second, 0..999
};

// A source of clock readings; the program passes the real wall clock.
using ClockFn = ClockReading (*)();

// Reads the real wall clock.
ClockReading wallClock();

// Smoothing state of deltat; lives for the whole run, never reset.
struct FrameTiming {
  ClockReading lnow;        // latest reading
  ClockReading lthen;       // previous reading; seconds 0 until the first one
  float lastdeltat = 0;     // last measured interval, seconds
  float weight = 0;         // running sum of weights
  float sum = 0;            // running weighted sum of intervals
  float smoothrate = 0.5f;  // decay of older intervals
};

// Smoothed interval between navigation steps, in seconds.
float deltat(FrameTiming& t, int measurenow, ClockFn clock = wallClock);
// Forgets the latest reading, so the next one counts as an interval of 0:
// after the program waited for input, the first step does not take the
// whole wait for one interval (as at the start, the smoothed interval then
// takes a few steps to settle).
void restartTiming(FrameTiming& t);
