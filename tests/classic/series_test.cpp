#include "classic/series.h"

#include <gtest/gtest.h>

#include "tests/classic/support.h"

namespace {

using namespace airy;
using namespace airy::classic;
using namespace airy::classic::detail;

struct PassCase {
  Complex z;
  int f, g, f_prime, g_prime;
};

// Where each sum stops: the term of the last pass is the first whose modulus
// is at most 1e-15. At z = 1 term k of f is 1*4*...*(3k-2)/(3k)!, which
// first falls below 1e-15 at k = 8; at |z| = 5 the terms are largest.
const PassCase kPassCases[] = {
    {{0, 0}, 1, 1, 1, 1},     {{1, 0}, 8, 8, 7, 8},
    {{5, 0}, 22, 21, 21, 22}, {{-5, 0}, 22, 21, 21, 22},
    {{0, 5}, 22, 21, 21, 22}, {{0, -5}, 22, 21, 21, 22},
    {{3, 4}, 22, 21, 21, 22}, {{-3, -4}, 22, 21, 21, 22},
};

TEST(SeriesPasses, StopAfterTheTermThatFallsToTheFloor) {
  for (const PassCase& c : kPassCases) {
    EXPECT_EQ(AirySeriesSum(AirySeries::kF, c.z).passes, c.f) << Show(c.z);
    EXPECT_EQ(AirySeriesSum(AirySeries::kG, c.z).passes, c.g) << Show(c.z);
    EXPECT_EQ(AirySeriesSum(AirySeries::kFPrime, c.z).passes, c.f_prime)
        << Show(c.z);
    EXPECT_EQ(AirySeriesSum(AirySeries::kGPrime, c.z).passes, c.g_prime)
        << Show(c.z);
  }
}

TEST(Series, ReturnTheirStartValuesAtZero) {
  EXPECT_TRUE(Same(AirySeriesF({0, 0}), Complex(1, 0)));
  EXPECT_TRUE(Same(AirySeriesG({0, 0}), Complex(0, 0)));
  EXPECT_TRUE(Same(AirySeriesFPrime({0, 0}), Complex(0, 0)));
  EXPECT_TRUE(Same(AirySeriesGPrime({0, 0}), Complex(1, 0)));
}

TEST(Series, AgreeWithTheirClosedFormsAtOne) {
  // f, g, f', g' at 1 from Ai(1), Bi(1), Ai'(1), Bi'(1) to 20 digits:
  // f = (Ai + Bi/sqrt3) / (2 Ai(0)), g = (Bi/sqrt3 - Ai) / (-2 Ai'(0)).
  const Complex one(1, 0);
  EXPECT_TRUE(RelNear(AirySeriesF(one), {1.172299970057931, 0}, 2e-15));
  EXPECT_TRUE(RelNear(AirySeriesG(one), {1.0853396480829823, 0}, 2e-15));
  EXPECT_TRUE(RelNear(AirySeriesFPrime(one), {0.53403483428583472, 0}, 2e-15));
  EXPECT_TRUE(RelNear(AirySeriesGPrime(one), {1.3474445273847298, 0}, 2e-15));
}

const Complex kArguments[] = {
    {0.5, 0},      {-2.5, 0}, {4.75, 0}, {1, 1},    {-3, 2.5},
    {0.125, -4.5}, {3, 4},    {-0.0, 2}, {2, -0.0},
};

TEST(Series, MapRealToRealAndConjugatesToConjugates) {
  for (AirySeries series : {AirySeries::kF, AirySeries::kG, AirySeries::kFPrime,
                            AirySeries::kGPrime}) {
    for (const Complex& z : kArguments) {
      const AirySeriesResult at_z = AirySeriesSum(series, z);
      const AirySeriesResult at_conj = AirySeriesSum(series, Conj(z));
      EXPECT_TRUE(SameValue(at_conj.sum, Conj(at_z.sum))) << Show(z);
      EXPECT_EQ(at_conj.passes, at_z.passes) << Show(z);
      if (z.im == 0) {
        EXPECT_EQ(at_z.sum.im, 0) << Show(z);
      }
    }
  }
}

}  // namespace
