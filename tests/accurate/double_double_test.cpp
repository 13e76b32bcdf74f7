// The double-double kernels against exact results (fractions, or mpmath at
// hundreds of digits for the exponential and the phase): the error-free
// transformations bit for bit, the rest within their bounds in units of
// u^2 = 2^-106, the reduction of zeta modulo pi/2 to 2^-90 at any size.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "accurate/kernels.h"

namespace airy_test {
namespace {

namespace detail = airy::accurate::detail;
using detail::DD;

constexpr double kInf = std::numeric_limits<double>::infinity();

struct ExactPair {
  double a;
  double b;
  double result;
  double error;
};

struct DDCase {
  double a_hi;
  double a_lo;
  double b_hi;
  double b_lo;
  double exact[3];
};

struct ExpCase {
  double a_hi;
  double a_lo;
  int k;
  double exact[3];
};

struct SinCosCase {
  double x_hi;
  double x_lo;
  double sin[3];
  double cos[3];
};

struct PhaseCase {
  double x_hi;
  double x_lo;
  double sin[3];
  double cos[3];
  int beyond;
};

struct ZetaCase {
  double x;
  double y;
  int re_quadrant;
  double re_r[2];
  int im_quadrant;
  double im_r[2];
  double re[2];
};

#include "tests/data/double_double_cases.inc"

constexpr double kU2 = 0x1p-106;

// |r - t| / |t| for t = t1 + t2 + t3, r close to t.
double Relative(DD r, const double t[3]) {
  const double d = ((r.hi - t[0]) + (r.lo - t[1])) - t[2];
  return std::fabs(d) / std::fabs(t[0]);
}

double Absolute(detail::one_lane::TwoT<double> r, const double t[3]) {
  return std::fabs(((r.hi - t[0]) + (r.lo - t[1])) - t[2]);
}

TEST(DoubleDouble, TwoSumIsErrorFree) {
  for (const ExactPair& c : kTwoSumCases) {
    SCOPED_TRACE(testing::Message() << std::hexfloat << c.a << " + " << c.b);
    const DD s = detail::TwoSum(c.a, c.b);
    EXPECT_EQ(s.hi, c.result);
    EXPECT_EQ(s.lo, c.error);
    if (std::fabs(c.a) >= std::fabs(c.b)) {
      const DD f = detail::FastTwoSum(c.a, c.b);
      EXPECT_EQ(f.hi, c.result);
      EXPECT_EQ(f.lo, c.error);
    }
  }
}

TEST(DoubleDouble, TwoProdIsErrorFree) {
  for (const ExactPair& c : kTwoProdCases) {
    SCOPED_TRACE(testing::Message() << std::hexfloat << c.a << " * " << c.b);
    const DD p = detail::TwoProd(c.a, c.b);
    EXPECT_EQ(p.hi, c.result);
    EXPECT_EQ(p.lo, c.error);
    const DD q =
        detail::TwoProd(c.a, detail::Split(c.a), c.b, detail::Split(c.b));
    EXPECT_EQ(q.hi, c.result);
    EXPECT_EQ(q.lo, c.error);
  }
}

// The largest errors over the cases, in u^2: each kernel's own bound.
struct Kernel {
  const char* name;
  const DDCase* cases;
  std::size_t count;
  DD (*f)(DD, DD);
  double bound;
};

TEST(DoubleDouble, ArithmeticWithinBounds) {
  const Kernel kernels[] = {
      {"add", kAddCases, std::size(kAddCases),
       [](DD a, DD b) { return detail::Add(a, b); }, 3.0},
      {"sub", kAddCases, std::size(kAddCases),
       [](DD a, DD b) { return detail::Sub(a, detail::Neg(b)); }, 3.0},
      {"mul", kMulCases, std::size(kMulCases),
       [](DD a, DD b) { return detail::Mul(a, b); }, 3.0},
      {"mul by a double", kMulDoubleCases, std::size(kMulDoubleCases),
       [](DD a, DD b) { return detail::Mul(a, b.hi); }, 1.5},
      {"div", kDivCases, std::size(kDivCases),
       [](DD a, DD b) { return detail::Div(a, b); }, 2.5},
      {"sqrt", kSqrtCases, std::size(kSqrtCases),
       [](DD a, DD) { return detail::SqrtDD(a); }, 2.5},
      {"sqrt of a double", kSqrtCases, std::size(kSqrtCases),
       [](DD a, DD) {
         return a.lo == 0 ? detail::SqrtDD(a.hi) : detail::SqrtDD(a);
       },
       2.5},
  };
  for (const Kernel& k : kernels) {
    SCOPED_TRACE(k.name);
    double worst = 0;
    for (std::size_t i = 0; i < k.count; ++i) {
      const DDCase& c = k.cases[i];
      const DD r = k.f({c.a_hi, c.a_lo}, {c.b_hi, c.b_lo});
      const double e = Relative(r, c.exact) / kU2;
      worst = std::fmax(worst, e);
      EXPECT_LE(e, k.bound) << std::hexfloat << c.a_hi << " " << c.a_lo << ", "
                            << c.b_hi << " " << c.b_lo;
      // The result is normalized: |lo| <= ulp(hi) / 2.
      EXPECT_EQ(r.hi + r.lo, r.hi);
    }
    RecordProperty(k.name, std::to_string(worst));
  }
}

TEST(DoubleDouble, ExpSplit) {
  // e^a = m 2^k with m from one exp of the reduced argument and its low
  // word's first-order term: within 1.01 units of 2^-53 of e^a / 2^k.
  for (const ExpCase& c : kExpCases) {
    SCOPED_TRACE(testing::Message() << std::hexfloat << c.a_hi);
    const detail::RealExp e = detail::ExpSplit(DD{c.a_hi, c.a_lo});
    // k is the exponent of the value rounded to nearest, m in [1/2, 2).
    const double m = std::ldexp(e.m, e.k - c.k);
    EXPECT_LE(std::fabs((m - c.exact[0]) - c.exact[1]),
              0x1.02p-53 * c.exact[0]);
  }
}

// e^a to double-double for the values rounded once after it: m 2^k, m
// within 2^-58 of e^a / 2^k (first-order terms of r.lo left out cost
// 2^-53 |r|, far more).
TEST(DoubleDouble, ExpSplitToDoubleDouble) {
  double worst = 0.0;
  for (const ExpCase& c : kExpCases) {
    SCOPED_TRACE(testing::Message() << std::hexfloat << c.a_hi);
    const detail::RealExpDD e = detail::ExpSplitDD(DD{c.a_hi, c.a_lo});
    const DD m = {std::ldexp(e.m.hi, e.k - c.k), std::ldexp(e.m.lo, e.k - c.k)};
    const double error = Relative(m, c.exact);
    EXPECT_LE(error, 0x1p-58);
    worst = std::fmax(worst, error);
  }
  RecordProperty("worst", std::to_string(worst));
}

// The expansions' e^a = m 2^k from the table of 2^(j/128): m within 2^-60
// of e^a / 2^k (a lost low word of the table or of r costs 2^-54 or more).
TEST(DoubleDouble, ExpSplitFromTheTable) {
  double worst = 0.0;
  for (const ExpCase& c : kExpCases) {
    SCOPED_TRACE(testing::Message() << std::hexfloat << c.a_hi);
    double k;
    const detail::one_lane::TwoT<double> m =
        detail::one_lane::ExpSplitT<double>({c.a_hi, c.a_lo}, &k);
    const int shift = static_cast<int>(k) - c.k;
    const double error =
        Relative(DD{std::ldexp(m.hi, shift), std::ldexp(m.lo, shift)}, c.exact);
    EXPECT_LE(error, 0x1p-60);
    worst = std::fmax(worst, error);
  }
  RecordProperty("worst_log2", std::to_string(std::log2(worst)));
}

// The expansions' phase e^(i x): sine and cosine within 2^-61 absolute
// (the table kernel's; the reduction adds far less) up to 2^22 quadrants,
// the angles beyond marked for the longer reduction (a lost low word of x
// or of the reduction costs 2^-53 or more).
TEST(DoubleDouble, PhaseOfTheExpansions) {
  double worst = 0.0;
  for (const PhaseCase& c : kPhaseCases) {
    SCOPED_TRACE(testing::Message() << std::hexfloat << c.x_hi);
    detail::one_lane::TwoT<double> s;
    detail::one_lane::TwoT<double> co;
    bool beyond = false;
    detail::one_lane::PhaseT<double>({c.x_hi, c.x_lo}, &s, &co, &beyond);
    EXPECT_EQ(beyond, c.beyond != 0);
    if (beyond) continue;
    const double error = std::fmax(Absolute(s, c.sin), Absolute(co, c.cos));
    EXPECT_LE(error, 0x1p-61);
    worst = std::fmax(worst, error);
  }
  // The kernel alone on the small angles.
  for (const SinCosCase& c : kSinCosCases) {
    SCOPED_TRACE(testing::Message() << std::hexfloat << c.x_hi);
    detail::one_lane::TwoT<double> s;
    detail::one_lane::TwoT<double> co;
    detail::one_lane::SinCosTableT<double>({c.x_hi, c.x_lo}, &s, &co);
    const double error = std::fmax(Absolute(s, c.sin), Absolute(co, c.cos));
    EXPECT_LE(error, 0x1p-61);
    worst = std::fmax(worst, error);
  }
  RecordProperty("worst_log2", std::to_string(std::log2(worst)));
}

// sin and cos of |x| <= pi/4 to double-double, for the phase of the scaled
// Taylor steps and of the real oscillating values: both within 2^-84
// relative (a lost low word of the table or of t costs 2^-60 or more).
TEST(DoubleDouble, SinCosOfSmallAngles) {
  for (const SinCosCase& c : kSinCosCases) {
    SCOPED_TRACE(testing::Message() << std::hexfloat << c.x_hi);
    DD s;
    DD co;
    detail::SinCosSmallDD(DD{c.x_hi, c.x_lo}, &s, &co);
    if (c.sin[0] == 0.0) {
      EXPECT_EQ(s.hi, 0.0);
    } else {
      EXPECT_LE(Relative(s, c.sin), 0x1p-84);
    }
    EXPECT_LE(Relative(co, c.cos), 0x1p-84);
  }
}

// sin and cos of a double-double angle up to 2^48 to double-double, for the
// phase of the real oscillating values: within 2^-84 absolute (the small
// angles' kernel's; the reduction adds far less), also beside half
// quadrants, where the quadrant rounded from x.hi alone can be one off (a
// remainder left past pi/4 cost up to 2^-7).
TEST(DoubleDouble, SinCosOfLargeAngles) {
  double worst = 0.0;
  for (const SinCosCase& c : kSinCosDDCases) {
    SCOPED_TRACE(testing::Message()
                 << std::hexfloat << c.x_hi << " " << c.x_lo);
    DD s;
    DD co;
    detail::SinCosDD(DD{c.x_hi, c.x_lo}, &s, &co);
    const double error = std::fmax(Absolute({s.hi, s.lo}, c.sin),
                                   Absolute({co.hi, co.lo}, c.cos));
    EXPECT_LE(error, 0x1p-84);
    worst = std::fmax(worst, error);
  }
  RecordProperty("worst_log2", std::to_string(std::log2(worst)));
}

// The angle q pi/2 + r, as a difference from the true q0 pi/2 + r0 folded to
// the nearest multiple of 2 pi.
double AngleError(const detail::ReducedAngle& a, int q0, const double r0[2]) {
  int d = (a.quadrant - q0) & 3;
  if (d == 3) d = -1;
  constexpr DD kPiHalf = {0x1.921fb54442d18p+0, 0x1.1a62633145c07p-54};
  if (d == 2) return kInf;
  DD r = detail::Sub(a.r, DD{r0[0], r0[1]});
  if (d != 0) r = detail::Add(r, detail::Mul(kPiHalf, static_cast<double>(d)));
  return std::fabs(r.hi + r.lo);
}

TEST(DoubleDouble, ZetaReducedAtAnySize) {
  for (const ZetaCase& c : kZetaCases) {
    SCOPED_TRACE(testing::Message()
                 << std::hexfloat << "z = " << c.x << " + i " << c.y);
    const detail::WideZeta w = detail::WideZetaOf(c.x, c.y);
    EXPECT_LE(AngleError(w.im_angle, c.im_quadrant, c.im_r), 0x1p-90);
    if (c.y == 0 && c.x > 0) {
      // The negative axis's phase: zeta of |x|, all real.
      EXPECT_LE(AngleError(detail::WideAxisAngle(c.x), c.re_quadrant, c.re_r),
                0x1p-90);
    }
    if (std::isinf(c.re[0])) {
      EXPECT_EQ(w.re.hi, c.re[0]);
    } else if (std::fabs(c.re[0]) < 0x1p60) {
      // Re zeta to 2^-70 absolute, however it cancels.
      EXPECT_LE(std::fabs((w.re.hi - c.re[0]) + (w.re.lo - c.re[1])), 0x1p-70);
    } else {
      EXPECT_LE(std::fabs(w.re.hi - c.re[0]), 0x1p-100 * std::fabs(c.re[0]));
    }
  }
}

TEST(DoubleDouble, SinCosOfReducedAngles) {
  // sin and cos of q pi/2 + r + offset by the quadrant's symmetry.
  const double rs[] = {0.0, 1e-300, 0.3, -0.7, 0.785};
  for (int q = 0; q < 8; ++q) {
    for (double r : rs) {
      double s;
      double c;
      detail::SinCos(detail::ReducedAngle{{r, 0.0}, q}, DD{0.1, 0.0}, &s, &c);
      const double a = r + 0.1;
      const double want_s[4] = {std::sin(a), std::cos(a), -std::sin(a),
                                -std::cos(a)};
      const double want_c[4] = {std::cos(a), -std::sin(a), -std::cos(a),
                                std::sin(a)};
      EXPECT_NEAR(s, want_s[q & 3], 2e-16) << q << " " << r;
      EXPECT_NEAR(c, want_c[q & 3], 2e-16) << q << " " << r;
    }
  }
}

}  // namespace
}  // namespace airy_test
