// A strip control held down repeats its key, as a keyboard's key does: the
// first repeat kRepeatDelayMillis after the press, then one every
// kRepeatEveryMillis while it is held. GL-free; the time is the frame's
// clock in milliseconds, handed in, so tests give their own.
//
// Usage: the press types the key once and calls holdPress; each idle pass
// asks repeatsDue (which counts them as given) and types the key that many
// times; the release (or the pointer leaving the control) calls
// releasePress.
//   holdPress(s.input.held, ']', nowMillis);
//   for (int n = repeatsDue(s.input.held, nowMillis); n > 0; --n) typeKey(s.input.held.key);
#pragma once

inline constexpr long long kRepeatDelayMillis = 400;
inline constexpr long long kRepeatEveryMillis = 80;
// At most this many at once (over a minute's worth): a wall clock set
// forward while a control is held must not type a key for hours.
inline constexpr long long kMostRepeatsAtOnce = 1000;

struct HeldPress {
  unsigned char key = 0;  // the key repeated; 0 while nothing is held
  long long since = 0;    // the press's time, milliseconds
  long long given = 0;    // repeats given (or dropped) so far
};

// Starts holding key from now (a key of 0 holds nothing).
void holdPress(HeldPress& h, unsigned char key, long long nowMillis);
// Ends the hold: no more repeats.
void releasePress(HeldPress& h);
// The repeats due by now and not yet given, which then count as given: a
// slow frame gives all that came due since the last, so the rate is the
// clock's, not the frames'. 0 while nothing is held or before the first.
int repeatsDue(HeldPress& h, long long nowMillis);
