// The arithmetic every value of the module goes through: rounding an extended
// intermediate to double, division, and the real elementary functions, each
// checked before or as it computes.
//
// Overflow, division by zero and invalid operations stop the evaluation at
// the operation that causes them: they throw Stop, which only the front ends
// catch, so it never leaves the library. The checks are explicit rather than
// left to hardware traps: an unmasked x87 exception is delivered only at the
// next x87 instruction, so a trap can fire after later work was done, or not
// at all.
#pragma once

#include <cfloat>
#include <cmath>
#include <limits>

#include "airy/fault.h"

static_assert(std::numeric_limits<long double>::digits == 64,
              "intermediates need the 80-bit format with a 64-bit significand");
static_assert(std::numeric_limits<double>::is_iec559,
              "values are IEEE doubles");

namespace airy::classic::detail {

// What ends an evaluation early: the fault, carried to the front end.
struct Stop {
  Fault fault;
};

// Kept out of line, so the checks below stay a compare and a branch on the
// path that does not fault.
[[noreturn]] void StopWith(Fault fault);

// The one place an extended value becomes a double: rounded to nearest, and
// the evaluation stops if the double cannot hold it.
inline double RoundToDouble(long double value) {
  const double rounded = static_cast<double>(value);
  if (!(std::fabs(rounded) <= DBL_MAX)) [[unlikely]] {
    StopWith(std::isnan(rounded) ? Fault::kInvalid : Fault::kOverflow);
  }
  return rounded;
}

// numerator / denominator in extended precision, failing as the hardware
// would: 0/0 is invalid, any other quotient by zero a division by zero.
inline long double CheckedQuotient(long double numerator,
                                   long double denominator) {
  if (denominator == 0) [[unlikely]] {
    StopWith(numerator == 0 ? Fault::kInvalid : Fault::kDivideByZero);
  }
  return numerator / denominator;
}

// e^x. From 709.7822265625 on it counts a substitution in `status` and
// returns the largest double; the evaluation goes on. From -708.39599609375
// down it returns 0 without a word.
double CheckedExp(double x, Status& status);

// base^exponent. An overflowing result is counted as by CheckedExp, under
// the power function, and replaced by the largest double.
double CheckedPow(double base, double exponent, Status& status);

// sin x and cos x. An argument of magnitude 2^53 or more stops the
// evaluation as invalid: its fractional part, and so its phase, is gone.
double CheckedSin(double x);
double CheckedCos(double x);

// Clears what `status` reports of an earlier call, keeping its callback.
void ResetStatus(Status& status) noexcept;

}  // namespace airy::classic::detail
