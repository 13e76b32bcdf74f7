// The mpmath reference cases (tests/data/accurate_values.inc, written by
// tools/gen_accurate_reference.py) and the error measure they are judged by.
#pragma once

#include <cmath>
#include <complex>
#include <limits>

#include "airy/values.h"

namespace airy_test {

constexpr double kInf = std::numeric_limits<double>::infinity();

struct ComplexCase {
  double re;
  double im;
  double value[8];  // Ai, Ai', Bi, Bi' as re, im
  double denominator[4];
  unsigned check;  // bit j: value j is compared
};

struct RealCase {
  double x;
  double value[4];     // the true values rounded to nearest
  double residual[4];  // true - value, rounded
  double denominator[4];
  unsigned check;
};

struct LimitCase {
  double x;
  int function;
  double value;
};

struct ComplexLimitCase {
  double re;
  double im;
  int function;
  bool overflows;
};

struct OverflowSignCase {
  double re;
  double im;
  int function;
  int sign_re;
  int sign_im;
};

struct ZeroCase {
  long long s;
  double value[8];
};

#include "tests/data/accurate_values.inc"

// The bounds for complex arguments, scaled or not, in the measure
// |got - true| / max(|true|, S) (of the scaled values for the scaled
// forms): the reference cases reach 2.2e-16 in the Taylor steps (|z| <=
// 10) and 1.75e-16 in the expansions, where a lost low word of the phase
// or of the exponential takes them past 2e-16.
constexpr double kTaylorBound = 2.5e-16;
constexpr double kExpansionBound = 1.9e-16;
inline double ComplexBound(double re, double im) {
  return re * re + im * im <= 100.0 ? kTaylorBound : kExpansionBound;
}
// Real arguments in units in the last place of the true value; below 1 is
// faithful rounding, what tools/real_ulps.py measures everywhere on both
// axes, scaled or not, the values beside the zeros included. The bounds sit
// just above what it measures by region (0.52 beyond -100, 0.75 on -100 <=
// x < 0, 0.53 for the scaled forms and beyond 100; on the positive nodes
// 0.62 for the values on tools/real_step_length.py's points and 0.56 for
// the derivatives), so that a lost low word of a prefactor or a head fails.
inline double RealUlpBound(double x, bool scaled, int j) {
  if (x < -100.0) return 0.55;
  if (x < 0.0) return 0.8;
  if (!scaled && x <= 100.0) return j % 2 == 1 ? 0.65 : 0.7;
  return 0.6;
}
// Values on x < 0 far below their envelope (under 1/1024 of S) come from
// the series about the nearest zero, whose terms beyond the first are far
// smaller still, or beyond -100 from the expansions with their phase in
// fixed point and their sums in double-double: they are rounded nearly
// correctly.
constexpr double kNearZeroUlpBound = 0.51;
// Real x < -100, where the values oscillate through their zeros: relative
// to the larger of the value and S, one unit of 2^-52.
constexpr double kNegativeBound = 0x1p-52;
// The values at the edges of the double range, relative.
constexpr double kRealBound = 4.4e-16;

template <class T>
T Get(const airy::AiryValues<T>& v, int j) {
  switch (j) {
    case 0:
      return v.ai;
    case 1:
      return v.ai_prime;
    case 2:
      return v.bi;
    default:
      return v.bi_prime;
  }
}

inline double Error(std::complex<double> got, const ComplexCase& c, int j) {
  const std::complex<double> want(c.value[2 * j], c.value[2 * j + 1]);
  return std::abs(got - want) / c.denominator[j];
}

// |got - true| in units in the last place of the true value.
inline double UlpError(double got, const RealCase& c, int j) {
  const double v = std::fabs(c.value[j]);
  const double ulp = v < 0x1p-1022 ? 0x1p-1074 : std::nextafter(v, kInf) - v;
  return std::fabs((got - c.value[j]) - c.residual[j]) / ulp;
}

inline double Error(double got, const RealCase& c, int j) {
  const double d = std::fmax(c.denominator[j], 0x1p-1022);
  return std::fabs(got - c.value[j]) / d;
}

}  // namespace airy_test
