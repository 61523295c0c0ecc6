// Loading a state file handed to the running program.
#include "app/user_state.h"

#include "formats/state_file.h"
#include "formats/state_link.h"
#include "model/commands.h"

bool loadStateText(AppState& s, std::string_view text, const std::string& name, std::string& error) {
  StatePatch p;
  if (!parseStateFileText(text, name, p, error)) {
    postNotice(s.lecture.notice, error);
    return false;
  }
  recordEdit(s, EditKind::Whole);  // u goes back to the state before the load
  applyPatch(s, p);
  postNotice(s.lecture.notice, "loaded the state from " + name);
  return true;
}

bool loadLinkText(AppState& s, std::optional<LessonSession>& session, std::string_view link, std::string& error) {
  LinkedState linked;
  if (!parseStateLink(link, linked, error)) {
    postNotice(s.lecture.notice, error);
    return false;
  }
  AppState before = s;  // the lesson is checked as it opens: a refusal must leave nothing changed
  recordEdit(s, EditKind::Whole);
  if (!applyLinkedState(s, session, linked, error)) {
    s = std::move(before);
    postNotice(s.lecture.notice, error);
    return false;
  }
  postNotice(s.lecture.notice, "loaded the state from the link");
  return true;
}
