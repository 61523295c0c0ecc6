// Progress lines and bars for standard error.
#include "formats/progress.h"

#include <cstdio>
#include <utility>

namespace {

constexpr long long kLineMillis = 1000;  // between lines into a file or pipe
constexpr long long kBarMillis = 100;    // between redraws of a terminal's bar
constexpr int kBarWidth = 30;

}  // namespace

ProgressReport::ProgressReport(std::string what, bool terminal, long long startMillis)
    : what_(std::move(what)), terminal_(terminal), lastMillis_(startMillis) {}

std::string ProgressReport::update(int done, int total, long long bytes, long long nowMillis) {
  if (nowMillis < lastMillis_) lastMillis_ = nowMillis;  // the clock stepped back: count from now
  if (nowMillis - lastMillis_ < (terminal_ ? kBarMillis : kLineMillis)) return {};
  lastMillis_ = nowMillis;
  if (!terminal_)
    return "vexoskel: " + what_ + ": frame " + std::to_string(done) + " of " + std::to_string(total) + ", " +
           std::to_string(bytes) + " bytes\n";
  const int filled = total > 0 ? static_cast<int>(static_cast<long long>(kBarWidth) * done / total) : 0;
  drawn_ = true;
  return "\rvexoskel: " + what_ + " [" + std::string(filled, '#') + std::string(kBarWidth - filled, '-') + "] " +
         std::to_string(done) + "/" + std::to_string(total) + " frames, " + shortBytes(bytes) + "\x1b[K";  // erase the rest of a longer line
}

std::string ProgressReport::end() const { return drawn_ ? "\n" : ""; }

std::string shortBytes(long long bytes) {
  static const char* const kUnits[] = {"B", "kB", "MB", "GB"};
  double v = static_cast<double>(bytes);
  int unit = 0;
  while (v >= 1000 && unit < 3) {
    v /= 1000;
    ++unit;
  }
  char text[32];
  std::snprintf(text, sizeof text, unit == 0 ? "%.0f %s" : "%.1f %s", v, kUnits[unit]);
  return text;
}
