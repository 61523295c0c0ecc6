// Mends to Emscripten's GLUT. Linked after it (--post-js), so this runs
// before the program starts and GLUT registers its listeners.

// Emscripten 3.1.6's GLUT hands the motion callbacks the pointer's previous
// position instead of its new one, so the program would see every move one
// event late; this reports the new position, as GLUT does.
GLUT.onMousemove = function (event) {
  var lastX = Browser.mouseX, lastY = Browser.mouseY;
  Browser.calculateMouseEvent(event);
  var x = Browser.mouseX, y = Browser.mouseY;
  if (x == lastX && y == lastY) return;
  if (GLUT.buttons == 0 && event.target == Module['canvas'] && GLUT.passiveMotionFunc) {
    event.preventDefault();
    GLUT.saveModifiers(event);
    getWasmTableEntry(GLUT.passiveMotionFunc)(x, y);
  } else if (GLUT.buttons != 0 && GLUT.motionFunc) {
    event.preventDefault();
    GLUT.saveModifiers(event);
    getWasmTableEntry(GLUT.motionFunc)(x, y);
  }
};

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
