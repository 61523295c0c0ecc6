// The desktop's o: the state into a new numbered file, its link onto the
// clipboard.
#include "app/user_state.h"

#include "app/clipboard.h"
#include "formats/numbered_file.h"
#include "formats/state_file.h"
#include "model/state.h"

bool saveStateForUser(const AppState& s, const std::string& dir, std::string& where, std::string& error) {
  return saveNumberedState(s, dir, where, error);
}

std::string savedStateNotice(const std::string& where) { return "state saved to " + absolutePath(where); }

std::string offerLink(const AppState& s, const std::string& link) {
  if (!s.input.haveWindow) return "link on standard output: " + link;  // a scripted run copies nothing
  std::string error;
  switch (copyToClipboard(link, error)) {
    case ClipboardCopy::Copied: return "link copied: " + link;
    case ClipboardCopy::NoCopier:
      return "link printed to standard output (no wl-copy, xclip or xsel to copy it): " + link;
    case ClipboardCopy::Failed: break;
  }
  return "link printed to standard output, not copied (" + error + "): " + link;
}
