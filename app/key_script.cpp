// Parsing of scripted keys.
#include "app/key_script.h"

#include "input/keyboard.h"

#include <map>

namespace {

// Built once, on the first call, and then shared, so parseKeyScript looks names up by reference.
// Matching is exact and case-sensitive: <up> is unknown.
const std::map<std::string, KeyEvent>& names() {
  static const std::map<std::string, KeyEvent> table = [] {
    std::map<std::string, KeyEvent> t = {
        {"LEFT", {true, kKeyLeft}},         {"UP", {true, kKeyUp}},
        {"RIGHT", {true, kKeyRight}},       {"DOWN", {true, kKeyDown}},
        {"PAGE_UP", {true, kKeyPageUp}},    {"PAGE_DOWN", {true, kKeyPageDown}},
        {"HOME", {true, kKeyHome}},         {"END", {true, kKeyEnd}},
        {"INSERT", {true, kKeyInsert}},     {"ESC", {false, kEsc}},
        {"LT", {false, '<'}},           {"ENTER", {false, '\r'}},
        {"BACKSPACE", {false, 8}},
    };
    for (int f = 1; f <= 12; ++f) {
      std::string name(1, 'F');  // built by appending: GCC's -Wrestrict misfires on "F" + std::string at -O3
      name += std::to_string(f);
      t[name] = {true, f};  // GLUT_KEY_F1 is 1
    }
    return t;
  }();
  return table;
}

}  // namespace

// On failure, events still holds the keys read before the bad name; on success, error is left as
// it was. Callers must go by the return value.
bool parseKeyScript(const std::string& text, std::vector<KeyEvent>& events, std::string& error) {
  events.clear();
  for (size_t i = 0; i < text.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    if (c != '<') {
      events.push_back({false, c});
      continue;
    }
    // Only a '>' after an opening '<' closes a name; elsewhere it is an ordinary character. An
    // empty <> fails the lookup as unknown.
    const size_t close = text.find('>', i + 1);
    if (close == std::string::npos) {
      error = "unclosed key name in --keys: '" + text.substr(i) + "'";
      return false;
    }
    const std::string name = text.substr(i + 1, close - i - 1);
    const auto it = names().find(name);
    if (it == names().end()) {
      error = "unknown key name <" + name + "> in --keys";
      return false;
    }
    events.push_back(it->second);
    // Stops on the '>' because the loop's ++i steps past it: in "<UP>a", i goes from 0 to 3, then
    // reads 'a' at 4.
    i = close;
  }
  return true;
}
