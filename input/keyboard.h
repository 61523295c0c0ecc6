// Keyboard commands and the numeric prefix.
//
// Usage: keyboard(s, key) runs one character key: it latches the key in
// s.input.clefs, runs the key's command from the key table (model/keys.h)
// when it is one of this layer's, updates the numeric prefix and returns
// what the caller must do next (Quit asks to end the program; nothing else
// is done for it). specialkeybo(s, key) records a special key. Both leave
// redisplay requests to the GLUT layer, which asks only when a window exists.
// Latched commands are taken where they act: takeLatch(s, KeyCommand::SaveFrame).
// A typed prefix such as "12.5" followed by s, S, q or Q sets speed or torq;
// one such as "0.5" followed by [ ] { } shifts G or F by that much (15 samples).
// The modifier keys (Shift, Control, Alt, Super), which freeglut reports as
// special keys of their own, leave the prefix and the special-key latch alone,
// so a prefix typed with Shift held for its letter reaches that letter.
// Speed and torq stay 0 or within kMinRate..kMaxRate in magnitude, zoom within
// kMinZoom..kMaxZoom, however often a key is pressed.
#pragma once

#include "model/keys.h"
#include "model/state_patch.h"

struct AppState;
struct ViewParams;
struct NumericPrefix;

enum class KeyOutcome {
  Continue,  // the key was handled; redraw
  Quit,      // ESC: end the program with status 0
};

// True for the special-key codes of the modifier keys themselves.
bool isModifierKey(int key);

// Magnitudes speed and torq are kept in (a value of 0 stays 0).
inline constexpr double kMinRate = 1e-6;
inline constexpr double kMaxRate = kPatchMaxRate;  // the same bounds a saved state is checked against
// Range of zoom: positive and below the far distance 100 of the
// transform view's box, so that box always exists.
inline constexpr double kMinZoom = kPatchMinZoom;
inline constexpr double kMaxZoom = kPatchMaxZoom;

// v with its magnitude brought into kMinRate..kMaxRate, sign kept; 0 stays
// 0, and so does a NaN (which no key makes).
double clampRate(double v);
// z brought into kMinZoom..kMaxZoom; a NaN gives kMinZoom.
double clampZoom(double z);
// Zooms the transform view by `steps` steps of 1.1: > 0 in (as I), < 0 out
// (as i), within kMinZoom..kMaxZoom after each step.
void stepZoom(ViewParams& v, int steps);
// zoom times factor, brought into kMinZoom..kMaxZoom as the keys i and I
// keep it (the page's pinch scales by the ratio of the fingers' distances).
// A factor that is not a positive finite number leaves zoom as it is.
double scaleZoom(double zoom, double factor);

KeyOutcome keyboard(AppState& s, unsigned char key);
void specialkeybo(AppState& s, int key);

// Reads and clears the latch of a key.
int getbutton(AppState& s, char key);
// Reads and clears the latch of the key that runs command (0 when no key does).
int takeLatch(AppState& s, KeyCommand command);
// Value of the numeric prefix, or dflt when no digit is pending.
double getnumber(const NumericPrefix& p, double dflt);
// Sets *val to the prefix value if one is pending, else steps it by the
// relative amount incr, rounded to incr's significant digits; either way the
// result goes through clampRate.
void bump(const NumericPrefix& p, double* val, double incr);
