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
  double value[4];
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

struct ZeroCase {
  long long s;
  double value[8];
};

#include "tests/data/accurate_values.inc"

// The bounds: 1e-15 for complex arguments, 2 ulps for real ones, in the
// measure |got - true| / max(|true|, S).
constexpr double kComplexBound = 1e-15;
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

inline double Error(double got, const RealCase& c, int j) {
  const double d = std::fmax(c.denominator[j], 0x1p-1022);
  return std::fabs(got - c.value[j]) / d;
}

}  // namespace airy_test
