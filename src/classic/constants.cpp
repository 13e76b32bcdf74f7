// The constant factors of Bi, Bi' and the rotated functions.
#include <cmath>

#include "classic/front_ends.h"
#include "classic/method.h"

namespace airy::classic::detail {

// Computed once, at first use, by the same calls of exp, cos and sin that
// the method makes (nothing in them can fault: the exponent is 0 and the
// angles are small); the static makes that safe in any number of threads.
namespace {

Complex UnitAt(double theta) {
  Status unused;
  return Exp(Complex(0, theta), unused);
}

}  // namespace

const ConstantFactors& Factors() {
  static const ConstantFactors factors = {
      UnitAt(kRotationAngle),
      UnitAt(-kRotationAngle),
      UnitAt(kPhaseSixth),
      UnitAt(-kPhaseSixth),
      UnitAt(kPhaseFiveSixths),
      UnitAt(-kPhaseFiveSixths),
      RoundToDouble(std::sqrt(static_cast<long double>(kPi)) * 2),
  };
  return factors;
}

}  // namespace airy::classic::detail
