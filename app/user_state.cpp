// Loading a state file handed to the running program.
#include "app/user_state.h"

#include "app/state_file.h"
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
