// The convolution panel's arithmetic: the vertex arrays of its curve and
// slide lines, through the scale the model fits (model/fits.h). GL-free.
//
// Usage: convolutionVertices(s.an.funcFandG, s.conv, s.statics,
// s.frame.slideLines, out) fills the arrays that the panel draws.
#pragma once

#include "model/fits.h"

struct StaticValues;

// Vertices of the panel in drawing coordinates, z = 0.
struct ConvolutionVertices {
  float curve[kConvSamples * 3];      // line strip through every sample
  float slide[kConvSamples * 2 * 3];  // segment pairs: bottom edge, then sample
  int slideLines;                     // number of segments in slide
};

// Fills out from the samples, the scale and the number of lit samples
// (slideCount(creep), model/slide.h): slideLines segments from
// (x_k, pickymin) up to (x_k, v_k), and the curve.
void convolutionVertices(const SamplePair* conv, const ConvScale& c, const StaticValues& st,
                         int slideLines, ConvolutionVertices& out);
