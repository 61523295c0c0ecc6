// The desktop's o: the state into a new numbered file.
#include "app/state_file.h"
#include "app/user_state.h"

bool saveStateForUser(const AppState& s, const std::string& dir, std::string& where, std::string& error) {
  return saveNumberedState(s, dir, where, error);
}
