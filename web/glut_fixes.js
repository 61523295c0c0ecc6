// Mends to Emscripten's GLUT. Linked after it (--post-js), so this runs
// before the program starts and GLUT registers its listeners.

// Emscripten's GLUT listens for the pointer on the whole window, so a press,
// a release, a move or a wheel turn over the page's bar or its buttons would
// reach the program with a position outside the canvas: with a cube grabbed,
// a click on Save state would move the point by the pointer's travel after
// the state was saved. Only events over the canvas reach the program here;
// a button pressed on the canvas and released elsewhere is released where
// the program last saw the pointer, so it is not held for ever and nothing
// moves. GLUT.buttons holds the buttons pressed on the canvas only.
var vexoPointer = { x: 0, y: 0 };  // the last position over the canvas the program saw

function vexoOnCanvas(event) { return event.target == Module['canvas']; }

// Emscripten 3.1.6's GLUT also hands the motion callbacks the pointer's
// previous position instead of its new one, so the program would see every
// move one event late; this reports the new position, as GLUT does.
GLUT.onMousemove = function (event) {
  if (!vexoOnCanvas(event)) return;
  var lastX = Browser.mouseX, lastY = Browser.mouseY;
  Browser.calculateMouseEvent(event);
  var x = Browser.mouseX, y = Browser.mouseY;
  if (x == lastX && y == lastY) return;
  var callback = GLUT.buttons == 0 ? GLUT.passiveMotionFunc : GLUT.motionFunc;
  if (!callback) return;
  event.preventDefault();
  GLUT.saveModifiers(event);
  vexoPointer = { x: x, y: y };
  getWasmTableEntry(callback)(x, y);
};

GLUT.onMouseButtonDown = function (event) {
  if (!vexoOnCanvas(event)) return;
  Browser.calculateMouseEvent(event);
  GLUT.buttons |= (1 << event['button']);
  if (!GLUT.mouseFunc) return;
  event.preventDefault();
  GLUT.saveModifiers(event);
  vexoPointer = { x: Browser.mouseX, y: Browser.mouseY };
  getWasmTableEntry(GLUT.mouseFunc)(event['button'], 0 /* GLUT_DOWN */, vexoPointer.x, vexoPointer.y);
};

GLUT.onMouseButtonUp = function (event) {
  var bit = 1 << event['button'];
  if (!(GLUT.buttons & bit)) return;  // not pressed on the canvas: not the program's
  GLUT.buttons &= ~bit;
  if (vexoOnCanvas(event)) {
    Browser.calculateMouseEvent(event);
    vexoPointer = { x: Browser.mouseX, y: Browser.mouseY };
  }
  if (!GLUT.mouseFunc) return;
  if (vexoOnCanvas(event)) event.preventDefault();  // elsewhere the page's own click goes on
  GLUT.saveModifiers(event);
  getWasmTableEntry(GLUT.mouseFunc)(event['button'], 1 /* GLUT_UP */, vexoPointer.x, vexoPointer.y);
};

// A wheel notch is GLUT's button 3 (up) or 4 (down), pressed and released
// as freeglut reports it. Emscripten's listeners on the window send the
// press alone, take the wrong sign for the 'mousewheel' events they hear
// (a notch up would zoom out), and call preventDefault where Chromium
// treats the listener as passive, which logs an error. They are left with
// nothing to do; the canvas's own listener, not passive, reports the notch
// and keeps the page from scrolling under it.
GLUT.onMouseWheel = function () {};

function vexoOnWheel(event) {
  event.preventDefault();
  var delta = Browser.getMouseWheelDelta(event);  // > 0 down
  if (delta == 0 || !GLUT.mouseFunc) return;  // a sideways turn is no notch
  Browser.calculateMouseEvent(event);
  GLUT.saveModifiers(event);
  var button = delta < 0 ? 3 : 4;
  var callback = getWasmTableEntry(GLUT.mouseFunc);
  callback(button, 0 /* GLUT_DOWN */, Browser.mouseX, Browser.mouseY);
  callback(button, 1 /* GLUT_UP */, Browser.mouseX, Browser.mouseY);
}
Module['canvas'].addEventListener('wheel', function (event) {
  callUserCallback(function () { vexoOnWheel(event); });  // as the other listeners run, below
}, { passive: false });

// Emscripten's GLUT reads keys by their key codes as a US keyboard has
// them, so on other layouts keys give the wrong character or none: on a
// German keyboard ? (Shift+ß) and < do nothing and = (Shift+0) types 0. The
// page reads the character typed (event.key) instead, on any layout; the
// keys that type no character are GLUT's special keys, by name. AltGr
// (reported as Ctrl+Alt on some systems) types characters too: { [ ] } |
// on German and French keyboards. Ctrl or Cmd with a character is the
// browser's (copy, reload), not the program's.
var vexoSpecialKeys = {
  'F1': 1, 'F2': 2, 'F3': 3, 'F4': 4, 'F5': 5, 'F6': 6, 'F7': 7, 'F8': 8, 'F9': 9, 'F10': 10, 'F11': 11, 'F12': 12,
  'ArrowLeft': 100, 'ArrowUp': 101, 'ArrowRight': 102, 'ArrowDown': 103,
  'PageUp': 104, 'PageDown': 105, 'Home': 106, 'End': 107, 'Insert': 108,
  'Backspace': 120, 'Delete': 111,  // as Emscripten's GLUT numbers them
};
var vexoNamedCharacters = { 'Escape': 27, 'Enter': 13, 'Tab': 9 };

// GLUT's special-key number of the event, or null.
function vexoSpecialKey(event) {
  var key = event['key'];
  if (key === undefined || key === 'Unidentified') return GLUT.getSpecialKey(event['keyCode']);
  if (key in vexoSpecialKeys) return vexoSpecialKeys[key];
  var right = event['location'] === 2;  // KeyboardEvent.DOM_KEY_LOCATION_RIGHT
  if (key === 'Shift') return right ? 113 : 112;
  if (key === 'Control') return right ? 115 : 114;
  if (key === 'Alt' || key === 'AltGraph') return right || key === 'AltGraph' ? 117 : 116;
  return null;
}

// The character code GLUT's keyboard callback gets for the event, or null.
function vexoCharacterKey(event) {
  var key = event['key'];
  if (key === undefined || key === 'Unidentified') return GLUT.getASCIIKey(event);
  if (key in vexoNamedCharacters) return vexoNamedCharacters[key];
  if (key.length !== 1) return null;  // Dead, Compose and other keys that type nothing
  var code = key.charCodeAt(0);
  if (code < 32 || code > 126) return null;  // the program's keys are ASCII
  var altGraph = event['ctrlKey'] && event['altKey'];
  if ((event['ctrlKey'] || event['metaKey']) && !altGraph) return null;
  return code;
}

function vexoKeyHandler(specialName, characterName) {
  return function (event) {
    var special = vexoSpecialKey(event);
    var callback = special !== null ? GLUT[specialName] : GLUT[characterName];
    var key = special !== null ? special : vexoCharacterKey(event);
    if (key === null || !callback) return;
    event.preventDefault();
    GLUT.saveModifiers(event);
    getWasmTableEntry(callback)(key, Browser.mouseX, Browser.mouseY);
  };
}
GLUT.onKeydown = vexoKeyHandler('specialFunc', 'keyboardFunc');
GLUT.onKeyup = vexoKeyHandler('specialUpFunc', 'keyboardUpFunc');

// Its keyboard and mouse listeners call into the program unguarded, so the
// program's exit (ESC) would escape from them as an uncaught exception, and
// after the exit they would go on calling it. Run them as the runtime runs
// its other callbacks: not once the program has ended, and an exit taken as
// the end it is.
['onKeydown', 'onKeyup', 'onMousemove', 'onMouseButtonDown', 'onMouseButtonUp', 'onMouseWheel'].forEach(function (name) {
  var handler = GLUT[name];
  GLUT[name] = function (event) {
    callUserCallback(function () { handler(event); });
  };
});

