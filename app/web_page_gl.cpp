// The browser page's entry points into the running program (browser build
// only): the state dump for the page and its tests, and the canvas size.
//
// Usage from the page's script:
//   JSON.parse(Module.UTF8ToString(Module._vexo_state_json()))
//   Module._vexo_reshape(width, height)
#include <GL/freeglut.h>
#include <emscripten/emscripten.h>

#include <string>

#include "app/glut_app.h"

extern "C" {

// The state as --dump writes it, as JSON text; valid until the next call.
EMSCRIPTEN_KEEPALIVE const char* vexo_state_json() {
  static std::string text;
  text = programDump().dump();
  return text.c_str();
}

// Sizes the canvas to width x height pixels; the program sees a reshape.
EMSCRIPTEN_KEEPALIVE void vexo_reshape(int width, int height) { glutReshapeWindow(width, height); }

}  // extern "C"
