// The ends of the double range, NaN and infinite arguments, and what the
// Status overloads report.
#include <gtest/gtest.h>

#include <cmath>

#include "airy/airy.h"
#include "tests/accurate/cases.h"

namespace airy_test {
namespace {

using C = std::complex<double>;
using airy::Fault;

double Real(int j, double x, airy::Status& status) {
  switch (j) {
    case 0:
      return airy::airy_ai(x, status);
    case 1:
      return airy::airy_ai_prime(x, status);
    case 2:
      return airy::airy_bi(x, status);
    default:
      return airy::airy_bi_prime(x, status);
  }
}

C Complex(int j, C z, airy::Status& status) {
  switch (j) {
    case 0:
      return airy::airy_ai(z, status);
    case 1:
      return airy::airy_ai_prime(z, status);
    case 2:
      return airy::airy_bi(z, status);
    default:
      return airy::airy_bi_prime(z, status);
  }
}

TEST(AccurateLimits, RealThresholds) {
  // Just inside and just outside the range: the last subnormal, zero, the
  // largest doubles and infinity, and where Ai turns subnormal.
  for (const LimitCase& c : kLimitCases) {
    SCOPED_TRACE(testing::Message() << std::hexfloat << "x = " << c.x
                                    << " function " << c.function);
    airy::Status status;
    const double got = Real(c.function, c.x, status);
    const double plain = Get(airy::airy_all(c.x), c.function);
    EXPECT_EQ(got, plain);
    EXPECT_EQ(std::signbit(got), std::signbit(c.value));
    if (std::isinf(c.value)) {
      EXPECT_EQ(got, c.value);
      EXPECT_EQ(status.fault, Fault::kOverflow);
    } else if (c.value == 0) {
      EXPECT_EQ(got, 0.0);
      EXPECT_EQ(status.fault, Fault::kUnderflow);
    } else {
      // Subnormal results carry an absolute error of one subnormal ulp.
      EXPECT_LE(std::fabs(got - c.value),
                std::fmax(kRealBound * std::fabs(c.value), 0x1p-1074));
      EXPECT_EQ(status.fault, Fault::kNone);
    }
  }
}

TEST(AccurateLimits, ComplexBeyondTheRange) {
  for (const ComplexLimitCase& c : kComplexLimitCases) {
    const C z(c.re, c.im);
    SCOPED_TRACE(testing::Message() << "z = " << z << " " << c.function);
    airy::Status status;
    const C got = Complex(c.function, z, status);
    if (c.overflows) {
      EXPECT_TRUE(std::isinf(got.real()) || std::isinf(got.imag()));
      EXPECT_EQ(status.fault, Fault::kOverflow);
    } else {
      EXPECT_EQ(got, C(0.0, 0.0));
      EXPECT_EQ(status.fault, Fault::kUnderflow);
    }
    // The scaled forms stay finite and nonzero there.
    airy::Status scaled_status;
    const airy::AiryValues<C> s = airy::airy_all_scaled(z, scaled_status);
    EXPECT_EQ(scaled_status.fault, Fault::kNone);
    EXPECT_GT(std::abs(s.ai), 1e-3);
    EXPECT_GT(std::abs(s.bi), 1e-3);
  }
}

TEST(AccurateLimits, NaNGivesNaN) {
  const double nan = std::nan("");
  for (C z : {C(nan, 0), C(0, nan), C(nan, nan), C(kInf, nan)}) {
    airy::Status status;
    const airy::AiryValues<C> v = airy::airy_all(z, status);
    EXPECT_EQ(status.fault, Fault::kInvalid);
    for (int j = 0; j < 4; ++j) {
      EXPECT_TRUE(std::isnan(Get(v, j).real())) << j;
      EXPECT_TRUE(std::isnan(airy::airy_all_scaled(z).ai.real()));
    }
  }
  airy::Status status;
  EXPECT_TRUE(std::isnan(airy::airy_bi_prime(nan, status)));
  EXPECT_EQ(status.fault, Fault::kInvalid);
  EXPECT_TRUE(std::isnan(airy::airy_ai_scaled(nan)));
}

TEST(AccurateLimits, InfiniteArguments) {
  struct Limit {
    double x;
    bool scaled;
    double value[4];
  };
  const double nan = std::nan("");
  // Ai, Bi decay along the negative axis while Ai', Bi' oscillate with
  // growing amplitude; the scaled values follow x^(-+1/4).
  const Limit limits[] = {
      {kInf, false, {0.0, -0.0, kInf, kInf}},
      {kInf, true, {0.0, -kInf, 0.0, kInf}},
      {-kInf, false, {0.0, nan, 0.0, nan}},
      {-kInf, true, {0.0, nan, 0.0, nan}},
  };
  for (const Limit& l : limits) {
    const airy::AiryValues<double> v =
        l.scaled ? airy::airy_all_scaled(l.x) : airy::airy_all(l.x);
    const airy::AiryValues<C> cv =
        l.scaled ? airy::airy_all_scaled(C(l.x, 0)) : airy::airy_all(C(l.x, 0));
    for (int j = 0; j < 4; ++j) {
      SCOPED_TRACE(testing::Message() << l.x << " " << l.scaled << " " << j);
      if (std::isnan(l.value[j])) {
        EXPECT_TRUE(std::isnan(Get(v, j)));
      } else {
        EXPECT_EQ(Get(v, j), l.value[j]);
        EXPECT_EQ(std::signbit(Get(v, j)), std::signbit(l.value[j]));
      }
      EXPECT_TRUE(std::isnan(Get(cv, j).real()) == std::isnan(Get(v, j)));
    }
  }
  // Off the axis: Ai decays within |ph z| < pi/3; elsewhere there is no
  // limit.
  airy::Status status;
  EXPECT_EQ(airy::airy_ai(C(kInf, 5.0), status), C(0.0, 0.0));
  EXPECT_EQ(status.fault, Fault::kNone);
  EXPECT_TRUE(std::isnan(airy::airy_ai(C(-kInf, 5.0), status).real()));
  EXPECT_EQ(status.fault, Fault::kInvalid);
  EXPECT_TRUE(std::isnan(airy::airy_bi(C(5.0, kInf)).real()));
  // Ai' = -sqrt(z) Ai tends to -0 with it; the scaled Ai decays within
  // |ph z| < 2 pi / 3, so at ph z = pi / 2 too, where Ai has no limit.
  const C d = airy::airy_ai_prime(C(kInf, 5.0));
  EXPECT_EQ(d, C(0.0, 0.0));
  EXPECT_TRUE(std::signbit(d.real()));
  EXPECT_EQ(airy::airy_ai_scaled(C(5.0, kInf), status), C(0.0, 0.0));
  EXPECT_EQ(status.fault, Fault::kNone);
  EXPECT_TRUE(std::isnan(airy::airy_ai(C(5.0, kInf)).real()));
}

TEST(AccurateLimits, HugeRealArguments) {
  // Past x = 3.2e205 x^(3/2) is beyond the double range, but the values'
  // limits are not NaN.
  for (double x : {1e205, 1e250, 1e300}) {
    SCOPED_TRACE(x);
    airy::Status status;
    const airy::AiryValues<double> v = airy::airy_all(x, status);
    EXPECT_EQ(v.ai, 0.0);
    EXPECT_TRUE(std::signbit(v.ai_prime) && v.ai_prime == 0.0);
    EXPECT_EQ(v.bi, kInf);
    EXPECT_EQ(v.bi_prime, kInf);
    EXPECT_EQ(status.fault, Fault::kOverflow);
  }
}

TEST(AccurateLimits, OnePartOutOfRange) {
  // A value is an overflow when either part is infinite, an underflow only
  // when both are zero. (Points from mpmath: Bi = 6.7e307 + 2.4e308 i,
  // Ai = -7.1e-326 - 2.0e-322 i.)
  airy::Status status;
  const C bi =
      airy::airy_bi(C(0x1.a1dfb91963ca7p+6, 0x1.04189374bc6a8p-3), status);
  EXPECT_TRUE(std::isfinite(bi.real()));
  EXPECT_EQ(bi.imag(), kInf);
  EXPECT_EQ(status.fault, Fault::kOverflow);
  const C ai =
      airy::airy_ai(C(0x1.ac2a5381a8b47p+6, 0x1.36f02d8504089p-3), status);
  EXPECT_EQ(ai.real(), 0.0);
  EXPECT_NE(ai.imag(), 0.0);
  EXPECT_EQ(status.fault, Fault::kNone);
}

TEST(AccurateLimits, FarArgumentsKeepTheirPhase) {
  // Past |zeta| = 2^53 the phase of the oscillating values is still reduced
  // in full (their values against mpmath are in the reference cases): a
  // finite value with a clean Status, and values beyond the range still
  // infinite or zero.
  airy::Status status;
  EXPECT_TRUE(std::isfinite(airy::airy_ai(-1e12, status)));
  EXPECT_TRUE(status.ok());
  const C far = std::polar(1e100, 0.5);
  EXPECT_TRUE(std::isfinite(airy::airy_bi_scaled(far, status).real()));
  EXPECT_TRUE(status.ok());
  EXPECT_TRUE(std::isfinite(airy::airy_ai_scaled(far, status).real()));
  EXPECT_TRUE(status.ok());
  EXPECT_EQ(airy::airy_ai(far, status), C(0.0, 0.0));
  EXPECT_EQ(status.fault, Fault::kUnderflow);
  EXPECT_TRUE(std::isinf(airy::airy_bi(far, status).real()));
  EXPECT_EQ(status.fault, Fault::kOverflow);
  EXPECT_TRUE(std::isfinite(airy::airy_ai(-5e10, status)));
  EXPECT_TRUE(status.ok());
}

TEST(AccurateLimits, StatusIsResetOnEntry) {
  airy::Status status;
  status.fault = Fault::kOverflow;
  status.exp_substitutions = 3;
  status.pow_substitutions = 2;
  EXPECT_EQ(airy::airy_bi(1.0, status), airy::airy_bi(1.0));
  EXPECT_TRUE(status.ok());
  EXPECT_EQ(status.exp_substitutions + status.pow_substitutions, 0);
  status.fault = Fault::kUnderflow;
  (void)airy::airy_all_scaled(C(3.0, 4.0), status);
  EXPECT_TRUE(status.ok());
  status.fault = Fault::kInvalid;
  (void)airy::airy_ai_zero(5, status);
  EXPECT_TRUE(status.ok());
}

TEST(AccurateLimits, AllFourReportsTheWorstFault) {
  airy::Status status;
  // At x = 120 Ai and Ai' underflow to zero and Bi, Bi' overflow.
  const airy::AiryValues<double> v = airy::airy_all(120.0, status);
  EXPECT_EQ(v.ai, 0.0);
  EXPECT_EQ(v.bi, kInf);
  EXPECT_EQ(status.fault, Fault::kOverflow);
  (void)airy::airy_all(C(115.0, 0.1), status);
  EXPECT_EQ(status.fault, Fault::kOverflow);
}

TEST(AccurateLimits, OverflowKeepsTheSignsOfThePhase) {
  // Far beyond the range both parts are infinite with the signs of the true
  // value: the phase e^(i Im zeta) is reduced before the final scaling.
  for (const OverflowSignCase& c : kOverflowSignCases) {
    const C z(c.re, c.im);
    SCOPED_TRACE(testing::Message()
                 << std::hexfloat << "z = " << z << " function " << c.function);
    airy::Status status;
    const C got = Complex(c.function, z, status);
    EXPECT_EQ(got.real(), c.sign_re * kInf);
    EXPECT_EQ(got.imag(), c.sign_im * kInf);
    EXPECT_EQ(status.fault, Fault::kOverflow);
    EXPECT_EQ(Get(airy::airy_all(z), c.function), got);
  }
}

TEST(AccurateLimits, AllFourReportsEachValue) {
  // Where a single value is out of range the four-value call must still
  // report it (only Bi' can be alone: see the generator).
  for (const ComplexLimitCase& c : kSingleFaultCases) {
    const C z(c.re, c.im);
    SCOPED_TRACE(testing::Message() << std::hexfloat << "z = " << z);
    const Fault want = c.overflows ? Fault::kOverflow : Fault::kUnderflow;
    airy::Status status;
    (void)airy::airy_all(z, status);
    EXPECT_EQ(status.fault, want);
    (void)Complex(c.function, z, status);
    EXPECT_EQ(status.fault, want);
    if (c.im == 0) {
      (void)airy::airy_all(c.re, status);
      EXPECT_EQ(status.fault, want);
    }
  }
  // And everywhere the four-value call's fault is the worst of the four
  // single calls'.
  auto worst = [](C z) {
    Fault f = Fault::kNone;
    for (int j = 0; j < 4; ++j) {
      airy::Status s;
      (void)Complex(j, z, s);
      if (s.fault == Fault::kOverflow ||
          (s.fault == Fault::kUnderflow && f == Fault::kNone)) {
        f = s.fault;
      }
    }
    return f;
  };
  for (const ComplexCase& c : kComplexCases) {
    const C z(c.re, c.im);
    airy::Status status;
    (void)airy::airy_all(z, status);
    EXPECT_EQ(status.fault, worst(z)) << z;
  }
}

}  // namespace
}  // namespace airy_test
