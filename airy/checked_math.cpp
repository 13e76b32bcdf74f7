/*
 * Puts range checks around exp, pow, sin and cos, with two ways out. An overflowing exponential or
 * power is reported through stdio and replaced, so the caller goes on; a pole, a NaN power or an
 * oversized angle goes to FloatingPointFailure, which never returns.
 */
#include "airy/checked_math.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>

namespace {

// Just below ln(DBL_MAX), about 709.7827, so std::exp cannot overflow; at 709.7825 e^x would still
// fit, yet is replaced.
constexpr double kExpOverflowFrom = 709.7822265625;
// Just above ln(DBL_MIN), about -708.3964, so nonzero results stay normal doubles.
constexpr double kExpZeroFrom = -708.39599609375;
constexpr double kTrigLimit = 9007199254740992.0;  // 2^53

// write may take only part of the text, so the loop resumes after it; an error gives up silently,
// letting the exit proceed.
void WriteAll(const char* text, std::size_t length) {
  while (length > 0) {
    const ssize_t written = ::write(STDERR_FILENO, text, length);
    if (written <= 0) return;
    text += written;
    length -= static_cast<std::size_t>(written);
  }
}

template <std::size_t N>
void WriteLiteral(const char (&text)[N]) {
  // N counts the terminating null, which must not be written.
  WriteAll(text, N - 1);
}

void ReportOverflow(const char* function) {
  std::fprintf(stderr, "%s: %s error\n", function, "OVERFLOW");
}

void CheckTrigArgument(double x) {
  // Negated so that NaN, which fails every comparison, is rejected too.
  if (!(std::fabs(x) < kTrigLimit))
    FloatingPointFailure(FloatingPointFault::kInvalid);
}

}  // namespace

void FloatingPointFailure(FloatingPointFault fault) {
  // Only write(2) and _exit(2): the run ends here without flushing standard
  // output, so a line not yet ended is never written.
  switch (fault) {
    case FloatingPointFault::kOverflow:
      WriteLiteral("Floating point error: Overflow.\n");
      break;
    case FloatingPointFault::kDivideByZero:
      WriteLiteral("Floating point error: Divide by 0.\n");
      break;
    case FloatingPointFault::kInvalid:
      WriteLiteral("Floating point error: Domain.\n");
      break;
  }
  WriteLiteral("Abnormal program termination\n");
  ::_exit(3);
}

double CheckedExp(double x) {
  if (x >= kExpOverflowFrom) {
    ReportOverflow("exp");
    return DBL_MAX;
  }
  if (x <= kExpZeroFrom) return 0;
  return std::exp(x);
}

double CheckedPow(double base, double exponent) {
  const double result = std::pow(base, exponent);
  if (std::isinf(result)) {
    // A pole, 0 to a negative power, is a division by zero, not an overflow.
    if (base == 0) FloatingPointFailure(FloatingPointFault::kDivideByZero);
    ReportOverflow("pow");
    return DBL_MAX;
  }
  // Reached, for example, by (-8)^0.25, which has no real value.
  if (std::isnan(result)) FloatingPointFailure(FloatingPointFault::kInvalid);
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
