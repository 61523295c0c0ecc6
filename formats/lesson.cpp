// Reading lessons and showing their steps.
#include "formats/lesson.h"

#include "formats/data_dir.h"
#include "formats/state_file.h"
#include "model/commands.h"
#include "model/exercise.h"

#include <algorithm>
#include <iterator>
#include <memory>

using json = nlohmann::json;

namespace {

// A printable ASCII text of 1..limit characters, or the problem with it.
std::string textProblem(const json& v, std::size_t limit) {
  // The messages have no subject: callers put the field's name in front, as in "title: is empty".
  // An empty result means the text is accepted.
  if (!v.is_string()) return std::string("expected a string, found ") + (v.is_null() ? "null" : "a " + std::string(v.type_name()));
  const std::string& t = v.get_ref<const std::string&>();
  if (t.empty()) return "is empty";
  if (t.size() > limit) return "is longer than " + std::to_string(limit) + " characters";
  // Printable ASCII and the letters the overlay adds to its font
  // (overlay/glyphs.h: ν, τ, the middle dot, the minus sign), in UTF-8.
  static constexpr std::string_view kExtra[] = {"\xCE\xBD", "\xCF\x84", "\xC2\xB7", "\xE2\x88\x92"};
  // The header has no increment, because a character takes one to three bytes: in "aν" i goes 0,
  // 1, 3.
  for (std::size_t i = 0; i < t.size();) {
    const unsigned char c = static_cast<unsigned char>(t[i]);
    if (c >= 32 && c <= 126) {
      ++i;
      continue;
    }
    // substr stops at the end of the text, so a sequence cut off there matches nothing and is
    // refused.
    const auto known = std::find_if(std::begin(kExtra), std::end(kExtra),
                                    [&](std::string_view e) { return std::string_view(t).substr(i, e.size()) == e; });
    if (known == std::end(kExtra))
      return "has a character the overlay cannot show (printable ASCII, ν, τ, · and −)";
    i += known->size();
  }
  return "";
}

}  // namespace

// Builds a local lesson and moves it to out only after every check has passed, so a failure leaves
// out as it was. The first problem found ends the parse.
bool parseLessonText(std::string_view text, Lesson& out, std::string& error) {
  json j;
  if (!parseJsonText(text, j, error)) return false;
  if (!j.is_object()) {
    error = "(top): expected an object with \"title\" and \"steps\"";
    return false;
  }
  // A missing format is accepted; one written as 1.0 is not, since JSON reads it as a
  // floating-point number.
  if (const auto f = j.find("format"); f != j.end()) {
    if (!f->is_number_integer() || f->get<long long>() < 1 || f->get<long long>() > kStateFormat) {
      error = "format: expected a whole number 1 .. " + std::to_string(kStateFormat);
      return false;
    }
  }
  Lesson lesson;
  const auto title = j.find("title");
  if (title == j.end()) {
    error = "title: missing";
    return false;
  }
  if (const std::string p = textProblem(*title, kMaxTitle); !p.empty()) {
    error = "title: " + p;
    return false;
  }
  lesson.title = title->get<std::string>();
  const auto steps = j.find("steps");
  if (steps == j.end() || !steps->is_array() || steps->empty() || steps->size() > kMaxSteps) {
    error = "steps: expected an array of 1 .. " + std::to_string(kMaxSteps) + " steps";
    return false;
  }
  for (std::size_t i = 0; i < steps->size(); ++i) {
    // Indices in messages count from 0: an empty caption in the third step gives
    // "steps[2].caption: is empty".
    const std::string at = "steps[" + std::to_string(i) + "]";
    const json& st = (*steps)[i];
    if (!st.is_object()) {
      error = at + ": expected an object with \"caption\" and \"state\"";
      return false;
    }
    LessonStep step;
    const auto caption = st.find("caption");
    if (caption == st.end()) {
      error = at + ".caption: missing";
      return false;
    }
    if (const std::string p = textProblem(*caption, kMaxCaption); !p.empty()) {
      error = at + ".caption: " + p;
      return false;
    }
    step.caption = caption->get<std::string>();
    // Hints are optional, and an empty array is accepted too.
    if (const auto hints = st.find("hints"); hints != st.end()) {
      if (!hints->is_array() || hints->size() > static_cast<std::size_t>(kMaxHints)) {
        error = at + ".hints: expected an array of at most " + std::to_string(kMaxHints) + " captions";
        return false;
      }
      for (std::size_t h = 0; h < hints->size(); ++h) {
        if (const std::string p = textProblem((*hints)[h], kMaxCaption); !p.empty()) {
          error = at + ".hints[" + std::to_string(h) + "]: " + p;
          return false;
        }
        step.hints.push_back((*hints)[h].get<std::string>());
      }
    }
    // A step without a state keeps an empty patch: going on to it changes the caption bar but no
    // other field.
    if (const auto state = st.find("state"); state != st.end()) {
      std::string fieldError;
      if (!patchFromJson(*state, step.patch, fieldError)) {
        error = at + ".state." + fieldError;
        return false;
      }
    }
    lesson.steps.push_back(std::move(step));
  }
  out = std::move(lesson);
  return true;
}

bool readLessonFile(const std::string& path, Lesson& out, std::string& error) {
  std::string text;
  // An error from reading is passed on unchanged; only parse errors get the path put in front
  // here.
  if (!readTextFile(path, text, error)) return false;
  if (!parseLessonText(text, out, error)) {
    error = path + ": " + error;
    return false;
  }
  return true;
}

std::filesystem::path lessonDataDir() { return dataDir() / "lessons"; }

// "box-triangle" becomes box-triangle.json in the lessons folder, while "my.json" and "./my" stay
// as they are. The size test makes a bare ".json" count as a name.
std::string lessonPath(const std::string& nameOrFile) {
  const bool isFile = nameOrFile.find('/') != std::string::npos ||
                      (nameOrFile.size() > 5 && nameOrFile.ends_with(".json"));
  if (isFile) return nameOrFile;
  return (lessonDataDir() / (nameOrFile + ".json")).string();
}

bool lessonNameBefore(std::string_view a, std::string_view b) { return a < b; }

std::vector<std::string> lessonNamesIn(const std::filesystem::path& dir) {
  std::vector<std::string> names;
  std::error_code ec;
  // The error_code forms do not throw: a missing folder gives an empty list, and an error on the
  // way ends the loop with the names found so far.
  for (std::filesystem::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec))
    if (it->path().extension() == ".json") names.push_back(it->path().stem().string());
  std::sort(names.begin(), names.end(), lessonNameBefore);
  return names;
}

std::vector<std::string> shippedLessons() { return lessonNamesIn(lessonDataDir()); }

std::vector<PickerEntry> lessonEntries(const std::filesystem::path& dir) {
  std::vector<PickerEntry> entries;
  // Looked up once, as the index is the same for every step of every lesson.
  const int exercise = numberFieldIndex("exercise");
  for (const std::string& name : lessonNamesIn(dir)) {
    Lesson lesson;
    std::string error;
    if (!readLessonFile((dir / (name + ".json")).string(), lesson, error)) continue;
    PickerEntry e{name, lesson.title, static_cast<int>(lesson.steps.size()), false};
    // One step with an exercise above 0 marks the whole lesson; a step that does not name the
    // field counts as 0.
    for (const LessonStep& st : lesson.steps)
      e.exercise = e.exercise || st.patch.numbers[exercise].value_or(0) > 0;
    entries.push_back(std::move(e));
  }
  return entries;
}

// Moves each listed lesson from rest to first and erases it there, so none appears twice and the
// others keep their order. A listed name that is not in the folder is skipped.
std::vector<PickerEntry> pickerEntries(const std::filesystem::path& dir) {
  std::vector<PickerEntry> rest = lessonEntries(dir), first;
  for (const StartHereRow& r : kStartHere) {
    const auto it = std::find_if(rest.begin(), rest.end(), [&](const PickerEntry& e) { return e.name == r.name; });
    if (it == rest.end()) continue;
    first.push_back(std::move(*it));
    first.back().startHere = true;
    rest.erase(it);
  }
  first.insert(first.end(), std::make_move_iterator(rest.begin()), std::make_move_iterator(rest.end()));
  return first;
}

std::string lessonListText(const std::filesystem::path& dir) {
  std::vector<PickerEntry> entries = lessonEntries(dir);
  // The longest name sets the column: with "a" and "box" the width is 3, and "a" is padded with
  // two spaces so the titles line up.
  std::size_t width = 0;
  for (const PickerEntry& e : entries) width = std::max(width, e.name.size());
  std::string text;
  for (PickerEntry& e : entries) {
    e.name.resize(width, ' ');
    text.append("  ").append(e.name).append("  ").append(e.title).append(" (");
    text.append(std::to_string(e.steps)).append(e.steps == 1 ? " step" : " steps");
    text.append(e.exercise ? ", exercise)\n" : ")\n");
  }
  return text;
}

// The merge of all steps serves only to tell which fields the lesson names. If step 2 alone sets
// the zoom, the patch for step 0 still carries the default zoom, and so undoes step 2 when going
// back.
StatePatch stepPatch(const Lesson& lesson, int index) {
  StatePatch touched;
  for (const LessonStep& st : lesson.steps) mergePatch(touched, st.patch);
  const auto defaults = std::make_unique<AppState>();  // some 50 kB: not on the stack
  deFault(*defaults);
  StatePatch p = restrictTo(patchOf(*defaults), touched);
  // Needs a lesson with at least one step, which parseLessonText guarantees; with none the bounds
  // would be 0 and -1, which std::clamp does not allow.
  const int last = std::clamp(index, 0, static_cast<int>(lesson.steps.size()) - 1);
  for (int i = 0; i <= last; ++i) mergePatch(p, lesson.steps[i].patch);
  return p;
}

// The bar counts steps from 1, the lesson's vector from 0.
int shownStep(const AppState& s) { return s.lecture.lesson.steps > 0 ? s.lecture.lesson.step - 1 : -1; }

namespace {

// goToStep, recording an undo step only when `record` is set; `opening`
// starts from openingPatch.
bool showStep(LessonSession& ls, AppState& s, int index, StepFrom from, bool record, std::string& error,
              bool opening = false) {
  // Read before anything is changed, so a broken file leaves the state, the session and the undo
  // history alone.
  Lesson fresh;
  if (!readLessonFile(ls.path, fresh, error)) return false;
  // With three steps and the last one shown, a request for index 3 is clamped to 2, which is not
  // beyond the shown step, so that step is rebuilt. The same happens when the file has become
  // shorter than the step shown.
  const int step = std::clamp(index, 0, static_cast<int>(fresh.steps.size()) - 1);
  const int shown = shownStep(s);
  // From the start, or back: the first step as prepared, then every step
  // up to the one asked for applied in turn, as going on applies them. (One
  // merged patch would read a step's samples under a later step's shift.)
  const bool rebuild = from == StepFrom::Start || shown < 0 || step <= shown;
  StatePatch p;
  if (opening) {
    p = openingPatch(fresh);
  } else if (rebuild) {
    p = stepPatch(fresh, 0);
  } else {
    // Going from step 1 to 3 takes the fields of steps 2 and 3; nothing is reset, so other fields
    // keep the user's values.
    for (int i = shown + 1; i <= step; ++i) mergePatch(p, fresh.steps[i].patch);
  }
  // Must come before applyPatch and the changes to the bar, so that undo returns to the picture
  // and the caption from before the step.
  if (record) recordEdit(s, EditKind::Whole);
  applyPatch(s, p);
  if (rebuild)
    for (int i = 1; i <= step; ++i) applyPatch(s, fresh.steps[i].patch);
  // fresh is moved from here on, so the bar is filled from ls.lesson.
  ls.lesson = std::move(fresh);
  LessonBar& bar = s.lecture.lesson;
  bar.path = ls.path;
  bar.title = ls.lesson.title;
  bar.caption = ls.lesson.steps[step].caption;
  bar.step = step + 1;
  bar.steps = static_cast<int>(ls.lesson.steps.size());
  bar.hints = ls.lesson.steps[step].hints;
  // A new caption starts at its first page, whatever page the previous one was on.
  bar.page = 0;
  return true;
}

}  // namespace

bool goToStep(LessonSession& ls, AppState& s, int index, StepFrom from, std::string& error) {
  return showStep(ls, s, index, from, true, error);
}

StatePatch openingPatch(const Lesson& lesson) {
  const auto defaults = std::make_unique<AppState>();
  deFault(*defaults);
  StatePatch p = patchOf(*defaults);
  // A reset flag is left out of the patch, so applying it keeps the viewer's setting. The merge
  // below comes afterwards on purpose: a preference that any step names is set after all, to its
  // default when step 0 does not give it.
  for (int i = 0; i < kFlagCount; ++i)
    if (kFlagRows[i].preference) p.flags[i].reset();
  mergePatch(p, stepPatch(lesson, 0));
  return p;
}

void syncLessonSession(std::optional<LessonSession>& session, const AppState& s) {
  const LessonBar& bar = s.lecture.lesson;
  if (bar.steps <= 0) {
    session.reset();
    return;
  }
  // The same path keeps the session without reading the file; goToStep reads it again anyway.
  if (session && session->path == bar.path) return;
  LessonSession ls;
  ls.path = bar.path;
  std::string error;
  // The error is dropped here because the path is kept: the next goToStep reads the file again and
  // reports the cause.
  if (!readLessonFile(ls.path, ls.lesson, error)) ls.lesson = Lesson{};
  session = std::move(ls);
}

bool openLesson(LessonSession& ls, const std::string& nameOrFile, AppState& s, std::string& error, int index,
                bool record) {
  // A separate session, moved to ls only on success, so a failed opening leaves the current lesson
  // in place.
  LessonSession opened;
  opened.path = lessonPath(nameOrFile);
  std::error_code ec;
  // The path differs from the argument only when it was taken as a lesson name. Only then does a
  // missing file get the list of known names; for a file path, the read in showStep reports the
  // problem.
  if (opened.path != nameOrFile && !std::filesystem::exists(opened.path, ec)) {
    error = "no lesson named '" + nameOrFile + "' in " + lessonDataDir().string();
    const std::vector<std::string> names = shippedLessons();
    if (!names.empty()) {
      error += " (there are:";
      for (const std::string& n : names) error += " " + n;
      error += ")";
    }
    return false;
  }
  // Start makes showStep apply steps 1 to index in turn after the opening patch, so a lesson can
  // open at a later step.
  if (!showStep(opened, s, index, StepFrom::Start, record, error, true)) return false;
  ls = std::move(opened);
  return true;
}
