// Progress of long work (an animation being written) for standard error.
// GL-free.
//
// Usage:
//   ProgressReport p("sweep.gif", isatty(2), nowMillis);
//   each frame: std::fputs(p.update(done, total, bytes, nowMillis).c_str(), stderr);
//   at the end: std::fputs(p.end().c_str(), stderr);
// Into a file or a pipe it writes a line "vexoskel: sweep.gif: frame 12 of
// 100, 345678 bytes" at most once a second, the first a second after the
// start, so short work prints nothing. On a terminal it redraws one line in
// place, a bar with the frames and bytes, at most ten times a second; end()
// then finishes that line.
#pragma once

#include <string>

class ProgressReport {
 public:
  ProgressReport(std::string what, bool terminal, long long startMillis);
  // What to write now, having done `done` of `total` frames and written
  // `bytes`; empty when the last report is too recent.
  std::string update(int done, int total, long long bytes, long long nowMillis);
  // What ends the report: a newline after a bar that was drawn, else nothing.
  std::string end() const;

 private:
  std::string what_;
  bool terminal_;
  long long lastMillis_;
  bool drawn_ = false;
};

// 1234567 -> "1.2 MB": bytes in B, kB, MB or GB (powers of 1000).
std::string shortBytes(long long bytes);
