// The desktop's clipboard through a copier program: found on PATH, spawned
// without a shell, fed through a socket so a copier that exits early costs
// an error, not the program's SIGPIPE.
#include "app/clipboard.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

bool isProgram(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && ::access(path.c_str(), X_OK) == 0;
}

// The first folder of pathList holding an executable `name`, joined with it.
std::optional<std::string> onPath(std::string_view pathList, std::string_view name) {
  while (true) {
    const std::size_t colon = pathList.find(':');
    const std::string_view dir = pathList.substr(0, colon);
    // Appended piece by piece: GCC 12 at -O3 misreads an assignment of "."
    // or dir + "/" + name as overlapping copies (-Wrestrict).
    std::string candidate;
    candidate.append(dir.empty() ? std::string_view(".") : dir);  // an empty entry is the working folder, as for the shell
    candidate += '/';
    candidate.append(name);
    if (isProgram(candidate)) return candidate;
    if (colon == std::string_view::npos) return std::nullopt;
    pathList.remove_prefix(colon + 1);
  }
}

// Copiers started and not yet reaped; each call reaps the ones that ended.
std::vector<pid_t>& running() {
  static std::vector<pid_t> pids;
  return pids;
}

void reapEnded() {
  std::vector<pid_t>& pids = running();
  std::erase_if(pids, [](pid_t pid) { return ::waitpid(pid, nullptr, WNOHANG) != 0; });  // ended, or not ours any more
}

std::string named(const Copier& c, const char* what, int err) {
  const std::size_t slash = c.path.rfind('/');
  return c.path.substr(slash == std::string::npos ? 0 : slash + 1) + ": " + what + ": " + std::strerror(err);
}

}  // namespace

std::optional<Copier> findCopier(std::string_view pathList, bool wayland, bool x11) {
  struct Candidate {
    const char* name;
    bool wayland;
    std::vector<std::string> args;
  };
  const Candidate candidates[] = {
      {"wl-copy", true, {}},
      {"xclip", false, {"-selection", "clipboard"}},
      {"xsel", false, {"-b", "-i"}},
  };
  for (const Candidate& c : candidates) {
    if (c.wayland ? !wayland : !x11) continue;
    if (std::optional<std::string> path = onPath(pathList, c.name)) return Copier{*path, c.args};
  }
  return std::nullopt;
}

bool startCopier(const Copier& copier, std::string_view text, std::string& error) {
  reapEnded();
  int ends[2];
  if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0) {
    error = named(copier, "cannot start", errno);
    return false;
  }
  posix_spawn_file_actions_t files;
  posix_spawn_file_actions_init(&files);
  posix_spawn_file_actions_adddup2(&files, ends[1], STDIN_FILENO);  // dup2 keeps it open across exec
  posix_spawn_file_actions_addopen(&files, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&files, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  std::vector<char*> argv{const_cast<char*>(copier.path.c_str())};
  for (const std::string& a : copier.args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, copier.path.c_str(), &files, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&files);
  ::close(ends[1]);
  if (spawned != 0) {
    ::close(ends[0]);
    error = named(copier, "cannot start", spawned);
    return false;
  }
  running().push_back(pid);
  // The copier reads the text at once; a socket's buffer holds a link whole,
  // and one that does not read is not waited for.
  std::size_t sent = 0;
  while (sent < text.size()) {
    const ssize_t n = ::send(ends[0], text.data() + sent, text.size() - sent, MSG_NOSIGNAL | MSG_DONTWAIT);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      const int err = n < 0 ? errno : EPIPE;
      ::close(ends[0]);
      error = named(copier, "did not take the text", err);
      return false;
    }
    sent += static_cast<std::size_t>(n);
  }
  ::close(ends[0]);  // the end of its input
  return true;
}

ClipboardCopy copyToClipboard(std::string_view text, std::string& error) {
  const char* path = std::getenv("PATH");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  const char* x11 = std::getenv("DISPLAY");
  const std::optional<Copier> copier =
      findCopier(path != nullptr ? path : "", wayland != nullptr && *wayland != 0, x11 != nullptr && *x11 != 0);
  if (!copier) return ClipboardCopy::NoCopier;
  return startCopier(*copier, text, error) ? ClipboardCopy::Copied : ClipboardCopy::Failed;
}
