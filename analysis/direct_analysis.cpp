// Direct evaluation of the analysis: every kernel term through the library's
// cos and sin, the convolution by an exhaustive search for coinciding samples.
#include "analysis/direct_analysis.h"

#include <cmath>
#include <complex>

namespace direct {
namespace {

// Real part at frequency nu: left sum over samples 0..N-1, right sum over
// samples N..1, each with its own cosine evaluation; their mean is the
// trapezoid rule.
double integrateReal(const SamplePair* func, double nu, double stepsize, int numstep) {
  double sumleft = 0.0;
  double sumright = 0.0;
  for (int kk = 0; kk < numstep; ++kk) {
    sumleft += std::cos(((2.0 * PI) * func[kk].abscissa) * nu) * func[kk].value;
    const int r = numstep - kk;
    sumright += std::cos(((2.0 * PI) * func[r].abscissa) * nu) * func[r].value;
  }
  return (sumright * stepsize + sumleft * stepsize) / 2.0;
}

// Imaginary part: the same with -f(x) sin(2 PI nu x).
double integrateComplex(const SamplePair* func, double nu, double stepsize, int numstep) {
  double sumleft = 0.0;
  double sumright = 0.0;
  for (int kk = 0; kk < numstep; ++kk) {
    sumleft += std::sin(((2.0 * PI) * func[kk].abscissa) * nu) * (-1.0 * func[kk].value);
    const int r = numstep - kk;
    sumright += std::sin(((2.0 * PI) * func[r].abscissa) * nu) * (-1.0 * func[r].value);
  }
  return (sumright * stepsize + sumleft * stepsize) / 2.0;
}

// Trapezoid over the n collected products, interval width 1/30, as the mean
// of a left and a right Riemann sum; fewer than two products give 0.
double integrateProducts(const double* y, int n) {
  double sumleft = 0.0;
  double sumright = 0.0;
  for (int m = 0; m + 1 < n; ++m) {
    sumleft += StepWidth * y[m];
    sumright += StepWidth * y[n - 1 - m];
  }
  return (sumright + sumleft) / 2.0;
}

}  // namespace

void computeTransform(const SamplePair* func, SpectrumTriple* funchat, int hatstart,
                      int numstep, int numvert) {
  for (int jj = 0; jj < numvert; ++jj) {
    const double nu = static_cast<double>(hatstart) + jj * StepWidth;
    funchat[jj] = transformAt(func, numstep, nu);
  }
}

SpectrumTriple transformAt(const SamplePair* func, int numstep, double nu) {
  return {integrateReal(func, nu, StepWidth, numstep), integrateComplex(func, nu, StepWidth, numstep), nu};
}

void computeConvolution(const SamplePair* funcF, const SamplePair* funcG,
                        SamplePair* funcFandG) {
  const double tolerance = StepWidth / 4.0;
  double products[kSamples];  // a G sample meets at most one F sample on the fixed grids
  for (int k = 0; k < kConvSamples; ++k) {
    const double at = k * StepWidth;
    int count = 0;
    // Reflected G, in order of rising position: sample m of G lies at
    // at - x_m, computed afresh from the output abscissa at every step.
    for (int i = 0; i < kSamples; ++i) {
      const SamplePair& g = funcG[kSamples - 1 - i];
      const double gx = at - g.abscissa;
      for (int j = 0; j < kSamples; ++j) {
        const double fx = funcF[j].abscissa;
        if (gx <= fx + tolerance && gx >= fx - tolerance && count < kSamples) {
          products[count++] = g.value * funcF[j].value;
        }
      }
    }
    funcFandG[k] = {integrateProducts(products, count), at};
  }
}

void computeProduct(const SpectrumTriple* funcFhat, const SpectrumTriple* funcGhat,
                    SpectrumTriple* funcFhatGhat, int numvert) {
  for (int k = 0; k < numvert; ++k) {
    const std::complex<double> p =
        std::complex<double>(funcFhat[k].re, funcFhat[k].im) * std::complex<double>(funcGhat[k].re, funcGhat[k].im);
    funcFhatGhat[k] = {p.real(), p.imag(), funcFhat[k].freq};
  }
}

void computeAll(Analysis& a) {
  direct::computeTransform(a.funcF, a.funcFhat, -2, kSamples - 1, kSamples);
  direct::computeTransform(a.funcG, a.funcGhat, -2, kSamples - 1, kSamples);
  direct::computeProduct(a.funcFhat, a.funcGhat, a.funcFhatGhat, kSamples);
  direct::computeConvolution(a.funcF, a.funcG, a.funcFandG);
  direct::computeTransform(a.funcFandG, a.funcFandGhat, -2, kConvSamples - 1, kSamples);
}

}  // namespace direct
