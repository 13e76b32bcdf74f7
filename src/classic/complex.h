// The operations of Complex (declared in airy.h): every one forms its parts
// from the operands with 64-bit-significand intermediates and rounds each part
// once, where it is stored, so a chain of operations rounds after every step.
// Conjugate operands give exactly conjugate results.
#pragma once

#include <cmath>

#include "airy/classic.h"
#include "classic/checked_math.h"

namespace airy::classic::detail {

// How a stored value is rounded. Checked stops the evaluation where a double
// cannot hold the value or a quotient has no value; Unchecked only rounds,
// for the stretches of the method where neither can happen (each use says
// why). Both round every part once, so their values are the same bits.
struct Checked {
  static double Round(long double value) { return RoundToDouble(value); }
  static long double Quotient(long double numerator, long double denominator) {
    return CheckedQuotient(numerator, denominator);
  }
};

struct Unchecked {
  static double Round(long double value) { return static_cast<double>(value); }
  static long double Quotient(long double numerator, long double denominator) {
    return numerator / denominator;
  }
};

inline Complex Conj(const Complex& a) { return {a.re, -a.im}; }

inline Complex operator-(const Complex& a) { return {-a.re, -a.im}; }

template <class Rounding = Checked>
Complex Add(const Complex& a, const Complex& b) {
  return {Rounding::Round(static_cast<long double>(a.re) + b.re),
          Rounding::Round(static_cast<long double>(a.im) + b.im)};
}

template <class Rounding = Checked>
Complex Subtract(const Complex& a, const Complex& b) {
  return {Rounding::Round(static_cast<long double>(a.re) - b.re),
          Rounding::Round(static_cast<long double>(a.im) - b.im)};
}

template <class Rounding = Checked>
Complex Scale(double x, const Complex& a) {
  return {Rounding::Round(static_cast<long double>(x) * a.re),
          Rounding::Round(static_cast<long double>(x) * a.im)};
}

template <class Rounding = Checked>
Complex Divide(const Complex& a, double x) {
  return {Rounding::Round(Rounding::Quotient(a.re, x)),
          Rounding::Round(Rounding::Quotient(a.im, x))};
}

// All four products come from the old values; the sum of the imaginary part
// is commutative in IEEE arithmetic, so a * b and b * a give the same doubles.
template <class Rounding = Checked>
Complex Multiply(const Complex& a, const Complex& b) {
  const long double re = static_cast<long double>(a.re) * b.re -
                         static_cast<long double>(a.im) * b.im;
  const long double im = static_cast<long double>(a.im) * b.re +
                         static_cast<long double>(a.re) * b.im;
  return {Rounding::Round(re), Rounding::Round(im)};
}

// |a|^2 rounded to double: the divisor of x / a, shared by every numerator
// divided by the same a.
template <class Rounding = Checked>
double Norm(const Complex& a) {
  return Rounding::Round(static_cast<long double>(a.re) * a.re +
                         static_cast<long double>(a.im) * a.im);
}

// x / a = x conj(a) / |a|^2, with |a|^2 = `norm` and each numerator rounded
// to double before the division and no scaling: |a|^2 overflows once |a|
// passes about 1.3e154, and the evaluation then stops there.
template <class Rounding = Checked>
Complex DivideReal(double x, const Complex& a, double norm) {
  const double re_numerator =
      Rounding::Round(static_cast<long double>(x) * a.re);
  const double im_numerator =
      Rounding::Round(static_cast<long double>(x) * -a.im);
  return {Rounding::Round(Rounding::Quotient(re_numerator, norm)),
          Rounding::Round(Rounding::Quotient(im_numerator, norm))};
}

// In place: each part is rounded straight into `a`. The hot loops use these,
// since a Complex returned by value tends to be assembled in a vector
// register and written as one 16-byte store, which the next 8-byte loads of
// its parts cannot take from the store buffer; the values are the same bits.
template <class Rounding>
void MultiplyInPlace(Complex& a, const Complex& b) {
  const long double re = static_cast<long double>(a.re) * b.re -
                         static_cast<long double>(a.im) * b.im;
  const long double im = static_cast<long double>(a.im) * b.re +
                         static_cast<long double>(a.re) * b.im;
  a.re = Rounding::Round(re);
  a.im = Rounding::Round(im);
}

template <class Rounding>
void AddInPlace(Complex& a, const Complex& b) {
  a.re = Rounding::Round(static_cast<long double>(a.re) + b.re);
  a.im = Rounding::Round(static_cast<long double>(a.im) + b.im);
}

// a += x / b, with |b|^2 = `norm`, as DivideReal forms the quotient.
template <class Rounding>
void AddRealQuotient(Complex& a, double x, const Complex& b, double norm) {
  const double re_numerator =
      Rounding::Round(static_cast<long double>(x) * b.re);
  const double im_numerator =
      Rounding::Round(static_cast<long double>(x) * -b.im);
  const double re = Rounding::Round(Rounding::Quotient(re_numerator, norm));
  const double im = Rounding::Round(Rounding::Quotient(im_numerator, norm));
  a.re = Rounding::Round(static_cast<long double>(a.re) + re);
  a.im = Rounding::Round(static_cast<long double>(a.im) + im);
}

// a += (x p) / y: the real-times-Complex product, each part rounded, then
// the quotient by the real, each part rounded, then the sum. Returns the
// term's parts through `term`.
template <class Rounding>
void AddScaledQuotient(Complex& a, double x, const Complex& p, double y,
                       Complex& term) {
  const double re_product = Rounding::Round(static_cast<long double>(x) * p.re);
  const double im_product = Rounding::Round(static_cast<long double>(x) * p.im);
  term.re = Rounding::Round(Rounding::Quotient(re_product, y));
  term.im = Rounding::Round(Rounding::Quotient(im_product, y));
  a.re = Rounding::Round(static_cast<long double>(a.re) + term.re);
  a.im = Rounding::Round(static_cast<long double>(a.im) + term.im);
}

inline Complex operator+(const Complex& a, const Complex& b) {
  return Add(a, b);
}

inline Complex operator-(const Complex& a, const Complex& b) {
  return Subtract(a, b);
}

inline Complex& operator+=(Complex& a, const Complex& b) { return a = a + b; }

inline Complex operator*(double x, const Complex& a) { return Scale(x, a); }

inline Complex operator/(const Complex& a, double x) { return Divide(a, x); }

inline Complex operator*(const Complex& a, const Complex& b) {
  return Multiply(a, b);
}

inline Complex& operator*=(Complex& a, const Complex& b) { return a = a * b; }

inline Complex operator/(double x, const Complex& a) {
  return DivideReal(x, a, Norm(a));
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

// The same for a nonzero a from its modulus, already rounded to double, and
// its argument: several powers of one point share one arctangent.
Complex PowPolar(double modulus, long double argument, double x,
                 Status& status);

}  // namespace airy::classic::detail
