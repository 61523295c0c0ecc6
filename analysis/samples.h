// Shared numeric types of the analysis engine: sample pairs, spectrum
// triples, the fixed grids and the constants every table is built on, and
// the record of every table (Analysis), which the engine (analysis/analysis.h)
// and its direct reference (analysis/direct_analysis.h) both fill.
//
// Usage: a sampled function is a plain array of SamplePair in order of
// rising abscissa; a spectrum is an array of SpectrumTriple on the frequency
// grid -2 .. 2. Both layouts are what the dump and the drawing code read.
#pragma once

// One sample of a function: value first, abscissa second.
struct SamplePair {
  double value;     // function value at the abscissa
  double abscissa;  // position on the sample grid
};

// One entry of a spectrum: real part, imaginary part, frequency.
struct SpectrumTriple {
  double re;    // real part of the transform
  double im;    // imaginary part of the transform
  double freq;  // frequency of this entry
};

// Spacing of every sample grid and of the frequency grid.
inline constexpr double StepWidth = 1.0 / 30.0;
// The program's pi: 355/113, used wherever pi is needed (not the true value).
inline constexpr double PI = 355.0 / 113.0;

inline constexpr int kSamples = 121;      // samples of F, G and each spectrum
inline constexpr int kConvSamples = 241;  // samples of the convolution F*G
// The spectra are also evaluated on a finer frequency grid for drawing: 3
// frequencies per 1/30, so the fastest helix (F*G, up to 8 from the origin,
// turns 8 times per unit of frequency) gets 11 points per turn, a function
// centred on 4 (G's built-in shapes) 22.
inline constexpr int kFineFactor = 3;
inline constexpr int kFineFreqs = (kSamples - 1) * kFineFactor + 1;  // 361, -2 .. 2, 1/90 apart

// Every table the analysis reads or writes, overwritten in place.
struct Analysis {
  SamplePair funcF[kSamples];                // F on [-2, 2], 1/30 apart
  SamplePair funcG[kSamples];                // G on [2, 6], 1/30 apart
  SpectrumTriple funcFhat[kSamples];         // F^ on frequencies -2 .. 2
  SpectrumTriple funcGhat[kSamples];         // G^
  // The theorem's two sides (F*G, (F*G)^ and F^.G^ for the convolution).
  SamplePair funcFandG[kConvSamples];        // F*G; entry k at abscissa k/30
  SpectrumTriple funcFandGhat[kSamples];     // (F*G)^
  SpectrumTriple funcFhatGhat[kSamples];     // F^ times G^
  // The same four spectra on the fine grid -2 .. 2, 1/90 apart, for drawing
  // only: entry 3j is entry j of the table above (the same numbers), the
  // entries between are the transforms at their own frequencies.
  SpectrumTriple fineFhat[kFineFreqs];
  SpectrumTriple fineGhat[kFineFreqs];
  SpectrumTriple fineFandGhat[kFineFreqs];
  SpectrumTriple fineFhatGhat[kFineFreqs];
};
