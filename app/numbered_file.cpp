// Creating numbered output files without overwriting any.
#include "app/numbered_file.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fcntl.h>
#include <unistd.h>

namespace {

constexpr int kMaxNumber = 999999;  // keeps names short and the search finite
constexpr int kAttempts = 1000;     // names taken by others in between, tried past

// The width is a minimum: 7 gives 007, while 1234 stays 1234.
std::string numbered(const std::string& stem, int n, const std::string& ext) {
  char digits[16];
  std::snprintf(digits, sizeof digits, "%03d", n);
  return stem + digits + ext;
}

}  // namespace

int fileNumber(const std::string& name, const std::string& stem, const std::string& ext) {
  // Requires at least one digit and keeps stem and ext from overlapping, so the length subtraction
  // below cannot wrap.
  if (name.size() <= stem.size() + ext.size()) return 0;
  if (name.compare(0, stem.size(), stem) != 0) return 0;
  if (name.compare(name.size() - ext.size(), ext.size(), ext) != 0) return 0;
  const std::string digits = name.substr(stem.size(), name.size() - stem.size() - ext.size());
  // Six digits are enough for kMaxNumber and keep atoi within int; longer numbers don't count
  // towards the highest.
  if (digits.size() > 6) return 0;
  for (char c : digits)
    if (c < '0' || c > '9') return 0;
  return std::atoi(digits.c_str());
}

// Fills out only on success; error may be null.
bool createNumberedFile(const std::string& dir, const std::string& stem, const std::string& ext, NumberedFile& out,
                        std::string* error) {
  int highest = 0;
  std::error_code ec;
  // The error_code overloads report a failed open or read through ec instead of throwing, and ec
  // is checked after the loop.
  for (std::filesystem::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec))
    highest = std::max(highest, fileNumber(it->path().filename().string(), stem, ext));
  if (ec) {
    if (error) *error = "cannot read the folder '" + dir + "': " + ec.message();
    return false;
  }
  // Gaps are not filled: with 001 and 005 present, the first try is 006.
  for (int n = highest + 1, tries = 0; n <= kMaxNumber && tries < kAttempts; ++n, ++tries) {
    const std::string name = numbered(stem, n, ext);
    const std::string path = dir == "." ? name : dir + "/" + name;
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd >= 0) {
      out = {fd, path, n};
      return true;
    }
    // Only a taken name justifies trying the next number; other errors, such as denied permission,
    // end the search at once.
    if (errno != EEXIST) {
      if (error) *error = "cannot create '" + path + "': " + std::strerror(errno);
      return false;
    }
  }
  if (error) *error = "no free number left for " + stem + "NNN" + ext + " in '" + dir + "'";
  return false;
}
