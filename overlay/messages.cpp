// The text overlay: the GL side of overlayText.
#include "overlay/messages.h"

#include <GL/freeglut.h>
#include <GL/glu.h>

#include "overlay/fps_meter.h"
#include "overlay/overlay_text.h"

void char2wall(double x, double y, double z, const char* buf) {
  // Takes the current colour and matrices with it, so callers set both first; a clipped start
  // point loses the whole string.
  glRasterPos3f(static_cast<float>(x), static_cast<float>(y), static_cast<float>(z));
  for (const char* c = buf; *c != '\0'; ++c) glutBitmapCharacter(GLUT_BITMAP_9_BY_15, static_cast<unsigned char>(*c));
}

void messages(AppState& s) {
  glMatrixMode(GL_PROJECTION);
  glPushMatrix();
  glLoadIdentity();
  // Spans the viewport at any size: x = 1500 is its middle.
  gluOrtho2D(0, 3000, 0, 3000);
  glMatrixMode(GL_MODELVIEW);
  glPushMatrix();
  glLoadIdentity();

  const float fps = speedometer(s.meter, deltat(s.timing, 0));
  static OverlayText text;  // 6 kB, refilled every frame
  overlayText(s.flags.msg, s.flags.mode, s.view, fps, text);
  for (int i = 0; i < text.count; ++i) {
    const OverlayLine& l = text.lines[i];
    glColor3fv(l.rgb);
    char2wall(l.x, l.y, 0, l.text);
  }

  // Modelview is still the current stack here, so it is popped before switching to projection.
  glPopMatrix();
  glMatrixMode(GL_PROJECTION);
  glPopMatrix();
}
