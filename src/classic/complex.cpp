/*
 * Exp and PowPolar take a real magnitude from the checked functions and scale a cosine and a sine
 * by it, while Pow reduces its argument to polar form first.
 */
#include "classic/complex.h"

namespace airy::classic::detail {

long double Arg(const Complex& a) {
  // For a zero with real part -0, atan2 would give pi or -pi.
  if (a.re == 0 && a.im == 0) return 0;
  return std::atan2(static_cast<long double>(a.im),
                    static_cast<long double>(a.re));
}

Complex Exp(const Complex& a, Status& status) {
  const double e = CheckedExp(a.re, status);
  return {RoundToDouble(static_cast<long double>(CheckedCos(a.im)) * e),
          RoundToDouble(static_cast<long double>(CheckedSin(a.im)) * e)};
}

Complex Pow(const Complex& a, double x, Status& status) {
  // With x < 0 a zero goes on to CheckedPow, which stops it as a division by zero.
  if (a.re == 0 && a.im == 0 && x > 0) return {0, 0};
  return PowPolar(RoundToDouble(Abs(a)), Arg(a), x, status);
}

Complex PowPolar(double modulus, long double argument, double x,
                 Status& status) {
  const double r = CheckedPow(modulus, x, status);
  const double theta = RoundToDouble(x * argument);
  return {RoundToDouble(static_cast<long double>(CheckedCos(theta)) * r),
          RoundToDouble(static_cast<long double>(CheckedSin(theta)) * r)};
}

}  // namespace airy::classic::detail
