// The welcome card's keys, presses and choices.
#include "app/welcome.h"

#include "model/lecture.h"
#include "model/state.h"

// Gathers the facts of a start for the card, then routes input to it while s.lecture.welcome is
// set. Keys and presses end in runWelcomeChoice or dismissWelcome, and the first calls the second,
// so either path clears the flag. The returned bool tells the caller whether the input was used
// up.
WelcomeStart welcomeStartOf(const RunOptions& o, bool window, bool linked) {
  WelcomeStart w;
  w.window = window && !o.headless;
  w.picture = o.snapshot.has_value() || o.animate.has_value();
  w.scripted = o.keys.has_value();
  w.loaded = o.load.has_value() || linked;
  w.lesson = o.lesson.has_value();
  return w;
}

void dismissWelcome(AppState& s, Lecture& lecture) {
  // A repeated call stops here, so welcomed runs once per opening.
  if (!s.lecture.welcome) return;
  s.lecture.welcome = false;
  if (lecture.welcomed) lecture.welcomed();
}

void runWelcomeChoice(AppState& s, Lecture& lecture, WelcomeAction action) {
  // Closing comes first, so the lesson or the help opens with the card's flag already cleared.
  dismissWelcome(s, lecture);
  switch (action) {
    case WelcomeAction::FirstLesson: openLessonRecorded(s, lecture, startHereName(StartRole::Lesson)); break;
    case WelcomeAction::Exercise: openLessonRecorded(s, lecture, startHereName(StartRole::Exercise)); break;
    case WelcomeAction::Explore: break;  // the start view stays as it is
    case WelcomeAction::Help:
      s.lecture.help = false;  // the first page, as ? opens it from the picture
      lectureKey(s, lecture, '?');
      break;
  }
}

bool welcomeKey(AppState& s, Lecture& lecture, unsigned char key) {
  if (!s.lecture.welcome) return false;
  if (const WelcomeChoice* c = welcomeChoiceForKey(key))
    runWelcomeChoice(s, lecture, c->action);
  else
    dismissWelcome(s, lecture);
  return true;
}

bool welcomeSpecialKey(AppState& s, Lecture& lecture) {
  if (!s.lecture.welcome) return false;
  dismissWelcome(s, lecture);
  return true;
}

bool welcomePress(AppState& s, Lecture& lecture, int x, int y) {
  if (!s.lecture.welcome) return false;
  // Takes the pixel's centre and flips y to count from the bottom: with yhigh 600, y 0 becomes
  // 599.5.
  const int i = welcomeChoiceAt(welcomeLayout(stripView(s)), x + 0.5, s.input.yhigh - y - 0.5);
  if (i >= 0)
    runWelcomeChoice(s, lecture, kWelcomeChoices[i].action);
  else
    dismissWelcome(s, lecture);
  return true;
}
