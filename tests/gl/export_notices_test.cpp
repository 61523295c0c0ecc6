// The notices of e and E name the file they write by its absolute path, in
// whatever folder the program was started from: the figure when it is
// saved, the animation while it is written and when it is done.
#include "tests/gl/frame_fixture.h"

#include "app/exports.h"
#include "input/keyboard.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

class ExportNotices : public FrameFixture {
 protected:
  void SetUp() override {
    FrameFixture::SetUp();
    std::string pattern = ::testing::TempDir() + "vexo_notices_XXXXXX";
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr) << std::strerror(errno);
    dir = fs::canonical(pattern);
    back = fs::current_path();
    fs::current_path(dir);  // the program writes its numbered files into the working folder
  }
  void TearDown() override {
    fs::current_path(back);
    std::error_code ec;
    fs::remove_all(dir, ec);
    FrameFixture::TearDown();
  }
  fs::path dir, back;
};

TEST_F(ExportNotices, FigureAndAnimationNoticesNameTheFileByItsAbsolutePath) {
  const SweepSettings sweep{3, false};
  keyboard(s, 'e');
  runKeyExports(s, res, sweep);
  const std::string png = (dir / "vexoskel-001.png").string();
  EXPECT_TRUE(fs::exists(png));
  EXPECT_EQ(s.lecture.notice.text, "figure saved to " + png);

  keyboard(s, 'E');
  runKeyExports(s, res, sweep);
  const std::string gif = (dir / "vexoskel-001.gif").string();
  EXPECT_EQ(s.lecture.notice.text, "writing " + gif + ": frame 0 of 3");
  int steps = 0;
  while (pictureWorkRunning() && steps < 10) {
    keyAnimationStep(s, res);
    ++steps;
    if (pictureWorkRunning()) {
      EXPECT_EQ(s.lecture.notice.text.rfind("writing " + gif + ": frame ", 0), 0u);
    }
  }
  EXPECT_EQ(steps, 3);
  EXPECT_TRUE(fs::exists(gif));
  EXPECT_EQ(s.lecture.notice.text, "GIF saved to " + gif + " (3 frames)");
}

}  // namespace
