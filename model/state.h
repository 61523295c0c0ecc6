// The application state: every flag, parameter, matrix, table and input
// variable the program shares, grouped into records. Every field starts at
// its default; model/commands.h holds the only code that changes the
// analysis tables and the state derived from them.
//
// Usage: functions take the records they need by reference, so tests build
// their own AppState. Only the GLUT shell (app/) holds the program's
// instance. deFault() (model/commands.h) puts everything a user can change
// back to its default; window size, mouse and keyboard state, the numeric
// prefix, timing and the frame-rate meter survive it.
//
// Names: the fields keep their historical short names (PAW, XX, clefs, ...)
// because the state dump is written under them; new fields take descriptive
// names.
#pragma once

#include "analysis/analysis.h"
#include "model/control_points.h"
#include "model/fits.h"
#include "model/fps_meter.h"
#include "model/frame_record.h"
#include "model/frame_timing.h"
#include "model/held_press.h"
#include "model/playback.h"
#include "model/static_values.h"
#include "model/torus_model.h"

#include "model/exercise_state.h"
#include "model/history.h"
#include "model/lecture.h"

// Display and behaviour flags (0 or 1 unless noted). Every field is a row
// of the flag table (model/flags.h), which names it in the dump and gives
// its default and its key.
struct Flags {
  Flags();  // every field at its default from the flag table

  int selectF;            // built-in shape of F, a row of analysis/shapes.h
  int selectG;            // built-in shape of G, likewise
  int msg;                // text overlay: 0 none, 1 full, 2 marker and rate only
  int binoc;              // binocular layout of the 3D view
  int mode;               // navigation: 1 turn mode, 0 fly mode
  int morph;              // the torus sequencer advances on every idle pass
  int friz;               // 1 freezes the rotations of the navigation step
  int stars;              // the star pass of the frame is drawn
  int drawf;              // F's curve in the slate
  int drawg;              // G's curve in the slate
  int drawfg;             // convolution panel
  int drawfhat;           // spectrum F^
  int drawghat;           // spectrum G^
  int drawfghat;          // spectrum (F*G)^
  int drawfhatghat;       // spectrum F^.G^
  int drawcontrol;        // control cubes in the slate
  int drawcoord;          // axes of the transform view
  int drawcoordtopright;  // axes of the slate
  int scaleconvolution;   // the convolution panel refits on every frame
  int background;         // 1 black background, anything else white
  int linewidth;          // 0..7; lines are linewidth + 1 pixels wide
  int dragmode;           // 1 while a picked control point follows the pointer

  int shadows;            // each shown spectrum also drawn faintly on the floor and back wall
  int scalePerCurve;      // each shown spectrum fitted to the same height (else one shared scale)
  int contrast;           // high-contrast palette (model/palette.h)
  int drawmode;           // a press in F's or G's part of the slate draws it (beginStroke, model/commands.h)
  int present;            // presentation view: the overlay (msg 1 or 2) shows labels, readout, agreement
                          // and the shown curves' legend, without the key menu and the rate
  int magnitude;          // each shown spectrum drawn as |X| over nu, flat in the nu-Re plane
  int strip;              // the window's control strip is shown (else only its "show" button)
  int theorem;            // the theorem taught, a row of theorems/theorem_table.h: 0 convolution, 1 correlation
  int drawintegrand;      // the integrand F(tau) G(t - tau) at t drawn in the slate, its signed area shaded
};

// View parameters.
struct ViewParams {
  double speed = 0.02;   // flying speed of the navigation step; the keys keep it 0 or 1e-6..1e6 in magnitude
  double torq = 0.006;   // turning rate; also the drag gain per pixel; kept in the same range as speed
  double zoom = 2.1;     // half height of the orthographic transform view, its near distance; keys keep 1e-3..99
  double nose = 0.06;    // horizontal eye offset of the binocular views
  double mysiz = 0.01;   // half height of the perspective frustum's near window
  double focal = 2.0;    // near distance of the frustum, in units of mysiz
  double wfar = 1000.0;  // far distance of the frustum
  double creep = 0.0;    // slide offset of G in the slate and of the convolution fill
};

// Matrices, 16 floats in OpenGL column order.
struct Matrices {
  float aff[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, -4.2f, 1};  // model-view of the transform view
  float starmat[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};  // orientation of the star field
  float slatemat[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, -5, 1};  // model-view of the slate
};

// Picking state of the slate.
struct Picking {
  int pickedcube[2] = {-1, -1};     // group (1 F, 2 G, -1 none) and control index (-1 none); reset
  int mousePosition[3] = {0, 0, 0}; // pointer x, y at the previous drag step, and 0; never reset
};

// Window and mouse state kept by the GLUT callbacks; never reset.
struct WindowInput {
  int xwide = 0;             // window width in pixels
  int yhigh = 0;             // window height in pixels
  unsigned PAW = 0;          // mouse buttons held: bit n while GLUT button n is down
  int XX = 0;                // last pointer x, pixels from the left; negative left of the window
  int YY = 0;                // last pointer y, pixels from the top; negative above the window
  unsigned SHIF = 0;         // 1 if exactly Shift was held at the last button event
  signed char clefs[128] = {};  // key latches; entry 0 holds the last special key code
  bool haveWindow = false;   // a GLUT window (and GL context) exists
  bool overSlate = false;    // the pointer is over the slate's quarter (set by the app layer from XX, YY)
  double pixelRatio = 1;     // device pixels per CSS pixel (the page's devicePixelRatio; 1 on the desktop)
  bool touchInput = false;   // the last press came from a finger (the page tells), so targets grow to 44 CSS px
  double lineCss = 1;        // CSS pixels of the thinnest line (--line-width, for a projector; model/line_width.h)
  bool controlStrip = false; // the window draws the control strip and takes presses on it (the shell sets it)
  HeldPress held;            // a strip control held down, whose key repeats (model/held_press.h)
};

// The numeric prefix typed before s, S, q, Q or a shift key ([ ] { }); never
// reset by deFault.
struct NumericPrefix {
  int number = 0;     // digits typed so far, as a decimal integer
  int decimal = 0;    // 0 no point typed; else 10^(digits after the last point)
  int sign = 0;       // 0 positive, -1 once '-' has been typed
  int hasnumber = 0;  // 1 once a digit has been typed
};

// A stroke of the draw mode (model/commands.h: beginStroke, strokePoint,
// endStroke) and the analysis it leaves to the frame; a reset ends it.
struct StrokeState {
  bool open = false;          // a stroke is under way
  Curve curve = Curve::F;     // the function it draws
  bool hasPoint = false;      // it has a previous point, joined to the next by a line
  double lastX = 0;           // that point: abscissa on the function's axis
  double lastValue = 0;       // and value
  bool analysisStale = false;  // samples changed since the analysis last ran (refreshAnalysis)
};

// What undoing a reset restores besides the shapes (model/history.h).
struct UserView {
  Flags flags;
  ViewParams view;
  Matrices mats;
};

// Everything together. One instance per test; one in the GLUT shell.
struct AppState {
  StaticValues statics;  // fixed at program load
  Flags flags;           // display and behaviour flags
  ViewParams view;       // view parameters
  Matrices mats;         // aff, starmat, slatemat
  Picking pick;          // picked cube and drag pointer memory
  WindowInput input;     // window size, mouse, key latches
  NumericPrefix prefix;  // numeric prefix of the keyboard
  Analysis an{};         // sampled functions and every derived table (zero until deFault)
  Scale3D scale3d;       // fitted scale of the transform view
  ConvScale conv;        // fitted scale of the convolution panel; never reset
  Controls ctl{};        // control points and developments
  TorusModel torus;      // torus demonstration model
  FrameTiming timing;    // smoothed step interval; never reset
  FpsMeter meter;        // frame-rate meter of the overlay; never reset
  int ff = 1;            // idle loop's navigation switch, toggled by '='
  Playback play;         // playback of the slide; reset
  FrameRecord frame;     // the frame's derived values (model/frame_record.h), filled by its update phase
  StrokeState stroke;    // the draw mode's stroke under way; reset
  Exercise exercise;     // the lesson step's exercise and its prediction; reset

  History<UserView> history;  // undo and redo of edits; never reset
  LectureView lecture;        // lesson caption, help screen, notice line; never reset
};
