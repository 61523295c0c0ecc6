// Keyboard commands and the numeric prefix.
//
// Usage: keyboard(s, key) runs one character key: it latches the key in
// s.input.clefs, runs the key's command, updates the numeric prefix and
// returns what the caller must do next (ESC asks to quit; nothing else is
// done for it). specialkeybo(s, key) records a special key. Both leave
// redisplay requests to the GLUT layer, which asks only when a window exists.
// A typed prefix such as "12.5" followed by s, S, q or Q sets speed or torq.
#pragma once

#include "model/state.h"

enum class KeyOutcome {
  Continue,  // the key was handled; redraw
  Quit,      // ESC: end the program with status 0
};

inline constexpr unsigned char kEsc = 27;

// GLUT special-key codes the program uses (the values GLUT reports).
enum SpecialKey : int {
  kKeyF1 = 1, kKeyF2 = 2,
  kKeyLeft = 100, kKeyUp = 101, kKeyRight = 102, kKeyDown = 103,
  kKeyPageUp = 104, kKeyPageDown = 105, kKeyHome = 106, kKeyEnd = 107, kKeyInsert = 108,
};

KeyOutcome keyboard(AppState& s, unsigned char key);
void specialkeybo(AppState& s, int key);

// Reads and clears the latch of a key.
int getbutton(AppState& s, char key);
// Value of the numeric prefix, or dflt when no digit is pending.
double getnumber(const NumericPrefix& p, double dflt);
// Sets *val to the prefix value if one is pending, else steps it by the
// relative amount incr, rounded to incr's significant digits.
void bump(const NumericPrefix& p, double* val, double incr);
