// Fitted scales of the model: the linear maps that place the spectra in the
// transform view and the convolution in its panel. They are derived state,
// refitted by the commands (model/commands.h), read by the drawing code.
//
// Usage: drawing coordinate = lin(data, scale, offset). compute3DScale fits
// the four spectra of an Analysis into the cube -axis/2 .. axis/2;
// fitConvolution fits F*G into the plot range of the panel.
#pragma once

#include "analysis/analysis.h"
#include "model/geometry.h"

struct StaticValues;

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
  double MX_3 = 0;  // frequency -> x, slope
  double BX_3 = 0;  // frequency -> x, offset
  double MY_3 = 0;  // real part -> y, slope
  double BY_3 = 0;  // real part -> y, offset (real part 0 stays on the x axis)
  double MZ_3 = 0;  // imaginary part -> z, slope
  double BZ_3 = 0;  // imaginary part -> z, offset
};

// Fits the scale to funcFhat, funcGhat, funcFhatGhat and funcFandGhat. An
// axis whose values are all the same (imaginary parts of even functions,
// functions that are 0) maps one unit either side of that value, so every
// slope and offset is finite.
void compute3DScale(Scale3D& s, const Analysis& a);

// Scale of the convolution panel; refitted per frame while the panel's
// refit is on, never reset.
struct ConvScale {
  double CMX = 0;  // abscissa -> x, slope
  double CBX = 0;  // abscissa -> x, offset
  double CMY = 0;  // value -> y, slope
  double CBY = 0;  // value -> y, offset
  bool fitted = false;  // a fit has been made (a zero convolution keeps the last one)
};

// Maps the abscissae first..last onto pickxmin..pickxmax and the values'
// extent (which always contains 0) onto pickymin..pickymax. An empty
// extent (a convolution that is 0 everywhere) or an empty abscissa range
// keeps that axis's previous fit; with no previous fit it maps 0..1 instead.
void fitConvolution(ConvScale& c, const SamplePair* conv, int n, const StaticValues& st);
