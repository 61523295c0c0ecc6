// The program shell: command line, start-up, scripted keys, dump, and the
// GLUT window whose callbacks drive the global state.
#include "app/glut_app.h"

#include "app/exports.h"
#include "app/frame.h"
#include "app/frame_heap.h"
#include "app/key_script.h"
#include "app/lecture_keys.h"
#include "app/options.h"
#include "app/pointer_input.h"
#include "app/snapshot.h"
#include "app/star_dump.h"
#include "app/welcome.h"
#include "app/welcome_store.h"
#include "formats/dump.h"
#include "formats/lesson.h"
#include "formats/state_file.h"
#include "formats/state_link.h"
#include "input/keyboard.h"
#include "input/navigation.h"
#include "model/commands.h"
#include "stars/opengl_stars.h"

#include <GL/freeglut.h>
#ifdef __EMSCRIPTEN__
#include <emscripten/emscripten.h>
#endif

#include <csignal>
#include <ctime>
#include <filesystem>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <vector>

namespace {

AppState g;                // the program's state, which the GLUT callbacks work on
FrameResources resources;  // what its window draws with

constexpr const char* kTitle = "<* vexoSkel 2002 in C/OpenGL/GLUT *>";

// What the running program was asked to do besides showing the window.
struct RunControl {
  RunOptions options;          // the parsed command line
  int framesDrawn = 0;         // frames composed so far (snapshot runs)
  int window = 0;              // the GLUT window, once created
};
RunControl run;
Lecture lecture;  // the open lesson and where o saves

// Writes the dump if one was asked for; false (after a message) on failure.
bool writeRequestedDump() {
  if (!run.options.dump) return true;
  const nlohmann::ordered_json j = programDump();
  std::string error;
  if (!writeDump(*run.options.dump, j, error)) {
    std::cerr << "vexoskel: " << error << "\n";
    return false;
  }
  return true;
}

[[noreturn]] void finish(int status) {
  if (!writeRequestedDump() && status == 0) status = 1;
#ifdef __EMSCRIPTEN__
  emscripten_force_exit(status);  // a page's pending timers would keep a plain exit's program running
#endif
  std::exit(status);
}

#ifdef __EMSCRIPTEN__
// The page's runtime ends the program once no timer of its own is pending;
// this program waits for input with none pending, so it holds the runtime
// until ESC ends it (emscripten_force_exit in finish).
EM_JS(void, holdRuntime, (), { runtimeKeepalivePush(); });
#endif

// SIGINT and SIGTERM while a picture is being made: the handler only notes
// the signal, and the next idle pass stops the work, cleans up and ends the
// program. A second signal a second or more later ends it at once, as it
// would have without us; one that comes with the first is the same request
// (`timeout` sends it both to the program and to its process group).
volatile std::sig_atomic_t stopSignal = 0;
volatile std::sig_atomic_t stopSecond = 0;  // monotonic clock's second of the first signal

void onStopSignal(int sig) {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);  // async-signal-safe
  if (stopSignal != 0) {
    if (now.tv_sec - stopSecond < 2) return;  // the same request, delivered twice
    std::signal(sig, SIG_DFL);
    std::raise(sig);
  }
  stopSecond = static_cast<std::sig_atomic_t>(now.tv_sec);
  stopSignal = sig;
}

// Catches SIGINT and SIGTERM while on is true, else leaves them to their
// usual action.
void holdStopSignals(bool on) {
  static bool held = false;
  if (on == held) return;
  held = on;
  struct sigaction act {};
  act.sa_handler = on ? onStopSignal : SIG_DFL;
  sigemptyset(&act.sa_mask);
  sigaction(SIGINT, &act, nullptr);
  sigaction(SIGTERM, &act, nullptr);
}

// --snapshot or --animate: the run draws its frames and exits.
bool pictureRun() { return run.options.snapshot || run.options.animate; }

// What a stop leaves unwritten: an animation's file, or the snapshot.
std::string unfinishedWork() {
  std::string said = stopPictureWork();
  if (said.empty() && run.options.snapshot)
    said = *run.options.snapshot + " was not written (" + std::to_string(run.framesDrawn) + " of " +
           std::to_string(run.options.frames) + " frames drawn)";
  return said;
}

// Ends the program when work was under way: the work is given up (its
// temporary file removed, the old file kept), the user told why on standard
// error, the dump written. Returns when nothing was under way.
void stopIfBusy(const std::string& why, int status) {
  if (!pictureRun() && !pictureWorkRunning()) return;
  const std::string said = unfinishedWork();
  std::cerr << "vexoskel: stopped by " << why << (said.empty() ? "" : ": " + said) << "\n";
  writeRequestedDump();
  std::exit(status);
}

// Applies a scripted key; true when it asked to quit.
bool applyKey(const KeyEvent& e) {
  if (e.special) {
    if (!welcomeSpecialKey(g, lecture)) specialkeybo(g, e.code);
    return false;
  }
  if (welcomeKey(g, lecture, static_cast<unsigned char>(e.code))) return false;
  if (pickerKey(g, lecture, static_cast<unsigned char>(e.code))) return false;
  if (keyboard(g, static_cast<unsigned char>(e.code)) == KeyOutcome::Quit) return true;
  lectureKey(g, lecture, static_cast<unsigned char>(e.code));
  return false;
}

// One frame of a snapshot run, drawn from the idle pass: GLUT calls the
// display handler only while the window is visible, and a window placed off
// the screen never is. The back buffer is drawn and read all the same.
void snapshotFrame() {
  glutSetWindow(run.window);  // makes the window's context current
  if (run.options.animate || run.options.size) {  // drawn offscreen, at any size
    std::string error;
    switch (pictureRunStep(g, resources, run.options, run.framesDrawn, error)) {
      case PictureStep::More: return;
      case PictureStep::Done: finish(0);
      case PictureStep::Failed:
        std::cerr << "vexoskel: " << error << "\n";
        writeRequestedDump();
        std::exit(1);
    }
  }
  composeFrame(g, resources);
  if (++run.framesDrawn >= run.options.frames) {
    std::string error;
    if (!writeSnapshot(*run.options.snapshot, g.input.xwide, g.input.yhigh, &error)) {
      std::cerr << "vexoskel: " << error << "\n";
      writeRequestedDump();
      std::exit(1);
    }
    finish(0);
  }
  glutSwapBuffers();
}

// Frames come only while something needs them: the idle callback is
// registered while idling is true, and unregistered by the pass that finds
// nothing to move (wantsFrames); input registers it again.
void onIdle();
bool idling = false;
bool noticeTimerSet = false;  // a timer will wake the program when the notice expires

void wakeIdle() {
  if (idling) return;
  idling = true;
  restartTiming(g.timing);  // the wait is no interval of the navigation step
  glutIdleFunc(onIdle);
}

void onNoticeTimer(int) {
  noticeTimerSet = false;
  glutPostRedisplay();  // the frame ages the notice and clears it
}

// After a frame: a shown notice's expiry is a frame of its own, and work a
// frame started (an animation by E) needs the idle pass.
void keepFramesComing() {
  const ClockReading now = wallClock();
  const long long wait = noticeWaitMillis(g.lecture.notice, now.seconds * 1000 + now.millis);
  if (wait >= 0 && !noticeTimerSet) {
    noticeTimerSet = true;
    glutTimerFunc(static_cast<unsigned>(wait) + 1, onNoticeTimer, 0);  // + 1: due, not a millisecond early
  }
  if (wantsFrames(g, IdlePass{}, pictureRun() || pictureWorkRunning())) wakeIdle();
}

void onDisplay() {
  if (pictureRun()) return;  // picture runs draw from the idle pass
  runKeyExports(g, resources, sweepSettings(run.options));  // e and E, before the frame the window shows
  holdStopSignals(pictureWorkRunning());
  drawcons(g, resources);
  keepFramesComing();
}

// A typed key, from the keyboard or from a control of the strip; the
// welcome card and the lesson picker, while open, take the keys first.
void typeKey(unsigned char key) {
  if (welcomeKey(g, lecture, key)) return;
  if (pickerKey(g, lecture, key)) return;
  if (keyboard(g, key) == KeyOutcome::Quit) {
    stopIfBusy("ESC", 1);
    finish(0);
  }
  lectureKey(g, lecture, key);
}

void onKeyboard(unsigned char key, int, int) {
  typeKey(key);
  wakeFrames();
}

void onSpecial(int key, int, int) {
  if (!welcomeSpecialKey(g, lecture)) specialkeybo(g, key);
  wakeFrames();
}

GestureState gestures;  // the pointer gesture under way (input/gestures.h)
int welcomeButton = -1;  // the button whose press the welcome card took: its release is the card's too

void onMouse(int but, int stat, int x, int y) {
  // The welcome card, while open, takes every press, the strip's too.
  if (stat == kButtonDown && welcomePress(g, lecture, x, y)) {
    welcomeButton = but;
    wakeFrames();
    return;
  }
  if (stat != kButtonDown && but == welcomeButton) {
    welcomeButton = -1;
    return;
  }
  // The lesson picker, while open, takes presses but those on the strip.
  if (but == kLeftButton && stat == kButtonDown && !pointerInStrip(g, x, y) && pickerPress(g, lecture, x, y)) {
    wakeFrames();
    return;
  }
  if (const unsigned char key = pointerButton(g, gestures, but, stat, x, y, glutGetModifiers())) typeKey(key);
  wakeFrames();
}
void onMotion(int x, int y) {
  pointerMotion(g, gestures, x, y);
  wakeFrames();
}
void onReshape(int w, int h) {
  reshaped(g, w, h);
  wakeFrames();
}
void onIdle() {
  if (stopSignal != 0) {
    const int sig = stopSignal;
    stopIfBusy(sig == SIGINT ? "SIGINT" : "SIGTERM", 128 + sig);
    std::signal(sig, SIG_DFL);  // the work ended just before it came: it ends the program as usual
    std::raise(sig);
  }
  const IdleStep step = idle(g, wallClock, pictureRun() || pictureWorkRunning());
  for (int i = 0; i < step.pass.repeats; ++i) typeKey(g.input.held.key);  // a strip control held down
  if (pictureRun()) {
    snapshotFrame();
    return;
  }
  if (!pictureWorkRunning()) {
    if (!step.keepIdling) {  // nothing moves until the next input
      glutIdleFunc(nullptr);
      idling = false;
    }
    return;
  }
  glutSetWindow(run.window);  // the animation draws with the window's context
  keyAnimationStep(g, resources);
  holdStopSignals(pictureWorkRunning());
  glutPostRedisplay();  // the progress notice
}

void onGlutError(const char* fmt, va_list ap) {
  std::fprintf(stderr, "vexoskel: cannot start the window: ");
  std::vfprintf(stderr, fmt, ap);
  std::fprintf(stderr, "\n");
  if (run.options.dump && !run.options.snapshot)  // the dump alone needs no window
    std::fprintf(stderr, "vexoskel: to apply --keys and write --dump without a window, add --headless\n");
  std::exit(1);
}

}  // namespace

nlohmann::ordered_json programDump() {
  nlohmann::ordered_json j = stateJson(g);
  if (g.input.haveWindow) {
    nlohmann::json stars;
    dumpStars(stars, resources.stars);
    for (auto& [key, value] : stars.items()) j[key] = value;
  }
  return j;
}

AppState& programState() { return g; }

void wakeFrames() {
  wakeIdle();
  glutPostRedisplay();
}
Lecture& programLecture() { return lecture; }

void offerWelcome(bool welcomed, bool linked) {
  if (welcomeShown(welcomeStartOf(run.options, g.input.haveWindow, linked), welcomed)) showWelcome(g.lecture);
}

int runProgram(int argc, char** argv) {
  keepFrameHeap();
  const ParsedArguments parsed = parseArguments(argc, argv);
  if (!parsed.error.empty()) {
    std::cerr << "vexoskel: " << parsed.error << "\n";
    return 2;
  }
  run.options = parsed.options;
  const RunOptions& o = run.options;
  if (o.help) {
    std::cout << usageText();
    const std::string lessons = lessonListText(lessonDataDir());
    if (!lessons.empty()) std::cout << "\nShipped lessons (--lesson NAME):\n" << lessons;
    return 0;
  }
  if (o.version) {
    std::cout << versionText() << "\n";
    return 0;
  }
  std::vector<KeyEvent> keys;
  std::string error;
  if (o.keys && !parseKeyScript(*o.keys, keys, error)) {
    std::cerr << "vexoskel: " << error << "\n";
    return 2;
  }
  if (o.light) g.torus.configuredLight = *o.light;
  if (o.gap) g.torus.configuredGap = *o.gap;
  if (o.win) g.statics.win = *o.win;

  std::signal(SIGXFSZ, SIG_IGN);  // a file over the size limit is then a failed write ("File too large"), reported
  deFault(g);
  // The lesson opens first, from the defaults; a state given with it is then
  // shown under its caption bar (a link that names a lesson opens its own).
  if (o.lesson) {
    LessonSession ls;
    if (!openLesson(ls, *o.lesson, g, error)) {
      std::cerr << "vexoskel: " << error << "\n";
      return 2;
    }
    lecture.lesson = std::move(ls);
  }
  if (o.load) {  // a bad file or link stops the start: nothing has been shown yet
    std::error_code missing;
    if (!std::filesystem::exists(*o.load, missing) && isStateLink(*o.load)) {  // a file of that name wins
      LinkedState link;
      if (!parseStateLink(*o.load, link, error) || !applyLinkedState(g, lecture.lesson, link, error)) {
        std::cerr << "vexoskel: " << error << "\n";
        return 2;
      }
    } else {
      StatePatch loaded;
      if (!readStateFile(*o.load, loaded, error)) {
        std::cerr << "vexoskel: " << error << "\n";
        return 2;
      }
      applyPatch(g, loaded);
    }
  }

  if (o.headless) {
    int status = 0;
    for (const KeyEvent& e : keys) {
      if (!e.special && (e.code == 'e' || e.code == 'E')) {  // they draw frames: there are none without a window
        std::cerr << "vexoskel: " << (e.code == 'e' ? "e (a figure)" : "E (an animation)")
                  << " needs a window: run without --headless\n";
        status = 1;
        continue;
      }
      if (applyKey(e)) break;
    }
    if (lecture.savesFailed > 0) status = 1;
    return writeRequestedDump() ? status : 1;
  }

  glutInitErrorFunc(onGlutError);
  glutInit(&argc, argv);
  glutInitDisplayMode(GLUT_RGB | GLUT_DOUBLE | GLUT_DEPTH);
  if (g.statics.win == 1) {
    glutInitWindowSize(640, 480);
    glutInitWindowPosition(100, 100);
  } else if (g.statics.win == 2) {
    glutInitWindowPosition(0, 0);
  }
  run.window = glutCreateWindow(kTitle);
  if (run.window == 0) {  // freeglut calls onGlutError instead; a browser without WebGL gets here
    std::cerr << "vexoskel: cannot start the window: no OpenGL context\n";
    return 1;
  }
  if (g.statics.win == 2) glutFullScreen();
  glutDisplayFunc(onDisplay);
  glutKeyboardFunc(onKeyboard);
  glutSpecialFunc(onSpecial);
  glutMouseFunc(onMouse);
  glutMotionFunc(onMotion);
  glutPassiveMotionFunc(onMotion);
  glutReshapeFunc(onReshape);
  glutIdleFunc(onIdle);
  idling = true;
  g.input.haveWindow = true;
  g.input.controlStrip = true;  // the window's controls; figures show them only with --strip
  resources.figure = pictureRun();  // snapshots and animations are figures: no frame-rate counter
  resources.figureStrip = o.strip;
  if (o.lineWidth) g.input.lineCss = *o.lineWidth;
  if (o.pixelRatio) g.input.pixelRatio = *o.pixelRatio;
  glutSetOption(GLUT_ACTION_ON_WINDOW_CLOSE, GLUT_ACTION_GLUTMAINLOOP_RETURNS);

  if (pictureRun()) holdStopSignals(true);
#ifndef __EMSCRIPTEN__
  offerWelcome(welcomedBefore(), false);  // the page offers it itself, knowing its storage and address
#endif
  for (const KeyEvent& e : keys)
    if (applyKey(e)) {
      stopIfBusy("ESC", 1);
      finish(0);
    }
  // Only the user's own dismissal is kept: a script's j and its choice
  // (tests, figures) leave the settings as they are.
  if (!pictureRun()) lecture.welcomed = rememberWelcomed;

#ifdef __EMSCRIPTEN__
  holdRuntime();
#endif
  glutMainLoop();
  stopIfBusy("closing the window", 1);
  return writeRequestedDump() ? 0 : 1;
}
