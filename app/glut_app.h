// The program: option handling, the start-up reset, headless runs and the
// GLUT window with its eight handlers.
//
// Usage: main() returns runProgram(argc, argv). Exit status 0 on a normal
// end (ESC, window closed, end of a headless or snapshot run), 1 when the
// display, the snapshot or the dump cannot be had, 2 for a bad command line.
#pragma once

#include <nlohmann/json.hpp>

int runProgram(int argc, char** argv);

// The running program's state as --dump writes it (with the star catalogue
// once a window has loaded it). The browser page reads it through
// vexo_state_json (app/web_page_gl.cpp).
nlohmann::ordered_json programDump();

// The running program's state and its lecture (lesson, o's saving), for the
// browser page's entry points (app/web_page_gl.cpp), which the page calls
// between the GLUT callbacks.
struct AppState;
struct Lecture;
AppState& programState();
Lecture& programLecture();

// Asks for a frame and keeps the idle pass running until nothing needs it.
// The GLUT input callbacks call it; so do the page's entry points after they
// change the state or post a notice.
void wakeFrames();

// Opens the welcome card (overlay/welcome_card.h) when this start shows it:
// the command line's options, `welcomed` (dismissed before, as the settings
// or the page's storage say) and `linked` (the page opened on a state link).
// The desktop calls it at start; the page through vexo_welcome.
void offerWelcome(bool welcomed, bool linked);
