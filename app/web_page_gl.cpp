// The browser page's entry points into the running program (browser build
// only): the state dump for the page and its tests, the canvas size, the
// page's Save state and Load state, and the zoom of a pinch.
//
// Usage from the page's script:
//   JSON.parse(Module.UTF8ToString(Module._vexo_state_json()))
//   Module._vexo_reshape(width, height)
//   Module._vexo_save_state()                        // as the key o
//   Module._vexo_load_state_json(bytes, size, name)  // 0: loaded
//   Module._vexo_zoom(factor)                        // zoom times factor, as i and I
//   JSON.parse(Module.UTF8ToString(Module._vexo_strip_json()))  // the strip's controls
#include <GL/freeglut.h>
#include <emscripten/emscripten.h>

#include <cstddef>
#include <iostream>
#include <string>
#include <string_view>

#include "app/glut_app.h"
#include "app/lecture_keys.h"
#include "app/state_file.h"
#include "app/user_state.h"
#include "input/keyboard.h"
#include "model/state.h"
#include "overlay/control_strip.h"

#include <nlohmann/json.hpp>

extern "C" {

// The state as --dump writes it, as JSON text; valid until the next call.
EMSCRIPTEN_KEEPALIVE const char* vexo_state_json() {
  static std::string text;
  text = programDump().dump();
  return text.c_str();
}

// Sizes the canvas to width x height pixels; the program sees a reshape.
EMSCRIPTEN_KEEPALIVE void vexo_reshape(int width, int height) { glutReshapeWindow(width, height); }

// Saves the state as the key o does: a download, and a notice saying so.
EMSCRIPTEN_KEEPALIVE void vexo_save_state() {
  lectureKey(programState(), programLecture(), 'o');
  wakeFrames();  // the notice
}

// The most a state file may hold, in bytes: the page hands over no more of
// a file than one byte beyond it, enough to tell it is too large.
EMSCRIPTEN_KEEPALIVE double vexo_state_file_limit() { return static_cast<double>(kMaxStateFileBytes); }

// Loads the size bytes at text, the contents of the file called name, as
// --load loads a file. 0 when the state was applied; otherwise the state is
// kept, and the overlay's notice and the page's status line say why.
EMSCRIPTEN_KEEPALIVE int vexo_load_state_json(const char* text, std::size_t size, const char* name) {
  std::string error;
  wakeFrames();  // the loaded state, or the notice of a refusal
  if (loadStateText(programState(), std::string_view(text, size), name, error)) return 0;
  std::cerr << "vexoskel: " << error << "\n";  // the page shows the program's messages in its status line
  return 1;
}

// Multiplies the 3D view's zoom (the half height it shows) by factor, kept
// within the range of the keys i (times 1.1) and I (over 1.1): the page's
// pinch passes the fingers' previous distance over their new one, so
// spreading them magnifies. A factor that is not positive and finite is
// ignored.
EMSCRIPTEN_KEEPALIVE void vexo_zoom(double factor) {
  ViewParams& view = programState().view;
  view.zoom = scaleZoom(view.zoom, factor);
  wakeFrames();
}

// The control strip as laid out now: for each control its key ("" for a
// text), its text and its box in canvas pixels from the top left (x, y,
// width, height), and the band's height; valid until the next call. The
// page's tests aim at the controls with it.
EMSCRIPTEN_KEEPALIVE const char* vexo_strip_json() {
  static std::string text;
  const AppState& s = programState();
  const StripLayout lay = stripLayout(stripView(s));
  nlohmann::json controls = nlohmann::json::array();
  for (const PlacedControl& c : lay.controls) {
    const unsigned char key = controlKey(*c.row);
    controls.push_back({{"key", key != 0 ? std::string(1, static_cast<char>(key)) : std::string()},
                        {"text", controlText(s, *c.row)},
                        {"box", {c.box.x0, s.input.yhigh - c.box.y1, c.box.x1 - c.box.x0, c.box.y1 - c.box.y0}}});
  }
  text = nlohmann::json{{"band", lay.band}, {"controls", controls}}.dump();
  return text.c_str();
}

}  // extern "C"
