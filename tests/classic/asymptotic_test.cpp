/*
 * Checks the coefficient tables and the two evaluators of the asymptotic expansion directly. The
 * tables are recomputed from their formula; the evaluators are then tried on the positive axis for
 * sign, exact realness, truncation error and underflow to zero.
 */
#include "classic/asymptotic.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

#include "tests/classic/support.h"

namespace {

using namespace airy;
using namespace airy::classic;
using namespace airy::classic::detail;

// For the calls whose substitutions these tests do not look at.
Status quiet;

// u_k = (2k+1)(2k+3)...(6k-1) / (216^k k!), from its product formula.
long double U(int k) {
  // For k = 1 this gives 3 * 5 / 216 = 5/72; for k = 0 both loops are empty and the result is 1.
  long double u = 1;
  for (int j = 2 * k + 1; j <= 6 * k - 1; j += 2) u *= j;
  for (int j = 1; j <= k; ++j) u /= 216.0L * j;
  return u;
}

double RoundedTo15Digits(long double x) {
  char text[64];
  // One digit before the point and 14 after it make 15; strtod then gives the double nearest to
  // that decimal.
  std::snprintf(text, sizeof text, "%.14Le", x);
  return std::strtod(text, nullptr);
}

TEST(AsymptoticCoefficients, AreTheExactValuesRoundedTo15Digits) {
  for (std::size_t k = 1; k < kAiryAiCoefficients.size(); ++k) {
    const int n = static_cast<int>(k);
    const long double sign = n % 2 == 0 ? 1 : -1;
    const long double a = sign * U(n);
    const long double b = -sign * (6.0L * n + 1) / (6.0L * n - 1) * U(n);
    EXPECT_EQ(kAiryAiCoefficients[k], RoundedTo15Digits(a)) << "k = " << k;
    EXPECT_EQ(kAiryAiPrimeCoefficients[k], RoundedTo15Digits(b)) << "k = " << k;
  }
}

TEST(Asymptotic, IsRealOnThePositiveAxis) {
  for (double x : {5.0009765625, 6.0, 17.25, 60.0, 104.0}) {
    EXPECT_EQ(AiryAiAsymptotic({x, 0}, quiet).im, 0) << x;
    EXPECT_EQ(AiryAiPrimeAsymptotic({x, 0}, quiet).im, 0) << x;
    EXPECT_GT(AiryAiAsymptotic({x, 0}, quiet).re, 0) << x;
    EXPECT_LT(AiryAiPrimeAsymptotic({x, 0}, quiet).re, 0) << x;
  }
}

TEST(Asymptotic, TruncatesInTheNinthDigitAtSix) {
  // Ai(6) and Ai'(6) to 17 digits.
  const Complex ai(9.9476943602528896e-06, 0);
  const Complex ai_prime(-2.4765200397034955e-05, 0);
  const Complex a = AiryAiAsymptotic({6, 0}, quiet);
  const Complex b = AiryAiPrimeAsymptotic({6, 0}, quiet);
  EXPECT_TRUE(RelNear(a, ai, 1e-7));
  // The error must not be too small either: a match to 1e-10 would mean that the method itself had
  // changed.
  EXPECT_FALSE(RelNear(a, ai, 1e-10));
  EXPECT_TRUE(RelNear(b, ai_prime, 1e-7));
  EXPECT_FALSE(RelNear(b, ai_prime, 1e-10));
}

// Ai' keeps the sign of its negative prefactor: its real part is -0.
TEST(Asymptotic, UnderflowsToExactZeroFrom105OnThePositiveAxis) {
  // At x = 105, zeta = 2/3 * 105^1.5 is about 717.3, past the point near 708.4 where e^(-zeta)
  // becomes 0; at 104 it is about 707.1, so the values there are not yet zero.
  for (double x : {105.0, 150.5, 1e4, 1e8, 3e11}) {
    EXPECT_TRUE(Same(AiryAiAsymptotic({x, 0}, quiet), Complex(0, 0))) << x;
    EXPECT_TRUE(Same(AiryAiPrimeAsymptotic({x, 0}, quiet), Complex(-0.0, 0)))
        << x;
  }
}

}  // namespace
