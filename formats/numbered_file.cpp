// Numbered output files, created with O_EXCL.
#include "formats/numbered_file.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <unistd.h>

namespace {

// Creates files whose names carry a running number, and optionally fills them. createNumberedFile
// scans the folder through numberOfName, starts one above the highest number and tries names from
// numberedName until an exclusive open succeeds. The scan only suggests a number; the open decides
// who gets it. writeNumberedFile builds on that, and closes the descriptor itself.
constexpr int kMaxDigits = 9;          // larger numbers are not ours: they are skipped
constexpr int kCreateAttempts = 1000;  // other writers may take numbers while we look

}  // namespace

long long numberOfName(std::string_view name, std::string_view prefix, std::string_view suffix) {
  // Equal length is refused too, so at least one digit remains and the prefix and suffix cannot
  // overlap in a short name.
  if (name.size() <= prefix.size() + suffix.size()) return -1;
  if (name.substr(0, prefix.size()) != prefix || name.substr(name.size() - suffix.size()) != suffix) return -1;
  const std::string_view digits = name.substr(prefix.size(), name.size() - prefix.size() - suffix.size());
  if (digits.size() > kMaxDigits) return -1;
  long long n = 0;
  for (char c : digits) {
    if (c < '0' || c > '9') return -1;
    n = n * 10 + (c - '0');
  }
  return n;
}

std::string numberedName(std::string_view prefix, long long number, std::string_view suffix) {
  char digits[32];
  std::snprintf(digits, sizeof digits, "%03lld", number);
  return std::string(prefix) + digits + std::string(suffix);
}

bool createNumberedFile(const std::string& dir, std::string_view prefix, std::string_view suffix, NumberedFile& out,
                        std::string& error) {
  namespace fs = std::filesystem;
  // Starting at 0 lets the -1 of unrelated names lose, and makes 1 the first number. Gaps are not
  // filled: with 1 and 5 present, the next is 6.
  long long highest = 0;
  std::error_code ec;
  for (fs::directory_iterator it(dir.empty() ? "." : dir, ec), end; !ec && it != end; it.increment(ec))
    highest = std::max(highest, numberOfName(it->path().filename().string(), prefix, suffix));
  // A scan cut short could miss the highest number, so nothing is created.
  if (ec) {
    error = "cannot look into the folder " + dir + ": " + ec.message();
    return false;
  }
  for (int attempt = 0; attempt < kCreateAttempts; ++attempt) {
    const long long number = highest + 1 + attempt;
    const std::string name = numberedName(prefix, number, suffix);
    const std::string candidate = dir.empty() || dir == "." ? name : (fs::path(dir) / name).string();
    // O_CREAT with O_EXCL makes the check and the creation one step; testing for the file first
    // would leave a gap for another writer.
    const int fd = ::open(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (fd < 0) {
      if (errno == EEXIST) continue;  // taken meanwhile: try the next number
      error = "cannot create " + candidate + ": " + std::strerror(errno);
      return false;
    }
    out = {fd, candidate, number};
    return true;
  }
  error = "cannot find a free number for " + numberedName(prefix, highest + 1, suffix) + " in " + dir;
  return false;
}

bool writeNumberedFile(const std::string& dir, std::string_view prefix, std::string_view suffix,
                       std::string_view text, std::string& path, std::string& error) {
  NumberedFile f;
  if (!createNumberedFile(dir, prefix, suffix, f, error)) return false;
  std::size_t done = 0;
  int writeErrno = 0;
  while (done < text.size()) {
    const ssize_t n = ::write(f.fd, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      // A write that returns 0 counts as EIO, otherwise the loop could repeat forever. The code is
      // saved because close and unlink may change errno.
      writeErrno = n < 0 ? errno : EIO;
      break;
    }
    done += static_cast<std::size_t>(n);
  }
  // close can report a delayed write error, but an earlier error is kept as the cause.
  if (::close(f.fd) != 0 && writeErrno == 0) writeErrno = errno;
  if (writeErrno != 0) {
    ::unlink(f.path.c_str());
    error = "cannot write " + f.path + ": " + std::strerror(writeErrno);
    return false;
  }
  path = f.path;
  return true;
}

// Works on the text of the path without resolving links, so the file need not exist.
std::string absolutePath(const std::string& path) {
  std::error_code ec;
  const std::filesystem::path full = std::filesystem::absolute(path, ec);
  return ec ? path : full.lexically_normal().string();
}
