// The elementary functions the accurate family needs, from +, -, *, / and
// sqrt alone. Those five are correctly rounded on every IEEE-754 machine,
// and nothing here depends on the C library, whose exp, sincos, cbrt and
// atan2 may pick a different implementation on a different processor (with
// or without fused multiply-add) and so give other last bits. The tables are
// computed by the compiler from their series in double-double, so they are
// the same bits wherever the code is compiled.
//
// Largest errors tools/basic_math_ulps.py measures against mpmath (20000
// points per domain): Exp 0.508 ulp, sin and cos 0.500 (0.501 with the
// reduction), Cbrt 0.500, Atan2 0.516, Hypot 0.500, CSqrt 1.21.
#pragma once

#include <bit>
#include <cmath>
#include <complex>
#include <cstdint>
#include <limits>

#include "accurate/double_double.h"

namespace airy::accurate::detail {
namespace basic_math {

// 2^k for -1022 <= k <= 1023.
inline double TwoTo(int k) {
  return std::bit_cast<double>(static_cast<std::uint64_t>(k + 1023) << 52);
}

// Round to nearest, ties to even, for |x| < 2^51 in the default rounding
// mode; without a branch, whose misprediction on arguments of random sign
// would cost more than the rest of an exponential.
inline double RoundNear(double x) {
  constexpr double kMagic = 6755399441055744.0;  // 1.5 * 2^52
  return (x + kMagic) - kMagic;
}

// e^x for |x| <= 1 in double-double, by its series: for the tables.
constexpr DD ExpSeries(DD x) {
  DD sum = {1.0, 0.0};
  DD term = {1.0, 0.0};
  for (int n = 1; n < 40; ++n) {
    term = Div(Mul(term, x), DD{static_cast<double>(n), 0.0});
    sum = Add(sum, term);
  }
  return sum;
}

// 2^(j/128), j = 0..127.
struct ExpTable {
  DD v[128];
};
constexpr ExpTable MakeExpTable() {
  constexpr DD kLn2 = {0x1.62e42fefa39efp-1, 0x1.abc9e3b39803fp-56};
  ExpTable t{};
  for (int j = 0; j < 128; ++j) {
    t.v[j] = ExpSeries(Mul(kLn2, static_cast<double>(j) / 128.0));
  }
  return t;
}
inline constexpr ExpTable kExpTable = MakeExpTable();

// 2^(k/128), k = -64..64, at index k + 64: the reduced arguments' table,
// which needs no power of two after it.
struct ExpNearTable {
  DD v[129];
};
constexpr ExpNearTable MakeExpNearTable() {
  constexpr DD kLn2 = {0x1.62e42fefa39efp-1, 0x1.abc9e3b39803fp-56};
  ExpNearTable t{};
  for (int k = -64; k <= 64; ++k) {
    t.v[k + 64] = ExpSeries(Mul(kLn2, static_cast<double>(k) / 128.0));
  }
  return t;
}
inline constexpr ExpNearTable kExpNearTable = MakeExpNearTable();

// sin(j/64) and cos(j/64), j = 0..63, with the splits of their high parts
// for exact products.
struct SinCosEntry {
  DD s;
  DD c;
  DD s_split;
  DD c_split;
};
struct SinCosTable {
  SinCosEntry v[64];
};
constexpr SinCosTable MakeSinCosTable() {
  SinCosTable t{};
  for (int j = 0; j < 64; ++j) {
    const double x = static_cast<double>(j) / 64.0;
    // Both series: x^n / n! for n = 0, 1, 2, ..., alternating in pairs.
    DD s = {0.0, 0.0};
    DD c = {0.0, 0.0};
    DD term = {1.0, 0.0};
    for (int n = 0; n < 40; ++n) {
      if (n > 0) term = Div(Mul(term, x), DD{static_cast<double>(n), 0.0});
      const DD signed_term = (n / 2) % 2 == 0 ? term : Neg(term);
      if (n % 2 == 0) {
        c = Add(c, signed_term);
      } else {
        s = Add(s, signed_term);
      }
    }
    t.v[j] = {s, c, Split(s.hi), Split(c.hi)};
  }
  return t;
}
inline constexpr SinCosTable kSinCosTable = MakeSinCosTable();

// atan(j/8), j = 0..8, by Euler's series
//   atan x = sum_n (2^n n!)^2 / (2n + 1)! x^(2n+1) / (1 + x^2)^(n+1),
// whose ratio x^2 / (1 + x^2) is at most 1/2.
struct AtanTable {
  DD v[9];
};
constexpr AtanTable MakeAtanTable() {
  AtanTable t{};
  for (int j = 0; j < 9; ++j) {
    const double x = static_cast<double>(j) / 8.0;
    const DD one_plus = {1.0 + x * x, 0.0};  // exact: x has 4 bits
    const DD ratio = Div(DD{x * x, 0.0}, one_plus);
    DD term = Div(DD{x, 0.0}, one_plus);
    DD sum = term;
    for (int n = 1; n < 120; ++n) {
      term = Div(Mul(Mul(term, ratio), static_cast<double>(2 * n)),
                 DD{static_cast<double>(2 * n + 1), 0.0});
      sum = Add(sum, term);
    }
    t.v[j] = sum;
  }
  return t;
}
inline constexpr AtanTable kAtanTable = MakeAtanTable();

constexpr DD kPiDD = {0x1.921fb54442d18p+1, 0x1.1a62633145c07p-53};
constexpr DD kPiHalfDD = {0x1.921fb54442d18p+0, 0x1.1a62633145c07p-54};

}  // namespace basic_math

// sin and cos of r + q pi/2 from sn = sin r and cs = cos r (doubles or
// double-doubles).
template <class T>
void Quadrant(long long q, T sn, T cs, T* s, T* c) {
  switch (q & 3) {
    case 0:
      *s = sn;
      *c = cs;
      break;
    case 1:
      *s = cs;
      *c = -sn;
      break;
    case 2:
      *s = -sn;
      *c = -cs;
      break;
    default:
      *s = -cs;
      *c = sn;
      break;
  }
}

// Round to nearest, ties to even, for any double in the default rounding
// mode: what nearbyint gives there.
inline double NearbyInt(double x) {
  const double ax = std::fabs(x);
  if (!(ax < 0x1p52)) return x;  // already an integer, or NaN
  const double r = (ax + 0x1p52) - 0x1p52;
  return std::copysign(r, x);
}

// e^x. With x = (j + 128 m) ln2/128 + r, |r| <= ln2/256, e^x = 2^m 2^(j/128)
// e^r: the table gives 2^(j/128) to double-double, and e^r - 1 is a short
// series whose rounding is a hundredth of the result's.
// The general case of Exp, out of line: the callers' arguments are reduced.
[[gnu::noinline]] inline double ExpWide(double x) {
  if (!(x < 709.782712893384)) return x > 0 ? x * 0x1p1023 : x + x;  // NaN
  if (x < -745.2) return 0.0;
  constexpr double kInvL = 0x1.71547652b82fep+7;  // 128 / ln2
  // ln2/128 = kL1 + kL2: kL1 has 29 bits, so k kL1 is exact for |k| < 2^24.
  constexpr double kL1 = 0x1.62e42fep-8;
  constexpr double kL2 = 0x1.f473de6af278fp-37;
  constexpr double kMagic = 6755399441055744.0;  // 1.5 * 2^52
  // k = x 128/ln2 rounded, read from the bits of the rounding sum as well.
  const double sum = x * kInvL + kMagic;
  const double kd = sum - kMagic;
  const auto k = static_cast<std::int64_t>(
      std::bit_cast<std::uint64_t>(sum) - std::bit_cast<std::uint64_t>(kMagic));
  // x - k kL1 is exact (Sterbenz); the rest goes into a low part.
  const double r_hi = x - kd * kL1;
  const DD r = TwoSum(r_hi, -kd * kL2);
  const double t = r.hi;
  // e^r = 1 + t + t^2 q + r.lo, q to t^3 / 120 (t^6 / 720 < 6e-19), summed
  // so that the chain of dependent operations is short: t itself joins
  // with the table's low part, not after the series.
  const double t2 = t * t;
  const double q =
      (0.5 + t * (1.0 / 6.0)) + t2 * (1.0 / 24.0 + t * (1.0 / 120.0));
  const DD& e = basic_math::kExpTable.v[k & 127];
  const double first = e.lo + e.hi * (t + r.lo);
  const double m = e.hi + (first + (e.hi * t2) * q);
  const std::int64_t shift = k >> 7;  // floor(k / 128)
  // 1/2 < m < 2: adding to the exponent field is the product by 2^shift
  // while the result is normal.
  if (shift >= -1021) {
    return std::bit_cast<double>(std::bit_cast<std::uint64_t>(m) +
                                 (static_cast<std::uint64_t>(shift) << 52));
  }
  // Subnormal results: one rounding, in the last product.
  return (m * basic_math::TwoTo(static_cast<int>(shift) + 600)) *
         basic_math::TwoTo(-600);
}

inline double Exp(double x) {
  if (std::fabs(x) < 0.3465) {  // below ln2/2: |k| <= 64
    // The reduced arguments, |k| <= 64: a 45-bit kN1 keeps k kN1 exact and
    // leaves rho = -k kN2 below 2^-48, so the series may take the exact
    // r_hi alone if the linear term has rho and r_hi rho: one operation
    // less in the chain of dependent ones, and no power of two at the end.
    constexpr double kInvL = 0x1.71547652b82fep+7;  // 128 / ln2
    constexpr double kN1 = 0x1.62e42fefa3a00p-8;
    constexpr double kN2 = -0x1.0ca86c3898d00p-56;
    constexpr double kMagic = 6755399441055744.0;  // 1.5 * 2^52
    const double sum = x * kInvL + kMagic;
    const double kd = sum - kMagic;
    const auto k =
        static_cast<std::int64_t>(std::bit_cast<std::uint64_t>(sum) -
                                  std::bit_cast<std::uint64_t>(kMagic));
    const double t = x - kd * kN1;  // exact (Sterbenz)
    const double rho = -kd * kN2;
    const double t2 = t * t;
    const double q =
        (0.5 + t * (1.0 / 6.0)) + t2 * (1.0 / 24.0 + t * (1.0 / 120.0));
    const DD& e = basic_math::kExpNearTable.v[k + 64];
    const double first = e.lo + e.hi * (t + (rho + t * rho));
    return e.hi + (first + (e.hi * t2) * q);
  }
  return ExpWide(x);
}

// sin and cos of r + lo for |r| <= 0.8, |lo| <= ulp(r); NaN for NaN (and
// for |r| > 0.98, beyond the table). With |r| = j/64 + t, |t| <= 1/128,
//   sin |r| = sin(j/64) + cos(j/64) t + [the rest],
//   cos |r| = cos(j/64) - sin(j/64) t + [the rest].
// The table's high parts come split into 26-bit halves and t is cut to 26
// bits, so the leading product and its sum with the table value are exact;
// the rest, lo's share included, is below 3e-5 of the result, and there is
// one rounding at the end.
inline void SinCosKernel(double r, double lo, double* s, double* c) {
  const double a = std::fabs(r);
  if (!(a <= 0.98)) {  // NaN, or outside the table
    *s = std::numeric_limits<double>::quiet_NaN();
    *c = *s;
    return;
  }
  const double la = std::signbit(r) ? -lo : lo;
  constexpr double kMagic = 6755399441055744.0;  // 1.5 * 2^52
  const double sum = a * 64.0 + kMagic;
  const double jd = sum - kMagic;
  const basic_math::SinCosEntry& e =
      basic_math::kSinCosTable.v[std::bit_cast<std::uint64_t>(sum) -
                                 std::bit_cast<std::uint64_t>(kMagic)];
  const double t = a - jd * (1.0 / 64.0);  // exact (Sterbenz, or j = 0)
  // t to multiples of 2^-33: 26 bits, |t| <= 2^-7.
  constexpr double kCut = 0x1.8p19;
  const double t_hi = (t + kCut) - kCut;
  const double t_lo = t - t_hi;
  const double t2 = t * t;
  const double t3 = t * t2;
  // (sin t - t) / t^3 and cos t - 1.
  const double sp = -1.0 / 6.0 + t2 * (1.0 / 120.0 - t2 * (1.0 / 5040.0));
  const double ct = t2 * (-0.5 + t2 * (1.0 / 24.0 - t2 * (1.0 / 720.0)));
  // |sin(j/64)| >= 1/64 > |cos(j/64) t| for j > 0, and sin 0 = 0: the fast
  // sums are exact.
  const DD sh = FastTwoSum(e.s.hi, e.c_split.hi * t_hi);
  const DD ch = FastTwoSum(e.c.hi, -(e.s_split.hi * t_hi));
  const double s_small =
      e.s.lo +
      (((e.c_split.hi * t_lo + e.c_split.lo * t) + e.c.lo * t) + e.c.hi * la);
  const double c_small =
      e.c.lo -
      (((e.s_split.hi * t_lo + e.s_split.lo * t) + e.s.lo * t) + e.s.hi * la);
  const double s_rest = (sh.lo + s_small) + (e.s.hi * ct + (e.c.hi * t3) * sp);
  const double c_rest = (ch.lo + c_small) + (e.c.hi * ct - (e.s.hi * t3) * sp);
  *s = std::copysign(sh.hi + s_rest, r);
  *c = ch.hi + c_rest;
}

inline void SinCosKernel(double r, double* s, double* c) {
  SinCosKernel(r, 0.0, s, c);
}

// sin x and cos x for |x| < 6.5e6 (< 2^22 pi/2), NaN beyond: reduced by
// Cody and Waite's three parts of pi/2 (k times each is exact), then the
// kernel.
// The reduction of SinCos, out of line: the callers' angles are nearly
// always within pi/4.
[[gnu::noinline]] inline void SinCosWide(double x, double* s, double* c) {
  const double ax = std::fabs(x);
  if (!(ax < 6.5e6)) {
    *s = std::numeric_limits<double>::quiet_NaN();
    *c = *s;
    return;
  }
  constexpr double kTwoOverPi = 0x1.45f306dc9c883p-1;
  constexpr double kC1 = 0x1.921fb54000000p+0;
  constexpr double kC2 = 0x1.10b4611800000p-30;
  constexpr double kC3 = 0x1.313198a2e0370p-61;
  const double k = basic_math::RoundNear(x * kTwoOverPi);
  const DD s2 = TwoSum(x - k * kC1, -k * kC2);
  const DD r = FastTwoSum(s2.hi, s2.lo - k * kC3);
  double sn;
  double cs;
  SinCosKernel(r.hi, r.lo, &sn, &cs);
  Quadrant(static_cast<long long>(k), sn, cs, s, c);
}

inline void SinCos(double x, double* s, double* c) {
  const double ax = std::fabs(x);
  if (ax <= 0x1.921fb54442d18p-1) {
    SinCosKernel(x, s, c);
    return;
  }
  SinCosWide(x, s, c);
}

namespace basic_math {
// A cube root good to about an ulp, by Newton's method at compile time: the
// constants of the first guess below.
constexpr double RoughCbrt(double a) {
  double y = 1.25;
  for (int i = 0; i < 60; ++i) y -= (y * y * y - a) / (3.0 * y * y);
  return y;
}
inline constexpr double kCbrtOneHalf = RoughCbrt(1.5);
inline constexpr double kCbrtTwo[3] = {1.0, RoughCbrt(2.0), RoughCbrt(4.0)};
}  // namespace basic_math

// The real cube root. x = m1 2^(3q + rem) with 1 <= m1 < 2; the first guess
// y = cbrt(1.5) (1 + u)^(1/3) 2^(rem/3), u = (m1 - 1.5)/1.5, from the
// binomial series to u^3 (below 1e-3); c = y cut to 17 bits has c^3 exact, so
// the residual m - c^3 is exact too, and with delta = (m - c^3)/m,
// cbrt(m) = c (1 - delta)^(-1/3) is a series in delta to delta^6. 1/m is
// computed at the start, beside the guess.
inline double Cbrt(double x) {
  if (x == 0.0 || !std::isfinite(x)) return x;
  const double ax = std::fabs(x);
  int bias = 0;
  double a = ax;
  if (a < 0x1p-1022) {  // subnormal: scale by 2^54 = (2^18)^3
    a *= 0x1p54;
    bias = -18;
  }
  const std::uint64_t bits = std::bit_cast<std::uint64_t>(a);
  const int e = static_cast<int>(bits >> 52) - 1023;
  const int rem = ((e % 3) + 3) % 3;
  const int q = (e - rem) / 3;
  const std::uint64_t fraction = bits & 0x000fffffffffffffULL;
  const double m1 =
      std::bit_cast<double>(fraction | (std::uint64_t{1023} << 52));
  const double m = std::bit_cast<double>(
      fraction | (static_cast<std::uint64_t>(1023 + rem) << 52));
  const double inv_m = 1.0 / m;
  const double u = (m1 - 1.5) * (2.0 / 3.0);
  const double y =
      (basic_math::kCbrtOneHalf * basic_math::kCbrtTwo[rem]) *
      (1.0 + u * ((1.0 / 3.0) + u * (-1.0 / 9.0 + u * (5.0 / 81.0))));
  // 1 <= y <= 2.002: multiples of 2^-16, so c^3 has at most 51 bits.
  constexpr double kCut = 0x1.8p36;
  const double c = (y + kCut) - kCut;
  const double c3 = c * c * c;
  const double delta = (m - c3) * inv_m;  // m - c3 exact (Sterbenz)
  // (1 - delta)^(-1/3) - 1 to delta^6; |delta| < 1.1e-3 (the guess's error
  // and the cut's 2^-17), so the next term, 0.1 delta^7, is below 2e-21.
  const double d2 = delta * delta;
  const double d4 = d2 * d2;
  const double series = (delta * (1.0 / 3.0 + delta * (2.0 / 9.0)) +
                         d2 * delta * (14.0 / 81.0 + delta * (35.0 / 243.0))) +
                        d4 * delta * (91.0 / 729.0 + delta * (728.0 / 6561.0));
  const double root = c + c * series;
  const double v = root * basic_math::TwoTo(q + bias);
  return x < 0 ? -v : v;
}

// atan2(y, x) with the C library's special values. For a = min/max of |x|,
// |y| in double-double and c = j/8 nearest to a,
//   atan a = atan c + atan((a - c) / (1 + a c)),
// the quotient carried to double-double and its arctangent a series in its
// square (|quotient| <= 1/16).
[[gnu::noinline]] inline double Atan2(double y, double x) {
  if (std::isnan(x) || std::isnan(y)) return x + y;
  const double ax = std::fabs(x);
  const double ay = std::fabs(y);
  const bool swap = ay > ax;
  const double num = swap ? ax : ay;
  const double den = swap ? ay : ax;
  DD a;
  if (std::isinf(den)) {
    a = {std::isinf(num) ? 1.0 : 0.0, 0.0};
  } else if (den == 0.0) {
    a = {0.0, 0.0};
  } else {
    // Scaled by a power of two to 1 <= den < 2, so that the splitting of
    // the quotient's residual cannot overflow.
    const std::uint64_t bits = std::bit_cast<std::uint64_t>(den);
    int e = static_cast<int>(bits >> 52) - 1023;
    if (e < -1022) e = -1022;
    const int e1 = -e / 2;
    const int e2 = -e - e1;
    const double n2 = num * basic_math::TwoTo(e1) * basic_math::TwoTo(e2);
    const double d2 = den * basic_math::TwoTo(e1) * basic_math::TwoTo(e2);
    const double q = n2 / d2;
    const DD qd = TwoProd(q, d2);
    a = {q, ((n2 - qd.hi) - qd.lo) / d2};
  }
  const double jd = basic_math::RoundNear(a.hi * 8.0);
  const double cc = jd * 0.125;
  // (a - c) / (1 + a c) to double-double; a - c is exact by Sterbenz.
  const DD numer = TwoSum(a.hi - cc, a.lo);
  const DD ac = TwoProd(a.hi, cc);
  const DD denom = Add(DD{1.0, 0.0}, DD{ac.hi, ac.lo + a.lo * cc});
  const DD v = Div(numer, denom);
  const double v2 = v.hi * v.hi;
  const double tail =
      v.hi * v2 *
      (-1.0 / 3.0 +
       v2 * (1.0 / 5.0 +
             v2 * (-1.0 / 7.0 +
                   v2 * (1.0 / 9.0 +
                         v2 * (-1.0 / 11.0 + v2 * (1.0 / 13.0 - v2 / 15.0))))));
  const DD& base = basic_math::kAtanTable.v[static_cast<int>(jd)];
  const DD head = TwoSum(base.hi, v.hi);
  DD t = FastTwoSum(head.hi, head.lo + ((base.lo + v.lo) + tail));
  if (swap) t = Sub(basic_math::kPiHalfDD, t);
  if (std::signbit(x)) t = Sub(basic_math::kPiDD, t);
  const double r = t.hi + t.lo;
  return std::copysign(r, y);
}

inline double Arg(std::complex<double> z) { return Atan2(z.imag(), z.real()); }

// sqrt(x^2 + y^2) without overflow or underflow on the way: scaled by a
// power of two, the sum of the squares formed exactly, and the square root
// of that double-double.
[[gnu::noinline]] inline double Hypot(double x, double y) {
  const double ax = std::fabs(x);
  const double ay = std::fabs(y);
  if (std::isinf(ax) || std::isinf(ay)) return INFINITY;
  if (std::isnan(ax) || std::isnan(ay)) return ax + ay;
  const double big = ax > ay ? ax : ay;
  const double small = ax > ay ? ay : ax;
  if (big == 0.0) return 0.0;
  if (small < big * 0x1p-60) return big;
  const std::uint64_t bits = std::bit_cast<std::uint64_t>(big);
  int e = static_cast<int>(bits >> 52) - 1023;
  if (e < -1022) e = -1022;  // subnormal big: scale up by 2^1022 only
  // Two factors: 2^-e alone may not be a normal double.
  const int e1 = -e / 2;
  const int e2 = -e - e1;
  const double b = big * basic_math::TwoTo(e1) * basic_math::TwoTo(e2);
  const double sm = small * basic_math::TwoTo(e1) * basic_math::TwoTo(e2);
  const DD sum = Add(TwoProd(b, b), TwoProd(sm, sm));
  const double s0 = std::sqrt(sum.hi);
  const DD p = TwoProd(s0, s0);
  const double root = s0 + (((sum.hi - p.hi) - p.lo) + sum.lo) / (2.0 * s0);
  return root * basic_math::TwoTo(-e1) * basic_math::TwoTo(-e2);
}

inline double Abs(std::complex<double> z) { return Hypot(z.real(), z.imag()); }

// sqrt(z) on the principal branch for finite z: scaled by an even power of
// two into the range where the textbook formula neither overflows nor loses
// the smaller part.
[[gnu::noinline]] inline std::complex<double> CSqrt(std::complex<double> z) {
  const double x = z.real();
  const double y = z.imag();
  if (x == 0.0 && y == 0.0) return {0.0, y};
  const double big = std::fmax(std::fabs(x), std::fabs(y));
  int e = static_cast<int>(std::bit_cast<std::uint64_t>(big) >> 52) - 1023;
  if (e < -1022) e = -1022;
  const int half = -(e / 2);  // scale by 2^(2 half)
  const double xs = x * basic_math::TwoTo(half) * basic_math::TwoTo(half);
  const double ys = y * basic_math::TwoTo(half) * basic_math::TwoTo(half);
  const double r = Hypot(xs, ys);
  // The larger part from the scaled z, the smaller from the unscaled y, so
  // that it is not lost to underflow in the scaling.
  if (xs >= 0) {
    const double re = std::sqrt(0.5 * (r + xs)) * basic_math::TwoTo(-half);
    return {re, y / (2.0 * re)};
  }
  const double im =
      std::copysign(std::sqrt(0.5 * (r - xs)), ys) * basic_math::TwoTo(-half);
  return {y / (2.0 * im), im};
}

}  // namespace airy::accurate::detail
