// Progress reports of long work: into a file at most a line a second, the
// first a second after the start; on a terminal a bar redrawn in place at
// most ten times a second and ended with a newline.
#include <gtest/gtest.h>

#include "formats/progress.h"

namespace {

TEST(ProgressReport, IntoAFileALineASecondAtMost) {
  ProgressReport p("sweep.gif", false, 5000);
  EXPECT_EQ(p.update(1, 100, 900, 5000), "");
  EXPECT_EQ(p.update(2, 100, 1800, 5999), "") << "short work prints nothing";
  EXPECT_EQ(p.update(3, 100, 2700, 6000), "vexoskel: sweep.gif: frame 3 of 100, 2700 bytes\n");
  EXPECT_EQ(p.update(4, 100, 3600, 6999), "");
  EXPECT_EQ(p.update(5, 100, 4500, 7000), "vexoskel: sweep.gif: frame 5 of 100, 4500 bytes\n");
  EXPECT_EQ(p.update(6, 100, 5400, 1000), "") << "a clock that steps back restarts the second";
  EXPECT_EQ(p.update(7, 100, 6300, 2000), "vexoskel: sweep.gif: frame 7 of 100, 6300 bytes\n");
  EXPECT_EQ(p.end(), "") << "lines need no ending";
}

TEST(ProgressReport, OnATerminalABarInPlace) {
  ProgressReport p("a.gif", true, 0);
  EXPECT_EQ(p.end(), "") << "nothing drawn, nothing to end";
  EXPECT_EQ(p.update(1, 4, 10, 50), "");
  const std::string bar = p.update(1, 4, 1234567, 100);
  EXPECT_EQ(bar, "\rvexoskel: a.gif [#######-----------------------] 1/4 frames, 1.2 MB\x1b[K");
  EXPECT_EQ(p.update(2, 4, 1234567, 150), "");
  EXPECT_NE(p.update(4, 4, 2000000, 200).find("[" + std::string(30, '#') + "] 4/4"), std::string::npos);
  EXPECT_EQ(p.end(), "\n");
}

TEST(ProgressReport, ShortBytes) {
  const struct {
    long long bytes;
    const char* text;
  } cases[] = {{0, "0 B"}, {999, "999 B"}, {1000, "1.0 kB"}, {345678, "345.7 kB"},
               {216000000, "216.0 MB"}, {5'000'000'000'000, "5000.0 GB"}};
  for (const auto& c : cases) EXPECT_EQ(shortBytes(c.bytes), c.text) << c.bytes;
}

}  // namespace
