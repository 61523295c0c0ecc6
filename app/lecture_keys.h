// The shell's own keys (their commands in the key table, model/keys.h):
// o saves the state into a new numbered file, n and N go to the next and
// previous step of the open lesson, each telling the user what happened in
// the overlay's notice line; o also says where it saved, and the state's
// link (formats/state_link.h), on standard output, or why it could not on
// standard error, and its notice names the file by its absolute path and
// shows the link, copied to the clipboard where the system allows
// (offerLink, app/user_state.h); ? pages through the help screen,
// whose number of pages depends on the window; O opens the lesson picker,
// a list of the shipped lessons; j opens the welcome card (app/welcome.h).
// In the browser o offers the
// file as a download instead and runs the page's Copy link.
//
// Usage: after keyboard(s, key) has run a key (input/keyboard.h), the shell
// calls lectureKey(s, lecture, key); it does nothing for any other key.
#pragma once

#include "formats/lesson.h"

#include <functional>
#include <optional>
#include <string>

struct AppState;

struct Lecture {
  std::optional<LessonSession> lesson;  // the lesson opened by --lesson, if any
  std::string saveDir = ".";            // where o writes its files
  int savesFailed = 0;                  // o presses whose file could not be written
  std::function<void()> welcomed;       // keeps that the welcome card was dismissed (app/welcome_store.h); may be empty
};

// Runs o, n, N, ?, O or j; true when key was one of them.
bool lectureKey(AppState& s, Lecture& lecture, unsigned char key);

// Opens the lesson `name` (a shipped lesson's name or a file) as the
// picker does: as one undo step, the lesson's session kept in `lecture`;
// a lesson that cannot be read says why in the notice (false).
bool openLessonRecorded(AppState& s, Lecture& lecture, const std::string& name);

// The lesson picker (O) takes every key while it is open, before the
// keyboard sees it: a number chooses the lesson of that row (at once when
// no longer number could follow, else with Enter; Backspace takes a digit
// back), O or ESC closes it. False, taking nothing, while it is closed.
bool pickerKey(AppState& s, Lecture& lecture, unsigned char key);
// A left press at pointer (x, y) while the picker is open: a press on a
// row opens that lesson; true (the press is the picker's) while it is open.
bool pickerPress(AppState& s, Lecture& lecture, int x, int y);
