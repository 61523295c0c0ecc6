// The C library's heap, set up for a program that draws frames.
//
// Mesa's software renderer frees and allocates its per-frame memory on
// every frame. By default glibc gives the top of the heap back to the
// kernel once more than its trim threshold lies free there, and the next
// frame faults the same pages in again, zeroed; whether a frame crosses
// the threshold depends on how much it draws, so a few more quads (the
// control strip's faces, say) could make every frame a third slower.
//
// Usage: keepFrameHeap() once at start, before the window opens (the
// program's runProgram and the benchmarks' window do). Elsewhere, and with
// another C library, it does nothing.
#pragma once

// Keeps freed memory in the heap for the next frame (up to 64 MiB) and
// serves blocks of up to 32 MiB from it rather than from fresh mappings.
void keepFrameHeap();
