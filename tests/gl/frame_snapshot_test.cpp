// Snapshots: the back buffer of a composed frame written as PNG.
#include <gtest/gtest.h>
#include <png.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sys/resource.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <string>
#include <vector>

#include "app/frame.h"
#include "app/snapshot.h"
#include "model/commands.h"
#include "tests/gl/frame_fixture.h"
#include "tests/gl/gl_harness.h"

namespace {

namespace fs = std::filesystem;

// An RGB image read back from a PNG file, rows top to bottom.
struct Image {
  unsigned w = 0, h = 0;
  std::vector<unsigned char> rgb;
};

bool readPng(const std::string& path, Image& out) {
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path.c_str())) return false;
  image.format = PNG_FORMAT_RGB;
  out.w = image.width;
  out.h = image.height;
  out.rgb.resize(PNG_IMAGE_SIZE(image));
  return png_image_finish_read(&image, nullptr, out.rgb.data(), 0, nullptr) != 0;
}

class FrameSnapshot : public FrameFixture {
 protected:
  void SetUp() override {
    FrameFixture::SetUp();
    s.flags.msg = 1;  // snapshots show the whole picture, overlay included
    dir = fs::temp_directory_path() / ("vexo_snapshot_" + std::to_string(::getpid()));
    fs::create_directories(dir);
  }
  void TearDown() override {
    FrameFixture::TearDown();
    fs::remove_all(dir);
  }
  fs::path dir;
};

TEST_F(FrameSnapshot, PngHoldsTheBackBufferTopRowFirst) {
  s.flags.drawfhatghat = 1;
  composeFrame(s, res);
  const std::vector<unsigned char> back = readPixels(0, 0, 640, 480);  // bottom row first
  const std::string path = (dir / "frame.png").string();
  std::string error;
  ASSERT_TRUE(writeSnapshot(path, 640, 480, &error)) << error;
  EXPECT_EQ(glErrors(), "");

  Image img;
  ASSERT_TRUE(readPng(path, img));
  ASSERT_EQ(img.w, 640u);
  ASSERT_EQ(img.h, 480u);
  int differing = 0;
  for (unsigned y = 0; y < 480; ++y)
    differing += std::memcmp(&img.rgb[y * 640 * 3], &back[(479 - y) * 640 * 3], 640 * 3) != 0;
  EXPECT_EQ(differing, 0);
  int lit = 0;  // the picture is not blank: axes, curves and overlay are in it
  for (unsigned char c : img.rgb) lit += c != 0;
  EXPECT_GT(lit, 5000);
}

TEST_F(FrameSnapshot, UnwritablePathIsReportedAndLeavesNoFile) {
  composeFrame(s, res);
  std::string error;
  const std::string missingDir = (dir / "no" / "such" / "dir" / "x.png").string();
  EXPECT_FALSE(writeSnapshot(missingDir, 640, 480, &error));
  EXPECT_NE(error.find(missingDir), std::string::npos) << error;
  EXPECT_NE(error.find("No such file or directory"), std::string::npos) << error;

  error.clear();
  EXPECT_FALSE(writeSnapshot(dir.string(), 640, 480, &error));  // a directory, not a file
  EXPECT_FALSE(error.empty());
  EXPECT_TRUE(fs::is_directory(dir));
}

TEST_F(FrameSnapshot, EmptyWindowIsRefusedWithAMessage) {
  std::string error;
  const std::string path = (dir / "empty.png").string();
  EXPECT_FALSE(writeSnapshot(path, 640, 0, &error));
  EXPECT_NE(error.find("no pixels"), std::string::npos) << error;
  EXPECT_FALSE(fs::exists(path));
}

TEST_F(FrameSnapshot, FailedWriteRemovesThePartialFile) {
  // A file size limit far below the PNG's size makes the write fail midway.
  std::vector<unsigned char> px(200 * 200 * 3);
  unsigned state = 12345;
  for (unsigned char& c : px) c = static_cast<unsigned char>((state = state * 1103515245u + 12345u) >> 24);  // noise
  rlimit old{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
  auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);  // a failed write instead of a signal
  rlimit small = old;
  small.rlim_cur = 4096;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  const std::string path = (dir / "partial.png").string();
  std::string error;
  const bool ok = writePng(path, 200, 200, px, &error);
  setrlimit(RLIMIT_FSIZE, &old);
  std::signal(SIGXFSZ, oldHandler);
  EXPECT_FALSE(ok);
  EXPECT_NE(error.find(path), std::string::npos) << error;
  EXPECT_FALSE(fs::exists(path));

  ASSERT_TRUE(writePng(path, 200, 200, px, &error)) << error;  // and without the limit it works
  Image img;
  ASSERT_TRUE(readPng(path, img));
  EXPECT_EQ(img.rgb[0], px[199 * 200 * 3]);  // the last row given is the top row of the file
}

}  // namespace
