// The welcome card: what a newcomer sees over the picture on a first start
// (and whenever j asks for it), one sentence on what the program shows and
// a choice of where to begin. GL-free: the table of choices, whether a
// start shows the card, its layout in window pixels and the choice under a
// press; overlay/welcome_card_gl.cpp draws it, app/welcome.h runs a choice.
//
// Every choice is one row of kWelcomeChoices (its words, its key, what it
// does); the card shows the key on the choice, and the keys and presses
// that choose read the same rows. A choice is a target at least
// minimumTarget high (44 CSS pixels by finger, as the control strip's).
//
// Usage:
//   if (welcomeShown(start, storedSetting)) showWelcome(s.lecture);
//   const WelcomeLayout lay = welcomeLayout(stripView(s));
//   if (int i = welcomeChoiceAt(lay, x, yFromBottom); i >= 0) run kWelcomeChoices[i].action;
#pragma once

#include "model/label_placement.h"
#include "overlay/control_strip.h"

#include <string>
#include <vector>

enum class WelcomeAction {
  FirstLesson,  // the start-here lesson (kStartHere, model/lecture.h), as the picker opens it
  Exercise,     // the start-here exercise, likewise
  Explore,      // closes the card: the program's own start view, as it is
  Help,         // the help pages, as ? opens them
};

struct WelcomeChoice {
  const char* label;     // its words on the card
  unsigned char key;     // the key that chooses it while the card is open, shown on it
  WelcomeAction action;
};

inline constexpr WelcomeChoice kWelcomeChoices[] = {
    {"Start with the first lesson", '1', WelcomeAction::FirstLesson},
    {"Try an exercise", '2', WelcomeAction::Exercise},
    {"Explore on my own", '3', WelcomeAction::Explore},
    {"keys: the help pages", '?', WelcomeAction::Help},
};

// The card's heading and its sentence (in the overlay font's letters:
// ASCII and the glyphs of overlay/glyphs.h).
inline constexpr const char* kWelcomeTitle = "Welcome to vexoSkel";
inline constexpr const char* kWelcomeSentence =
    "Shape F and G, slide G along F, and watch (F*G)^ = F^\u00b7G^ hold in the spectra.";

// How the program was started, as far as the card cares.
struct WelcomeStart {
  bool window = false;    // a window or the page (not --headless)
  bool picture = false;   // --snapshot or --animate: a figure
  bool scripted = false;  // --keys, or the page's ?keys=
  bool loaded = false;    // --load, or a state link (the page's fragment)
  bool lesson = false;    // --lesson
};
// Whether a start shows the card: a plain start in a window or the page by
// a user not welcomed before. A figure, a scripted run or a start on a
// given state or lesson never shows it.
bool welcomeShown(const WelcomeStart& start, bool welcomedBefore);

// The row a key chooses while the card is open (Enter: the first row);
// nullptr for any other key, which closes the card.
const WelcomeChoice* welcomeChoiceForKey(unsigned char key);
// The text a choice shows: its key, then its words ("1  Try an exercise").
std::string welcomeChoiceText(const WelcomeChoice& c);

// A line of the card's text; (x, y) is its first glyph's origin.
struct WelcomeLine {
  double x = 0, y = 0;
  std::string text;
};

// The card in window pixels, origin bottom left: its box, the heading and
// the sentence's lines, and one box per row of kWelcomeChoices in order
// with its text's origin. Empty (no choices) in a window too small for it.
struct WelcomeLayout {
  PixelBox card{};
  std::vector<WelcomeLine> lines;
  std::vector<PixelBox> choices;
  std::vector<WelcomeLine> choiceText;  // one per choice
  double textScale = 1;                 // magnification of the glyphs
  double target = 24;                   // the least height of a choice
};
// Centred in the window, as wide as a line of about 60 glyphs allows; the
// sentence wraps at spaces and, in a low window, loses its last lines
// before a choice loses any of its height. The window as the control strip
// sees it (its size, pixel ratio and the last press's kind; the strip's
// own fields are not read).
WelcomeLayout welcomeLayout(const StripView& v);
// The index in kWelcomeChoices of the choice under (x, y), window pixels
// from the bottom left; -1 elsewhere.
int welcomeChoiceAt(const WelcomeLayout& lay, double x, double y);
