// The program shell: command line, start-up, scripted keys, dump, and the
// GLUT window whose callbacks drive the global state.
#include "app/glut_app.h"

#include "app/dump.h"
#include "app/exports.h"
#include "app/frame.h"
#include "app/key_script.h"
#include "app/offscreen.h"
#include "app/options.h"
#include "app/snapshot.h"
#include "input/keyboard.h"
#include "model/commands.h"
#include "input/navigation.h"
#include "stars/opengl_stars.h"

#include <GL/freeglut.h>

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
};
RunControl run;
OffscreenTarget offscreen;     // --size: where snapshot and animation frames are drawn
Notice notice;                 // what e or E last wrote, shown for a while

// The sweep of --animate and of the E key.
SweepSettings sweepSettings() {
  return {run.options.framesSet ? run.options.frames : kAnimationFrames, run.options.animateStars};
}

// Writes the dump if one was asked for; false (after a message) on failure.
bool writeRequestedDump() {
  if (!run.options.dump) return true;
  nlohmann::ordered_json j = stateJson(g);
  if (g.input.haveWindow) {
    nlohmann::json stars;
    dumpStars(stars);
    for (auto& [key, value] : stars.items()) j[key] = value;
  }
  std::string error;
  if (!writeDump(*run.options.dump, j, error)) {
    std::cerr << "vexoskel: " << error << "\n";
    return false;
  }
  return true;
}

[[noreturn]] void finish(int status) {
  if (!writeRequestedDump() && status == 0) status = 1;
  std::exit(status);
}

// Applies a scripted key; true when it asked to quit.
bool applyKey(const KeyEvent& e) {
  if (e.special) {
    specialkeybo(g, e.code);
    return false;
  }
  return keyboard(g, static_cast<unsigned char>(e.code)) == KeyOutcome::Quit;
}

// Makes the offscreen target of --size on first use; exits with status 1
// when the renderer cannot draw that size.
void prepareOffscreen(const PixelSize& size) {
  if (offscreen.ready()) return;
  prepareOverlayFont(resources.font, g.input.xwide, g.input.yhigh);  // captured from the window
  std::string error;
  if (!offscreen.create(size.w, size.h, &error)) {
    std::cerr << "vexoskel: cannot render offscreen: " << error << "\n";
    writeRequestedDump();
    std::exit(1);
  }
}

// A snapshot frame drawn offscreen at --size; the last one is written.
void sizedSnapshotFrame(const PixelSize& size) {
  prepareOffscreen(size);
  std::vector<unsigned char> px;
  {
    OffscreenFrame frame(g, offscreen);
    composeFrame(g, resources);
    if (run.framesDrawn + 1 >= run.options.frames) offscreen.read(px);
  }
  if (++run.framesDrawn < run.options.frames) return;
  std::string error;
  if (!writePng(*run.options.snapshot, size.w, size.h, px, &error)) {
    std::cerr << "vexoskel: " << error << "\n";
    writeRequestedDump();
    std::exit(1);
  }
  finish(0);
}

// --animate: the sweep at --size (else the window's size) into the file, then exit.
[[noreturn]] void animateAndExit(const std::string& path) {
  const PixelSize size = run.options.size.value_or(PixelSize{g.input.xwide, g.input.yhigh});
  prepareOffscreen(size);
  GifWriter gif;
  std::string error;
  if (!gif.open(path, size.w, size.h, &error) || !writeSweep(g, resources, offscreen, gif, sweepSettings(), &error)) {
    std::cerr << "vexoskel: " << error << "\n";
    writeRequestedDump();
    std::exit(1);
  }
  finish(0);
}

void onDisplay() {
  if (run.options.animate) animateAndExit(*run.options.animate);
  if (run.options.snapshot && run.options.size) {
    sizedSnapshotFrame(*run.options.size);
    glutSwapBuffers();
    return;
  }
  if (!run.options.snapshot) {
    composeFrame(g, resources);
    runKeyExports(g, resources, sweepSettings(), notice);  // e and E: figures without the notice
    drawNotice(g, resources, notice);
    glutSwapBuffers();
    return;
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

void onKeyboard(unsigned char key, int, int) {
  if (keyboard(g, key) == KeyOutcome::Quit) finish(0);
  glutPostRedisplay();
}

void onSpecial(int key, int, int) {
  specialkeybo(g, key);
  glutPostRedisplay();
}

void onMouse(int but, int stat, int x, int y) { mousepushed(g, but, stat, x, y, glutGetModifiers()); }
void onMotion(int x, int y) { mousemoved(g, x, y); }
void onReshape(int w, int h) { reshaped(g, w, h); }
void onIdle() { idle(g); }

void onGlutError(const char* fmt, va_list ap) {
  std::fprintf(stderr, "vexoskel: cannot start the window: ");
  std::vfprintf(stderr, fmt, ap);
  std::fprintf(stderr, "\n");
  std::exit(1);
}

}  // namespace

int runProgram(int argc, char** argv) {
  const ParsedArguments parsed = parseArguments(argc, argv);
  if (!parsed.error.empty()) {
    std::cerr << "vexoskel: " << parsed.error << "\n";
    return 2;
  }
  run.options = parsed.options;
  const RunOptions& o = run.options;
  if (o.help) {
    std::cout << usageText();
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

  deFault(g);

  if (o.headless) {
    for (const KeyEvent& e : keys)
      if (applyKey(e)) break;
    return writeRequestedDump() ? 0 : 1;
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
  glutCreateWindow(kTitle);
  if (g.statics.win == 2) glutFullScreen();
  glutDisplayFunc(onDisplay);
  glutKeyboardFunc(onKeyboard);
  glutSpecialFunc(onSpecial);
  glutMouseFunc(onMouse);
  glutMotionFunc(onMotion);
  glutPassiveMotionFunc(onMotion);
  glutReshapeFunc(onReshape);
  glutIdleFunc(onIdle);
  g.input.haveWindow = true;
  glutSetOption(GLUT_ACTION_ON_WINDOW_CLOSE, GLUT_ACTION_GLUTMAINLOOP_RETURNS);

  for (const KeyEvent& e : keys)
    if (applyKey(e)) finish(0);

  glutMainLoop();
  return writeRequestedDump() ? 0 : 1;
}
