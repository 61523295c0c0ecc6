// Writing a whole file without harming what the path names: regular files
// are replaced through a temporary file and a rename, devices and pipes are
// written in place, anything else is refused.
#include "formats/safe_write.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Writes the whole text to fd, resuming after short writes. SIGPIPE is held
// back meanwhile so that a reader that went away shows as EPIPE instead of
// ending the program. False with errno set on failure.
bool writeAllTo(int fd, std::string_view text) {
  sigset_t pipeOnly, oldMask, pending;
  sigemptyset(&pipeOnly);
  sigaddset(&pipeOnly, SIGPIPE);
  pthread_sigmask(SIG_BLOCK, &pipeOnly, &oldMask);
  sigpending(&pending);
  const bool pipeWasPending = sigismember(&pending, SIGPIPE) == 1;
  size_t done = 0;
  int err = 0;
  while (done < text.size()) {
    const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    if (n > 0) {
      done += static_cast<size_t>(n);
    } else if (n < 0 && errno == EINTR) {
      continue;
    } else {
      err = n < 0 ? errno : EIO;
      break;
    }
  }
  if (err == EPIPE && !pipeWasPending) {
    const timespec now{0, 0};
    sigtimedwait(&pipeOnly, nullptr, &now);  // drop the SIGPIPE this write raised
  }
  pthread_sigmask(SIG_SETMASK, &oldMask, nullptr);
  errno = err;
  return err == 0;
}

std::string directoryOf(const std::string& path) {
  const fs::path parent = fs::path(path).parent_path();
  return parent.empty() ? std::string(".") : parent.string();
}

// Follows symbolic links from path to the name they finally lead to, which
// need not exist yet (a dangling link). exists and st describe that name.
// False with errno set on a link loop or an unreadable path.
bool followLinks(const std::string& path, std::string& target, bool& exists, struct stat& st) {
  std::string current = path;
  for (int hops = 0; hops <= 40; ++hops) {  // the kernel's own limit on a path's links
    if (::lstat(current.c_str(), &st) != 0) {
      if (errno != ENOENT) return false;
      exists = false;
      target = current;
      return true;
    }
    if (!S_ISLNK(st.st_mode)) {
      exists = true;
      target = current;
      return true;
    }
    std::vector<char> buf(static_cast<size_t>(st.st_size > 0 ? st.st_size : PATH_MAX) + 1);
    const ssize_t n = ::readlink(current.c_str(), buf.data(), buf.size());
    if (n < 0) return false;
    if (static_cast<size_t>(n) == buf.size()) {  // the link grew while being read
      errno = ENAMETOOLONG;
      return false;
    }
    const std::string link(buf.data(), static_cast<size_t>(n));
    current = !link.empty() && link.front() == '/' ? link : directoryOf(current) + "/" + link;
  }
  errno = ELOOP;
  return false;
}

const char* kindOf(mode_t mode) {
  if (S_ISDIR(mode)) return "a directory";
  if (S_ISBLK(mode)) return "a block device";
  if (S_ISSOCK(mode)) return "a socket";
  return "not a regular file";
}

// Opens a new file beside target to be renamed over it once complete. old,
// when target exists, is its status: the new file gets its permissions and,
// where allowed, its owner.
bool openTemporary(const std::string& target, const struct stat* old, std::string& tmp, int& fd, std::string& why) {
  const std::string dir = directoryOf(target);
  const std::string base = fs::path(target).filename().string();
  fd = -1;
  for (int attempt = 0; fd < 0 && attempt < 100; ++attempt) {
    tmp = dir + "/." + base + ".tmp." + std::to_string(::getpid()) + "." + std::to_string(attempt);
    fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);  // umask applies
    if (fd < 0 && errno != EEXIST) break;
  }
  if (fd < 0) {
    why = "cannot create a temporary file in " + dir + ": " + std::strerror(errno);
    tmp.clear();
    return false;
  }
  if (old) {
    if ((old->st_uid != ::geteuid() || old->st_gid != ::getegid()) &&
        ::fchown(fd, old->st_uid, old->st_gid) != 0) {
      // Only root may give a file away; otherwise the replacement is ours.
    }
    if (::fchmod(fd, old->st_mode & 07777) != 0) {  // after fchown, which clears set-id bits
      why = std::strerror(errno);
      ::close(fd);
      ::unlink(tmp.c_str());
      fd = -1;
      tmp.clear();
      return false;
    }
  }
  return true;
}

// Opens a character device or a FIFO, which must not be replaced, for
// writing in place. A FIFO without a reader is an error rather than a wait
// forever.
bool openInPlace(const std::string& target, bool fifo, int& fd, std::string& why) {
  fd = ::open(target.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) {
    why = fifo && errno == ENXIO ? "no process is reading the pipe" : std::strerror(errno);
    return false;
  }
  struct stat st;
  if (::fstat(fd, &st) != 0) {
    why = std::strerror(errno);
  } else if (!S_ISCHR(st.st_mode) && !S_ISFIFO(st.st_mode)) {
    why = "it changed while being opened";  // swapped for another kind of file: leave it alone
  } else {
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags >= 0 && ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) == 0) return true;  // the writes themselves may wait
    why = std::strerror(errno);
  }
  ::close(fd);
  fd = -1;
  return false;
}

}  // namespace

bool writeAll(int fd, std::string_view text) { return writeAllTo(fd, text); }

bool SafeWrite::begin(const std::string& path, WriteFailure& failure) {
  abort();
  bool exists = false;
  struct stat st;
  failure.name = path;
  name_ = path;
  if (!followLinks(path, target_, exists, st)) {
    failure.why = std::strerror(errno);
    return false;
  }
  if (target_ != path) failure.name = name_ = path + " (a link to " + target_ + ")";
  if (!exists) return openTemporary(target_, nullptr, tmp_, fd_, failure.why);
  if (S_ISREG(st.st_mode)) {
    // No write permission bit at all means read-only even for root, who
    // could otherwise replace any file.
    if ((st.st_mode & 0222) == 0) {
      failure.why = "it is read-only";
      return false;
    }
    if (::faccessat(AT_FDCWD, target_.c_str(), W_OK, AT_EACCESS) != 0) {
      failure.why = std::strerror(errno);
      return false;
    }
    return openTemporary(target_, &st, tmp_, fd_, failure.why);
  }
  if (S_ISCHR(st.st_mode) || S_ISFIFO(st.st_mode)) return openInPlace(target_, S_ISFIFO(st.st_mode), fd_, failure.why);
  failure.why = std::string("it is ") + kindOf(st.st_mode);
  return false;
}

bool SafeWrite::commit(WriteFailure& failure) {
  failure.name = name_;
  if (fd_ < 0) {
    failure.why = "nothing is being written";
    return false;
  }
  int err = 0;
  if (!tmp_.empty() && ::fsync(fd_) != 0) err = errno;
  if (::close(fd_) != 0 && err == 0) err = errno;
  fd_ = -1;
  if (!tmp_.empty()) {
    if (err == 0 && ::rename(tmp_.c_str(), target_.c_str()) != 0) err = errno;
    if (err != 0) ::unlink(tmp_.c_str());
    tmp_.clear();
    if (err == 0) {
      const int dirFd = ::open(directoryOf(target_).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
      if (dirFd >= 0) {  // make the rename itself durable; best effort
        ::fsync(dirFd);
        ::close(dirFd);
      }
    }
  }
  if (err == 0) return true;
  failure.why = std::strerror(err);
  return false;
}

void SafeWrite::abort() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  if (!tmp_.empty()) ::unlink(tmp_.c_str());
  tmp_.clear();
}

bool writeFileSafely(const std::string& path, std::string_view bytes, WriteFailure& failure) {
  SafeWrite out;
  if (!out.begin(path, failure)) return false;
  if (!writeAllTo(out.fd(), bytes)) {
    failure.why = std::strerror(errno);
    return false;  // the session's end removes the temporary file
  }
  return out.commit(failure);
}
