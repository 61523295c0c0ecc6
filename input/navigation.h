// Mouse state and view navigation: the GLUT mouse callbacks record the
// buttons held, the pointer position and the Shift state; the navigation step
// turns that state into one increment of the view matrix `aff` (and, in fly
// mode, of the star matrix `starmat`), scaled by the smoothed step interval.
//
// Usage: the GLUT layer calls mousepushed and mousemoved from its callbacks
// (and hands the same events to the pointer gestures, input/gestures.h)
// and the idle loop calls chaptrack(s, PAW, XX, YY, SHIF) once per pass.
// navigationIncrement is the pure matrix part, for tests and the GL check.
// No OpenGL is used here.
#pragma once

#include "model/frame_timing.h"
#include "model/matrix4.h"

struct AppState;

// GLUT's values, repeated so this file needs no GLUT header.
inline constexpr int kButtonDown = 0;      // GLUT_DOWN
inline constexpr int kActiveShift = 1;     // GLUT_ACTIVE_SHIFT
inline constexpr unsigned kLeftBit = 1u;   // bit of GLUT_LEFT_BUTTON in PAW
inline constexpr unsigned kMiddleBit = 2u; // bit of GLUT_MIDDLE_BUTTON
inline constexpr unsigned kRightBit = 4u;  // bit of GLUT_RIGHT_BUTTON

// GLUT mouse button event; modifiers as glutGetModifiers() returns them.
// Records the button set, position and Shift state. Grabbing and letting
// go of a cube is the pointer gestures' (input/gestures.h).
void mousepushed(AppState& s, int but, int stat, int x, int y, int modifiers);
// GLUT motion and passive motion: records the pointer position.
void mousemoved(AppState& s, int x, int y);

// Pointer offset from the window centre, pointer - windowSize / 2, truncated
// toward zero, with a dead zone: an offset of 5 pixels or less counts as 0.
// Positive right and down; negative pointers (left of or above the window,
// reported while a button is held) give offsets beyond the edge. Offsets are
// limited to +-kMaxPointerOffset, so any int pointer and size give an int.
inline constexpr double kMaxPointerOffset = 1e6;
int deadZoneOffset(int pointer, int windowSize);

// What one navigation step does, apart from the clock and the state.
struct NavInput {
  int dx;            // horizontal pointer offset after the dead zone
  int dy;            // vertical pointer offset after the dead zone
  unsigned paw;      // mouse buttons held
  unsigned shif;     // Shift held at the last button event
  int specialKey;    // latched special key code (acted on: 100..105)
  float motion;      // smoothed interval times 20
  double torq;       // turning rate, degrees per pixel per 1/20 s
  double speed;      // flying speed, units per 1/20 s
  int mode;          // 1 turn mode, 0 fly mode
  int friz;          // 1: no rotations
};

// The result of one step.
struct NavStep {
  Mat4 aff;       // the new view matrix: increment * old aff
  Mat4 rotation;  // the turns and rolls alone (identity when frozen)
};

// Applies one step's increment P * R * T * P^-1 to the view matrix aff, with
// P aff's own translation in turn mode (identity in fly mode), R the turns
// and rolls and T the flight and key translations. A step that would leave a
// non-finite entry (extreme rates or intervals) is refused: the result is the
// old aff and an identity rotation, so NaN and infinity never reach a matrix.
NavStep navigationIncrement(const NavInput& in, const float aff[16]);

// One navigation step with the mouse state, timed by clock: aff becomes
// increment * aff, in fly mode starmat becomes rotation * starmat, an arrow
// or page key in the special-key latch is used up, and the torus model is
// handed the new aff.
void chaptrack(AppState& s, unsigned paw, int xx, int yy, unsigned shif, ClockFn clock = wallClock);
