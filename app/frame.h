// Frame composition and idle loop: the reshape, display and idle handlers'
// work on an AppState, and the window layout of every panel.
//
// Usage: the GLUT callbacks in app/glut_app_gl.cpp call these with the
// shell's state and resources. composeFrame draws a whole frame into the back
// buffer without swapping, so a snapshot can read it back; drawcons composes
// and swaps. A frame reads the state, except for the steps that belong to a
// frame and go through commands: the slate's pick and drag, the convolution
// panel's refit and the frame-rate meter.
#pragma once

#include "model/state.h"
#include "overlay/messages.h"
#include "stars/opengl_stars.h"

// What a frame draws with besides the state; owned by the shell (one per
// window), created empty and filled on first use.
struct FrameResources {
  OverlayFont font;  // the overlay's glyph texture
  StarField stars;   // the star catalogue, loaded by the first star pass
  bool leaveOutStars = false;  // no star field at all, whatever the flags (animations)
};

// Stores the new window size; nothing else.
void reshaped(AppState& s, int xx, int yy);
// Draws one frame into the back buffer (everything but the swap).
void composeFrame(AppState& s, FrameResources& r);
// composeFrame, then swap buffers.
void drawcons(AppState& s, FrameResources& r);
// One idle pass: the slide's playback (reading `clock`), torus sequencer,
// redisplay request, '=' latch, navigation.
void idle(AppState& s, ClockFn clock = wallClock);
