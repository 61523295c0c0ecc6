// Shared geometry of the panels, each constant stated once: the viewport
// type, the slate's box, the slide offset of the full fill, the transform view's axis
// length.
#pragma once

// A rectangle of the window in pixels: (x, y) from the bottom left, width,
// height.
struct Viewport {
  int x, y, w, h;
  friend bool operator==(const Viewport&, const Viewport&) = default;
};

// Half side of the slate's and the convolution panel's orthographic box:
// both panels draw in -6 .. 6 on every axis.
inline constexpr double kPanelBox = 6.0;

// Half length of the transform view's axes; the data cube is half of it.
inline constexpr double axis = 1.75;

// Slide offset at which every sample of the convolution has its line.
inline constexpr double kCreepFull = -3.34;

