// The window's side of the pointer gestures (input/gestures.h): where the
// pointer is (which panel, which curve of the slate), how its pixels map
// to tau, values and t, and the gestures' commands applied to the state.
// GL-free; the pick of the cube under a press is the frame's
// (pickUnderPointer, app/frame.h), run by the shell at the press itself.
//
// Usage, in the GLUT shell for a button or motion event (pointer already
// recorded by mousepushed / mousemoved):
//   PointerContext c = leftPress ? pointerContext(s, pickUnderPointer(s)) : pointerContext(s);
//   for (const PointerCommand& cmd : pointerEvent(gestures, event, c)) applyPointerCommand(s, cmd);
// The maps are read from s.frame (the slate's scale) and s.conv (the
// panel's fit), as the last frame left them; they treat the slate as a
// plane facing the eye, which it is unless a saved slatemat turns it.
#pragma once

#include "input/gestures.h"
#include "overlay/control_strip.h"
#include "slate/picking.h"

struct AppState;

// Pixels from a curve of the slate within which the pointer is on it.
inline constexpr double kCurveReach = 4;

// True when the pointer (x, y: pixels from the top left) is on the control
// strip the window shows: in its band or on its "controls" button.
bool pointerInStrip(const AppState& s, int x, int y);
// The same against the strip as laid out (nullptr: laid out here).
bool pointerInStrip(const AppState& s, const StripLayout* strip, int x, int y);
// The index of the strip's control under the pointer (stripLayout's
// controls), or -1.
int stripControlAt(const AppState& s, int x, int y);
// True when the pointer (s.input.XX, YY) lies over the slate's quarter and
// not on the control strip.
bool pointerOverSlate(const AppState& s);
// The same in a frame's layout: its strip (nullptr: laid out here) and the
// slate's viewport.
bool pointerOverSlate(const AppState& s, const StripLayout* strip, const Viewport& slate);
// The pixel maps of the window as it stands.
PointerMaps pointerMaps(const AppState& s);
// What lies under the pointer: the area, and in the slate the part, the
// curve and the reflected copy of G within kCurveReach pixels; `hit` is the
// pick's cube.
PointerTarget pointerTarget(const AppState& s, const PointerMaps& maps, const CubeHit& hit);
// The gestures' context: the maps, drag mode and the slide; with a press's
// hit, also the target under the pointer (which only a press reads).
PointerContext pointerContext(const AppState& s);
PointerContext pointerContext(const AppState& s, const CubeHit& pressHit);

// The key the press of the strip's control `index` (stripLayout's controls)
// types, 0 for none; a control that repeats is held from nowMillis
// (s.input.held, model/held_press.h), so the idle pass types it again.
unsigned char pressStripControl(AppState& s, int index, long long nowMillis);
// The pointer's move to (x, y) or the left button's release ends a hold:
// released is true at the release; a move ends it off the held control.
void endStripHold(AppState& s, int x, int y, bool released);

// Applies one command of the gestures through the model's commands: a grab
// ends any drag step under way and starts a new one from the press; a
// letting go first carries the drag step to the pointer's last position,
// so no movement is lost between the last frame and the release.
void applyPointerCommand(AppState& s, const PointerCommand& c);
