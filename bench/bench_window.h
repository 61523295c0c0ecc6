// The benchmarks' drawing window: one 640 x 480 GLUT window per process,
// mapped before any frame is measured.
//
// Usage: if (!openBenchWindow("frame_bench")) report "no X display".
// The first call opens the window and makes its context current; later
// calls only answer whether it is open.
#pragma once

// false when there is no DISPLAY to open the window on.
bool openBenchWindow(const char* name);

struct FrameResources;
// The window's frame resources (glyph texture), shared by every benchmark
// of the process.
FrameResources& frameResources();
