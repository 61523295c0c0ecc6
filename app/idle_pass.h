// The idle pass, GL-free: what moves between frames (the slide's playback,
// the torus sequencer, the '=' latch and the navigation step) and whether
// the program needs another frame or may wait for input.
//
// Usage: the shell's idle callback runs idle(s) (app/frame.h), which calls
// idleStep and asks for a redisplay only when the pass changed something a
// frame shows (needsFrame); an input callback asks for its one frame itself.
// When the step says the window may wait (wantsFrames false) the shell
// unregisters the callback, and every input callback registers it again. A
// shown notice wakes the program by a timer after noticeWaitMillis. Before the first pass after a wait the shell calls
// restartTiming(s.timing) (model/frame_timing.h), so the navigation step does
// not take the whole wait as one interval.
#pragma once

#include "model/frame_timing.h"

struct AppState;
struct Notice;

// What one idle pass did that a frame must show.
struct IdlePass {
  bool viewMoved = false;  // the navigation step changed aff or starmat
  bool stepUntimed = false;  // the step measured no interval (the first after a wait), so it
                             // could not move the view and cannot tell whether the next one will
  int repeats = 0;           // times the held strip control's key is due again (s.input.held.key),
                             // which the shell types after the pass
};

// One pass: playback by `clock`, the torus sequencer, the '=' latch, the
// navigation step, the repeats of a held strip control due by `clock`.
IdlePass idlePass(AppState& s, ClockFn clock = wallClock);

// True while something changes from frame to frame without input: a playing
// slide, the torus sequencer, a navigation step that moved the view or
// measured no interval, a strip control held down (its repeats), a drag
// (drag mode with a button held), picture work in progress (an animation or
// a picture run: pictureWork), or a notice posted but not yet shown (its
// first frame starts its time).
bool wantsFrames(const AppState& s, const IdlePass& pass, bool pictureWork);

// True when the pass changed what a frame shows, so the idle callback asks
// for one: all that wantsFrames names but a step that measured no interval
// (it moved nothing; the next pass finds out whether the view turns).
bool needsFrame(const AppState& s, const IdlePass& pass, bool pictureWork);

// One idle callback's work and answer: the pass, whether it asks for a
// frame (needsFrame) and whether the idle callback stays registered
// (wantsFrames).
struct IdleStep {
  IdlePass pass;
  bool redisplay = false;
  bool keepIdling = false;
};
IdleStep idleStep(AppState& s, bool pictureWork, ClockFn clock = wallClock);

// Milliseconds until the notice shown since n.shownAt expires at nowMillis
// (0 when it is due); -1 when there is no notice or it has not been shown.
long long noticeWaitMillis(const Notice& n, long long nowMillis);
