// Lessons: a title and an ordered list of steps, each a partial state and
// a caption, read from a JSON file:
//
//   {"format": 1, "title": "A box with a box",
//    "steps": [{"caption": "F and G are boxes.", "state": {"funcF": [...], "drawfhat": 1}}, ...]}
//
// "state" holds fields of a state file (formats/state_file.h), any subset;
// "format" is optional. A step that is an exercise names "exercise" (the
// curve it hides, model/exercise.h) in its state and may give "hints", an
// array of at most kMaxHints captions, next to its caption. Titles and captions are printable ASCII (what the
// overlay's font has), at most kMaxTitle and kMaxCaption characters;
// unknown fields are ignored.
//
// Opening a lesson (by --lesson, the picker, a link or the page's address)
// starts from the defaults of every field but the viewer's preferences (the
// flag rows marked `preference`: menu, stars, colours, line width,
// presentation, strip), with the steps up to the one shown applied in
// order: no shift, exercise, prediction, score or caption of what was
// there before survives. Going on to the next step (n) applies that step's
// own fields over the state as it is, so what the user drew or switched on
// in between stays unless the step names it. Going back (N) rebuilds the
// step from the start: steps 1..k applied in order over the defaults of
// every field the lesson names anywhere, so the step looks as prepared.
// Fields the lesson never names stay as the user has them. The file is read
// again at every step change, so an edited lesson shows at once, and a
// broken edit is refused with a notice while the window keeps its state.
//
// The step shown is the caption bar's (AppState::lecture.lesson), which
// undo and redo put back with the picture: n after u goes on from the step
// the undo shows. The bar also names the lesson's file, and the session
// (the lesson as last read) follows the bar (syncLessonSession), so undoing
// the opening of a lesson, or a link, closes or reopens lessons with their
// bars. Opening a lesson at start-up records no undo step; opening one while
// the program runs (the picker, a link in the page) records one, so u goes
// back to what was there before.
//
// Usage:
//   LessonSession ls; std::string error;
//   if (!openLesson(ls, "box-triangle", s, error)) { print error; exit 2; }
//   goToStep(ls, s, shownStep(s) + 1, StepFrom::Current, error);  // key n
#pragma once

#include "model/state_patch.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct AppState;

inline constexpr std::size_t kMaxTitle = 120;
inline constexpr std::size_t kMaxCaption = 400;
inline constexpr std::size_t kMaxSteps = kMaxLessonSteps;  // model/lecture.h

struct LessonStep {
  std::string caption;
  StatePatch patch;
  std::vector<std::string> hints;  // an exercise's hints (model/exercise.h), shown one per H
};

struct Lesson {
  std::string title;
  std::vector<LessonStep> steps;  // at least one
};

// Parses a lesson; error "FIELD: problem", e.g. "steps[2].state.zoom: ...".
bool parseLessonText(std::string_view text, Lesson& out, std::string& error);
// Reads and parses a lesson file; error "PATH: FIELD: problem".
bool readLessonFile(const std::string& path, Lesson& out, std::string& error);

// The folder of the shipped lessons (the data folder's lessons/).
std::filesystem::path lessonDataDir();
// A file path as it is when it names a file (it has a '/' or ends in
// ".json"), else the shipped lesson NAME: lessonDataDir() / NAME.json.
std::string lessonPath(const std::string& nameOrFile);
// The order of lessons by name, for every list of them: character by
// character, and a name before any longer name it begins
// ("box-triangle" before "box-triangle-bell", which a sort of the file
// names, ".json" and all, would reverse).
bool lessonNameBefore(std::string_view a, std::string_view b);
// The names (without ".json") of the lesson files in `dir`, in that order.
std::vector<std::string> lessonNamesIn(const std::filesystem::path& dir);
// The names of the shipped lessons, in that order.
std::vector<std::string> shippedLessons();
// The valid lessons in `dir`, sorted by name, for the lesson picker; a
// file that is not a valid lesson is left out.
std::vector<PickerEntry> lessonEntries(const std::filesystem::path& dir);
// The lesson picker's rows: the lessons of kStartHere (model/lecture.h)
// found in `dir` first, in its order and marked startHere, then the others
// of lessonEntries in its order.
std::vector<PickerEntry> pickerEntries(const std::filesystem::path& dir);
// The shipped lessons in `dir` as --help lists them, one line each, sorted
// by name: "  NAME  TITLE (N steps)", ", exercise" added inside the brackets
// for a lesson that asks for a prediction; a file that is not a valid
// lesson is left out. Empty when there are none.
std::string lessonListText(const std::filesystem::path& dir);

// The patch that shows step `index` (from 0): the defaults of every field
// the lesson names, then steps 0..index merged in order.
StatePatch stepPatch(const Lesson& lesson, int index);

struct LessonSession {
  std::string path;  // the file, read again at every step change
  Lesson lesson;     // as last read
};

// Index of the lesson step shown, from 0 (the caption bar's step); -1 when
// the bar shows no lesson.
int shownStep(const AppState& s);

// How a step is reached: its own fields over the state as it is (going on
// from the step before), or rebuilt from the lesson's start.
enum class StepFrom { Current, Start };

// Reads the lesson and shows its first step (or step `index`, clamped to
// the lesson) over the defaults (see above). Records an undo step (the
// whole state) only when `record` is set and the lesson could be read.
bool openLesson(LessonSession& ls, const std::string& nameOrFile, AppState& s, std::string& error, int index = 0,
                bool record = false);

// The patch a lesson opens with at step 0: every field at its default but
// the preference flags, then stepPatch(lesson, 0).
StatePatch openingPatch(const Lesson& lesson);

// Makes the session the lesson the caption bar shows: none when the bar
// shows none, the bar's file read again when the session is another's or
// missing (an undo or redo put that bar back). A file that cannot be read
// leaves a session with the path and no steps: n and N then say why.
void syncLessonSession(std::optional<LessonSession>& session, const AppState& s);

// Reads the file again and shows step `index`, clamped to the lesson, as one
// undo step. From Current it applies the fields of the steps after the one
// shown up to index; from Start (and going back), stepPatch(lesson, 0) and
// then every step's fields up to index in turn. On a bad file returns false with
// the error and leaves the state and the session as they were.
bool goToStep(LessonSession& ls, AppState& s, int index, StepFrom from, std::string& error);
