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
//   Module._vexo_set_pixel_ratio(r), _vexo_set_touch(1)  // the screen, the last press
//   Module._vexo_slate_pixel(tau, value)             // "[x, y]": where the slate shows it
//   Module._vexo_layout_json()                       // where each panel is
//   Module.UTF8ToString(Module._vexo_link())         // the state as a link, after '#'
//   Module._vexo_load_link(textPtr)                  // 0: the link's state is shown
//   JSON.parse(Module.UTF8ToString(Module._vexo_strip_json()))  // the strip's controls
//   Module._vexo_welcome(welcomed, linked)           // at start: the welcome card, unless
//   Module.vexoWelcomed = () => ...                  // called when the card is dismissed
//   JSON.parse(Module.UTF8ToString(Module._vexo_welcome_json()))  // the card's choices
#include <GL/freeglut.h>
#include <emscripten/emscripten.h>

#include <cstddef>
#include <iostream>
#include <string>
#include <string_view>

#include "app/glut_app.h"
#include "app/lecture_keys.h"
#include "app/pointer_input.h"
#include "app/user_state.h"
#include "formats/state_file.h"
#include "formats/state_link.h"
#include "input/keyboard.h"
#include "model/frame_refresh.h"
#include "model/state.h"
#include "overlay/control_strip.h"
#include "overlay/welcome_card.h"
#include "plot/layout.h"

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

// The state as a link (formats/state_link.h), the text after '#' of the page's
// address; valid until the next call.
EMSCRIPTEN_KEEPALIVE const char* vexo_link() {
  static std::string text;
  syncLessonSession(programLecture().lesson, programState());
  text = stateLink(programState(), linkLessonName(programLecture().lesson));
  return text.c_str();
}

// Shows the state of a link (the address's fragment) as --load shows one.
// 0 when it was applied; otherwise the state is kept, and the overlay's
// notice and the page's status line say why.
EMSCRIPTEN_KEEPALIVE int vexo_load_link(const char* text) {
  std::string error;
  wakeFrames();
  if (loadLinkText(programState(), programLecture().lesson, text, error)) return 0;
  std::cerr << "vexoskel: " << error << "\n";
  return 1;
}

// Multiplies the 3D view's zoom (the half height it shows) by factor, kept
// within the range of the keys i (times 1.1) and I (over 1.1): the page's
// pinch passes the fingers' previous distance over their new one, so
// spreading them magnifies. A factor that is not positive and finite is
// ignored.
// The screen's device pixels per CSS pixel (the page's devicePixelRatio),
// by which the page makes the canvas's drawing buffer larger than its CSS
// size: text and the controls keep their size on the glass. A ratio that
// is not positive and finite counts as 1.
EMSCRIPTEN_KEEPALIVE void vexo_set_pixel_ratio(double ratio) {
  programState().input.pixelRatio = ratio > 0 && ratio < 100 ? ratio : 1;
  wakeFrames();
}

// Whether the last press was a finger (1) or a mouse or pen (0): the
// controls grow to finger size.
EMSCRIPTEN_KEEPALIVE void vexo_set_touch(int touch) {
  programState().input.touchInput = touch != 0;
  wakeFrames();
}

// Where the slate shows the point (tau, value), in the canvas's drawing
// buffer's pixels from its top left, as "[x, y]" (valid until the next
// call; "null" when the slate is not laid out): for the page's tests, which
// press where a control point is whatever the layout.
EMSCRIPTEN_KEEPALIVE const char* vexo_slate_pixel(double tau, double value) {
  static std::string text;
  AppState& s = programState();
  refreshFrameRecord(s);
  const PointerMaps m = pointerMaps(s);
  if (m.slateTau.scale == 0 || m.slateValue.scale == 0) return "null";
  const double x = (tau - m.slateTau.offset) / m.slateTau.scale, y = (value - m.slateValue.offset) / m.slateValue.scale;
  text = "[" + std::to_string(x) + "," + std::to_string(y) + "]";
  return text.c_str();
}

// Where the panels are, in the drawing buffer's pixels from its top left,
// each as [x, y, width, height]: {"slate", "convolution", "transform",
// "band" (the control strip's height), "caption" (the lesson's caption bar
// above the band; height 0 with no bar), "stacked"}. Valid until the next call.
EMSCRIPTEN_KEEPALIVE const char* vexo_layout_json() {
  static std::string text;
  const AppState& s = programState();
  const PanelLayout p = frameLayout(s).panels;
  const auto box = [&](const Viewport& v) {
    return "[" + std::to_string(v.x) + "," + std::to_string(s.input.yhigh - v.y - v.h) + "," + std::to_string(v.w) +
           "," + std::to_string(v.h) + "]";
  };
  text = "{\"slate\":" + box(p.slate) + ",\"convolution\":" + box(p.convolution) + ",\"transform\":" +
         box(p.transform) + ",\"band\":" + std::to_string(s.frame.stripBand) + ",\"caption\":" +
         box({0, s.frame.stripBand, s.input.xwide, s.frame.captionBand}) +
         ",\"stacked\":" + (p.stacked ? "true" : "false") + "}";
  return text.c_str();
}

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

// At the page's start: opens the welcome card when this visit shows it
// (app/welcome.h): `welcomed` when the page's storage says the card was
// dismissed before, `linked` when the address holds a state link. The
// page's ?keys=, ?lesson= and ?load= are the program's options already.
// When the card is dismissed the program calls the page's
// Module.vexoWelcomed (app/welcome_store_web.cpp).
EMSCRIPTEN_KEEPALIVE void vexo_welcome(int welcomed, int linked) {
  offerWelcome(welcomed != 0, linked != 0);
  wakeFrames();
}

// The welcome card's choices as laid out now (none while it is closed): for
// each its key and its box in canvas pixels from the top left (x, y,
// width, height); valid until the next call. The page's tests aim at them.
EMSCRIPTEN_KEEPALIVE const char* vexo_welcome_json() {
  static std::string text;
  const AppState& s = programState();
  nlohmann::json choices = nlohmann::json::array();
  if (s.lecture.welcome) {
    const WelcomeLayout lay = welcomeLayout(stripView(s));
    for (std::size_t i = 0; i < lay.choices.size(); ++i) {
      const PixelBox& b = lay.choices[i];
      choices.push_back({{"key", std::string(1, static_cast<char>(kWelcomeChoices[i].key))},
                         {"box", {b.x0, s.input.yhigh - b.y1, b.x1 - b.x0, b.y1 - b.y0}}});
    }
  }
  text = nlohmann::json{{"choices", choices}}.dump();
  return text.c_str();
}

}  // extern "C"
