// The convolution theorem's row: the engine's convolution and spectral
// product, G reflected about the slide position.
#include "theorems/convolution.h"

namespace {

double reflectedLanding(double t, double x) { return t - x; }  // G(t - tau) = G(x) at tau = t - x
double reflectedArgument(double t, double tau) { return t - tau; }

}  // namespace

const TheoremRow& convolutionTheorem() {
  static const TheoremRow row{
      "convolution",
      "F*G",
      "(F*G)(t)",
      "(F*G)^",
      "F^·G^",
      "F^.G^",
      "FG (3)",
      "(FG)^ (6)",
      "(F^)(G^) (7)",
      "G(t-τ)",
      "F(τ)·G(t-τ)",
      "F(τ)·G(t-τ) (y)",
      computeConvolution,
      computeProduct,
      reflectedLanding,
      reflectedArgument,
      true,
      theoremAgreement,
      "lessons",
  };
  return row;
}
