// Saving with o, lesson steps with n and N, the picker, the help screen and
// the welcome card's key j.
#include "app/lecture_keys.h"

#include "app/user_state.h"
#include "formats/state_link.h"
#include "model/commands.h"
#include "model/keys.h"
#include "overlay/control_strip.h"
#include "overlay/lecture_text.h"
#include "overlay/overlay_text.h"

#include <cstdio>
#include <string>

namespace {

// Says where the state went on standard output, with the state's link
// (formats/state_link.h), or why it did not on standard error, as well as in
// the notice (where, then the link and whether it was copied): a scripted
// run has no window.
void save(AppState& s, Lecture& lecture) {
  std::string path, error;
  syncLessonSession(lecture.lesson, s);  // the lesson the bar shows, after any undo
  if (saveStateForUser(s, lecture.saveDir, path, error)) {
    const std::string link = stateLink(s, linkLessonName(lecture.lesson));
    std::printf("vexoskel: saved the state to %s\n", path.c_str());
    std::printf("vexoskel: link #%s\n", link.c_str());
    std::fflush(stdout);
    postNotice(s.lecture.notice, savedStateNotice(path) + "; " + offerLink(s, link));
  } else {
    postNotice(s.lecture.notice, "not saved: " + error);
    std::fprintf(stderr, "vexoskel: the state was not saved: %s\n", error.c_str());
    ++lecture.savesFailed;
  }
}

void step(AppState& s, Lecture& lecture, int delta) {
  syncLessonSession(lecture.lesson, s);  // an undo or redo may have put another lesson's bar back
  if (!lecture.lesson) {
    postNotice(s.lecture.notice, "no lesson is open: start with --lesson NAME");
    return;
  }
  LessonSession& ls = *lecture.lesson;
  const int target = shownStep(s) + delta;  // the step an undo put back, if any
  if (target < 0 || target >= static_cast<int>(ls.lesson.steps.size())) {
    // The file may have grown meanwhile: only then is there a step to go to.
    Lesson fresh;
    std::string error;
    if (!readLessonFile(ls.path, fresh, error)) {
      postNotice(s.lecture.notice, error);
      return;
    }
    if (target < 0 || target >= static_cast<int>(fresh.steps.size())) {
      postNotice(s.lecture.notice, delta > 0 ? "this is the last step ({back} to go back)" : "this is the first step ({next} to go on)");
      return;
    }
  }
  std::string error;
  if (!goToStep(ls, s, target, delta > 0 ? StepFrom::Current : StepFrom::Start, error))
    postNotice(s.lecture.notice, error);
}

// Opens entry `index` of the picker's list as --lesson opens a lesson, and
// closes the picker; a lesson that cannot be read says why in the notice.
void choose(AppState& s, Lecture& lecture, int index) {
  LessonPicker& p = s.lecture.picker;
  if (index < 0 || index >= static_cast<int>(p.entries.size())) {
    postNotice(s.lecture.notice, "no lesson numbered " + std::to_string(index + 1) + " (1 to " +
                                     std::to_string(p.entries.size()) + ")");
    p.typed.clear();
    return;
  }
  const std::string name = p.entries[index].name;
  p = LessonPicker{};
  openLessonRecorded(s, lecture, name);
}

void openPicker(AppState& s) {
  LessonPicker& p = s.lecture.picker;
  p = LessonPicker{};
  p.entries = pickerEntries(lessonDataDir());  // the start-here lessons first
  p.open = true;
  s.lecture.help = false;  // one screen over the picture at a time
}

}  // namespace

bool openLessonRecorded(AppState& s, Lecture& lecture, const std::string& name) {
  LessonSession ls;
  std::string error;
  if (!openLesson(ls, name, s, error, 0, true)) {  // u goes back to what was there
    postNotice(s.lecture.notice, error);
    return false;
  }
  lecture.lesson = std::move(ls);
  return true;
}

bool pickerKey(AppState& s, Lecture& lecture, unsigned char key) {
  LessonPicker& p = s.lecture.picker;
  if (!p.open) return false;
  const int count = static_cast<int>(p.entries.size());
  if (key == kEsc || key == 'O') {
    p = LessonPicker{};
  } else if (key >= '0' && key <= '9') {
    if (p.typed.size() < 3) p.typed.push_back(static_cast<char>(key));
    const int n = std::stoi(p.typed);
    if (n >= 1 && n <= count && n * 10 > count) choose(s, lecture, n - 1);  // no longer number could follow
  } else if (key == 13 || key == 10) {  // Enter
    if (!p.typed.empty()) choose(s, lecture, std::stoi(p.typed) - 1);
  } else if (key == 8 || key == 127) {
    if (!p.typed.empty()) p.typed.pop_back();
  }
  return true;  // every other key waits until the picker closes
}

bool pickerPress(AppState& s, Lecture& lecture, int x, int y) {
  if (!s.lecture.picker.open) return false;
  const int xw = s.input.xwide, yh = s.input.yhigh;
  const int band = s.input.controlStrip ? static_cast<int>(stripBand(stripView(s))) : 0;  // the picker stands above it
  const int row = pickerRowAt(s.lecture.picker, xw, yh - band, overlayTextScale(xw, yh, s.input.pixelRatio), x, y,
                                deviceOf(s.input));
  if (row >= 0) choose(s, lecture, row);
  return true;
}

bool lectureKey(AppState& s, Lecture& lecture, unsigned char key) {
  const KeyRow* row = keyRow(KeyCode(key));
  if (row == nullptr) return false;
  switch (row->command) {
    case KeyCommand::SaveState: save(s, lecture); return true;
    case KeyCommand::NextStep: step(s, lecture, +1); return true;
    case KeyCommand::PreviousStep: step(s, lecture, -1); return true;
    case KeyCommand::LessonPicker: openPicker(s); return true;
    case KeyCommand::Welcome: showWelcome(s.lecture); return true;
    case KeyCommand::Help: {
      const int xw = s.input.xwide, yh = s.input.yhigh;
      const int band = s.input.controlStrip ? static_cast<int>(stripBand(stripView(s))) : 0;  // help stands above it
      pressHelp(s, helpPageCount(xw, yh - band, overlayTextScale(xw, yh, s.input.pixelRatio),
                                 deviceOf(s.input)));  // the pages drawLecture lays out
      return true;
    }
    default: return false;
  }
}
