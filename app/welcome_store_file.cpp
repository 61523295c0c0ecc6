// The welcome card's setting on the desktop: the user's settings file.
#include "app/welcome_store.h"

#include "formats/settings.h"

#include <cstdio>
#include <string>

bool welcomedBefore() { return readSettings(settingsPath())[kWelcomedSetting] == "1"; }

void rememberWelcomed() {
  static bool told = false;  // j may bring the card back many times: one message is enough
  std::string error;
  if (!writeSetting(settingsPath(), kWelcomedSetting, "1", error) && !told) {
    told = true;
    std::fprintf(stderr, "vexoskel: the welcome card will show again next time: %s\n", error.c_str());
  }
}
