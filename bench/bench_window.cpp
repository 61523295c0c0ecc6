// The benchmarks' drawing window.
#include "bench/bench_window.h"

#include "app/frame.h"
#include "app/frame_heap.h"

#include <GL/freeglut.h>

#include <cstdlib>
#include <string>

bool openBenchWindow(const char* name) {
  static int window = 0;
  if (window != 0) return true;
  if (std::getenv("DISPLAY") == nullptr) return false;
  keepFrameHeap();  // as the program does: frames keep their freed memory
  std::string title = name;
  int argc = 1;
  char* argv[] = {title.data(), nullptr};
  glutInit(&argc, argv);
  glutInitDisplayMode(GLUT_RGB | GLUT_DOUBLE | GLUT_DEPTH);
  glutInitWindowSize(640, 480);
  glutInitWindowPosition(0, 0);
  window = glutCreateWindow(name);
  glutDisplayFunc([] {});
  for (int i = 0; i < 20; ++i) glutMainLoopEvent();  // map the window before drawing
  return true;
}

FrameResources& frameResources() {
  static FrameResources resources;
  return resources;
}
