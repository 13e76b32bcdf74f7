#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "airy/classic.h"
#include "classic/asymptotic.h"
#include "classic/series.h"
#include "tests/classic/support.h"

namespace {

using namespace airy;
using namespace airy::classic;
using namespace airy::classic::detail;

// For the calls whose substitutions these tests do not look at.
Status quiet;

constexpr double kSectorBound = 2.0943951023931953;
const double kAboveBound = std::nextafter(kSectorBound, 4);  // nearest 2pi/3

Complex SeriesAi(const Complex& z) {
  return 0.355028053887817 * AirySeriesF(z) -
         0.258819403792807 * AirySeriesG(z);
}

Complex SeriesAiPrime(const Complex& z) {
  return 0.355028053887817 * AirySeriesFPrime(z) -
         0.258819403792807 * AirySeriesGPrime(z);
}

// A point of modulus about r whose argument rounds to exactly `angle`.
Complex WithRoundedArg(double r, double angle) {
  Complex z(r * std::cos(angle), r * std::sin(angle));
  for (int step = 0; RoundToDouble(Arg(z)) != angle; ++step) {
    z.im = std::nextafter(z.im, RoundToDouble(Arg(z)) < angle ? 1e300 : -1e300);
    if (step > 100) ADD_FAILURE() << "no point found";
  }
  return z;
}

TEST(FrontEnds, GiveTheStoredConstantsAtZero) {
  EXPECT_TRUE(Same(AiryAi(Complex(0, 0)), Complex(0.355028053887817, 0)));
  EXPECT_TRUE(Same(AiryAiPrime(Complex(0, 0)), Complex(-0.258819403792807, 0)));
  EXPECT_EQ(AiryBi(Complex(0, 0)).im, 0);
  EXPECT_EQ(AiryBiPrime(Complex(0, 0)).im, 0);
  EXPECT_TRUE(RelNear(AiryBi(Complex(0, 0)), {0.61492662744600074, 0}, 1e-15));
  EXPECT_TRUE(
      RelNear(AiryBiPrime(Complex(0, 0)), {0.44828835735382636, 0}, 1e-15));
}

TEST(SectorTest, KeepsTheBoundItselfAndRotatesTheNextDouble) {
  for (double r : {2.0, 4.5}) {
    for (double sign : {1.0, -1.0}) {
      const Complex on = WithRoundedArg(r, sign * kSectorBound);
      EXPECT_TRUE(Same(AiryAi(on), SeriesAi(on))) << Show(on);
      EXPECT_TRUE(Same(AiryAiPrime(on), SeriesAiPrime(on))) << Show(on);

      // Rotated: Ai(z) = e^(i pi/3) Ai(w^2 z) + e^(-i pi/3) Ai(w z).
      const Complex beyond = WithRoundedArg(r, sign * kAboveBound);
      const double s = 0.8660254037844385;
      const Complex w1 = beyond * Complex(-0.5, s);
      const Complex w2 = beyond * Complex(-0.5, -s);
      const Complex rotated =
          Complex(0.5, s) * AiryAi(w2) + Complex(0.5, -s) * AiryAi(w1);
      EXPECT_TRUE(Same(AiryAi(beyond), rotated)) << Show(beyond);
      EXPECT_FALSE(Same(AiryAi(beyond), SeriesAi(beyond))) << Show(beyond);
    }
  }
}

TEST(ModulusTest, TakesTheSeriesUpToFiveAndTheExpansionBeyond) {
  for (const Complex& z : {Complex(5, 0), Complex(0, -5), Complex(3, 4),
                           Complex(0, 5), Complex(4, -3)}) {
    EXPECT_TRUE(Same(AiryAi(z), SeriesAi(z))) << Show(z);
    EXPECT_TRUE(Same(AiryAiPrime(z), SeriesAiPrime(z))) << Show(z);
  }
  // (5, 1e-8) and its mirror: the extended modulus is above 5 but rounds to
  // 5.0 as a double, so the test must not round it.
  ASSERT_EQ(static_cast<double>(Abs(Complex(5, 1e-8))), 5.0);
  ASSERT_GT(Abs(Complex(5, 1e-8)), 5.0L);
  for (const Complex& z :
       {Complex(std::nextafter(5.0, 6), 0), Complex(3, std::nextafter(4.0, 5)),
        Complex(0, -5.0009765625), Complex(5, 1e-8), Complex(5, -1e-8)}) {
    EXPECT_TRUE(Same(AiryAi(z), AiryAiAsymptotic(z, quiet))) << Show(z);
    EXPECT_TRUE(Same(AiryAiPrime(z), AiryAiPrimeAsymptotic(z, quiet)))
        << Show(z);
  }
}

const Complex kSpread[] = {
    {0.5, 0.0},
    {-0.5, 0.0},
    {3, 0.0},
    {-3, 0.0},
    {-4.75, 0.0},
    {-7, 0.0},
    {7, 0.0},
    {-40, 0.0},
    {103, 0.0},
    {1, 2},
    {-2, 3.5},
    {-4.5, 0.25},
    {0.25, 4.75},
    {5.5, 1},
    {-6, 9},
    {-25, 2},
    {12, 30},
    {-0.0, 7},
    {-2.5, 4.330127018922193},
    {-20, 34.64101615137754},
    {1e-300, 1e-300},
    {-1e-310, 0.0},
};

TEST(FrontEnds, MapConjugatesToConjugatesAndRealsToReals) {
  for (const Complex& z : kSpread) {
    EXPECT_TRUE(SameValue(AiryAi(Conj(z)), Conj(AiryAi(z)))) << Show(z);
    EXPECT_TRUE(SameValue(AiryAiPrime(Conj(z)), Conj(AiryAiPrime(z))))
        << Show(z);
    EXPECT_TRUE(SameValue(AiryBi(Conj(z)), Conj(AiryBi(z)))) << Show(z);
    EXPECT_TRUE(SameValue(AiryBiPrime(Conj(z)), Conj(AiryBiPrime(z))))
        << Show(z);
    if (z.im == 0) {
      EXPECT_EQ(AiryAi(z).im, 0) << Show(z);
      EXPECT_EQ(AiryAiPrime(z).im, 0) << Show(z);
      EXPECT_EQ(AiryBi(z).im, 0) << Show(z);
      EXPECT_EQ(AiryBiPrime(z).im, 0) << Show(z);
    }
  }
}

// Points on the ray arg z = -2pi/3 that test as outside the sector and whose
// second rotated argument for Ai', w^2 z with s' = 0.8660254037844386, is
// exactly their mirror image: rotating that back gives z again, so a
// rotation re-tested without end would never stop.
const Complex kMirrorPoints[] = {
    {-0x1.220b74693d9ccp-2, -0x1.f65f4ac9037c9p-2},
    {-0x1.0014b3ebe8d47p+1, -0x1.bb8b8a4141b38p+1},
    {-0x1.576420c1e51p+1, -0x1.2962ac08ee671p+2},
    {-0x1.0924147016a05p+2, -0x1.cb3cd1a2ff6bdp+2},
    {-0x1.49760b8e183f2p+2, -0x1.1d525a8bcd9aap+3},
};

TEST(Rotation, EndsOnMirrorPointsOfTheRays) {
  const Complex omega(-0.5, 0.8660254037844386);
  const Complex omega_squared(-0.5, -0.8660254037844386);
  for (const Complex& z : kMirrorPoints) {
    ASSERT_GT(std::fabs(RoundToDouble(Arg(z))), kSectorBound);
    const Complex mirror = z * omega_squared;
    ASSERT_TRUE(Same(mirror, Conj(z)));
    ASSERT_TRUE(Same(mirror * omega, z));

    for (const Complex& point : {z, Conj(z)}) {
      const Complex value = AiryAiPrime(point);
      EXPECT_TRUE(std::isfinite(value.re) && std::isfinite(value.im));
      // The value where the point stands matches one a little inside.
      const Complex inside = point * Complex(1 - 1e-12, 0) +
                             Complex(0, point.im > 0 ? -1e-11 : 1e-11);
      EXPECT_TRUE(RelNear(value, AiryAiPrime(inside), 1e-6)) << Show(point);
      const Complex bi_prime = AiryBiPrime(point);
      EXPECT_TRUE(std::isfinite(bi_prime.re) && std::isfinite(bi_prime.im));
      EXPECT_TRUE(RelNear(bi_prime, AiryBiPrime(inside), 1e-6)) << Show(point);
    }
  }
}

// Tolerances of the identities, relative to the size of the terms: rounding
// level inside |z| = 4.5, the expansion's truncation just above 5.
double IdentityTolerance(const Complex& z) {
  const long double r = Abs(z);
  if (r <= 4.5) return 1e-13;
  if (r <= 6.5) return 2e-6;
  if (r <= 12) return 1e-9;
  return 1e-11;
}

const Complex kIdentityPoints[] = {
    {0.5, 0.25}, {-1, 1},    {2, -3},   {-4, 0.0}, {0.0, 4.25},
    {5.25, 1},   {-3, -4.5}, {8, -2},   {-10, 1},  {3, 11},
    {-14, 0.0},  {20, 15},   {-30, -2}, {1e-3, 0}, {-6, 0.0},
};

TEST(Identities, RotatedAiIsSqrtPiTimesBiPlusIAi) {
  const double sqrt_pi = std::sqrt(std::numbers::pi);
  for (const Complex& z : kIdentityPoints) {
    const Complex ai = AiryAi(z);
    const Complex bi = AiryBi(z);
    const Complex expected = sqrt_pi * (bi + Complex(-ai.im, ai.re));
    const double scale = std::hypot(ai.re, ai.im) + std::hypot(bi.re, bi.im);
    EXPECT_LE(Distance(AiryAiRotated(z), expected),
              IdentityTolerance(z) * sqrt_pi * scale)
        << Show(z);
  }
}

TEST(Identities, WronskianIsOneOverPi) {
  for (const Complex& z : kIdentityPoints) {
    const Complex ai = AiryAi(z);
    const Complex ai_prime = AiryAiPrime(z);
    const Complex bi = AiryBi(z);
    const Complex bi_prime = AiryBiPrime(z);
    const Complex w = ai * bi_prime - ai_prime * bi;
    const double scale =
        Distance(ai * bi_prime, {0, 0}) + Distance(ai_prime * bi, {0, 0});
    EXPECT_LE(Distance(w, {1 / std::numbers::pi, 0}),
              IdentityTolerance(z) * scale)
        << Show(z);
  }
}

TEST(Identities, RotatedAiPrimeIsTheScaledDerivativeAtWz) {
  // Differentiating the identity for Ai, where d/dz Ai(wz) = w Ai'(wz):
  // 2 sqrt(pi) e^(i pi/6) Ai'(wz) = w^2 sqrt(pi) (Bi'(z) + i Ai'(z)).
  const double sqrt_pi = std::sqrt(std::numbers::pi);
  const Complex omega_conj(-0.5, -std::sqrt(3.0) / 2);
  for (const Complex& z : kIdentityPoints) {
    const Complex ai_prime = AiryAiPrime(z);
    const Complex bi_prime = AiryBiPrime(z);
    const Complex expected =
        omega_conj *
        (sqrt_pi * (bi_prime + Complex(-ai_prime.im, ai_prime.re)));
    const double scale = std::hypot(ai_prime.re, ai_prime.im) +
                         std::hypot(bi_prime.re, bi_prime.im);
    EXPECT_LE(Distance(AiryAiPrimeRotated(z), expected),
              IdentityTolerance(z) * sqrt_pi * scale)
        << Show(z);
  }
}

}  // namespace
