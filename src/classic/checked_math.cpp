/*
 * Range checks around the standard exp, pow, sin and cos: an overflow of the first two is counted
 * and replaced by DBL_MAX, while a pole, a NaN power or too large an angle throws Stop.
 */
#include "classic/checked_math.h"

namespace airy::classic::detail {
namespace {

constexpr double kExpOverflowFrom = 709.7822265625;
constexpr double kExpZeroFrom = -708.39599609375;
constexpr double kTrigLimit = 9007199254740992.0;  // 2^53

void Substitute(Substitution substitution, Status& status) {
  ++(substitution == Substitution::kExp ? status.exp_substitutions
                                        : status.pow_substitutions);
  if (status.on_substitution != nullptr) {
    status.on_substitution(substitution, status.context);
  }
}

void CheckTrigArgument(double x) {
  // Negated so that a NaN, which fails every ordered comparison, stops here too.
  if (!(std::fabs(x) < kTrigLimit)) StopWith(Fault::kInvalid);
}

}  // namespace

void StopWith(Fault fault) { throw Stop{fault}; }

double CheckedExp(double x, Status& status) {
  if (x >= kExpOverflowFrom) {
    Substitute(Substitution::kExp, status);
    return DBL_MAX;
  }
  if (x <= kExpZeroFrom) return 0;
  // A NaN fails both tests above and comes out as NaN, which the rounding in Exp then stops.
  return std::exp(x);
}

double CheckedPow(double base, double exponent, Status& status) {
  const double result = std::pow(base, exponent);
  if (std::isinf(result)) {
    // A pole, 0 to a negative power, is a division by zero, not an overflow.
    if (base == 0) StopWith(Fault::kDivideByZero);
    Substitute(Substitution::kPow, status);
    return DBL_MAX;
  }
  // For example, a negative base to the power 0.25.
  if (std::isnan(result)) StopWith(Fault::kInvalid);
  return result;
}

double CheckedSin(double x) {
  CheckTrigArgument(x);
  return std::sin(x);
}

double CheckedCos(double x) {
  CheckTrigArgument(x);
  return std::cos(x);
}

void ResetStatus(Status& status) noexcept {
  status.fault = Fault::kNone;
  status.exp_substitutions = 0;
  status.pow_substitutions = 0;
}

}  // namespace airy::classic::detail
