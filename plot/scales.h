// Data-to-drawing helpers of the plots: the vertex arrays of the transform
// view's curves and axes, and the slide count of the convolution panel. The
// scales themselves are fitted in the model (model/fits.h).
//
// Usage: spectrumVertices turns one spectrum into the float vertices drawn
// for it, through the fitted Scale3D. Everything here is GL-free.
#pragma once

#include "model/fits.h"
#include "model/slide.h"
#include "model/palette.h"

// Writes the n vertices (x, y, z) of a spectrum's curve into xyz (3 n
// floats): x from the frequency, y from the real part, z from the
// imaginary part, each through the scale.
void spectrumVertices(const SpectrumTriple* func, int n, const Scale3D& s, float* xyz);
// The same spectrum in the magnitude view: x from the frequency as above,
// y the modulus |X| through the real part's slope with 0 on the frequency
// axis (so heights compare with the real parts drawn by the same scale),
// z 0: the curve lies flat in the nu-Re plane, never below the nu axis
// (the slope's size is taken, whatever its sign).
void magnitudeVertices(const SpectrumTriple* func, int n, const Scale3D& s, float* xyz);

// One axis of the transform view: its two end points and its ink.
struct AxisSegment {
  float from[3];
  float to[3];
  Ink ink;
};
// The three axes in drawing order: real part (cyan, along y), frequency
// (violet, along x), imaginary part (yellow, along z), each -axis .. +axis.
inline constexpr AxisSegment kAxes[3] = {
    {{0, -float(axis), 0}, {0, float(axis), 0}, Ink::AxisReal},
    {{-float(axis), 0, 0}, {float(axis), 0, 0}, Ink::AxisFrequency},
    {{0, 0, -float(axis)}, {0, 0, float(axis)}, Ink::AxisImaginary},
};

// slideCount, the number of slide lines of a slide offset, is in model/slide.h.
