// The values against mpmath on every region and on both sides of every
// boundary between methods, in the error measure of cases.h; the single
// calls must give the same bits as the four-value call.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "airy/airy.h"
#include "tests/accurate/cases.h"
#include "tests/support/bits.h"

namespace airy_test {
namespace {

using C = std::complex<double>;

void ExpectCase(const ComplexCase& c, const airy::AiryValues<C>& all,
                const C single[4], double bound) {
  for (int j = 0; j < 4; ++j) {
    if (!(c.check & (1u << j))) continue;
    SCOPED_TRACE(testing::Message() << "function " << j);
    EXPECT_LE(Error(Get(all, j), c, j), bound);
    EXPECT_TRUE(SameBits(Get(all, j), single[j]));
  }
}

// Real values in ulps of the true value, beyond -100 by the measure of the
// envelope too. On x < 0 the values far below their envelope (under 1/1024
// of it, next to a zero) are refined in double-double: nearly correctly
// rounded.
void ExpectCase(const RealCase& c, const airy::AiryValues<double>& all,
                const double single[4], bool scaled) {
  for (int j = 0; j < 4; ++j) {
    if (!(c.check & (1u << j))) continue;
    SCOPED_TRACE(testing::Message() << "function " << j);
    const bool far_below =
        c.x < 0 && std::fabs(c.value[j]) < c.denominator[j] / 1024;
    EXPECT_LE(UlpError(Get(all, j), c, j),
              far_below ? kNearZeroUlpBound : RealUlpBound(c.x, scaled, j));
    if (c.x < -100.0) {
      EXPECT_LE(Error(Get(all, j), c, j), kNegativeBound);
    }
    EXPECT_TRUE(SameBits(Get(all, j), single[j]));
  }
}

TEST(AccurateReference, ComplexValues) {
  for (const ComplexCase& c : kComplexCases) {
    const C z(c.re, c.im);
    SCOPED_TRACE(testing::Message() << std::hexfloat << "z = " << z);
    const C single[4] = {airy::airy_ai(z), airy::airy_ai_prime(z),
                         airy::airy_bi(z), airy::airy_bi_prime(z)};
    ExpectCase(c, airy::airy_all(z), single, ComplexBound(c.re, c.im));
  }
}

TEST(AccurateReference, ScaledComplexValues) {
  for (const ComplexCase& c : kScaledComplexCases) {
    const C z(c.re, c.im);
    SCOPED_TRACE(testing::Message() << std::hexfloat << "z = " << z);
    const C single[4] = {airy::airy_ai_scaled(z), airy::airy_ai_prime_scaled(z),
                         airy::airy_bi_scaled(z),
                         airy::airy_bi_prime_scaled(z)};
    ExpectCase(c, airy::airy_all_scaled(z), single, ComplexBound(c.re, c.im));
  }
}

TEST(AccurateReference, RealValues) {
  for (const RealCase& c : kRealCases) {
    SCOPED_TRACE(testing::Message() << std::hexfloat << "x = " << c.x);
    const double single[4] = {airy::airy_ai(c.x), airy::airy_ai_prime(c.x),
                              airy::airy_bi(c.x), airy::airy_bi_prime(c.x)};
    ExpectCase(c, airy::airy_all(c.x), single, false);
    // On the axis the complex functions are the real ones.
    const airy::AiryValues<C> v = airy::airy_all(C(c.x, 0.0));
    for (int j = 0; j < 4; ++j) {
      EXPECT_TRUE(SameBits(Get(v, j), C(single[j], 0.0)));
    }
  }
}

TEST(AccurateReference, ScaledRealValues) {
  for (const RealCase& c : kScaledRealCases) {
    SCOPED_TRACE(testing::Message() << std::hexfloat << "x = " << c.x);
    const double single[4] = {
        airy::airy_ai_scaled(c.x), airy::airy_ai_prime_scaled(c.x),
        airy::airy_bi_scaled(c.x), airy::airy_bi_prime_scaled(c.x)};
    ExpectCase(c, airy::airy_all_scaled(c.x), single, true);
  }
}

}  // namespace
}  // namespace airy_test
