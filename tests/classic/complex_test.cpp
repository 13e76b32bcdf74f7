/*
 * Checks complex arithmetic to the bit where the order of rounding matters: which intermediates
 * stay in extended precision, which are rounded to double first, and how the signs of zeros choose
 * a branch. Several inputs are picked so that rounding at another step would change the result.
 * The last test runs the operations over a grid and demands that conjugate inputs give conjugate
 * results.
 */
#include "classic/complex.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <numbers>

#include "tests/classic/support.h"

namespace {

using namespace airy;
using namespace airy::classic;
using namespace airy::classic::detail;

// For the calls whose substitutions these tests do not look at.
Status quiet;

// Parts of very different size, both signs and signed zeros. The largest entry times itself has
// the real part 1e300 - 4e300, which still fits a double, so the products stay in range.
const Complex kGrid[] = {
    {0.5, 0.25},         {-3.75, 1.125},
    {1e-200, -7.5},      {123.5, -0.001},
    {-1e150, 2e150},     {0.1, 0.2},
    {-2.0 / 3, 1.0 / 7}, {5, -0.0},
    {-0.0, 3},           {1.0000000001, -0.9999999999},
};

TEST(ComplexProduct, IsCommutativeToTheBit) {
  for (const Complex& a : kGrid) {
    for (const Complex& b : kGrid) {
      EXPECT_TRUE(Same(a * b, b * a)) << Show(a) << " * " << Show(b);
    }
  }
}

TEST(ComplexProduct, FormsEachPartWithExtendedIntermediates) {
  // (1 + 2^-30)(1 - 2^-30) - 1 * 1 is exactly -2^-60; in double arithmetic
  // the first product would round to 1 and the part would vanish.
  const double u = std::ldexp(1.0, -30);
  const Complex a(1 + u, 1);
  const Complex b(1 - u, 1);
  EXPECT_EQ((a * b).re, -std::ldexp(1.0, -60));
  Complex c = a;
  c *= b;
  EXPECT_TRUE(Same(c, a * b));
}

TEST(ComplexProduct, UsesTheOldValuesInPlace) {
  Complex a(1, 2);
  // Storing the new real part too early would give -5 * 4 + 2 * 3 = -14 for the imaginary part.
  a *= Complex(3, 4);  // (1 + 2i)(3 + 4i) = -5 + 10i
  EXPECT_TRUE(Same(a, Complex(-5, 10)));
}

TEST(RealOverComplex, RoundsTheNormAndNumeratorsBeforeDividing) {
  EXPECT_TRUE(Same(1.0 / Complex(3, 4), Complex(3.0 / 25, -4.0 / 25)));
  // With a = (1, 3 2^-28) the norm 1 + 9 2^-56 rounds to 1 + 2^-52 before
  // the division, so the real part is 1 - 2^-52; dividing by the unrounded
  // norm would give 1 - 2^-53.
  const Complex a(1, 3 * std::ldexp(1.0, -28));
  EXPECT_EQ((1.0 / a).re, 1 - std::ldexp(1.0, -52));
}

TEST(ComplexAbs, IsExtendedAndUnscaled) {
  EXPECT_EQ(Abs(Complex(3, 4)), 5.0L);
  // The sum of squares is 2e600, far past a double but within an 80-bit long double, so no scaling
  // is needed.
  const long double big = Abs(Complex(1e300, 1e300));  // no overflow
  EXPECT_NEAR(static_cast<double>(big / 1e300L), std::sqrt(2.0), 1e-15);
  // sqrt(2) in extended precision, not rounded to double.
  EXPECT_NE(Abs(Complex(1, 1)), static_cast<long double>(std::sqrt(2.0)));
}

TEST(ComplexArg, FollowsTheSignsOfZeros) {
  const long double pi = std::numbers::pi_v<long double>;
  struct Case {
    Complex a;
    long double arg;
  };
  // All four signed zeros give 0, where atan2 would return pi or -pi for a real part of -0.0. On
  // the negative axis the sign of the zero picks between pi and -pi.
  const Case cases[] = {
      {{0.0, 0.0}, 0},   {{-0.0, 0.0}, 0}, {{0.0, -0.0}, 0},
      {{-0.0, -0.0}, 0}, {{1, 0}, 0},      {{-1, 0.0}, pi},
      {{-1, -0.0}, -pi}, {{0, 2}, pi / 2}, {{0, -2}, -pi / 2},
  };
  for (const Case& c : cases) EXPECT_EQ(Arg(c.a), c.arg) << Show(c.a);
}

TEST(ComplexExp, ScalesTheUnitVectorByTheRoundedExponential) {
  EXPECT_TRUE(
      Same(Exp(Complex(0, 0.5), quiet), Complex(std::cos(0.5), std::sin(0.5))));
  EXPECT_TRUE(Same(Exp(Complex(1, 0), quiet), Complex(std::exp(1.0), 0)));
  // e^-800 is about 4e-348, below the range of a double, and the zero factor makes both parts 0.
  EXPECT_TRUE(Same(Exp(Complex(-800, 1), quiet), Complex(0, 0)));
}

TEST(ComplexPow, TakesThePrincipalBranch) {
  EXPECT_TRUE(Same(Pow(Complex(0, 0), 1.5, quiet), Complex(0, 0)));
  EXPECT_TRUE(Same(Pow(Complex(-0.0, -0.0), 0.25, quiet), Complex(0, 0)));
  EXPECT_TRUE(Same(Pow(Complex(4, 0), 1.5, quiet), Complex(8, 0)));
  // Just above and below the cut: arguments +pi and -pi.
  const Complex above = Pow(Complex(-4, 0.0), 0.5, quiet);
  const Complex below = Pow(Complex(-4, -0.0), 0.5, quiet);
  EXPECT_NEAR(above.re, 0, 1e-15);
  EXPECT_EQ(above.im, 2);
  EXPECT_TRUE(Same(below, Conj(above)));
}

TEST(ComplexOperations, MapConjugatesToConjugates) {
  for (const Complex& a : kGrid) {
    for (const Complex& b : kGrid) {
      EXPECT_TRUE(SameValue(Conj(a) * Conj(b), Conj(a * b)));
      EXPECT_TRUE(SameValue(Conj(a) + Conj(b), Conj(a + b)));
      EXPECT_TRUE(SameValue(Conj(a) - Conj(b), Conj(a - b)));
    }
    EXPECT_TRUE(SameValue(2.5 / Conj(a), Conj(2.5 / a)));
    EXPECT_TRUE(SameValue(Conj(a) / 3.0, Conj(a / 3.0)));
    EXPECT_EQ(Arg(Conj(a)), -Arg(a));
    EXPECT_TRUE(
        SameValue(Pow(Conj(a), -0.25, quiet), Conj(Pow(a, -0.25, quiet))));
    // Keeps Exp away from overflowing exponentials and from the trig limit of 2^53, about 9e15. In
    // this grid only (-1e150, 2e150) is left out.
    if (std::fabs(a.re) < 700 && std::fabs(a.im) < 1e15) {
      EXPECT_TRUE(SameValue(Exp(Conj(a), quiet), Conj(Exp(a, quiet))));
    }
  }
}

}  // namespace
