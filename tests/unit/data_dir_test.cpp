// Finding the run-time data folder: installed beside the program, else the
// source tree's data/.
#include "formats/data_dir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>

namespace fs = std::filesystem;

namespace {

// A scratch prefix, removed after each test.
class DataDirTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "vexo-datadir-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    prefix = pattern;
    fs::create_directories(prefix / "bin");
    std::ofstream(prefix / "bin" / "vexoskel") << "";
  }
  void TearDown() override { fs::remove_all(prefix); }

  fs::path prefix;
  const fs::path fallback = "/source/tree/data";
};

TEST_F(DataDirTest, InstalledFolderBesideTheProgramWins) {
  fs::create_directories(prefix / "share" / "vexoskel");
  EXPECT_EQ(dataDirFor(prefix / "bin" / "vexoskel", fallback), prefix / "share" / "vexoskel");
}

TEST_F(DataDirTest, FallsBackWhenNoFolderIsInstalled) {
  struct Case {
    const char* what;
    fs::path executable;
  };
  fs::create_directories(prefix / "share");                // share/ alone is not enough
  std::ofstream(prefix / "share" / "vexoskel.txt") << "";  // nor a neighbour with a similar name
  fs::create_directories(prefix / "other" / "share" / "vexoskel");
  const Case cases[] = {
      {"no share/vexoskel", prefix / "bin" / "vexoskel"},
      {"exe one level too deep", prefix / "bin" / "sub" / "vexoskel"},  // looks in bin/share/vexoskel
      {"relative path", "bin/vexoskel"},
      {"empty path (the program's path was unreadable)", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(dataDirFor(c.executable, fallback), fallback) << c.what;
}

TEST_F(DataDirTest, AFileNamedLikeTheFolderIsNotTheFolder) {
  fs::create_directories(prefix / "share");
  std::ofstream(prefix / "share" / "vexoskel") << "";
  EXPECT_EQ(dataDirFor(prefix / "bin" / "vexoskel", fallback), fallback);
}

TEST_F(DataDirTest, DotsInTheProgramPathAreResolved) {
  fs::create_directories(prefix / "share" / "vexoskel");
  fs::create_directories(prefix / "lib");
  EXPECT_EQ(dataDirFor(prefix / "lib" / ".." / "bin" / "vexoskel", fallback), prefix / "share" / "vexoskel");
}

// This test program lives in the build tree, where nothing is installed, so
// the running program's folder is the source tree's data/.
TEST(DataDir, BuildTreeProgramReadsTheSourceTree) {
  EXPECT_EQ(dataDir(), fs::path(VEXO_SOURCE_DIR) / "data");
}

}  // namespace
