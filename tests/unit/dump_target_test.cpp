// Where the dump may go: regular files replaced whole with their mode kept,
// links followed, devices and pipes written in place, everything else
// refused, and every failed write reported. All files are made in a private
// temporary directory; device nodes (root only) are made there with mknod.
#include "formats/dump.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <sstream>
#include <string>
#include <thread>

namespace {

namespace fs = std::filesystem;
using json = nlohmann::ordered_json;

// An object whose keys keep this order, since json is the ordered variant. The inner pairs begin
// with numbers, not strings, so funcF becomes an array of two arrays, [1.0, -2.0] and [2.0, -1.5].
json smallDump() { return json{{"version", "test"}, {"speed", 0.02}, {"funcF", {{1.0, -2.0}, {2.0, -1.5}}}}; }

// Well over a pipe's buffer, so a pipe's reader must keep reading while the
// dump is written.
json bigDump() { return json{{"version", "test"}, {"pad", std::string(1 << 20, 'x')}}; }

// The exact bytes a target must hold afterwards: one space of indent per level and a final
// newline. The checks compare whole texts, so a change to the layout writeDump produces has to be
// made here too.
std::string textOf(const json& j) { return j.dump(1) + "\n"; }

// A file that can't be opened reads as an empty string, so a missing target shows up as a text
// mismatch and not as an exception.
std::string readText(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// The temporary stream is flushed and closed at the end of the statement, so a chmod to read-only
// on the next line comes after the text is on file.
void writeText(const fs::path& p, const std::string& text) { std::ofstream(p, std::ios::binary) << text; }

// Looks at the entry itself and doesn't follow links, so a link can't pass for the file or device
// it points to. If the call fails the test is marked failed and a zeroed struct comes back, which
// matches none of the file types tested for.
struct stat lstatOf(const fs::path& p) {
  struct stat st {};
  EXPECT_EQ(::lstat(p.c_str(), &st), 0) << p << ": " << std::strerror(errno);
  return st;
}

// Permission bits with set-user-ID, set-group-ID and sticky; the file type bits are masked off.
mode_t permsOf(const fs::path& p) { return lstatOf(p).st_mode & 07777; }

// Counts one level only, links included. The checks use it to notice a temporary file left beside
// the target.
int entriesIn(const fs::path& dir) {
  int n = 0;
  for ([[maybe_unused]] const auto& e : fs::directory_iterator(dir)) ++n;
  return n;
}

// A private directory, removed with all it holds.
class TempDir {
 public:
  // mkdtemp fills in the X's in place. On failure path_ stays empty, which callers can test. The
  // qualified ::testing::TempDir() is needed because the bare name means this class here.
  TempDir() {
    std::string pattern = ::testing::TempDir() + "vexo_dump_XXXXXX";
    if (::mkdtemp(pattern.data())) path_ = pattern;
  }
  // The error_code overload keeps a failed removal from throwing out of the destructor. remove_all
  // deletes links without following them.
  ~TempDir() {
    std::error_code ec;
    if (!path_.empty()) fs::remove_all(path_, ec);
  }
  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

// One kind of target: how to make it, what writeDump must answer, and what
// must hold afterwards.
struct TargetCase {
  // Also the suffix of the generated test's name, so it must be unique in the table and made only
  // of letters, digits and underscores.
  const char* name;
  bool needsRoot;
  // Makes the target in dir and returns the name given to writeDump, or ""
  // when this machine cannot make it (the case is then skipped).
  std::function<std::string(const fs::path& dir)> make;
  bool written;         // writeDump returns true
  // Left empty in rows that expect success, where it isn't looked at.
  const char* because;  // part of the message when it returns false
  std::function<void(const fs::path& dir, const std::string& dumped)> check;
};

// googletest finds this by argument lookup and prints the row's name instead of the struct's raw
// bytes.
void PrintTo(const TargetCase& c, std::ostream* os) { *os << c.name; }

// Returns "" when mknod is refused, which can happen even to root, for instance in a restricted
// container; the case is then skipped. The umask may take bits off the 0666.
std::string makeNode(const fs::path& p, mode_t type, unsigned major, unsigned minor) {
  if (::mknod(p.c_str(), type | 0666, makedev(major, minor)) != 0) return "";
  return p.string();
}

// The lambdas capture nothing: make and check share state only through the files in the directory
// both are given, so each check repeats the file names its make used.
const TargetCase kTargets[] = {
    {"AbsentFile", false, [](const fs::path& d) { return (d / "new.json").string(); }, true, "",
     [](const fs::path& d, const std::string& text) {
       EXPECT_EQ(readText(d / "new.json"), text);
       EXPECT_TRUE(S_ISREG(lstatOf(d / "new.json").st_mode));
       EXPECT_EQ(entriesIn(d), 1);  // no temporary file left behind
     }},
    {"RegularFileKeepsItsMode", false,
     [](const fs::path& d) {
       writeText(d / "old.json", "previous contents that are longer than nothing\n");
       ::chmod((d / "old.json").c_str(), 0640);
       return (d / "old.json").string();
     },
     true, "",
     [](const fs::path& d, const std::string& text) {
       EXPECT_EQ(readText(d / "old.json"), text);
       EXPECT_EQ(permsOf(d / "old.json"), 0640u);
       EXPECT_EQ(entriesIn(d), 1);
     }},
    {"ReadOnlyFileIsRefused", false,
     [](const fs::path& d) {
       // This row isn't limited to root, so it must be refused for root as well, although the
       // kernel would let root open a 0444 file for writing. An open that fails is therefore not
       // enough to produce the refusal.
       writeText(d / "ro.json", "keep me\n");
       ::chmod((d / "ro.json").c_str(), 0444);
       return (d / "ro.json").string();
     },
     false, "read-only",
     [](const fs::path& d, const std::string&) {
       EXPECT_EQ(readText(d / "ro.json"), "keep me\n");
       EXPECT_EQ(permsOf(d / "ro.json"), 0444u);
       EXPECT_EQ(entriesIn(d), 1);
     }},
    {"LinkToRegularFileUpdatesTheTarget", false,
     [](const fs::path& d) {
       fs::create_directory(d / "sub");
       writeText(d / "sub" / "real.json", "old\n");
       ::chmod((d / "sub" / "real.json").c_str(), 0600);
       fs::create_symlink("sub/real.json", d / "link.json");  // relative to the link's directory
       return (d / "link.json").string();
     },
     true, "",
     [](const fs::path& d, const std::string& text) {
       ASSERT_TRUE(fs::is_symlink(d / "link.json"));
       // The link's text must be unchanged, still relative. A rename onto link.json would have
       // replaced the link with a regular file and left real.json old.
       EXPECT_EQ(fs::read_symlink(d / "link.json"), "sub/real.json");
       EXPECT_EQ(readText(d / "sub" / "real.json"), text);
       EXPECT_EQ(permsOf(d / "sub" / "real.json"), 0600u);
       EXPECT_EQ(entriesIn(d), 2);  // the link and sub/
       // Both directories are counted, so a temporary file is noticed whether it was made beside
       // the link or beside the real file.
       EXPECT_EQ(entriesIn(d / "sub"), 1);
     }},
    {"DanglingLinkCreatesItsTarget", false,
     [](const fs::path& d) {
       fs::create_symlink("made.json", d / "link.json");
       return (d / "link.json").string();
     },
     true, "",
     [](const fs::path& d, const std::string& text) {
       EXPECT_TRUE(fs::is_symlink(d / "link.json"));
       EXPECT_TRUE(S_ISREG(lstatOf(d / "made.json").st_mode));
       EXPECT_EQ(readText(d / "made.json"), text);
       EXPECT_EQ(entriesIn(d), 2);
     }},
    {"LinkLoopIsRefused", false,
     [](const fs::path& d) {
       // a leads to b and b back to a, so resolving either never ends; the expected text is the C
       // library's message for ELOOP.
       fs::create_symlink("b", d / "a");
       fs::create_symlink("a", d / "b");
       return (d / "a").string();
     },
     false, "Too many levels of symbolic links",
     [](const fs::path& d, const std::string&) {
       EXPECT_EQ(fs::read_symlink(d / "a"), "b");
       EXPECT_EQ(fs::read_symlink(d / "b"), "a");
       EXPECT_EQ(entriesIn(d), 2);
     }},
    {"DirectoryIsRefused", false,
     [](const fs::path& d) {
       fs::create_directory(d / "dir");
       return (d / "dir").string();
     },
     false, "a directory",
     [](const fs::path& d, const std::string&) {
       EXPECT_TRUE(fs::is_directory(d / "dir"));
       EXPECT_EQ(entriesIn(d / "dir"), 0);
       EXPECT_EQ(entriesIn(d), 1);
     }},
    {"LinkToDirectoryIsRefused", false,
     [](const fs::path& d) {
       fs::create_directory(d / "dir");
       fs::create_symlink("dir", d / "link");
       return (d / "link").string();
     },
     false, "a directory",
     [](const fs::path& d, const std::string&) {
       EXPECT_TRUE(fs::is_symlink(d / "link"));
       EXPECT_EQ(entriesIn(d / "dir"), 0);
     }},
    {"SocketIsRefused", false,
     [](const fs::path& d) -> std::string {
       const fs::path p = d / "sock";
       sockaddr_un addr{};
       addr.sun_family = AF_UNIX;
       // sun_path must also hold the terminating zero, so a path exactly as long as the array is
       // already too long. A deep temporary directory then skips the case.
       if (p.string().size() >= sizeof addr.sun_path) return "";
       std::strcpy(addr.sun_path, p.c_str());
       const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
       const bool bound = fd >= 0 && ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0;
       if (fd >= 0) ::close(fd);  // the socket file stays
       return bound ? p.string() : "";
     },
     false, "a socket",
     [](const fs::path& d, const std::string&) { EXPECT_TRUE(S_ISSOCK(lstatOf(d / "sock").st_mode)); }},
    {"FifoWithoutReaderFailsAtOnce", false,
     [](const fs::path& d) -> std::string {
       // Nobody opens the read end. A plain blocking open for writing would wait here forever, so
       // the case also shows that writeDump doesn't hang.
       return ::mkfifo((d / "fifo").c_str(), 0600) == 0 ? (d / "fifo").string() : "";
     },
     false, "no process is reading",
     [](const fs::path& d, const std::string&) {
       EXPECT_TRUE(S_ISFIFO(lstatOf(d / "fifo").st_mode));
       EXPECT_EQ(entriesIn(d), 1);
     }},
    {"NullDeviceIsWrittenInPlace", true, [](const fs::path& d) { return makeNode(d / "null", S_IFCHR, 1, 3); },
     true, "",
     [](const fs::path& d, const std::string&) {
       const struct stat st = lstatOf(d / "null");
       EXPECT_TRUE(S_ISCHR(st.st_mode));
       // The same device number shows that the node was neither replaced by a file nor made anew
       // as another device.
       EXPECT_EQ(st.st_rdev, makedev(1, 3));
       EXPECT_EQ(entriesIn(d), 1);
     }},
    {"LinkToNullDeviceStaysALink", true,
     [](const fs::path& d) -> std::string {
       if (makeNode(d / "null", S_IFCHR, 1, 3).empty()) return "";
       fs::create_symlink("null", d / "link");
       return (d / "link").string();
     },
     true, "",
     [](const fs::path& d, const std::string&) {
       EXPECT_TRUE(fs::is_symlink(d / "link"));
       EXPECT_TRUE(S_ISCHR(lstatOf(d / "null").st_mode));
       EXPECT_EQ(entriesIn(d), 2);
     }},
    {"FullDeviceReportsNoSpace", true, [](const fs::path& d) { return makeNode(d / "full", S_IFCHR, 1, 7); },
     false, "No space left on device",
     [](const fs::path& d, const std::string&) {
       // Writes to this device fail with ENOSPC, so the error comes from the write and not from
       // opening the target.
       EXPECT_TRUE(S_ISCHR(lstatOf(d / "full").st_mode));
       EXPECT_EQ(entriesIn(d), 1);
     }},
    {"BlockDeviceIsRefused", true, [](const fs::path& d) { return makeNode(d / "blk", S_IFBLK, 7, 0); },
     false, "a block device",
     [](const fs::path& d, const std::string&) {
       EXPECT_TRUE(S_ISBLK(lstatOf(d / "blk").st_mode));
       EXPECT_EQ(entriesIn(d), 1);
     }},
    {"OtherUsersFileKeepsItsOwner", true,
     [](const fs::path& d) -> std::string {
       writeText(d / "theirs.json", "theirs\n");
       // An owner other than the root user running the test. A replacement file would belong to
       // root unless the owner and group are handed over, which the check would notice.
       if (::chown((d / "theirs.json").c_str(), 4321, 4321) != 0) return "";
       ::chmod((d / "theirs.json").c_str(), 0664);
       return (d / "theirs.json").string();
     },
     true, "",
     [](const fs::path& d, const std::string& text) {
       const struct stat st = lstatOf(d / "theirs.json");
       EXPECT_EQ(st.st_uid, 4321u);
       EXPECT_EQ(st.st_gid, 4321u);
       EXPECT_EQ(st.st_mode & 07777, 0664u);
       EXPECT_EQ(readText(d / "theirs.json"), text);
     }},
};

class DumpTarget : public ::testing::TestWithParam<TargetCase> {};

// Runs one row: make the target, dump to it, compare the answer, then look at the files. The
// result tests are EXPECTs, so check still runs after a wrong answer and shows what happened on
// disk.
TEST_P(DumpTarget, WritesOrRefusesAndLeavesTheRightFile) {
  const TargetCase& c = GetParam();
  if (c.needsRoot && ::geteuid() != 0) GTEST_SKIP() << "device nodes and other owners need root";
  TempDir tmp;
  ASSERT_FALSE(tmp.path().empty()) << std::strerror(errno);
  const std::string path = c.make(tmp.path());
  if (path.empty()) GTEST_SKIP() << "cannot make this kind of file here: " << std::strerror(errno);

  const json j = smallDump();
  std::string error;
  const bool ok = writeDump(path, j, error);
  EXPECT_EQ(ok, c.written) << error;
  if (!c.written) {
    // A refusal must name the path as the caller gave it; for a link that is the link's own path,
    // not its target's.
    EXPECT_NE(error.find(path), std::string::npos) << error;
    EXPECT_NE(error.find(c.because), std::string::npos) << error;
  }
  c.check(tmp.path(), textOf(j));
}

INSTANTIATE_TEST_SUITE_P(Kinds, DumpTarget, ::testing::ValuesIn(kTargets),
                         [](const ::testing::TestParamInfo<TargetCase>& info) { return info.param.name; });

// Reads fd (non-blocking) until the writer has come and gone; stops after
// want bytes when want is not zero.
std::string drain(int fd, size_t want) {
  std::string got;
  char buf[4096];
  // Bounds the wait, so a writer that never comes fails the test instead of hanging it.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (std::chrono::steady_clock::now() < deadline) {
    pollfd p{fd, POLLIN, 0};
    ::poll(&p, 1, 50);
    // Never asks for more than is still wanted: with want 16 and 10 bytes in hand, it reads at
    // most 6. With nothing to read yet the call returns -1 and the loop goes round again.
    const ssize_t n = ::read(fd, buf, want ? std::min(sizeof buf, want - got.size()) : sizeof buf);
    if (n > 0) got.append(buf, static_cast<size_t>(n));
    if (want && got.size() >= want) break;
    // On a FIFO, a read of 0 also means that no writer has opened it yet, so it counts as the end
    // only once something has arrived.
    if (n == 0 && !got.empty()) break;  // the writer closed its end
  }
  return got;
}

// A blocked SIGPIPE stays pending after a failed write and would strike when unblocked. The tests
// use this to see that writeDump leaves none behind.
bool sigpipePending() {
  sigset_t pending;
  sigpending(&pending);
  return sigismember(&pending, SIGPIPE) == 1;
}

TEST(DumpToPipe, ReaderReceivesTheWholeDump) {
  TempDir tmp;
  const fs::path fifo = tmp.path() / "fifo";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0) << std::strerror(errno);
  const int rfd = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK);  // a reader is there before the writer
  ASSERT_GE(rfd, 0) << std::strerror(errno);
  std::string got;
  std::thread reader([&] { got = drain(rfd, 0); });
  const json j = bigDump();
  std::string error;
  const bool ok = writeDump(fifo.string(), j, error);
  // The join comes before the close because the thread still reads rfd, and before got is examined
  // because the thread writes it.
  reader.join();
  ::close(rfd);
  EXPECT_TRUE(ok) << error;
  EXPECT_EQ(got.size(), textOf(j).size());
  // Compared inside EXPECT_TRUE so that a mismatch doesn't print two texts of over a megabyte.
  EXPECT_TRUE(got == textOf(j));
  EXPECT_TRUE(S_ISFIFO(lstatOf(fifo).st_mode));
  EXPECT_EQ(entriesIn(tmp.path()), 1);
}

TEST(DumpToPipe, ReaderLeavingMidwayIsABrokenPipeNotADeath) {
  TempDir tmp;
  const fs::path fifo = tmp.path() / "fifo";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0) << std::strerror(errno);
  const int rfd = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(rfd, 0) << std::strerror(errno);
  // The dump is over a megabyte, far more than the pipe holds, so the writer is still busy when
  // the only reader closes. The thread owns the close here.
  std::thread reader([&] {
    drain(rfd, 16);  // the start of the dump, then away
    ::close(rfd);
  });
  std::string error;
  const bool ok = writeDump(fifo.string(), bigDump(), error);
  reader.join();
  EXPECT_FALSE(ok);
  EXPECT_NE(error.find(fifo.string()), std::string::npos) << error;
  EXPECT_NE(error.find("Broken pipe"), std::string::npos) << error;
  EXPECT_FALSE(sigpipePending());
}

// Standard output pointed at a pipe for the length of one writeDump("-").
struct StdoutOnPipe {
  // Flushing first keeps text already buffered out of the pipe. After dup2 the spare write end is
  // closed, leaving standard output as the only writer, so restore() ends the stream for the
  // reader. Without keepReader the pipe has no reader and writes to it fail with EPIPE.
  StdoutOnPipe(bool keepReader) {
    std::cout.flush();
    std::fflush(stdout);
    saved = ::dup(STDOUT_FILENO);
    int p[2];
    if (::pipe(p) != 0) return;
    readEnd = p[0];
    if (!keepReader) {
      ::close(readEnd);
      readEnd = -1;
    }
    ::dup2(p[1], STDOUT_FILENO);
    ::close(p[1]);
  }
  ~StdoutOnPipe() {
    restore();
    if (readEnd >= 0) ::close(readEnd);
  }
  // May be called twice: saved becomes -1 the first time, so the destructor's call then does
  // nothing.
  void restore() {
    if (saved < 0) return;
    ::dup2(saved, STDOUT_FILENO);
    ::close(saved);
    saved = -1;
  }
  int saved = -1;
  int readEnd = -1;
};

TEST(DumpToStandardOutput, WholeDumpOrTheCause) {
  const json j = smallDump();  // fits in a pipe's buffer: no reader thread needed
  std::string error;
  {
    StdoutOnPipe out(true);
    const bool ok = writeDump("-", j, error);
    // Restored before the expectations, so that failure messages reach the real standard output
    // and not the pipe.
    out.restore();
    EXPECT_TRUE(ok) << error;
    ::fcntl(out.readEnd, F_SETFL, O_NONBLOCK);
    // The bytes are still in the pipe although its writer is gone, so they can be read after the
    // fact.
    EXPECT_EQ(drain(out.readEnd, textOf(j).size()), textOf(j));
  }
  {
    StdoutOnPipe out(false);
    const bool ok = writeDump("-", j, error);
    out.restore();
    EXPECT_FALSE(ok);
    EXPECT_NE(error.find("standard output"), std::string::npos) << error;
    EXPECT_NE(error.find("Broken pipe"), std::string::npos) << error;
    EXPECT_FALSE(sigpipePending());
  }
}

}  // namespace
