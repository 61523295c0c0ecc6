// The user's settings: a small text file of KEY=VALUE lines kept between
// runs, today only whether the welcome card has been dismissed
// (kWelcomedSetting). Lines that are not KEY=VALUE are passed over, so a
// damaged file reads as the settings it still holds, and a missing or
// unreadable one as none.
//
// The file is $XDG_CONFIG_HOME/vexoskel/settings, or
// ~/.config/vexoskel/settings when XDG_CONFIG_HOME is unset or not an
// absolute path. It is written whole through writeFileSafely
// (formats/safe_write.h), its folder made first; a write that fails says
// why and changes nothing.
//
// Usage:
//   const std::string path = settingsPath();
//   if (readSettings(path)[kWelcomedSetting] == "1") ...;
//   std::string error; if (!writeSetting(path, kWelcomedSetting, "1", error)) report error;
#pragma once

#include <map>
#include <string>
#include <string_view>

inline constexpr const char* kWelcomedSetting = "welcomed";

// The settings file for these values of XDG_CONFIG_HOME and HOME (either
// may be null); "" when neither gives an absolute folder.
std::string settingsPathFor(const char* xdgConfigHome, const char* home);
// The same for this process's environment.
std::string settingsPath();

// The KEY=VALUE lines of text (spaces around either kept out); the last of
// a repeated key wins.
std::map<std::string, std::string> parseSettings(std::string_view text);
// The file's settings; none when path is "" or the file cannot be read.
std::map<std::string, std::string> readSettings(const std::string& path);
// Sets key to value in the file, keeping its other settings; false with
// the reason when the folder or the file cannot be written.
bool writeSetting(const std::string& path, const std::string& key, const std::string& value, std::string& error);
