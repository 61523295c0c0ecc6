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
// The fine spectra for drawing (1/90 apart) take the 121-row entries over
// and add two kernels for the frequencies between them, with the same sums.
#include "analysis/analysis.h"
#include "analysis/work_counts.h"

#include "analysis/direct_analysis.h"
#include "analysis/shapes.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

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

// The kernel on the fixed grids, for the frequencies nu_c of one offset m
// (0 .. kFineFactor - 1) in 1/90: offset 0 holds the 61 non-negative
// frequencies of the 121-row tables, nu_c = -2 + (60 + c)/30; offset m > 0
// the 60 fine ones between them, nu_c = (3c + m)/90. Row d holds the cosine
// and sine of 2 PI (d/30) nu_c; the phase rows hold those of 2 PI 4 nu_c,
// the shift from a centre 4.
struct Kernel {
  alignas(64) double cosd[kHalfC + 1][kCols];
  alignas(64) double sind[kHalfC + 1][kCols];
  double phaseCos[kCols];
  double phaseSin[kCols];
  double nu[kCols];     // the frequencies of the columns
  int count;            // columns in use: 61 for offset 0, 60 for the others
  double freq[kFreqs];  // the frequency grid as every 121-row transform stores it

  explicit Kernel(int m) : count(m == 0 ? kNonNeg : kNonNeg - 1) {
    for (int j = 0; j < kFreqs; ++j) freq[j] = frequency(kFreqStart, j);
    for (int c = 0; c < kCols; ++c)
      nu[c] = c >= count ? 0.0 : m == 0 ? freq[kMid + c] : (kFineFactor * c + m) / (30.0 * kFineFactor);
    for (int d = 0; d <= kHalfC; ++d) {
      const double y = d * StepWidth;
      for (int c = 0; c < kCols; ++c) {
        cosd[d][c] = c < count ? std::cos(((2.0 * PI) * y) * nu[c]) : 0.0;  // padding stays 0
        sind[d][c] = c < count ? std::sin(((2.0 * PI) * y) * nu[c]) : 0.0;
      }
    }
    for (int c = 0; c < kCols; ++c) {
      phaseCos[c] = std::cos(((2.0 * PI) * 4.0) * nu[c]);
      phaseSin[c] = std::sin(((2.0 * PI) * 4.0) * nu[c]);
    }
  }

  static double frequency(int hatstart, int j) {
    return static_cast<double>(hatstart) + j * StepWidth;
  }
};
static_assert(kFineFactor == 3, "kernel() builds one kernel per offset");

// Built on first use; the initialisation of a function-local static is
// thread-safe and the tables are never written afterwards.
const Kernel& kernel(int m = 0) {
  static const Kernel k0(0), k1(1), k2(2);
  const Kernel* const all[kFineFactor] = {&k0, &k1, &k2};
  return *all[m];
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

// The fixed grids: 2*half + 1 samples from `start`, centred on 0 or on 4.
struct FixedGrid {
  int half;
  bool centredOn4;
};

// The fixed grid func lies on, if any.
bool fixedGridOf(const SamplePair* func, int numstep, FixedGrid& grid) {
  if (numstep == 2 * kHalfF && onGrid(func, numstep + 1, -2.0)) grid = {kHalfF, false};
  else if (numstep == 2 * kHalfF && onGrid(func, numstep + 1, 2.0)) grid = {kHalfF, true};
  else if (numstep == 2 * kHalfC && onGrid(func, numstep + 1, 0.0)) grid = {kHalfC, true};
  else return false;
  return true;
}

// Transform on a fixed grid at the K.count non-negative frequencies of
// kernel K: re[c] and im[c].
void fixedTransform(const SamplePair* func, FixedGrid grid, const Kernel& K, double* outRe, double* outIm) {
  const int half = grid.half;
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
  for (int c = 0; c < K.count; ++c) {
    double r = (re[c] + mid) * StepWidth;
    double i = -im[c] * StepWidth;
    if (grid.centredOn4) {  // times e^(-i theta), theta = 2 PI 4 nu
      const double pc = K.phaseCos[c];
      const double ps = K.phaseSin[c];
      const double rr = pc * r + ps * i;
      i = pc * i - ps * r;
      r = rr;
    }
    outRe[c] = r;
    outIm[c] = i;
  }
}

// The 121-row transform on a fixed grid.
void coarseTransform(const SamplePair* func, FixedGrid grid, SpectrumTriple* out) {
  const Kernel& K = kernel();
  double re[kCols], im[kCols];
  fixedTransform(func, grid, K, re, im);
  for (int c = 0; c < kNonNeg; ++c) {
    out[kMid + c] = {re[c], im[c], K.freq[kMid + c]};
    out[kMid - c] = {re[c], -im[c], K.freq[kMid - c]};  // real f: F^(-nu) = conj F^(nu)
  }
}

}  // namespace

SamplePair* samplesOf(Analysis& a, Curve c) { return c == Curve::F ? a.funcF : a.funcG; }

int shapeCount() { return static_cast<int>(shapeRows().size()); }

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

namespace {

// A built-in shape's values as initialShape makes them, evaluated the first
// time they are asked for: the control strip names the shapes every frame.
const std::vector<double>& builtInValues(Curve c, int select) {
  static std::vector<std::vector<double>> made[2];  // F's and G's, by shape
  std::vector<std::vector<double>>& rows = made[c == Curve::F ? 0 : 1];
  rows.resize(static_cast<std::size_t>(shapeCount()));
  std::vector<double>& values = rows[static_cast<std::size_t>(select)];
  if (values.empty()) {
    countWork(Work::ShapeSamples);
    const ShapeRow& shape = shapeRows()[static_cast<std::size_t>(select)];
    const bool isF = c == Curve::F;
    double (*formula)(double) = isF ? shape.f : shape.g;
    for (int k = 0; k < kSamples; ++k) values.push_back(formula(gridPoint(k, isF ? -2.0 : 2.0)));
  }
  return values;
}

}  // namespace

bool isInitialShape(const double* values, Curve c, int select) {
  if (select < 0 || select >= shapeCount()) return false;
  const std::vector<double>& shape = builtInValues(c, select);
  return std::equal(shape.begin(), shape.end(), values);  // made by the same formula: exact
}

void computeTransform(const SamplePair* func, SpectrumTriple* funchat, int hatstart,
                      int numstep, int numvert) {
  FixedGrid grid;
  if (hatstart == kFreqStart && numvert == kFreqs && fixedGridOf(func, numstep, grid)) {
    coarseTransform(func, grid, funchat);
    return;
  }
  direct::computeTransform(func, funchat, hatstart, numstep, numvert);  // any other grid: the reference
}

void computeFineTransform(const SamplePair* func, int numstep, const SpectrumTriple* coarse,
                          SpectrumTriple* fine) {
  constexpr int kFineMid = (kFineFreqs - 1) / 2;  // the entry of frequency 0
  for (int j = 0; j < kFreqs; ++j) fine[kFineFactor * j] = coarse[j];
  FixedGrid grid;
  if (!fixedGridOf(func, numstep, grid)) {  // any other grid: the reference, entry by entry
    for (int j = 0; j < kFineFreqs; ++j)
      if (j % kFineFactor != 0) fine[j] = direct::transformAt(func, numstep, (j - kFineMid) / (30.0 * kFineFactor));
    return;
  }
  for (int m = 1; m < kFineFactor; ++m) {
    const Kernel& K = kernel(m);
    double re[kCols], im[kCols];
    fixedTransform(func, grid, K, re, im);
    for (int c = 0; c < K.count; ++c) {
      const int j = kFineFactor * c + m;  // nu = j/90
      fine[kFineMid + j] = {re[c], im[c], K.nu[c]};
      fine[kFineMid - j] = {re[c], -im[c], -K.nu[c]};  // real f: F^(-nu) = conj F^(nu)
    }
  }
}

void computeConvolution(const SamplePair* funcF, const SamplePair* funcG, int samples,
                        SamplePair* funcFandG, int outSamples) {
  if (samples < 1 || samples > kSamples || outSamples != 2 * samples - 1) return;
  const int last = samples - 1;
  // F sample j (at x_F0 + j/30) meets G sample k - j (at x_G0 + (k - j)/30)
  // at output abscissa x_F0 + x_G0 + k/30: entry k sums F_j G_(k-j) over
  // the j that exist.
  double f[kSamples];
  double g[kSamples];
  for (int i = 0; i < samples; ++i) {
    f[i] = funcF[i].value;
    g[i] = funcG[i].value;
  }
  // G with zeros on both sides, so that every block of outputs reads a
  // contiguous window g(k - j) .. g(k - j + kConvBlock - 1), no range tests
  // (the zeros add exact zeros to the sums while the values are finite).
  constexpr int kMostPadded = (kConvSamples + kConvBlock - 1) / kConvBlock * kConvBlock;
  const int padded = (outSamples + kConvBlock - 1) / kConvBlock * kConvBlock;
  double gpad[kSamples - 1 + kMostPadded] = {};
  double* const g0 = gpad + last;  // g0[m] = g[m], zero elsewhere
  for (int m = 0; m < samples; ++m) g0[m] = g[m];
  double sum[kMostPadded];
  for (int k0 = 0; k0 < padded; k0 += kConvBlock) {
    constexpr int kVecs = kConvBlock / 2;
    Vec2 acc[kVecs] = {};
    const int jlo = k0 > last ? k0 - last : 0;
    const int jhi = std::min(last, k0 + kConvBlock - 1);
    for (int j = jlo; j <= jhi; ++j) {
      const double fj = f[j];
      const double* w = g0 + (k0 - j);
      for (int b = 0; b < kVecs; ++b) acc[b] += fj * load2(w + 2 * b);
    }
    for (int b = 0; b < kVecs; ++b) store2(sum + k0 + 2 * b, acc[b]);
  }
  const double start = funcF[0].abscissa + funcG[0].abscissa;
  for (int k = 0; k < outSamples; ++k) {
    const int lo = k > last ? k - last : 0;
    const int hi = k < last ? k : last;
    double value = 0.0;  // a single product spans no interval
    if (hi > lo) {
      const double ends = f[lo] * g[k - lo] + f[hi] * g[k - hi];
      value = (sum[k] - 0.5 * ends) * StepWidth;
    }
    funcFandG[k] = {value, gridPoint(k, start)};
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

void computeAll(Analysis& a, CombineStep combine, SpectralStep spectral) {
  computeTransform(a.funcF, a.funcFhat, kFreqStart, kSamples - 1, kSamples);
  computeTransform(a.funcG, a.funcGhat, kFreqStart, kSamples - 1, kSamples);
  spectral(a.funcFhat, a.funcGhat, a.funcFhatGhat, kSamples);
  combine(a.funcF, a.funcG, kSamples, a.funcFandG, kConvSamples);
  computeTransform(a.funcFandG, a.funcFandGhat, kFreqStart, kConvSamples - 1, kSamples);
  computeFineTransform(a.funcF, kSamples - 1, a.funcFhat, a.fineFhat);
  computeFineTransform(a.funcG, kSamples - 1, a.funcGhat, a.fineGhat);
  spectral(a.fineFhat, a.fineGhat, a.fineFhatGhat, kFineFreqs);
  computeFineTransform(a.funcFandG, kConvSamples - 1, a.funcFandGhat, a.fineFandGhat);
}
