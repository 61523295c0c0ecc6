// Fingers on the canvas. Linked after glut_fixes.js (--post-js), whose
// vexoPointer (the last position the program saw) it shares; runs before
// the program starts.
//
// The canvas takes touches itself, as pointer events; its style has
// touch-action: none, so the browser neither scrolls nor zooms the page
// under a finger.
// - One finger is the mouse's left button: the pointer moves to where it
//   lands and the button is pressed there, its moves are drags and its lift
//   is the release, each through the program's GLUT mouse and motion
//   callbacks in the order a mouse doing the same would reach them. As for
//   the mouse, only positions over the canvas reach the program: a finger
//   that slides off it is released where the program last saw it.
// - Two fingers pinch: each change of the distance between the first two
//   zooms the 3D view by its ratio (vexo_zoom); spreading them magnifies.
//   Nothing else happens until every finger is lifted.
// The fingers of a pinch seldom land together, so a lone finger's press
// waits vexoPressWaitMillis (its moves meanwhile wait with it, and a lift
// before then delivers them all, press to release, at once): a second
// finger within that time makes a pinch from the start, which presses
// nothing (a press and a release without motion would be a click, which
// grabs or lets go). A second finger after the press releases the button
// first, where the program last saw the first finger.
//
// Emscripten's GLUT would translate touches into mouse events itself, from
// touch listeners on the window; the browser treats those as passive, so
// its every preventDefault there was logged as an error, and it knows one
// finger only. glutInit registers GLUT.touchHandler on touch screens: here
// it does nothing, the pointer events below do the work.
GLUT.touchHandler = function () {};

var vexoPressWaitMillis = 100;  // how long a lone finger's press waits for a second finger
var vexoFingers = new Map();  // pointerId -> { x, y } (client pixels) of each finger down on the canvas
var vexoWaitingPress = null;  // { down, moves, timer }: the lone finger's events while its press waits
var vexoPressingFinger = null;  // the pointerId of the finger holding the left button, if one does
var vexoPinchSpan = 0;  // the distance between the first two fingers when last zoomed by

// The distance between the first two fingers down, 0 with fewer.
function vexoFingerSpan() {
  var two = Array.from(vexoFingers.values()).slice(0, 2);
  return two.length < 2 ? 0 : Math.hypot(two[0].x - two[1].x, two[0].y - two[1].y);
}

// Whether the client position of event lies over the canvas (a finger's
// events all go to the canvas it landed on, wherever it slides).
function vexoFingerOnCanvas(event) {
  var r = Module['canvas'].getBoundingClientRect();
  return event.clientX >= r.left && event.clientX < r.right && event.clientY >= r.top && event.clientY < r.bottom;
}

// Takes the finger's position as the program's pointer position
// (Browser.mouseX, mouseY and vexoPointer); false when it is unchanged.
function vexoTakeFingerPosition(event) {
  var lastX = Browser.mouseX, lastY = Browser.mouseY;
  Browser.calculateMouseEvent(event);
  vexoPointer = { x: Browser.mouseX, y: Browser.mouseY };
  return Browser.mouseX != lastX || Browser.mouseY != lastY;
}

// The pressing finger's move, as a drag with the left button held.
function vexoDragFinger(event) {
  if (!vexoFingerOnCanvas(event) || !vexoTakeFingerPosition(event) || !GLUT.motionFunc) return;
  GLUT.saveModifiers(event);
  getWasmTableEntry(GLUT.motionFunc)(vexoPointer.x, vexoPointer.y);
}

// The waiting press is given up: it never reaches the program.
function vexoDropWaitingPress() {
  clearTimeout(vexoWaitingPress.timer);
  vexoWaitingPress = null;
}

// The waiting press reaches the program: the pointer's move to where the
// finger landed, the press there, then the finger's moves since.
function vexoPressFinger() {
  var waiting = vexoWaitingPress;
  vexoDropWaitingPress();
  vexoPressingFinger = waiting.down.pointerId;
  GLUT.saveModifiers(waiting.down);
  if (vexoTakeFingerPosition(waiting.down) && GLUT.passiveMotionFunc)
    getWasmTableEntry(GLUT.passiveMotionFunc)(vexoPointer.x, vexoPointer.y);
  GLUT.buttons |= 1;
  getWasmTableEntry(GLUT.mouseFunc)(0, 0 /* GLUT_DOWN */, vexoPointer.x, vexoPointer.y);
  waiting.moves.forEach(vexoDragFinger);
}

// Lets the left button go where the program last saw the pressing finger.
function vexoReleaseFinger(event) {
  vexoPressingFinger = null;
  GLUT.buttons &= ~1;
  GLUT.saveModifiers(event);
  getWasmTableEntry(GLUT.mouseFunc)(0, 1 /* GLUT_UP */, vexoPointer.x, vexoPointer.y);
}

function vexoFingerDown(event) {
  vexoFingers.set(event.pointerId, { x: event.clientX, y: event.clientY });
  if (vexoFingers.size == 1) {  // a lone finger on the canvas: its press waits
    vexoWaitingPress = { down: event, moves: [], timer: setTimeout(function () {
      callUserCallback(function () { if (vexoWaitingPress) vexoPressFinger(); });
    }, vexoPressWaitMillis) };
    return;
  }
  if (vexoWaitingPress) vexoDropWaitingPress();  // a pinch from the start: the first finger presses nothing
  if (vexoPressingFinger !== null) vexoReleaseFinger(event);
  vexoPinchSpan = vexoFingerSpan();
}

function vexoFingerMove(event) {
  var finger = vexoFingers.get(event.pointerId);
  if (!finger) return;
  finger.x = event.clientX;
  finger.y = event.clientY;
  if (vexoWaitingPress) {
    vexoWaitingPress.moves.push(event);
    return;
  }
  if (event.pointerId === vexoPressingFinger) {
    vexoDragFinger(event);
    return;
  }
  var span = vexoFingerSpan();
  if (vexoPinchSpan > 0 && span > 0 && span != vexoPinchSpan) Module['_vexo_zoom'](vexoPinchSpan / span);
  vexoPinchSpan = span;
}

function vexoFingerUp(event) {
  if (!vexoFingers.delete(event.pointerId)) return;
  var lifted = event.type == 'pointerup';  // a cancel is no tap, and its position is not the finger's
  if (vexoWaitingPress) {
    if (lifted) vexoPressFinger();  // a quick tap or drag: all of it now
    else vexoDropWaitingPress();
  }
  if (event.pointerId === vexoPressingFinger) {
    if (lifted && vexoFingerOnCanvas(event)) vexoTakeFingerPosition(event);
    vexoReleaseFinger(event);
  }
  vexoPinchSpan = vexoFingerSpan();  // the pinch goes on between the next two fingers, if any
}

// Touches only; the mouse (and a pen, which the browser also reports as
// mouse events) goes through GLUT's mouse listeners. preventDefault on the
// press keeps the browser from making mouse events of the touch after it,
// which would reach the program a second time. Nothing is taken before the
// program has registered its callbacks, nor after it has ended.
// Every press, finger or not, first tells the program which it is, so its
// controls take the size that suits it.
Module['canvas'].addEventListener('pointerdown', function (event) {
  if (GLUT.mouseFunc) Module['_vexo_set_touch'](event.pointerType == 'touch' ? 1 : 0);
}, true);

[['pointerdown', vexoFingerDown], ['pointermove', vexoFingerMove],
 ['pointerup', vexoFingerUp], ['pointercancel', vexoFingerUp]].forEach(function (listener) {
  var handler = listener[1];
  Module['canvas'].addEventListener(listener[0], function (event) {
    if (event.pointerType != 'touch' || !GLUT.mouseFunc) return;
    event.preventDefault();
    callUserCallback(function () { handler(event); });
  });
});
