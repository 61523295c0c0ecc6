// The running program's state to and from the user: where the o key puts
// it, and a state file handed to the program while it runs (the browser
// page's Load state), taken as --load takes a file.
//
// Usage:
//   std::string where, error;
//   if (saveStateForUser(s, ".", where, error)) notice "saved the state to " + where;
//   if (!loadStateText(s, text, "mine.json", error)) report error;  // the notice says it already
//   if (!loadLinkText(s, lecture.lesson, location_hash, error)) report error;
#pragma once

#include "formats/lesson.h"

#include <optional>
#include <string>
#include <string_view>

struct AppState;

// The state as o saves it (savedStateJson). The desktop build writes it into
// the next free vexoskel-state-NNN.json of dir and sets where to that path
// (app/user_state_file.cpp); the browser build offers it as a download of
// the same name and sets where to that name (app/user_state_web.cpp).
bool saveStateForUser(const AppState& s, const std::string& dir, std::string& where, std::string& error);
// What the notice says of a state saveStateForUser put at `where`: "state
// saved to /abs/path/vexoskel-state-001.json" on the desktop, "downloaded
// vexoskel-state-001.json" in the browser.
std::string savedStateNotice(const std::string& where);

// The state's link handed to the user besides standard output, and the
// notice's words for it, the link (shortened by the notice) last. The
// desktop copies it to the system's clipboard (app/clipboard.h) while the
// program has a window, "link copied: vexo1,...", or says it is on standard
// output and why; the browser runs the page's Copy link, whose bar says
// whether the clipboard took it.
std::string offerLink(const AppState& s, const std::string& link);

// Checks text as readStateFile checks the file `name` (parseStateFileText)
// and applies it as one undo step. Posts a notice either way: "loaded the
// state from NAME", or the error, "NAME: FIELD: problem" as --load reports
// it, with the running state kept.
bool loadStateText(AppState& s, std::string_view text, const std::string& name, std::string& error);

// Checks a link (formats/state_link.h: a whole address or the part after '#')
// and shows what it holds as one undo step, its lesson opened into
// session. Posts a notice either way: "loaded the state from the link", or
// the error ("link: ..."), with the running state kept.
bool loadLinkText(AppState& s, std::optional<LessonSession>& session, std::string_view link, std::string& error);
