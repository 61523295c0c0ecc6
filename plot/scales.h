// Data-to-drawing helpers of the plots: the vertex arrays of the transform
// view's curves and axes, and the slide count of the convolution panel. The
// scales themselves are fitted in the model (model/fits.h).
//
// Usage: spectrumVertices turns one spectrum into the float vertices drawn
// for it, through the fitted Scale3D. Everything here is GL-free.
#pragma once

#include "model/fits.h"
#include "model/palette.h"

// Writes the n vertices (x, y, z) of a spectrum's curve into xyz (3 n
// floats): x from the frequency, y from the real part, z from the
// imaginary part, each through the scale.
void spectrumVertices(const SpectrumTriple* func, int n, const Scale3D& s, float* xyz);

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

// Number of slide lines for a slide offset: creep mapped from 0 .. -3.34
// onto 0 .. 241 and truncated toward zero, limited to 0 .. kConvSamples
// (offsets above 0, below about -3.354, and NaN included).
int slideCount(double creep);
