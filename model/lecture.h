// What the window shows for lectures besides the picture: the caption bar
// of a lesson, the help screen and a one-line notice (a file saved, a file
// refused, nothing left to undo). Plain data that the shell and the commands
// fill and the overlay draws; no reset touches it.
//
// Usage: postNotice(s.lecture.notice, "saved vexoskel-state-001.json") from
// a command or the shell; the frame calls ageNotice with the wall clock in
// milliseconds, which starts the notice's time on its first frame and
// clears it kNoticeMillis later.
#pragma once

#include <string>
#include <vector>

inline constexpr long long kNoticeMillis = 4000;

struct Notice {
  std::string text;          // empty: no notice
  long long shownAt = -1;    // clock of the first frame that showed it; -1 not yet shown
};

// The most steps a lesson may have (its file is refused beyond); the strip's
// step counter is as wide as "step 200 of 200".
inline constexpr int kMaxLessonSteps = 200;

// The lesson's caption bar; steps 0 means no lesson is open.
struct LessonBar {
  std::string title;    // the lesson's title
  std::string caption;  // the current step's caption
  int step = 0;         // current step, from 1
  int steps = 0;        // number of steps
  std::vector<std::string> hints{};  // the step's hints for its exercise (model/exercise.h), in order
  std::string path{};   // the lesson's file, which n and N read ("" none)
  int page = 0;         // the page of a bar too long for its room (overlay/lecture_text.h), from 0;
                        // past the last shows the last; a new step starts at 0
};

// Shows the newest lines of the bar (the last page): after a hint is added.
inline constexpr int kLastBarPage = 1 << 20;

// One shipped lesson in the lesson picker's list.
struct PickerEntry {
  std::string name;   // as --lesson takes it
  std::string title;
  int steps = 0;
  bool exercise = false;  // some step asks for a prediction
  bool startHere = false; // a row of kStartHere: the picker lists it first, marked
};

// Where a newcomer starts, in the order offered: the lesson the welcome
// card's "Start with the first lesson" opens, the exercise its "Try an
// exercise" opens; the lesson picker lists these first, in this order.
// box-triangle builds F*G from the overlap of two boxes with the panels'
// every part named; exercise-box-box then asks the student to predict that
// same triangle.
enum class StartRole { Lesson, Exercise };
struct StartHereRow {
  const char* name;  // a shipped lesson, as --lesson takes it
  StartRole role;
};
inline constexpr StartHereRow kStartHere[] = {
    {"box-triangle", StartRole::Lesson},
    {"exercise-box-box", StartRole::Exercise},
};
// The name of the first row with that role; "" when there is none.
const char* startHereName(StartRole role);

// The lesson picker (key O): the shipped lessons, numbered from 1.
struct LessonPicker {
  bool open = false;
  std::vector<PickerEntry> entries;  // read when it opens
  std::string typed;                 // digits typed so far
};

struct LectureView {
  LessonBar lesson;
  Notice notice;
  bool help = false;  // the help screen covers the picture
  int helpPage = 0;   // its page shown, from 0, when the keys need more than one
  LessonPicker picker;
  bool welcome = false;  // the welcome card covers the picture (overlay/welcome_card.h)
};

// Opens the welcome card (key j, and a first start): it is the one screen
// over the picture, so the help screen and the picker close.
void showWelcome(LectureView& v);

// Replaces the notice with text, to be shown from the next frame on.
void postNotice(Notice& n, std::string text);

// Starts the notice's time at its first frame and clears it once it has
// been shown for kNoticeMillis; a clock that steps back restarts it.
void ageNotice(Notice& n, long long nowMillis);
