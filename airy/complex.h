// The operations of Complex (declared in airy.h): every one forms its parts
// from the operands with 64-bit-significand intermediates and rounds each part
// once, where it is stored, so a chain of operations rounds after every step.
// Conjugate operands give exactly conjugate results.
#pragma once

#include <cmath>

#include "airy/airy.h"
#include "airy/checked_math.h"

namespace airy::detail {

inline Complex Conj(const Complex& a) { return {a.re, -a.im}; }

inline Complex operator-(const Complex& a) { return {-a.re, -a.im}; }

inline Complex operator+(const Complex& a, const Complex& b) {
  return {RoundToDouble(static_cast<long double>(a.re) + b.re),
          RoundToDouble(static_cast<long double>(a.im) + b.im)};
}

inline Complex operator-(const Complex& a, const Complex& b) {
  return {RoundToDouble(static_cast<long double>(a.re) - b.re),
          RoundToDouble(static_cast<long double>(a.im) - b.im)};
}

inline Complex& operator+=(Complex& a, const Complex& b) { return a = a + b; }

inline Complex operator*(double x, const Complex& a) {
  return {RoundToDouble(static_cast<long double>(x) * a.re),
          RoundToDouble(static_cast<long double>(x) * a.im)};
}

inline Complex operator/(const Complex& a, double x) {
  return {RoundToDouble(CheckedQuotient(a.re, x)),
          RoundToDouble(CheckedQuotient(a.im, x))};
}

// All four products come from the old values; the sum of the imaginary part
// is commutative in IEEE arithmetic, so a * b and b * a give the same doubles.
inline Complex operator*(const Complex& a, const Complex& b) {
  const long double re = static_cast<long double>(a.re) * b.re -
                         static_cast<long double>(a.im) * b.im;
  const long double im = static_cast<long double>(a.im) * b.re +
                         static_cast<long double>(a.re) * b.im;
  return {RoundToDouble(re), RoundToDouble(im)};
}

inline Complex& operator*=(Complex& a, const Complex& b) { return a = a * b; }

// x / a = x conj(a) / |a|^2, with |a|^2 and each numerator rounded to double
// before the division and no scaling: |a|^2 overflows once |a| passes about
// 1.3e154, and the run then ends there.
inline Complex operator/(double x, const Complex& a) {
  const double norm = RoundToDouble(static_cast<long double>(a.re) * a.re +
                                    static_cast<long double>(a.im) * a.im);
  const double re_numerator = RoundToDouble(static_cast<long double>(x) * a.re);
  const double im_numerator =
      RoundToDouble(static_cast<long double>(x) * -a.im);
  return {RoundToDouble(CheckedQuotient(re_numerator, norm)),
          RoundToDouble(CheckedQuotient(im_numerator, norm))};
}

// |a|, unscaled and in extended precision, where neither square can overflow
// or vanish; callers compare it unrounded.
inline long double Abs(const Complex& a) {
  return std::sqrt(static_cast<long double>(a.re) * a.re +
                   static_cast<long double>(a.im) * a.im);
}

// The principal argument in extended precision. Zero of either sign has
// argument 0; otherwise a zero imaginary part keeps its sign, so (x, +0) and
// (x, -0) on the negative axis have arguments +pi and -pi and their values
// stay exact conjugates.
long double Arg(const Complex& a);

// e^a = e^(a.re) (cos a.im, sin a.im), with e^(a.re) rounded to double first;
// an overflowing e^(a.re) is counted in `status`.
Complex Exp(const Complex& a, Status& status);

// a^x on the principal branch, cut along the negative real axis: (|a|
// rounded)^x, rounded, at the angle x arg(a) rounded. 0^x is 0 for x > 0.
Complex Pow(const Complex& a, double x, Status& status);

}  // namespace airy::detail
