// The welcome card's part in the shell: the keys and presses it takes
// while open, what each choice does, and keeping that it was dismissed.
// GL-free; the card's table, layout and hit test are overlay/welcome_card.h.
//
// While the card is open it takes every key and every press first: a
// choice's key (1, 2, 3, ?; Enter is the first) or a press on a choice runs
// it, any other key or a press elsewhere closes it; either way the key or
// press goes no further. Every way of closing it calls lecture.welcomed,
// the shell's way of keeping it (app/welcome_store.h), so it shows once.
// The lesson and the exercise open through openLessonRecorded
// (app/lecture_keys.h), as the picker opens them, with an undo step.
//
// Usage (the shell, before the picker and the keyboard):
//   if (welcomeKey(s, lecture, key)) return;
//   if (stat == down && welcomePress(s, lecture, x, y)) return;
#pragma once

#include "app/lecture_keys.h"
#include "app/options.h"
#include "overlay/welcome_card.h"

struct AppState;

// What a start was asked for, as welcomeShown reads it: `window` false for
// --headless, `linked` for the page's address with a state in its fragment.
WelcomeStart welcomeStartOf(const RunOptions& o, bool window, bool linked);

// Closes the card if it is open and keeps that it was dismissed.
void dismissWelcome(AppState& s, Lecture& lecture);
// Closes the card and does what the choice says.
void runWelcomeChoice(AppState& s, Lecture& lecture, WelcomeAction action);
// A typed key while the card is open: true (taken) while it is open,
// false, taking nothing, while it is closed.
bool welcomeKey(AppState& s, Lecture& lecture, unsigned char key);
// A special key (arrows, F keys): closes an open card; true when taken.
bool welcomeSpecialKey(AppState& s, Lecture& lecture);
// A press of any button at pointer (x, y from the top) while the card is
// open: on a choice it runs it, elsewhere it closes the card; true when taken.
bool welcomePress(AppState& s, Lecture& lecture, int x, int y);
