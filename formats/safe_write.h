// Writing a whole file to a path the user named, without harming what the
// path names. Used by the dump and by the pictures.
//
// Usage: WriteFailure f; if (!writeFileSafely(path, bytes, f)) report
// "cannot write ... " + f.name + ": " + f.why.
//   absent, or a regular file the user may write: written to a temporary
//     file beside it and renamed over it (mode and, where allowed, owner
//     kept), so a reader never sees half a file;
//   a symbolic link: followed to its final name, under the same rules;
//   a character device or a FIFO: written in place, never replaced; a FIFO
//     without a reader fails at once instead of waiting;
//   read-only, a directory, a block device, a socket: refused.
// A closed pipe shows as "Broken pipe" (SIGPIPE is held back meanwhile).
//
// Writers that produce a file piece by piece (the animations) open a
// SafeWrite session under the same rules instead:
//   SafeWrite out;
//   if (!out.begin(path, f)) report;           // f: a WriteFailure
//   writeAll(out.fd(), piece) ... ;            // as many times as needed
//   if (!out.commit(f)) report;                // renamed over path only now
// abort() (or the destructor) closes the session and removes its temporary
// file, leaving the target as it was. temporaryPath() names that file; it
// is empty when the target is written in place.
#pragma once

#include <string>
#include <string_view>

// Why a write failed, for the caller's message.
struct WriteFailure {
  std::string name;  // the path, with the link's target when it was a link
  std::string why;   // the cause, e.g. "No space left on device"
};

class SafeWrite {
 public:
  SafeWrite() = default;
  SafeWrite(const SafeWrite&) = delete;
  SafeWrite& operator=(const SafeWrite&) = delete;
  ~SafeWrite() { abort(); }

  bool begin(const std::string& path, WriteFailure& failure);
  bool commit(WriteFailure& failure);
  void abort();
  bool active() const { return fd_ >= 0; }
  int fd() const { return fd_; }
  const std::string& temporaryPath() const { return tmp_; }

 private:
  int fd_ = -1;
  std::string target_;  // the name the links lead to
  std::string tmp_;     // the file being written, or empty when in place
  std::string name_;    // the path as the messages name it
};

bool writeFileSafely(const std::string& path, std::string_view bytes, WriteFailure& failure);

// Writes all of text to an open descriptor, resuming short writes, with
// SIGPIPE held back; false with errno set on failure.
bool writeAll(int fd, std::string_view text);
