// The arithmetic every value of the module goes through: rounding an extended
// intermediate to double, division, and the real elementary functions, each
// checked before or as it computes.
//
// Overflow, division by zero and invalid operations end the run at the
// operation that causes them, with a message on standard error and exit
// status 3. The checks are explicit rather than left to hardware traps: an
// unmasked x87 exception is delivered only at the next x87 instruction, so a
// trap can fire after later output was written, or not at all.
#pragma once

#include <cfloat>
#include <cmath>
#include <limits>

static_assert(std::numeric_limits<long double>::digits == 64,
              "intermediates need the 80-bit format with a 64-bit significand");
static_assert(std::numeric_limits<double>::is_iec559,
              "values are IEEE doubles");

enum class FloatingPointFault { kOverflow, kDivideByZero, kInvalid };

// Writes "Floating point error: <what>." and "Abnormal program termination"
// to standard error and ends the process with status 3. Nothing buffered for
// standard output is flushed.
[[noreturn]] void FloatingPointFailure(FloatingPointFault fault);

// The one place an extended value becomes a double: rounded to nearest, and
// the run ends if the double cannot hold it.
inline double RoundToDouble(long double value) {
  const double rounded = static_cast<double>(value);
  if (!(std::fabs(rounded) <= DBL_MAX)) [[unlikely]] {
    FloatingPointFailure(std::isnan(rounded) ? FloatingPointFault::kInvalid
                                             : FloatingPointFault::kOverflow);
  }
  return rounded;
}

// numerator / denominator in extended precision, failing as the hardware
// would: 0/0 is invalid, any other quotient by zero a division by zero.
inline long double CheckedQuotient(long double numerator,
                                   long double denominator) {
  if (denominator == 0) [[unlikely]] {
    FloatingPointFailure(numerator == 0 ? FloatingPointFault::kInvalid
                                        : FloatingPointFault::kDivideByZero);
  }
  return numerator / denominator;
}

// e^x. From 709.7822265625 on it writes "exp: OVERFLOW error" to standard
// error and returns the largest double; the run goes on. From
// -708.39599609375 down it returns 0 without a word.
double CheckedExp(double x);

// base^exponent. An overflowing result is reported as by CheckedExp, under
// the name "pow", and replaced by the largest double.
double CheckedPow(double base, double exponent);

// sin x and cos x. An argument of magnitude 2^53 or more ends the run as an
// invalid operation: its fractional part, and so its phase, is gone.
double CheckedSin(double x);
double CheckedCos(double x);
