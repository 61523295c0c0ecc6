// Playback of the slide: whether it plays, how fast, and the clock reading
// of the last advance. The commands that change it are in model/commands.h
// (togglePlayback, advancePlayback, slideSpeedOrStep).
//
// Usage: the keys p, < and > call the commands; the idle pass calls
// advancePlayback(s, clock()) with the program's (or a test's) clock, so a
// sweep takes the same time at any frame rate.
#pragma once

#include "model/frame_timing.h"

// Default speed: the whole sweep, 0 .. 8, in 8 seconds.
inline constexpr double kPlaySpeedDefault = 1.0;
// Range of the speed that < and > halve and double, t-units per second.
inline constexpr double kPlaySpeedMin = 1.0 / 64;
inline constexpr double kPlaySpeedMax = 64.0;

struct Playback {
  bool playing = false;               // the slide moves with the clock
  double speed = kPlaySpeedDefault;   // t-units per second
  double position = 0;                // t moving continuously while playing; the slide shows
                                      // sampleAtOrBefore(position) (model/slide.h)
  bool clockSet = false;              // `last` holds the previous advance's reading
  ClockReading last;                  // clock reading of the previous advance
};

// Seconds from reading a to reading b (negative if b is earlier).
double secondsBetween(const ClockReading& a, const ClockReading& b);
