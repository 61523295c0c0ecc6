// The analysis engine: initial shapes, trapezoid Fourier transforms, the
// convolution by index arithmetic, the spectral product and the recompute.
//
// Every grid of the recompute is fixed (F on [-2, 2], G on [2, 6], F*G on
// [0, 8], 121 frequencies from -2 to 2), so the cosine and sine of every
// kernel term are tabulated once. Three symmetries cut the work per call:
// - each grid is symmetric about its centre c, and a transform about c times
//   the phase e^(-2 PI i nu c) is the transform itself (shift theorem, with
//   the program's PI, exact up to rounding); about the centre, the samples at
//   +-d pair up into an even part (cosine only) and an odd part (sine only);
// - the functions are real, so the real part is even and the imaginary part
//   odd in nu: only the 61 frequencies 0 .. 2 are evaluated.
// The sums run as axpy loops (out[c] += v * table[d][c]) on blocks of sums
// held in SSE2 registers, element by element, so no sum is reassociated and
// the only differences from a term-by-term evaluation are roundings: they
// stay near 1e-15 of each table's largest magnitude. Any other grid goes
// through a general term-by-term path.
#include "analysis/analysis.h"

#include "analysis/direct_analysis.h"
#include "analysis/shapes.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

constexpr int kHalfF = (kSamples - 1) / 2;       // 60: F and G span +-60 steps
constexpr int kHalfC = (kConvSamples - 1) / 2;   // 120: F*G spans +-120 steps
constexpr int kFreqs = kSamples;                 // 121 frequencies, -2 .. 2
constexpr int kFreqStart = -2;                   // first frequency
constexpr int kMid = (kFreqs - 1) / 2;           // 60: the entry of frequency 0
constexpr int kNonNeg = kFreqs - kMid;           // 61 frequencies, 0 .. 2
constexpr int kBlock = 16;                       // transform sums held in registers
constexpr int kConvBlock = 8;                    // convolution sums held in registers
constexpr int kCols = 64;                        // kNonNeg padded to whole blocks

// Two doubles, one SSE2 register (GCC and Clang vector extension); a block of
// sums lives in a few of them. Arithmetic is element by element, so every sum
// is formed exactly as in scalar code.
typedef double Vec2 __attribute__((vector_size(16)));

Vec2 load2(const double* p) {
  Vec2 v;
  std::memcpy(&v, p, sizeof v);  // unaligned load
  return v;
}

void store2(double* p, Vec2 v) { std::memcpy(p, &v, sizeof v); }

// The kernel on the fixed grids. Row d holds, for the non-negative
// frequencies nu_c = -2 + (60 + c)/30, the cosine and sine of 2 PI (d/30) nu_c;
// the phase rows hold those of 2 PI 4 nu_c, the shift from a centre 4.
struct Kernel {
  alignas(64) double cosd[kHalfC + 1][kCols];
  alignas(64) double sind[kHalfC + 1][kCols];
  double phaseCos[kCols];
  double phaseSin[kCols];
  double freq[kFreqs];  // the frequency grid as every transform stores it

  Kernel() {
    for (int j = 0; j < kFreqs; ++j) freq[j] = frequency(kFreqStart, j);
    for (int d = 0; d <= kHalfC; ++d) {
      const double y = d * StepWidth;
      for (int c = 0; c < kCols; ++c) {
        const double nu = c < kNonNeg ? freq[kMid + c] : 0.0;  // padding stays 0
        cosd[d][c] = c < kNonNeg ? std::cos(((2.0 * PI) * y) * nu) : 0.0;
        sind[d][c] = c < kNonNeg ? std::sin(((2.0 * PI) * y) * nu) : 0.0;
      }
    }
    for (int c = 0; c < kCols; ++c) {
      const double nu = c < kNonNeg ? freq[kMid + c] : 0.0;
      phaseCos[c] = std::cos(((2.0 * PI) * 4.0) * nu);
      phaseSin[c] = std::sin(((2.0 * PI) * 4.0) * nu);
    }
  }

  static double frequency(int hatstart, int j) {
    return static_cast<double>(hatstart) + j * StepWidth;
  }
};

// Built on first use; the initialisation of a function-local static is
// thread-safe and the tables are never written afterwards.
const Kernel& kernel() {
  static const Kernel k;
  return k;
}

// Abscissa k of the grid that starts at `start`, as the tables store it.
double gridPoint(int k, double start) { return k * StepWidth + start; }

// True when func's abscissae 0..n-1 are exactly k/30 + start.
bool onGrid(const SamplePair* func, int n, double start) {
  for (int k = 0; k < n; ++k) {
    if (func[k].abscissa != gridPoint(k, start)) return false;
  }
  return true;
}

// Transform on a fixed grid of 2*half + 1 samples, centred on 0 or, when
// `centredOn4`, on 4, at the 121 fixed frequencies.
void fixedTransform(const SamplePair* func, int half, bool centredOn4, SpectrumTriple* out) {
  const Kernel& K = kernel();
  // Samples at +-d/30 from the centre pair into an even and an odd part.
  double even[kHalfC + 1];
  double odd[kHalfC + 1];
  for (int d = 1; d <= half; ++d) {
    const double w = d == half ? 0.5 : 1.0;  // trapezoid: the two ends count half
    const double left = func[half - d].value;
    const double right = func[half + d].value;
    even[d] = w * (left + right);
    odd[d] = w * (right - left);
  }
  // A block of frequencies at a time, its sums held in registers while the
  // rows stream past; each sum still adds its terms in order of d.
  double re[kCols];
  double im[kCols];
  for (int c0 = 0; c0 < kCols; c0 += kBlock) {
    constexpr int kVecs = kBlock / 2;
    Vec2 r[kVecs] = {};
    Vec2 i[kVecs] = {};
    for (int d = 1; d <= half; ++d) {
      const double e = even[d];
      const double o = odd[d];
      const double* cr = K.cosd[d] + c0;
      const double* sr = K.sind[d] + c0;
      for (int b = 0; b < kVecs; ++b) {
        r[b] += e * load2(cr + 2 * b);
        i[b] += o * load2(sr + 2 * b);
      }
    }
    for (int b = 0; b < kVecs; ++b) {
      store2(re + c0 + 2 * b, r[b]);
      store2(im + c0 + 2 * b, i[b]);
    }
  }
  const double mid = func[half].value;  // kernel 1 at the centre
  for (int c = 0; c < kNonNeg; ++c) {
    double r = (re[c] + mid) * StepWidth;
    double i = -im[c] * StepWidth;
    if (centredOn4) {  // times e^(-i theta), theta = 2 PI 4 nu
      const double pc = K.phaseCos[c];
      const double ps = K.phaseSin[c];
      const double rr = pc * r + ps * i;
      i = pc * i - ps * r;
      r = rr;
    }
    out[kMid + c] = {r, i, K.freq[kMid + c]};
    out[kMid - c] = {r, -i, K.freq[kMid - c]};  // real f: F^(-nu) = conj F^(nu)
  }
}

}  // namespace

SamplePair* samplesOf(Analysis& a, Curve c) { return c == Curve::F ? a.funcF : a.funcG; }

void initialShape(Analysis& a, Curve c, int select) {
  if (select < 0 || select >= shapeCount()) return;
  const ShapeRow& shape = shapeRows()[static_cast<std::size_t>(select)];
  const bool isF = c == Curve::F;
  double (*formula)(double) = isF ? shape.f : shape.g;
  SamplePair* func = samplesOf(a, c);
  for (int k = 0; k < kSamples; ++k) {
    const double x = gridPoint(k, isF ? -2.0 : 2.0);
    func[k] = {formula(x), x};
  }
}

void computeTransform(const SamplePair* func, SpectrumTriple* funchat, int hatstart,
                      int numstep, int numvert) {
  if (hatstart == kFreqStart && numvert == kFreqs) {
    if (numstep == 2 * kHalfF && onGrid(func, numstep + 1, -2.0)) {
      fixedTransform(func, kHalfF, false, funchat);
      return;
    }
    if (numstep == 2 * kHalfF && onGrid(func, numstep + 1, 2.0)) {
      fixedTransform(func, kHalfF, true, funchat);
      return;
    }
    if (numstep == 2 * kHalfC && onGrid(func, numstep + 1, 0.0)) {
      fixedTransform(func, kHalfC, true, funchat);
      return;
    }
  }
  direct::computeTransform(func, funchat, hatstart, numstep, numvert);  // any other grid: the reference
}

void computeConvolution(const SamplePair* funcF, const SamplePair* funcG,
                        SamplePair* funcFandG) {
  // F sample j (at -2 + j/30) meets G sample k - j (at 2 + (k - j)/30) at
  // output abscissa k/30: entry k sums F_j G_(k-j) over the j that exist.
  double f[kSamples];
  double g[kSamples];
  for (int i = 0; i < kSamples; ++i) {
    f[i] = funcF[i].value;
    g[i] = funcG[i].value;
  }
  // G with zeros on both sides, so that every block of outputs reads a
  // contiguous window g(k - j) .. g(k - j + kConvBlock - 1), no range tests
  // (the zeros add exact zeros to the sums while the values are finite).
  constexpr int kPadded = (kConvSamples + kConvBlock - 1) / kConvBlock * kConvBlock;
  double gpad[kSamples - 1 + kPadded] = {};
  double* const g0 = gpad + (kSamples - 1);  // g0[m] = g[m], zero elsewhere
  for (int m = 0; m < kSamples; ++m) g0[m] = g[m];
  double sum[kPadded];
  for (int k0 = 0; k0 < kPadded; k0 += kConvBlock) {
    constexpr int kVecs = kConvBlock / 2;
    Vec2 acc[kVecs] = {};
    const int jlo = k0 > kSamples - 1 ? k0 - (kSamples - 1) : 0;
    const int jhi = std::min(kSamples - 1, k0 + kConvBlock - 1);
    for (int j = jlo; j <= jhi; ++j) {
      const double fj = f[j];
      const double* w = g0 + (k0 - j);
      for (int b = 0; b < kVecs; ++b) acc[b] += fj * load2(w + 2 * b);
    }
    for (int b = 0; b < kVecs; ++b) store2(sum + k0 + 2 * b, acc[b]);
  }
  for (int k = 0; k < kConvSamples; ++k) {
    const int lo = k > kSamples - 1 ? k - (kSamples - 1) : 0;
    const int hi = k < kSamples - 1 ? k : kSamples - 1;
    double value = 0.0;  // a single product spans no interval
    if (hi > lo) {
      const double ends = f[lo] * g[k - lo] + f[hi] * g[k - hi];
      value = (sum[k] - 0.5 * ends) * StepWidth;
    }
    funcFandG[k] = {value, gridPoint(k, 0.0)};
  }
}

void computeProduct(const SpectrumTriple* funcFhat, const SpectrumTriple* funcGhat,
                    SpectrumTriple* funcFhatGhat, int numvert) {
  for (int k = 0; k < numvert; ++k) {
    const SpectrumTriple& a = funcFhat[k];
    const SpectrumTriple& b = funcGhat[k];
    funcFhatGhat[k] = {a.re * b.re - a.im * b.im, a.im * b.re + a.re * b.im, a.freq};
  }
}

void computeAll(Analysis& a) {
  computeTransform(a.funcF, a.funcFhat, kFreqStart, kSamples - 1, kSamples);
  computeTransform(a.funcG, a.funcGhat, kFreqStart, kSamples - 1, kSamples);
  computeProduct(a.funcFhat, a.funcGhat, a.funcFhatGhat, kSamples);
  computeConvolution(a.funcF, a.funcG, a.funcFandG);
  computeTransform(a.funcFandG, a.funcFandGhat, kFreqStart, kConvSamples - 1, kSamples);
}
