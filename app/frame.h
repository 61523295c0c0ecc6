// Frame composition and idle loop: the reshape, display and idle handlers'
// work on an AppState, and the window layout of every panel.
//
// Usage: the GLUT callbacks in app/glut_app.cpp call these with the global
// state. composeFrame draws a whole frame into the back buffer without
// swapping, so a snapshot can read it back; drawcons composes and swaps.
#pragma once

#include "app/state.h"

// Stores the new window size; nothing else.
void reshaped(AppState& s, int xx, int yy);
// Draws one frame into the back buffer (everything but the swap).
void composeFrame(AppState& s);
// composeFrame, then swap buffers.
void drawcons(AppState& s);
// One idle pass: torus sequencer, redisplay request, '=' latch, navigation.
void idle(AppState& s);
