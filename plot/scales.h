// Data-to-drawing maps of the plots: the shared linear map `lin`, the
// interval map `lirp`, the fitted scale of the transform view, the vertex
// arrays of its curves and axes, and the slide count of the convolution panel.
//
// Usage: drawing coordinate = lin(data, scale, offset). compute3DScale fits
// the four spectra of an Analysis into the cube -axis/2 .. axis/2;
// spectrumVertices turns one spectrum into the float vertices drawn for it.
// Everything here is GL-free.
#pragma once

#include "analysis/analysis.h"

// Half length of the transform view's axes; the data cube is half of it.
inline constexpr double axis = 1.75;

// var * scalar + offset.
inline double lin(double var, double scalar, double offset) {
  return var * scalar + offset;
}

// The image of var under the linear map taking min to Min and max to Max,
// evaluated through lin. min must differ from max.
inline double lirp(double var, double min, double max, double Min, double Max) {
  const double scalar = (Max - Min) / (max - min);
  const double offset = (Min * max - min * Max) / (max - min);
  return lin(var, scalar, offset);
}

// Scale and offset of the transform view, one linear map per drawing axis.
struct Scale3D {
  double MX_3;  // frequency -> x, slope
  double BX_3;  // frequency -> x, offset
  double MY_3;  // real part -> y, slope
  double BY_3;  // real part -> y, offset (real part 0 stays on the x axis)
  double MZ_3;  // imaginary part -> z, slope
  double BZ_3;  // imaginary part -> z, offset
};

// Fits the scale to funcFhat, funcGhat, funcFhatGhat and funcFandGhat.
void compute3DScale(Scale3D& s, const Analysis& a);

// Writes the n vertices (x, y, z) of a spectrum's curve into xyz (3 n
// floats): x from the frequency, y from the real part, z from the
// imaginary part, each through the scale.
void spectrumVertices(const SpectrumTriple* func, int n, const Scale3D& s, float* xyz);

// One axis of the transform view: its two end points and its colour.
struct AxisSegment {
  float from[3];
  float to[3];
  float rgb[3];
};
// The three axes in drawing order: real part (cyan, along y), frequency
// (violet, along x), imaginary part (yellow, along z), each -axis .. +axis.
inline constexpr AxisSegment kAxes[3] = {
    {{0, -float(axis), 0}, {0, float(axis), 0}, {0, 1, 1}},
    {{-float(axis), 0, 0}, {float(axis), 0, 0}, {0.6f, 0.2f, 1}},
    {{0, 0, -float(axis)}, {0, 0, float(axis)}, {1, 1, 0}},
};

// Slide offset at which every sample of the convolution has its line.
inline constexpr double kCreepFull = -3.34;

// Number of slide lines for a slide offset: creep mapped from 0 .. -3.34
// onto 0 .. 241 and truncated toward zero, limited to 0 .. kConvSamples
// (offsets above 0, below about -3.354, and NaN included).
int slideCount(double creep);
