// Saving with o, lesson steps with n and N.
#include "app/lecture_keys.h"

#include "app/user_state.h"
#include "model/commands.h"
#include "model/keys.h"
#include "overlay/control_strip.h"
#include "overlay/lecture_text.h"
#include "overlay/overlay_text.h"

#include <cstdio>

namespace {

// Says where the state went on standard output, or why it did not on
// standard error, as well as in the notice: a scripted run has no window.
void save(AppState& s, Lecture& lecture) {
  std::string path, error;
  if (saveStateForUser(s, lecture.saveDir, path, error)) {
    postNotice(s.lecture.notice, "saved the state to " + path);
    std::printf("vexoskel: saved the state to %s\n", path.c_str());
    std::fflush(stdout);
  } else {
    postNotice(s.lecture.notice, "not saved: " + error);
    std::fprintf(stderr, "vexoskel: the state was not saved: %s\n", error.c_str());
    ++lecture.savesFailed;
  }
}

void step(AppState& s, Lecture& lecture, int delta) {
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
      postNotice(s.lecture.notice, delta > 0 ? "this is the last step (N goes back)" : "this is the first step (n goes on)");
      return;
    }
  }
  std::string error;
  if (!goToStep(ls, s, target, delta > 0 ? StepFrom::Current : StepFrom::Start, error))
    postNotice(s.lecture.notice, error);
}

}  // namespace

bool lectureKey(AppState& s, Lecture& lecture, unsigned char key) {
  const KeyRow* row = keyRow(KeyCode(key));
  if (row == nullptr) return false;
  switch (row->command) {
    case KeyCommand::SaveState: save(s, lecture); return true;
    case KeyCommand::NextStep: step(s, lecture, +1); return true;
    case KeyCommand::PreviousStep: step(s, lecture, -1); return true;
    case KeyCommand::Help: {
      const int xw = s.input.xwide, yh = s.input.yhigh;
      const int band = s.input.controlStrip ? static_cast<int>(stripBand(stripView(s))) : 0;  // help stands above it
      pressHelp(s, helpPageCount(xw, yh - band, overlayTextScale(xw, yh)));  // the pages drawLecture lays out
      return true;
    }
    default: return false;
  }
}
