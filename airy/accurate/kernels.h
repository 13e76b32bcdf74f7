// What the pieces of the accurate Airy functions give each other. Nothing
// here is part of the public interface.
#pragma once

#include <complex>

#include "airy/accurate/double_double.h"

namespace airy::detail {

using Complex = std::complex<double>;

// Complex arithmetic written out, so that both compilers round the same
// operations the same way and no NaN-recovery path sits in the hot loops.
inline Complex CMul(Complex a, Complex b) {
  return {a.real() * b.real() - a.imag() * b.imag(),
          a.real() * b.imag() + a.imag() * b.real()};
}
inline Complex CAdd(Complex a, Complex b) {
  return {a.real() + b.real(), a.imag() + b.imag()};
}
inline Complex CScale(Complex a, double s) {
  return {a.real() * s, a.imag() * s};
}
inline Complex CTimesI(Complex a) { return {-a.imag(), a.real()}; }
// 1/a with a scaling that keeps |a|^2 from overflowing or underflowing.
Complex CRecip(Complex a);

// Round to nearest integer for |x| < 2^51, without a libm call.
inline double RoundToInt(double x) {
  constexpr double kMagic = 6755399441055744.0;  // 1.5 * 2^52
  return x >= 0 ? (x + kMagic) - kMagic : -((-x + kMagic) - kMagic);
}

// sqrt(x) to double-double precision, x > 0.
DD SqrtDD(double x);
DD SqrtDD(DD x);
// zeta = (2/3) x^(3/2) for x > 0.
DD RealZeta(double x);
// zeta = (2/3) z^(3/2) on the principal branch, |z| below about 1e150.
CDD ComplexZeta(Complex z);

// e^a = m * 2^k with m near 1 (k saturates far beyond the double range).
struct RealExp {
  double m;
  int k;
};
RealExp ExpSplit(DD a);
struct ComplexExp {
  Complex m;
  int k;
};
ComplexExp ExpSplit(CDD a);
// sin and cos of a double-double angle, reduced with a 159-bit pi/2; for
// |x| > 2^51 the phase is not known to the angle's own precision.
void SinCos(DD x, double* s, double* c);

// Taylor steps from the tabulated nodes: one solution (0 = Ai, 1 = Bi) and
// its derivative.
void TaylorReal(double x, int solution, double* y, double* dy);  // |x| <= 10
void TaylorComplex(Complex z, int solution, Complex* y,
                   Complex* dy);  // Im z >= 0, |z| <= 10

// The large-argument expansions for |z| > 10, Im z >= 0: value j (Ai, Ai',
// Bi, Bi') is minus[j] e^(-zeta) + plus[j] e^(zeta).
struct ExpansionTerms {
  Complex minus[4];
  Complex plus[4];
  CDD zeta;
};
// want: bit j set for value j.
void ComplexExpansion(Complex z, unsigned want, ExpansionTerms* out);

// Real x > 10: value j = ldexp(v[j], e[j]); scaled drops e^(-+zeta).
void PositiveExpansion(double x, unsigned want, bool scaled, double v[4],
                       int e[4]);
// Real x < -10.
void NegativeExpansion(double x, unsigned want, double v[4]);

// All real values, scaled or not, as mantissa and binary exponent; NaN and
// infinities included.
void RealValues(double x, unsigned want, bool scaled, double v[4], int e[4]);

}  // namespace airy::detail
