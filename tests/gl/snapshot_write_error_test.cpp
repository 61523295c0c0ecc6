// The PNG writer's failures name the file and the cause of the failed
// write. Device nodes (root only) are made with mknod in a private temporary
// directory. No window: writePng is the file half of a snapshot.
#include "app/snapshot.h"

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Noise, so that the PNG is about as large as the pixels themselves.
std::vector<unsigned char> noise(int w, int h) {
  std::vector<unsigned char> px(static_cast<size_t>(w) * h * 3);
  unsigned state = 2024;
  for (unsigned char& c : px) c = static_cast<unsigned char>((state = state * 1103515245u + 12345u) >> 24);
  return px;
}

class SnapshotWrite : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = ::testing::TempDir() + "vexo_png_XXXXXX";
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr) << std::strerror(errno);
    dir = pattern;
  }
  void TearDown() override {
    std::error_code ec;
    fs::remove_all(dir, ec);
  }
  // Makes a character device node in dir; "" (and a skip) when not allowed.
  std::string node(const char* name, unsigned major, unsigned minor) {
    const fs::path p = dir / name;
    if (::mknod(p.c_str(), S_IFCHR | 0666, makedev(major, minor)) != 0) return "";
    return p.string();
  }
  fs::path dir;
};

TEST_F(SnapshotWrite, DeviceNodesAreWrittenInPlaceAndAFullOneNamesTheCause) {
  if (::geteuid() != 0) GTEST_SKIP() << "device nodes need root";
  const std::string full = node("full", 1, 7), null = node("null", 1, 3);
  if (full.empty() || null.empty()) GTEST_SKIP() << "cannot make device nodes here: " << std::strerror(errno);
  const std::vector<unsigned char> px = noise(64, 48);

  std::string error;
  EXPECT_FALSE(writePng(full, 64, 48, px, &error));
  EXPECT_NE(error.find(full), std::string::npos) << error;
  EXPECT_NE(error.find("No space left on device"), std::string::npos) << error;
  EXPECT_EQ(error.find("Write Error"), std::string::npos) << error;

  error.clear();
  EXPECT_TRUE(writePng(null, 64, 48, px, &error)) << error;

  struct stat st {};
  for (const std::string& p : {full, null}) {
    ASSERT_EQ(::lstat(p.c_str(), &st), 0) << p;
    EXPECT_TRUE(S_ISCHR(st.st_mode)) << p << " is no longer a device";
  }
}

TEST_F(SnapshotWrite, FileSizeLimitNamesTheCause) {
  const std::vector<unsigned char> px = noise(200, 200);  // about 120 kB of PNG
  rlimit old{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
  auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);  // a failed write instead of a signal
  rlimit small = old;
  small.rlim_cur = 4096;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  const std::string path = (dir / "big.png").string();
  std::string error;
  const bool ok = writePng(path, 200, 200, px, &error);
  setrlimit(RLIMIT_FSIZE, &old);
  std::signal(SIGXFSZ, oldHandler);
  EXPECT_FALSE(ok);
  EXPECT_NE(error.find(path), std::string::npos) << error;
  EXPECT_NE(error.find(std::strerror(EFBIG)), std::string::npos) << error;
  EXPECT_FALSE(fs::exists(path));
}

// A picture goes to whatever the path names the way the dump does: a pipe
// without a reader fails at once, a link stays a link, a read-only file is
// left alone.
TEST_F(SnapshotWrite, PipesLinksAndReadOnlyFilesAreNotReplaced) {
  const std::vector<unsigned char> px = noise(16, 16);
  const std::string fifo = (dir / "pipe").string();
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  std::string error;
  EXPECT_FALSE(writePng(fifo, 16, 16, px, &error));
  EXPECT_NE(error.find("no process is reading the pipe"), std::string::npos) << error;
  struct stat st {};
  ASSERT_EQ(::lstat(fifo.c_str(), &st), 0);
  EXPECT_TRUE(S_ISFIFO(st.st_mode));

  const fs::path target = dir / "picture.png", link = dir / "link.png";
  fs::create_symlink(target.filename(), link);
  error.clear();
  EXPECT_TRUE(writePng(link.string(), 16, 16, px, &error)) << error;
  EXPECT_TRUE(fs::is_symlink(link));
  EXPECT_GT(fs::file_size(target), 8u);

  const fs::path locked = dir / "locked.png";
  { std::FILE* f = std::fopen(locked.c_str(), "w"); std::fputs("keep", f); std::fclose(f); }
  fs::permissions(locked, fs::perms::owner_read);
  error.clear();
  EXPECT_FALSE(writePng(locked.string(), 16, 16, px, &error));
  EXPECT_NE(error.find("read-only"), std::string::npos) << error;
  EXPECT_EQ(fs::file_size(locked), 4u);
}

}  // namespace
