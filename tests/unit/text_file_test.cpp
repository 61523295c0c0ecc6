// Reading the JSON files a user names (--load, --lesson): a file is opened
// without blocking and checked as opened, read only up to the size limit,
// and its text is refused for a NUL byte or deep nesting before the parser
// runs; a parse error quotes only the start of a long token.
#include "formats/lesson.h"
#include "formats/state_file.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// The two readers, each with a small text it accepts.
struct Reader {
  const char* name;
  std::function<bool(const std::string& path, std::string& error)> read;
  std::string valid;
};

const Reader kReaders[] = {
    {"state",
     [](const std::string& path, std::string& error) {
       StatePatch p;
       return readStateFile(path, p, error);
     },
     R"({"format": 1})"},
    {"lesson",
     [](const std::string& path, std::string& error) {
       Lesson l;
       return readLessonFile(path, l, error);
     },
     R"({"title": "t", "steps": [{"caption": "a"}]})"},
};

class TextFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::path(testing::TempDir()) / ("text_files_" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }
  std::string write(const std::string& name, const std::string& text) {
    std::ofstream(dir / name, std::ios::binary) << text;
    return (dir / name).string();
  }
  fs::path dir;
};

TEST_F(TextFiles, ANulByteIsRefusedAtItsOffsetNotTakenForTheEnd) {
  for (const Reader& r : kReaders) {
    std::string error;
    EXPECT_TRUE(r.read(write("ok.json", r.valid), error)) << r.name << ": " << error;
    const std::string path = write("nul.json", r.valid + std::string(1, '\0') + "junk");
    EXPECT_FALSE(r.read(path, error)) << r.name;
    EXPECT_NE(error.find(path + ": not valid JSON: a NUL byte at offset " + std::to_string(r.valid.size())),
              std::string::npos)
        << r.name << ": " << error;
  }
}

// Names are swapped between a file and a FIFO while a reader reads them over
// and over. A reader that checks the name and then opens it blocking waits
// on the FIFO for a writer that never comes; one that opens without blocking
// and checks what it opened never waits.
TEST_F(TextFiles, AFifoSwappedInForTheFileNeverBlocksTheReader) {
  using namespace std::chrono_literals;
  const fs::path pipe = dir / "pipe";
  ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
  for (const Reader& r : kReaders) {
    write("real.json", r.valid);
    const std::string target = (dir / "target.json").string();
    std::atomic<bool> stop{false}, done{false};
    std::atomic<int> reads{0}, accepted{0};
    std::thread reader([&] {
      while (!stop) {
        std::string error;
        if (r.read(target, error)) ++accepted;
        ++reads;
      }
      done = true;
    });
    const auto until = std::chrono::steady_clock::now() + 2s;
    for (int i = 0; reads < 20000 && std::chrono::steady_clock::now() < until; ++i) {
      fs::create_symlink(i % 2 ? "pipe" : "real.json", dir / "swap");
      fs::rename(dir / "swap", target);  // atomic: the name always names one of the two
    }
    stop = true;
    for (int i = 0; i < 1000 && !done; ++i) std::this_thread::sleep_for(10ms);
    // A writer opens a FIFO without blocking only while a reader waits on it.
    const int writer = ::open(pipe.c_str(), O_WRONLY | O_NONBLOCK);
    const bool blocked = writer >= 0;
    if (writer >= 0) ::close(writer);  // lets a blocked reader go on
    reader.join();
    EXPECT_FALSE(blocked) << r.name << ": a read waited on the FIFO";
    EXPECT_GT(accepted, 0) << r.name;  // the swap let some reads see the file
    fs::remove(target);
  }
}

// /proc/self/pagemap says it is empty and then reads on for gigabytes, as a
// file still being written outgrows the size it had when opened.
TEST(TextFile, AFileLongerThanItsSizeSaidIsReadOnlyToTheLimit) {
  const char* path = "/proc/self/pagemap";
  struct stat st {};
  if (::stat(path, &st) != 0 || !S_ISREG(st.st_mode) || st.st_size != 0 || ::access(path, R_OK) != 0)
    GTEST_SKIP() << path << " is not here to stand for a growing file";
  for (const Reader& r : kReaders) {
    std::string error;
    EXPECT_FALSE(r.read(path, error)) << r.name;
    EXPECT_NE(error.find(std::string("cannot read ") + path + ": larger than 16 MB"), std::string::npos)
        << r.name << ": " << error;
  }
}

TEST(TextFile, AParseErrorQuotesOnlyTheStartOfALongToken) {
  const std::string longText(1 << 20, 'a');
  const struct {
    const char* what;
    std::string text;
  } cases[] = {
      {"a string never closed", R"({"version": ")" + longText},
      {"a bad escape at the end of a string", R"({"version": ")" + longText + R"(\q"})"},
      {"a line break at the end of a string", R"({"version": ")" + longText + "\n\"}"},
      {"a long key never closed", R"({")" + longText},
  };
  for (const auto& c : cases) {
    StatePatch p;
    std::string error;
    EXPECT_FALSE(parseStateText(c.text, p, error)) << c.what;
    EXPECT_EQ(error.rfind("not valid JSON: parse error", 0), 0u) << c.what << ": " << error.substr(0, 200);
    EXPECT_LE(error.size(), 300u) << c.what << ": " << error.substr(0, 200);
    EXPECT_NE(error.find("last read: '\"aaaaaaaaaa"), std::string::npos) << c.what << ": " << error;
    EXPECT_NE(error.find("...'"), std::string::npos) << c.what << ": " << error;
  }
  // A short token is quoted whole.
  StatePatch p;
  std::string error;
  EXPECT_FALSE(parseStateText(R"({"version": "x", "drawf": tru})", p, error));
  EXPECT_NE(error.find("last read: '\"drawf\": tru}'"), std::string::npos) << error;
  EXPECT_EQ(error.find("..."), std::string::npos) << error;
}

TEST(TextFile, NestingIsCountedOutsideStringsUpToTheLimit) {
  const auto nested = [](int depth) {
    return R"({"version": "x", "deep": )" + std::string(depth - 1, '[') + std::string(depth - 1, ']') + "}";
  };
  const std::string brackets(100, '[');
  const struct {
    const char* what;
    std::string text;
    bool accepted;
  } cases[] = {
      {"as deep as the limit", nested(kMaxJsonDepth), true},
      {"one deeper", nested(kMaxJsonDepth + 1), false},
      {"objects one deeper", R"({"version": "x", "deep": )" + [] {
         std::string t;
         for (int i = 1; i < kMaxJsonDepth + 1; ++i) t += R"({"a": )";
         return t + "1" + std::string(kMaxJsonDepth + 1, '}');
       }(),
       false},
      {"brackets inside a string", R"({"version": ")" + brackets + R"("})", true},
      {"brackets after an escaped quote", R"({"version": "\")" + brackets + R"("})", true},
      {"brackets after an escaped backslash", R"({"version": "\\", "deep": )" + std::string(40, '[') + "}", false},
  };
  for (const auto& c : cases) {
    StatePatch p;
    std::string error;
    EXPECT_EQ(parseStateText(c.text, p, error), c.accepted) << c.what << ": " << error;
    if (!c.accepted) {
      EXPECT_EQ(error, "not valid JSON: nested more than " + std::to_string(kMaxJsonDepth) + " levels deep")
          << c.what;
    }
  }
}

}  // namespace
