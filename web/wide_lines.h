// Lines wider than one pixel, as triangles, for the browser build: WebGL
// draws every line one device pixel wide whatever glLineWidth asks, which
// on a phone's screen of three device pixels per CSS pixel is a hair. The
// browser build's GL stand-in (web/wide_lines_gl.cpp) hands a line draw's
// vertices here in clip coordinates and draws the quads that come back.
// GL-free, so it is tested on the desktop.
//
// Each segment becomes a quad `width` pixels across, centred on it and
// lengthened by half the width at both ends, so that the segments of a
// strip overlap at their joins and a curve has no notches. Offsets are
// made in pixels on the viewport and carried back into clip space (times
// w), so depth and perspective are kept; a segment with an end at or
// behind the eye (w <= 0) is left out.
//
// Usage: std::vector<float> tri, triRgba;
//        widenLines(kWideLineStrip, clip, n, vpW, vpH, 9, tri, rgba, &triRgba);
//        then draw tri (4 floats a vertex) as GL_TRIANGLES.
#pragma once

#include <vector>

// The line modes, with OpenGL's values.
inline constexpr int kWideLines = 0x0001, kWideLineLoop = 0x0002, kWideLineStrip = 0x0003;

// clip: count vertices of 4 floats (x, y, z, w); rgba (may be null): count
// colours of 4 floats, copied to the quads' corners into *outRgba. The
// viewport is vpW x vpH pixels. A mode that is not a line mode makes
// nothing; GL_LINES pairs the vertices and leaves an odd last one out.
void widenLines(int mode, const float* clip, int count, double vpW, double vpH, double width,
                std::vector<float>& out, const float* rgba = nullptr, std::vector<float>* outRgba = nullptr);
