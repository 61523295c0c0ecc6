// The desktop's o: the state into a new numbered file.
#include "app/user_state.h"
#include "formats/state_file.h"

bool saveStateForUser(const AppState& s, const std::string& dir, std::string& where, std::string& error) {
  return saveNumberedState(s, dir, where, error);
}
