// Numbered output files: the next number after the highest present, never
// an existing file, names that only look numbered left out.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "formats/numbered_file.h"

namespace fs = std::filesystem;

namespace {

class NumberedFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char tmpl[] = "/tmp/vexo-numbered-XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    dir = tmpl;
  }
  void TearDown() override { fs::remove_all(dir); }
  void touch(const std::string& name, const std::string& text = "old") { std::ofstream(dir + "/" + name) << text; }
  // Creates the next file and returns its name (closing it).
  std::string next(const std::string& ext = ".png") {
    NumberedFile f;
    std::string error;
    EXPECT_TRUE(createNumberedFile(dir, "vexoskel-", ext, f, error)) << error;
    if (f.fd >= 0) close(f.fd);
    return fs::path(f.path).filename().string();
  }
  std::string dir;
};

TEST_F(NumberedFileTest, StartsAtOneAndCountsOn) {
  EXPECT_EQ(next(), "vexoskel-001.png");
  EXPECT_EQ(next(), "vexoskel-002.png");
  EXPECT_EQ(next(".gif"), "vexoskel-001.gif");  // each extension counts on its own
  EXPECT_EQ(next(), "vexoskel-003.png");
}

TEST_F(NumberedFileTest, FollowsTheHighestNumberAndOverwritesNothing) {
  touch("vexoskel-001.png");
  touch("vexoskel-007.png");
  touch("vexoskel-0999.gif");    // another extension
  touch("vexoskel-state-012.json");  // another stem
  touch("vexoskel-12a.png");     // not a number
  touch("vexoskel-.png");        // no number
  EXPECT_EQ(next(), "vexoskel-008.png");
  EXPECT_EQ(next(".gif"), "vexoskel-1000.gif");  // four digits once three are used up
  std::ifstream in(dir + "/vexoskel-007.png");
  std::string text;
  in >> text;
  EXPECT_EQ(text, "old");
}

TEST_F(NumberedFileTest, NumberOfNameReadsOnlyTheExactPattern) {
  const struct { const char* name; long long n; } cases[] = {
      {"vexoskel-001.png", 1},   {"vexoskel-42.png", 42},      {"vexoskel-123456789.png", 123456789},
      {"vexoskel-1234567890.png", -1}, {"vexoskel-001.png.bak", -1}, {"xvexoskel-001.png", -1},
      {"vexoskel--1.png", -1},   {"vexoskel-.png", -1},        {"vexoskel-0 1.png", -1},
  };
  for (const auto& c : cases) EXPECT_EQ(numberOfName(c.name, "vexoskel-", ".png"), c.n) << c.name;
}

TEST_F(NumberedFileTest, AFolderThatCannotBeReadIsAnError) {
  NumberedFile f;
  std::string error;
  EXPECT_FALSE(createNumberedFile(dir + "/missing", "vexoskel-", ".png", f, error));
  EXPECT_NE(error.find("missing"), std::string::npos) << error;
  EXPECT_EQ(f.fd, -1);
}

}  // namespace
