// The slate: the function editor in the top-right quarter of the window.
// One drawing routine serves the selection pass (named control cubes only)
// and the render pass (cubes, axes and the two developments).
//
// Usage: once per frame, after the transform view, with the frame's
// perspective frustum current in GL_PROJECTION, the frame composition runs
//   CubeHit hit = pickSlate(s, quarter);   // reads
//   slatePointer(s, hit);                  // commands: pick and drag
//   drawSlate(s, quarter);                 // reads
// The other three are the passes' parts.
#pragma once

#include <GL/gl.h>

#include <span>

#include "model/geometry.h"
#include "slate/picking.h"

struct AppState;

// Axes, the development curves of F and G where they are, and the slide
// (slate/slide_copy.h): G reflected about the slide position t on F's axis,
// dashed, and the integrand F(tau) G(t - tau) with its signed area shaded
// down to the axis (render pass only).
void drawdevelopment(const AppState& s);
// The 26 control cubes, orange for F and blue for G. With mode GL_SELECT
// each cube carries the names (group 1 F / 2 G, control index).
void drawcontrolpoints(const AppState& s, GLenum mode);
// One pass of the slate: the cubes while cubesShown (slate/picking.h),
// then, in GL_RENDER only, drawdevelopment.
void sketchslate(const AppState& s, GLenum rendermode);
// The selection pass around the pointer (5 x 5 pixels) in the slate's
// quarter of the window: the cube under the pointer. Changes no state. The
// desktop picks with selectSlateHits, the browser with cpuSlateHits.
CubeHit pickSlate(const AppState& s, const Viewport& quarter);
// The pass's hit records written to buffer, and their count as glRenderMode
// returns it: from GL_SELECT (desktop builds only), or computed by
// cpuSelectCubes (slate/cpu_picker.h) from the current projection matrix.
int selectSlateHits(const AppState& s, const Viewport& quarter, std::span<unsigned> buffer);
int cpuSlateHits(const AppState& s, const Viewport& quarter, std::span<unsigned> buffer);
// The render pass in the slate's quarter. Both leave the matrices as found.
void drawSlate(const AppState& s, const Viewport& quarter);
