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

#include "app/idle_pass.h"
#include "model/state.h"
#include "overlay/messages.h"
#include "stars/opengl_stars.h"

// What a frame draws with besides the state; owned by the shell (one per
// window), created empty and filled on first use.
struct FrameResources {
  OverlayFont font;  // the overlay's glyph texture
  StarField stars;   // the star catalogue, loaded by the first star pass
  bool leaveOutStars = false;  // no star field at all, whatever the flags (animations)
  LabelList labels;  // the frame's labels: placed by updateFrame, drawn by drawFrame
};

// Stores the new window size; nothing else.
void reshaped(AppState& s, int xx, int yy);
// The update phase: the pointer's pick (run before anything is drawn; it
// loads the perspective frustum it needs into GL_PROJECTION), the drag
// step, the refit, the meter, the notice's age, s.frame and r.labels.
void updateFrame(AppState& s, FrameResources& r);
// The draw phase: the whole frame into the back buffer from the state as
// updateFrame left it. r is written only for the glyph texture and the
// star catalogue, loaded on first use.
void drawFrame(const AppState& s, FrameResources& r);
// updateFrame then drawFrame (everything but the swap).
void composeFrame(AppState& s, FrameResources& r);
// composeFrame, then swap buffers.
void drawcons(AppState& s, FrameResources& r);
// One idle pass (idlePass, app/idle_pass.h: the slide's playback reading
// `clock`, torus sequencer, '=' latch, navigation), then a redisplay request.
IdlePass idle(AppState& s, ClockFn clock = wallClock);
