// Entry point of vexoskel.
#include "app/glut_app.h"

int main(int argc, char** argv) { return runProgram(argc, argv); }
