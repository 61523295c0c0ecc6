// <GL/freeglut.h> for the browser build: Emscripten's GLUT has freeglut's
// standard header only. This adds the few freeglut additions the program
// calls; web/glut_compat_gl.cpp defines them.
#pragma once

#include <GL/glut.h>

#include <stdarg.h>

#define GLUT_ACTION_EXIT 0
#define GLUT_ACTION_GLUTMAINLOOP_RETURNS 1
#define GLUT_ACTION_CONTINUE_EXECUTION 2
#define GLUT_ACTION_ON_WINDOW_CLOSE 0x01F9

#ifdef __cplusplus
extern "C" {
#endif

void glutInitErrorFunc(void (*callback)(const char* fmt, va_list ap));
void glutSetOption(GLenum what, int value);

#ifdef __cplusplus
}
#endif
