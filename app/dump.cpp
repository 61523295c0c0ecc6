// State dump as JSON, and its writing: a regular file is replaced
// atomically, a device or a pipe is written in place, anything else refused.
#include "app/dump.h"

#include "app/options.h"
#include "model/flags.h"

#include <fcntl.h>
#include <pthread.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <iostream>
#include <vector>

using json = nlohmann::ordered_json;

namespace {

json pairs(const SamplePair* p, int n) {
  json a = json::array();
  for (int i = 0; i < n; ++i) a.push_back({p[i].value, p[i].abscissa});
  return a;
}

json triples(const SpectrumTriple* t, int n) {
  json a = json::array();
  for (int i = 0; i < n; ++i) a.push_back({t[i].re, t[i].im, t[i].freq});
  return a;
}

json points(const ControlPoint* c) {
  json a = json::array();
  for (int i = 0; i < kControlPoints; ++i) a.push_back({c[i].value, c[i].abscissa, c[i].zero});
  return a;
}

json matrix(const float* m) {
  json a = json::array();
  for (int i = 0; i < 16; ++i) a.push_back(static_cast<double>(m[i]));
  return a;
}

}  // namespace

json stateJson(const AppState& s) {
  json j;
  j["version"] = versionText();
  const StaticValues& st = s.statics;
  j["win"] = st.win;
  j["numfunctions"] = st.numfunctions;
  j["axis"] = axis;
  j["pickxmin"] = st.pickxmin;
  j["pickxmax"] = st.pickxmax;
  j["pickymin"] = st.pickymin;
  j["pickymax"] = st.pickymax;
  j["splineF"] = splineF;
  j["splineG"] = splineG;

  for (const FlagRow& r : kFlagRows) j[r.name] = s.flags.*r.member;

  const ViewParams& v = s.view;
  j["speed"] = v.speed;
  j["torq"] = v.torq;
  j["zoom"] = v.zoom;
  j["nose"] = v.nose;
  j["mysiz"] = v.mysiz;
  j["focal"] = v.focal;
  j["wfar"] = v.wfar;
  j["creep"] = v.creep;

  j["aff"] = matrix(s.mats.aff);
  j["starmat"] = matrix(s.mats.starmat);
  j["slatemat"] = matrix(s.mats.slatemat);

  j["pickedcube"] = {s.pick.pickedcube[0], s.pick.pickedcube[1]};

  const WindowInput& in = s.input;
  j["xwide"] = in.xwide;
  j["yhigh"] = in.yhigh;
  j["PAW"] = in.PAW;
  j["XX"] = in.XX;
  j["YY"] = in.YY;
  j["SHIF"] = in.SHIF;
  j["clefs0"] = static_cast<int>(in.clefs[0]);
  j["number"] = s.prefix.number;
  j["decimal"] = s.prefix.decimal;
  j["sign"] = s.prefix.sign;
  j["hasnumber"] = s.prefix.hasnumber;
  j["mousePosition"] = {s.pick.mousePosition[0], s.pick.mousePosition[1], s.pick.mousePosition[2]};

  const Analysis& a = s.an;
  j["funcF"] = pairs(a.funcF, kSamples);
  j["funcG"] = pairs(a.funcG, kSamples);
  j["funcFhat"] = triples(a.funcFhat, kSamples);
  j["funcGhat"] = triples(a.funcGhat, kSamples);
  j["funcFandG"] = pairs(a.funcFandG, kConvSamples);
  j["funcFandGhat"] = triples(a.funcFandGhat, kSamples);
  j["funcFhatGhat"] = triples(a.funcFhatGhat, kSamples);
  j["controlF"] = points(s.ctl.controlF);
  j["controlG"] = points(s.ctl.controlG);
  j["pickF"] = pairs(s.ctl.pickF, kSamples);
  j["pickG"] = pairs(s.ctl.pickG, kSamples);

  const Scale3D& sc = s.scale3d;
  j["MX_3"] = sc.MX_3;
  j["BX_3"] = sc.BX_3;
  j["MY_3"] = sc.MY_3;
  j["BY_3"] = sc.BY_3;
  j["MZ_3"] = sc.MZ_3;
  j["BZ_3"] = sc.BZ_3;
  j["CMX"] = s.conv.CMX;
  j["CBX"] = s.conv.CBX;
  j["CMY"] = s.conv.CMY;
  j["CBY"] = s.conv.CBY;

  j["ff"] = s.ff;
  const FrameTiming& t = s.timing;
  j["smoothrate"] = t.smoothrate;
  j["sum"] = t.sum;
  j["weight"] = t.weight;
  j["lastdeltat"] = t.lastdeltat;
  j["lnow"] = {t.lnow.seconds, t.lnow.millis};
  j["lthen"] = {t.lthen.seconds, t.lthen.millis};
  j["netdt"] = s.meter.netdt;
  j["rate"] = s.meter.rate;
  j["ii"] = s.meter.ii;

  const TorusModel& m = s.torus;
  j["torus"] = {{"light", m.light},   {"eyeLight", m.eyeLight}, {"ambient", m.ambient},
                {"power", m.power},   {"gap", m.gap},           {"sweep", m.sweep},
                {"steps", m.steps.size()}, {"stepIndex", m.stepIndex}, {"stepDone", m.stepDone}};
  return j;
}

namespace {

namespace fs = std::filesystem;

// Writes the whole text to fd, resuming after short writes. SIGPIPE is held
// back meanwhile so that a reader that went away shows as EPIPE instead of
// ending the program. False with errno set on failure.
bool writeAll(int fd, const std::string& text) {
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

// Writes text into a new file beside target and renames it over target, so
// that a reader never sees half a dump. old, when target exists, is its
// status: the replacement gets its permissions and, where allowed, its owner.
bool replaceFile(const std::string& target, const struct stat* old, const std::string& text,
                 const std::string& name, std::string& error) {
  const std::string dir = directoryOf(target);
  const std::string base = fs::path(target).filename().string();
  std::string tmp;
  int fd = -1;
  for (int attempt = 0; fd < 0 && attempt < 100; ++attempt) {
    tmp = dir + "/." + base + ".tmp." + std::to_string(::getpid()) + "." + std::to_string(attempt);
    fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);  // umask applies
    if (fd < 0 && errno != EEXIST) break;
  }
  if (fd < 0) {
    error = "cannot write the dump file " + name + ": cannot create a temporary file in " + dir + ": " +
            std::strerror(errno);
    return false;
  }
  int err = 0;
  if (old) {
    if ((old->st_uid != ::geteuid() || old->st_gid != ::getegid()) &&
        ::fchown(fd, old->st_uid, old->st_gid) != 0) {
      // Only root may give a file away; otherwise the replacement is ours.
    }
    if (::fchmod(fd, old->st_mode & 07777) != 0) err = errno;  // after fchown, which clears set-id bits
  }
  if (err == 0 && !writeAll(fd, text)) err = errno;
  if (err == 0 && ::fsync(fd) != 0) err = errno;
  if (::close(fd) != 0 && err == 0) err = errno;
  if (err == 0 && ::rename(tmp.c_str(), target.c_str()) != 0) err = errno;
  if (err != 0) {
    ::unlink(tmp.c_str());
    error = "cannot write the dump file " + name + ": " + std::strerror(err);
    return false;
  }
  const int dirFd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dirFd >= 0) {  // make the rename itself durable; best effort
    ::fsync(dirFd);
    ::close(dirFd);
  }
  return true;
}

// Writes text straight into a character device or a FIFO, which must not be
// replaced. A FIFO without a reader is an error rather than a wait forever.
bool writeInPlace(const std::string& target, bool fifo, const std::string& text, const std::string& name,
                  std::string& error) {
  auto fail = [&](const std::string& why) {
    error = "cannot write the dump file " + name + ": " + why;
    return false;
  };
  const int fd = ::open(target.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return fail(fifo && errno == ENXIO ? "no process is reading the pipe" : std::strerror(errno));
  struct stat st;
  int err = 0;
  std::string why;
  if (::fstat(fd, &st) != 0) {
    err = errno;
  } else if (!S_ISCHR(st.st_mode) && !S_ISFIFO(st.st_mode)) {
    why = "it changed while being opened";  // swapped for another kind of file: leave it alone
  } else {
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) err = errno;  // the write itself may wait
    else if (!writeAll(fd, text)) err = errno;
  }
  if (::close(fd) != 0 && err == 0 && why.empty()) err = errno;
  if (err != 0) why = std::strerror(err);
  return why.empty() ? true : fail(why);
}

}  // namespace

bool writeDump(const std::string& path, const json& j, std::string& error) {
  const std::string text = j.dump(1) + "\n";
  if (path == "-") {
    std::cout.flush();  // anything already sent through the stream goes first
    if (!writeAll(STDOUT_FILENO, text)) {
      error = std::string("cannot write the dump to standard output: ") + std::strerror(errno);
      return false;
    }
    return true;
  }
  if (path.empty()) {
    error = "cannot write the dump: the file name is empty";
    return false;
  }
  std::string target;
  bool exists = false;
  struct stat st;
  if (!followLinks(path, target, exists, st)) {
    error = "cannot write the dump file " + path + ": " + std::strerror(errno);
    return false;
  }
  const std::string name = target == path ? path : path + " (a link to " + target + ")";
  if (!exists) return replaceFile(target, nullptr, text, name, error);
  if (S_ISREG(st.st_mode)) {
    // No write permission bit at all means read-only even for root, who
    // could otherwise replace any file.
    if ((st.st_mode & 0222) == 0) {
      error = "cannot write the dump file " + name + ": it is read-only";
      return false;
    }
    if (::faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0) {
      error = "cannot write the dump file " + name + ": " + std::strerror(errno);
      return false;
    }
    return replaceFile(target, &st, text, name, error);
  }
  if (S_ISCHR(st.st_mode) || S_ISFIFO(st.st_mode)) return writeInPlace(target, S_ISFIFO(st.st_mode), text, name, error);
  error = "cannot write the dump file " + name + ": it is " + kindOf(st.st_mode);
  return false;
}

template <class Json>
void dumpStars(Json& out, const StarField& field) {
  if (!field.loaded) return;
  const StarCatalogue& c = field.catalogue;
  out["nstarsizes"] = c.nstarsizes;
  Json groups = Json::array();
  for (int i = 0; i < c.nstarsizes; ++i) {
    const starsize& g = c.starsizes[i];
    groups.push_back({g.size, g.base, g.count, g.color});
  }
  out["starsizes"] = std::move(groups);
  Json pos = Json::array();
  const float* p = c.starpos.get();
  for (int i = 0; i < c.nstars; ++i) pos.push_back({p[3 * i], p[3 * i + 1], p[3 * i + 2]});
  out["starpos"] = std::move(pos);
  out["slow_stars"] = field.slow_stars;
}

template void dumpStars(nlohmann::json&, const StarField&);
template void dumpStars(nlohmann::ordered_json&, const StarField&);
