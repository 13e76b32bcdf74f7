// The accurate family's own elementary functions against mpmath
// (tools/gen_basic_math_reference.py), at the accuracy they have: the
// largest errors tools/basic_math_ulps.py measures on 20000 points per
// domain are 0.508 ulp (Exp), 0.500 (sin and cos), 0.501 (with the
// reduction), 0.500 (Cbrt), 0.516 (Atan2), 0.500 (Hypot) and 1.21 (CSqrt),
// so a lost low part (about an ulp) fails here. And their special values.
#include "accurate/basic_math.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <limits>

namespace {

namespace d = airy::accurate::detail;

enum Fn { kExp, kSinCos, kSinCosWide, kCbrt, kAtan2, kHypot, kCSqrt };

struct Case {
  Fn fn;
  double x, y;
  double v0, v0_rest, v1, v1_rest;
};

const Case kCases[] = {
#include "tests/data/basic_math_values.inc"
};

// |got - (hi + rest)| in units of the last place of hi.
double Ulps(double got, double hi, double rest) {
  if (hi == 0.0) return got == 0.0 ? 0.0 : INFINITY;
  const int e = std::ilogb(hi);
  const double ulp = std::ldexp(1.0, (e < -1022 ? -1022 : e) - 52);
  return std::fabs((got - hi) - rest) / ulp;
}

TEST(BasicMath, AgainstMpmath) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(testing::Message()
                 << "function " << c.fn << ", " << c.x << ", " << c.y);
    switch (c.fn) {
      case kExp:
        EXPECT_LE(Ulps(d::Exp(c.x), c.v0, c.v0_rest), 0.51);
        break;
      case kSinCos:
      case kSinCosWide: {
        double s;
        double co;
        if (c.fn == kSinCos) {
          d::SinCosKernel(c.x, &s, &co);
        } else {
          d::SinCos(c.x, &s, &co);
        }
        const double limit = c.fn == kSinCos ? 0.501 : 0.502;
        EXPECT_LE(Ulps(s, c.v0, c.v0_rest), limit);
        EXPECT_LE(Ulps(co, c.v1, c.v1_rest), limit);
        break;
      }
      case kCbrt:
        EXPECT_LE(Ulps(d::Cbrt(c.x), c.v0, c.v0_rest), 0.501);
        break;
      case kAtan2:
        EXPECT_LE(Ulps(d::Atan2(c.x, c.y), c.v0, c.v0_rest), 0.52);
        break;
      case kHypot:
        EXPECT_LE(Ulps(d::Hypot(c.x, c.y), c.v0, c.v0_rest), 0.501);
        break;
      case kCSqrt: {
        const std::complex<double> r = d::CSqrt({c.x, c.y});
        EXPECT_LE(Ulps(r.real(), c.v0, c.v0_rest), 1.25);
        EXPECT_LE(Ulps(r.imag(), c.v1, c.v1_rest), 1.25);
        break;
      }
    }
  }
}

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kPi = 3.141592653589793;

TEST(BasicMath, SpecialValues) {
  EXPECT_EQ(d::Exp(kInf), kInf);
  EXPECT_EQ(d::Exp(-kInf), 0.0);
  EXPECT_EQ(d::Exp(710.0), kInf);
  EXPECT_EQ(d::Exp(-746.0), 0.0);
  EXPECT_TRUE(std::isnan(d::Exp(kNaN)));
  EXPECT_EQ(d::Exp(-0.0), 1.0);
  // A subnormal result: e^-740 = 4.2e-322, 85 steps of 2^-1074.
  EXPECT_NEAR(d::Exp(-740.0), 4.2e-322, 1e-323);

  double s;
  double c;
  d::SinCosKernel(-0.0, &s, &c);
  EXPECT_TRUE(s == 0.0 && std::signbit(s));
  EXPECT_EQ(c, 1.0);
  d::SinCosKernel(kNaN, &s, &c);
  EXPECT_TRUE(std::isnan(s) && std::isnan(c));
  d::SinCos(1e7, &s, &c);  // beyond the reduction's range
  EXPECT_TRUE(std::isnan(s) && std::isnan(c));

  EXPECT_EQ(d::Cbrt(-8.0), -2.0);
  EXPECT_EQ(d::Cbrt(kInf), kInf);
  EXPECT_TRUE(std::signbit(d::Cbrt(-0.0)));
  EXPECT_TRUE(std::isnan(d::Cbrt(kNaN)));

  EXPECT_EQ(d::Atan2(0.0, 1.0), 0.0);
  EXPECT_TRUE(std::signbit(d::Atan2(-0.0, 1.0)));
  EXPECT_EQ(d::Atan2(0.0, -1.0), kPi);
  EXPECT_EQ(d::Atan2(-0.0, -0.0), -kPi);
  EXPECT_EQ(d::Atan2(1.0, 0.0), kPi / 2);
  EXPECT_EQ(d::Atan2(kInf, kInf), kPi / 4);
  EXPECT_EQ(d::Atan2(kInf, -kInf), 3 * kPi / 4);
  EXPECT_EQ(d::Atan2(1.0, -kInf), kPi);
  EXPECT_TRUE(std::isnan(d::Atan2(kNaN, 1.0)));

  EXPECT_EQ(d::Hypot(kInf, kNaN), kInf);
  EXPECT_EQ(d::Hypot(0.0, 0.0), 0.0);
  EXPECT_EQ(d::Hypot(1e308, 1e308), 1.4142135623730951e308);

  const std::complex<double> r = d::CSqrt({-4.0, -0.0});
  EXPECT_EQ(r.real(), 0.0);
  EXPECT_EQ(r.imag(), -2.0);
  EXPECT_EQ(d::CSqrt({0.0, -0.0}).imag(), -0.0);
  EXPECT_TRUE(std::signbit(d::CSqrt({0.0, -0.0}).imag()));

  EXPECT_EQ(d::NearbyInt(2.5), 2.0);
  EXPECT_EQ(d::NearbyInt(-3.5), -4.0);
  EXPECT_EQ(d::NearbyInt(0x1.8p51 + 0.5), 0x1.8p51);  // ties to even
  EXPECT_EQ(d::NearbyInt(0x1p60), 0x1p60);
}

}  // namespace
