// zeta, exponentials and phases carried to double-double precision: at
// |z| = 100 the rounding of zeta alone would cost 1.5e-13 in e^(-zeta), and on
// the negative axis the phase (2/3)|x|^(3/2) - pi/4 needs more bits than a
// double holds.
#pragma once

#include <array>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>

#include "accurate/basic_math.h"
#include "accurate/double_double.h"

namespace airy::accurate::detail {
constexpr DD kTwoThirds = {0x1.5555555555555p-1, 0x1.5555555555555p-55};
constexpr DD kC = {0x1.20dd750429b6dp-2, 0x1.1ae3a914fed80p-58};  // 1/(2√π)
constexpr DD kLn2 = {0x1.62e42fefa39efp-1, 0x1.abc9e3b39803fp-56};
constexpr double kInvLn2 = 0x1.71547652b82fep+0;
constexpr double kPiHalf1 = 0x1.921fb54442d18p+0;
constexpr double kPiHalf2 = 0x1.1a62633145c07p-54;
constexpr double kPiHalf3 = -0x1.f1976b7ed8fbcp-110;
constexpr double kTwoOverPi = 0x1.45f306dc9c883p-1;
constexpr DD kPiQuarter = {0x1.921fb54442d18p-1, 0x1.1a62633145c07p-55};
// pi/2 as 29 + 30 + 53 bits.
constexpr double kCodyWaite1 = 0x1.921fb54000000p+0;
constexpr double kCodyWaite2 = 0x1.10b4611800000p-30;
constexpr double kCodyWaite3 = 0x1.313198a2e0370p-61;

// 1/a with a scaling that keeps |a|^2 from overflowing or underflowing.
inline std::complex<double> CRecip(std::complex<double> a) {
  const double re = a.real();
  const double im = a.imag();
  if (std::fabs(re) >= std::fabs(im)) {
    const double r = im / re;
    const double d = re + im * r;
    return {1.0 / d, -r / d};
  }
  const double r = re / im;
  const double d = re * r + im;
  return {r / d, -1.0 / d};
}

inline DD SqrtDD(DD x) {
  const double s = std::sqrt(x.hi);
  const DD p = TwoProd(s, s);
  const double e = ((x.hi - p.hi) - p.lo) + x.lo;
  return FastTwoSum(s, e / (2.0 * s));
}

// Where ComplexZeta takes zeta in double: it is far below the rounding of
// e^zeta, and the refinement's squares would underflow.
inline bool ZetaUnrefined(std::complex<double> z) {
  return std::fabs(z.real()) < 1e-100 && std::fabs(z.imag()) < 1e-100;
}

// zeta = (2/3) z^(3/2) on the principal branch; *root = sqrt(z) and
// *modulus = |z| come with it.
inline CDD ComplexZeta(std::complex<double> z, std::complex<double>* root,
                       double* modulus) {
  if (std::fabs(z.real()) > 1e150 || std::fabs(z.imag()) > 1e150) {
    *root = CSqrt(z);
    // As for RealZeta, in polar form so that only |zeta| can overflow.
    const double r = Abs(z);
    *modulus = r;
    const double ph = 1.5 * Arg(z);
    const double mag = r * std::sqrt(r) * kTwoThirds.hi;
    double sn;
    double cs;
    SinCos(ph, &sn, &cs);
    return {{mag * cs, 0.0}, {mag * sn, 0.0}};
  }
  if (ZetaUnrefined(z)) {
    // zeta is far below rounding level of e^zeta: no refinement, and no
    // squares that underflow.
    const std::complex<double> s = CSqrt(z);
    *root = s;
    *modulus = Abs(z);
    const std::complex<double> zeta = CScale(CMul(z, s), kTwoThirds.hi);
    return {{zeta.real(), 0.0}, {zeta.imag(), 0.0}};
  }
  const double x = z.real();
  const double y = z.imag();
  const double r = std::sqrt(x * x + y * y);
  *modulus = r;
  std::complex<double> s;
  if (x >= 0) {
    const double a = std::sqrt(0.5 * (r + x));
    s = {a, y / (2.0 * a)};
  } else {
    const double b = std::copysign(std::sqrt(0.5 * (r - x)), y);
    s = {y / (2.0 * b), b};
  }
  *root = s;
  const double sr = s.real();
  const double si = s.imag();
  // e = z - s^2 to double precision of its own (each step exact by
  // Sterbenz), then one Newton step: sqrt(z) = s + e conj(s) / (2|z|).
  const DD xs = Split(x);
  const DD ys = Split(y);
  const DD srs = Split(sr);
  const DD sis = Split(si);
  const DD p1 = TwoProd(sr, srs, sr, srs);
  const DD p2 = TwoProd(si, sis, si, sis);
  const DD p3 = TwoProd(sr, srs, si, sis);
  const DD t = TwoSum(p1.hi, -p2.hi);
  const double e_re = ((x - t.hi) - t.lo) - (p1.lo - p2.lo);
  const double e_im = (y - 2.0 * p3.hi) - 2.0 * p3.lo;
  const std::complex<double> delta =
      CScale(CMul(std::complex<double>(e_re, e_im), std::conj(s)), 0.5 / r);
  // z (s + delta): z s exactly to double-double, z delta in double.
  const DD q1 = TwoProd(x, xs, sr, srs);
  const DD q2 = TwoProd(y, ys, si, sis);
  const DD q3 = TwoProd(x, xs, si, sis);
  const DD q4 = TwoProd(y, ys, sr, srs);
  const std::complex<double> zd = CMul(z, delta);
  const DD re_hi = TwoSum(q1.hi, -q2.hi);
  const DD im_hi = TwoSum(q3.hi, q4.hi);
  const DD re = FastTwoSum(re_hi.hi, re_hi.lo + ((q1.lo - q2.lo) + zd.real()));
  const DD im = FastTwoSum(im_hi.hi, im_hi.lo + ((q3.lo + q4.lo) + zd.imag()));
  return {Mul(re, kTwoThirds), Mul(im, kTwoThirds)};
}

#include "accurate/angle_table.inc"

// The one-lane instance of elementary_lanes.inc (and of lane_arithmetic.inc,
// which it builds on): the lanes of the batches compute the same functions
// with the same operations.
namespace one_lane {
inline double Splat(double x, double) { return x; }
inline double Neg(double x) { return -x; }
inline bool Less(double a, double b) { return a < b; }
inline double Select(bool m, double a, double b) { return m ? a : b; }
inline bool Any(bool m) { return m; }
inline double Abs(double x) { return std::fabs(x); }
inline double Sqrt(double x) { return std::sqrt(x); }
// Row j of a table of n rows, clamped to it, for the arguments whose
// result is not taken.
inline int RowOf(double j, int n) {
  return static_cast<int>(!(j >= 0.0) ? 0.0 : j > n - 1 ? n - 1 : j);
}
inline double AngleRow(double j, int field, double) {
  return kSinCosOfSixtyFourths[RowOf(j, kAngleSteps)][field];
}
inline double SinCosRow(double j, int field, double) {
  const basic_math::SinCosEntry& e = basic_math::kSinCosTable.v[RowOf(j, 64)];
  const DD& part = field < 2   ? e.s
                   : field < 4 ? e.c
                   : field < 6 ? e.s_split
                               : e.c_split;
  return field % 2 == 0 ? part.hi : part.lo;
}
// Both through the low bits of 2^52 + n, without a conversion between
// double and integer in the chain.
inline double TwoToT(double k) {
  return std::bit_cast<double>(
      std::bit_cast<std::uint64_t>(k + (0x1p52 + 1023.0)) << 52);
}
inline double ExponentOf(double x) {
  const std::uint64_t biased = std::bit_cast<std::uint64_t>(x) >> 52;
  return std::bit_cast<double>(biased | std::bit_cast<std::uint64_t>(0x1p52)) -
         (0x1p52 + 1023.0);
}
// By index, not by branch: r is as often one as another.
inline double PickOf3(double r, double a, double b, double c) {
  const double v[3] = {a, b, c};
  return v[static_cast<int>(r)];
}
inline double ExpRow(double k, int field, double) {
  const DD& e = basic_math::kExpNearTable.v[RowOf(k + 64.0, 129)];
  return field == 0 ? e.hi : e.lo;
}
// clang-format off
#include "accurate/lane_arithmetic.inc"
#include "accurate/elementary_lanes.inc"
// clang-format on
}  // namespace one_lane

// sqrt(x) to double-double precision, x > 0 (SqrtDDT, the lanes' too).
inline DD SqrtDD(double x) {
  if (x > 0x1p1000) {
    // s^2 would overflow in the correction.
    const DD r = SqrtDD(x * 0x1p-200);
    return {r.hi * 0x1p100, r.lo * 0x1p100};
  }
  const one_lane::TwoT<double> r = one_lane::SqrtDDT(x);
  return {r.hi, r.lo};
}

// zeta = (2/3) x^(3/2) for x > 0 (RealZetaT, the lanes' too).
inline DD RealZeta(double x) {
  // Beyond 1e200 the splitting of the products would overflow; there zeta is
  // only needed to pick the number of terms and for exponents far outside
  // the double range.
  if (x > 1e200) return {x * std::sqrt(x) * kTwoThirds.hi, 0.0};
  const one_lane::TwoT<double> z = one_lane::RealZetaT(x);
  return {z.hi, z.lo};
}

// e^a = m 2^k.
inline RealExp ExpSplit(DD a) {
  // Beyond these the result is 0 or infinity whatever m is.
  if (a.hi > 1e5) return {1.0, 1 << 20};
  if (a.hi < -1e5) return {1.0, -(1 << 20)};
  double k;
  const one_lane::TwoT<double> r =
      one_lane::ReducedByLn2<double>({a.hi, a.lo}, &k);
  const double e = Exp(r.hi);
  return {e + e * r.lo, static_cast<int>(k)};
}

// e^r to double-double for |r| <= ln 2 / 2 (ExpSmallT).
inline DD ExpSmallDD(DD r) {
  const one_lane::TwoT<double> e = one_lane::ExpSmallT<double>({r.hi, r.lo});
  return {e.hi, e.lo};
}

// e^a = m 2^k with m to double-double, for the values that are rounded once
// after their exponential.
struct RealExpDD {
  DD m;
  int k;
};
// (ExpSplitSeriesT, the lanes' too).
inline RealExpDD ExpSplitDD(DD a) {
  double k;
  const one_lane::TwoT<double> m =
      one_lane::ExpSplitSeriesT<double>({a.hi, a.lo}, &k);
  return {{m.hi, m.lo}, static_cast<int>(k)};
}

// sin and cos of a double-double angle |x| <= pi/4 to double-double
// (SinCosSmallT).
inline void SinCosSmallDD(DD x, DD* s, DD* c) {
  one_lane::TwoT<double> sn;
  one_lane::TwoT<double> cs;
  one_lane::SinCosSmallT<double>({x.hi, x.lo}, &sn, &cs);
  *s = {sn.hi, sn.lo};
  *c = {cs.hi, cs.lo};
}

// sin and cos of a double-double angle, reduced with a 159-bit pi/2. Beyond
// |x| = 2^53 the angle's own rounding is more than 2^-53 and both are NaN:
// the phase is lost.
inline void SinCos(DD x, double* s, double* c) {
  const double ax = std::fabs(x.hi);
  if (ax <= 0x1.921fb54442d18p-1) {
    double sn;
    double cs;
    SinCosKernel(x.hi, &sn, &cs);
    *s = sn + cs * x.lo;
    *c = cs - sn * x.lo;
    return;
  }
  if (ax > 0x1p53) {
    // x carries about 106 bits, so beyond 2^53 its own rounding exceeds
    // 2^-53: the phase is lost.
    *s = std::numeric_limits<double>::quiet_NaN();
    *c = *s;
    return;
  }
  const double k = ax < 0x1p51 ? RoundToInt(x.hi * kTwoOverPi)
                               : NearbyInt(x.hi * kTwoOverPi);
  DD r;
  if (std::fabs(k) < 0x1p22) {
    // Cody and Waite: k times the 29- and 30-bit parts of pi/2 is exact, and
    // x.hi - k c1 is exact by Sterbenz's lemma.
    const DD s2 = TwoSum(x.hi - k * kCodyWaite1, -k * kCodyWaite2);
    r = FastTwoSum(s2.hi, s2.lo + (x.lo - k * kCodyWaite3));
  } else {
    const DD t1 = TwoProd(k, kPiHalf1);
    const DD t2 = TwoProd(k, kPiHalf2);
    r = Sub(x, t1);
    r = Sub(r, t2);
    r = Add(r, -k * kPiHalf3);
  }
  double sn0;
  double cs0;
  SinCos(r.hi, &sn0, &cs0);
  const double sn = sn0 + cs0 * r.lo;
  const double cs = cs0 - sn0 * r.lo;
  const auto q = static_cast<long long>(k);
  Quadrant(q, sn, cs, s, c);
}

// sin and cos of a double-double angle, |x| < 2^53, to double-double: the
// reduction by the 159-bit pi/2 (k pi/2 to about 2^-105 absolute), then
// SinCosSmallDD, for the real oscillating values, whose zeros leave nothing
// of a phase rounded to double.
inline void SinCosDD(DD x, DD* s, DD* c) {
  if (std::fabs(x.hi) < 0x1p51) {
    // SinCosDDT, the lanes' too.
    one_lane::TwoT<double> sn;
    one_lane::TwoT<double> cs;
    one_lane::SinCosDDT<double>({x.hi, x.lo}, &sn, &cs);
    *s = {sn.hi, sn.lo};
    *c = {cs.hi, cs.lo};
    return;
  }
  // Its steps where x 2/pi is too large for RoundToIntT.
  double k = NearbyInt(x.hi * kTwoOverPi);
  const one_lane::TwoT<double> r =
      one_lane::ReducedByPiHalfT<double>({x.hi, x.lo}, &k);
  DD sn;
  DD cs;
  SinCosSmallDD({r.hi, r.lo}, &sn, &cs);
  Quadrant(static_cast<long long>(k), sn, cs, s, c);
}

// e^a = m 2^k with the phase of Im a.
inline ComplexExp ExpSplit(CDD a) {
  const RealExp m = ExpSplit(a.re);
  // Far outside the range the phase cannot matter (and may not be finite).
  if (std::fabs(a.re.hi) > 1e5) return {{m.m, 0.0}, m.k};
  double s = 0.0;
  double c = 1.0;
  SinCos(a.im, &s, &c);
  return {{m.m * c, m.m * s}, m.k};
}

}  // namespace airy::accurate::detail
