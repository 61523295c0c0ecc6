// Fuzz entries of the saved-state, lesson and link readers. Every input is
// parsed; whatever is accepted is applied to a reset state, which must come
// out finite everywhere, and a lesson's every step is merged and applied the
// way n and N do. Built three times, with LECTURE_FUZZ_LESSON for the lesson
// reader, LECTURE_FUZZ_LINK for the link reader and with neither for the
// state reader.
#include "formats/lesson.h"
#include "formats/state_file.h"
#include "formats/state_link.h"
#include "model/commands.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string_view>

namespace {

bool finite(const SamplePair* p, int n) {
  for (int i = 0; i < n; ++i)
    if (!std::isfinite(p[i].value) || !std::isfinite(p[i].abscissa)) return false;
  return true;
}

bool finite(const SpectrumTriple* t, int n) {
  for (int i = 0; i < n; ++i)
    if (!std::isfinite(t[i].re) || !std::isfinite(t[i].im)) return false;
  return true;
}

void checkFinite(const AppState& s) {
  const Analysis& a = s.an;
  if (!finite(a.funcF, kSamples) || !finite(a.funcG, kSamples) || !finite(a.funcFandG, kConvSamples) ||
      !finite(a.funcFhat, kSamples) || !finite(a.funcGhat, kSamples) || !finite(a.funcFandGhat, kSamples) ||
      !finite(a.funcFhatGhat, kSamples) || !finite(s.ctl.pickF, kSamples) || !finite(s.ctl.pickG, kSamples))
    std::abort();
  for (float m : s.mats.aff)
    if (!std::isfinite(m)) std::abort();
  if (!std::isfinite(s.view.zoom) || s.view.zoom <= 0) std::abort();
}

// One reset state for every input: a reset computes the whole analysis.
AppState& fresh() {
  static const std::unique_ptr<AppState> base = [] {
    auto s = std::make_unique<AppState>();
    deFault(*s);
    return s;
  }();
  static const std::unique_ptr<AppState> s = std::make_unique<AppState>();
  *s = *base;
  return *s;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::string error;
#ifdef LECTURE_FUZZ_LESSON
  Lesson lesson;
  if (!parseLessonText(text, lesson, error)) {
    if (error.empty()) std::abort();  // a refusal always says why
    return 0;
  }
  if (lesson.steps.empty() || lesson.steps.size() > kMaxSteps) std::abort();
  AppState& s = fresh();
  for (std::size_t k = 0; k < lesson.steps.size(); ++k) {
    applyPatch(s, lesson.steps[k].patch);  // n: the step's own fields
    checkFinite(s);
  }
  applyPatch(s, stepPatch(lesson, 0));  // N back to the start
  checkFinite(s);
#elif defined(LECTURE_FUZZ_LINK)
  LinkedState link;
  if (!parseStateLink(text, link, error)) {
    if (error.rfind("link: ", 0) != 0) std::abort();  // a refusal always says why
    return 0;
  }
  if (!link.lesson.empty() && link.step < 1) std::abort();
  AppState& s = fresh();
  std::optional<LessonSession> session;
  if (!applyLinkedState(s, session, link, error) && error.empty()) std::abort();
  checkFinite(s);
  // what is shown links to itself: writing it again and reading that gives the same state
  const std::string again = stateLink(s, linkLessonName(session));
  LinkedState back;
  if (!parseStateLink(again, back, error)) std::abort();
  AppState& t = fresh();
  applyPatch(t, back.patch);
  if (patchOf(t).matrices != patchOf(s).matrices || t.flags.selectF != s.flags.selectF) std::abort();
#else
  StatePatch p;
  if (!parseStateText(text, p, error)) {
    if (error.empty()) std::abort();
    return 0;
  }
  AppState& s = fresh();
  applyPatch(s, p);
  checkFinite(s);
#endif
  return 0;
}
