// The user's settings file: where it is, reading and writing it.
#include "formats/settings.h"

#include "formats/safe_write.h"
#include "formats/state_file.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace {

// Locates the settings file, parses its lines into a map and rewrites it with one entry changed.
// writeSetting reads the current file through readSettings, updates the map and writes everything
// back, so reading and writing must agree on the line format.
std::string_view trimmed(std::string_view s) {
  // '\r' counts as space so that lines ending in CRLF give clean values.
  const auto space = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
  while (!s.empty() && space(s.front())) s.remove_prefix(1);
  while (!s.empty() && space(s.back())) s.remove_suffix(1);
  return s;
}

}  // namespace

std::string settingsPathFor(const char* xdgConfigHome, const char* home) {
  // A relative XDG_CONFIG_HOME is to be ignored, as the base directory rules say.
  if (xdgConfigHome != nullptr && xdgConfigHome[0] == '/') return std::string(xdgConfigHome) + "/vexoskel/settings";
  // An empty variable is handled like a relative one, because its first character is the
  // terminator and not '/'.
  if (home != nullptr && home[0] == '/') return std::string(home) + "/.config/vexoskel/settings";
  return "";
}

std::string settingsPath() { return settingsPathFor(std::getenv("XDG_CONFIG_HOME"), std::getenv("HOME")); }

std::map<std::string, std::string> parseSettings(std::string_view text) {
  std::map<std::string, std::string> out;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    const std::string_view line = text.substr(0, end);
    // The npos case is needed: npos + 1 wraps to 0, and text would never get shorter.
    text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
    // Splits at the first '=', so "a = b=c" gives key "a" and value "b=c".
    const std::size_t eq = line.find('=');
    if (eq == std::string_view::npos) continue;
    const std::string_view key = trimmed(line.substr(0, eq));
    // The heading that writeSetting puts first contains '=' itself; only this '#' test keeps it
    // from being read as a setting.
    if (key.empty() || key.front() == '#') continue;
    out[std::string(key)] = std::string(trimmed(line.substr(eq + 1)));
  }
  return out;
}

std::map<std::string, std::string> readSettings(const std::string& path) {
  std::string text, error;
  if (path.empty() || !readTextFile(path, text, error)) return {};
  return parseSettings(text);
}

bool writeSetting(const std::string& path, const std::string& key, const std::string& value, std::string& error) {
  if (path.empty()) {
    error = "no folder for the settings (neither XDG_CONFIG_HOME nor HOME is set)";
    return false;
  }
  std::map<std::string, std::string> all = readSettings(path);
  all[key] = value;
  std::string text = "# vexoSkel's settings, KEY=VALUE per line\n";
  // Keys come out in sorted order. Nothing is escaped, so a key must not contain '=' and neither
  // part may contain a newline.
  for (const auto& [k, v] : all) text.append(k).append("=").append(v).append("\n");
  std::error_code ec;
  std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
  // ec is tested rather than the return value, which is also false when the folder already exists.
  if (ec) {
    error = "cannot make the folder of " + path + ": " + ec.message();
    return false;
  }
  WriteFailure failure;
  if (writeFileSafely(path, text, failure)) return true;
  error = "cannot write " + failure.name + ": " + failure.why;
  return false;
}
