// Frame composition and idle loop: the reshape, display and idle handlers'
// work on an AppState, and the window layout of every panel.
//
// Usage: the GLUT callbacks in app/glut_app_gl.cpp call these with the
// shell's state and resources. composeFrame draws a whole frame into the back
// buffer without swapping, so a snapshot can read it back; drawcons composes
// and swaps. A frame is two phases: updateFrame brings the state up to date
// (the slate's pick and drag step through the commands, the convolution
// panel's refit, the frame-rate meter, the notice's age, the frame record
// and the labels), then drawFrame draws it and changes nothing, so every
// panel of a frame shows the same state.
#pragma once

#include "app/frame_labels.h"
#include "app/idle_pass.h"
#include "input/gestures.h"
#include "overlay/messages.h"
#include "slate/picking.h"
#include "stars/opengl_stars.h"

struct AppState;

// What a frame draws with besides the state; owned by the shell (one per
// window), created empty and filled on first use.
struct FrameResources {
  OverlayFont font;  // the overlay's glyph texture
  StarField stars;   // the star catalogue, loaded by the first star pass
  bool leaveOutStars = false;  // no star field at all, whatever the flags (animations)
  bool figure = false;         // a figure, animation or snapshot: no frame-rate counter
  bool figureStrip = false;    // figures show the control strip too (--strip)
  LabelList labels;  // the frame's labels: placed by updateFrame, drawn by drawFrame
  FrameLayouts layout;  // the frame's layouts: made by updateFrame, read by its labels and drawFrame
};

// Stores the new window size; nothing else.
void reshaped(AppState& s, int xx, int yy);
// The update phase: the notice's age, the frame's layouts (r.layout, each
// made once), s.frame, the pointer's pick (run before anything is drawn;
// it loads the perspective frustum it needs into GL_PROJECTION), the drag
// step, the refit, the meter and r.labels.
void updateFrame(AppState& s, FrameResources& r);
// The draw phase: the whole frame into the back buffer from the state and
// the layouts as updateFrame left them. r is written only for the glyph
// texture and the star catalogue, loaded on first use.
void drawFrame(const AppState& s, FrameResources& r);
// The slate's pick at the pointer (s.input.XX, YY) as the state stands:
// notes whether the pointer is over the slate (s.input.overSlate, which
// shows the cubes), loads the frame's perspective frustum into
// GL_PROJECTION and runs the selection pass (GL_SELECT on the desktop, the
// CPU picker in the browser); nothing is picked in a window of no size.
// The update phase runs it, and the shell at a left press, with the
// window's context current, so a press finds the cube under it with no
// hover and no frame before it. s.frame must be fresh (refreshFrameRecord).
CubeHit pickUnderPointer(AppState& s);
// The same in a frame's layout; `strip`: the window's control strip as laid
// out (nullptr: laid out here).
CubeHit pickUnderPointer(AppState& s, const FrameLayout& lay, const StripLayout* strip);
// The GLUT mouse and motion callbacks' work: records the pointer
// (mousepushed, mousemoved), and hands the event to the pointer gestures,
// whose commands it applies (app/pointer_input.h). A left press first picks
// the cube under it (pickUnderPointer, from a fresh frame record). A press
// on a control of the strip returns the key it types, which the shell runs
// as the keyboard callback runs it (0: none).
unsigned char pointerButton(AppState& s, GestureState& gestures, int button, int state, int x, int y, int modifiers);
void pointerMotion(AppState& s, GestureState& gestures, int x, int y);
// Whether a frame drawn with r shows the control strip: the window's when
// the shell turned it on (WindowInput::controlStrip), a figure's when asked.
bool stripInFrame(const AppState& s, const FrameResources& r);
// updateFrame then drawFrame (everything but the swap).
void composeFrame(AppState& s, FrameResources& r);
// composeFrame, then swap buffers.
void drawcons(AppState& s, FrameResources& r);
// One idle step (idleStep, app/idle_pass.h: the slide's playback reading
// `clock`, torus sequencer, '=' latch, navigation), and a redisplay request
// when the step changed what a frame shows. pictureWork: an animation or a
// picture run is under way, which draws every pass.
IdleStep idle(AppState& s, ClockFn clock = wallClock, bool pictureWork = false);
