// zeta, exponentials and phases carried to double-double precision: at
// |z| = 100 the rounding of zeta alone would cost 1.5e-13 in e^(-zeta), and on
// the negative axis the phase (2/3)|x|^(3/2) - pi/4 needs more bits than a
// double holds.
#include <cmath>

#include "airy/accurate/kernels.h"

namespace airy::detail {
namespace {

constexpr DD kTwoThirds = {0x1.5555555555555p-1, 0x1.5555555555555p-55};
constexpr DD kLn2 = {0x1.62e42fefa39efp-1, 0x1.abc9e3b39803fp-56};
constexpr double kInvLn2 = 0x1.71547652b82fep+0;
constexpr double kPiHalf1 = 0x1.921fb54442d18p+0;
constexpr double kPiHalf2 = 0x1.1a62633145c07p-54;
constexpr double kPiHalf3 = -0x1.f1976b7ed8fbcp-110;
constexpr double kTwoOverPi = 0x1.45f306dc9c883p-1;

}  // namespace

Complex CRecip(Complex a) {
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

DD SqrtDD(double x) {
  const double s = std::sqrt(x);
  const DD p = TwoProd(s, s);
  const double e = (x - p.hi) - p.lo;
  return FastTwoSum(s, e / (2.0 * s));
}

DD SqrtDD(DD x) {
  const double s = std::sqrt(x.hi);
  const DD p = TwoProd(s, s);
  const double e = ((x.hi - p.hi) - p.lo) + x.lo;
  return FastTwoSum(s, e / (2.0 * s));
}

DD RealZeta(double x) {
  // Beyond 1e200 the splitting of the products would overflow; there zeta is
  // only needed to pick the number of terms and for exponents far outside
  // the double range.
  if (x > 1e200) return {x * std::sqrt(x) * kTwoThirds.hi, 0.0};
  return Mul(Mul(SqrtDD(x), x), kTwoThirds);
}

Complex FastSqrt(Complex z) {
  const double x = z.real();
  const double y = z.imag();
  const double r = std::sqrt(x * x + y * y);
  if (x >= 0) {
    const double a = std::sqrt(0.5 * (r + x));
    return {a, y / (2.0 * a)};
  }
  const double b = std::copysign(std::sqrt(0.5 * (r - x)), y);
  return {y / (2.0 * b), b};
}

CDD ComplexZeta(Complex z, Complex* root) {
  if (std::fabs(z.real()) > 1e150 || std::fabs(z.imag()) > 1e150) {
    *root = std::sqrt(z);
    // As for RealZeta, in polar form so that only |zeta| can overflow.
    const double r = std::abs(z);
    const double ph = 1.5 * std::arg(z);
    const double mag = r * std::sqrt(r) * kTwoThirds.hi;
    return {{mag * std::cos(ph), 0.0}, {mag * std::sin(ph), 0.0}};
  }
  const Complex s = FastSqrt(z);
  *root = s;
  const double sr = s.real();
  const double si = s.imag();
  // z - s^2 exactly enough for one Newton step of the square root.
  const DD re = Add(Sub(DD{z.real(), 0.0}, TwoProd(sr, sr)), TwoProd(si, si));
  const DD p = TwoProd(sr, si);
  const DD im = Sub(DD{z.imag(), 0.0}, DD{2.0 * p.hi, 2.0 * p.lo});
  const Complex corr =
      CMul(Complex(re.hi + re.lo, im.hi + im.lo), CRecip(CScale(s, 2.0)));
  const CDD refined = {TwoSum(sr, corr.real()), TwoSum(si, corr.imag())};
  return Mul(Mul(refined, z), kTwoThirds);
}

RealExp ExpSplit(DD a) {
  // Beyond these the result is 0 or infinity whatever m is.
  if (a.hi > 1e5) return {1.0, 1 << 20};
  if (a.hi < -1e5) return {1.0, -(1 << 20)};
  const double k = RoundToInt(a.hi * kInvLn2);
  const DD kl = TwoProd(k, kLn2.hi);
  const DD r = Sub(a, DD{kl.hi, kl.lo + k * kLn2.lo});
  const double e = std::exp(r.hi);
  return {e + e * r.lo, static_cast<int>(k)};
}

ComplexExp ExpSplit(CDD a) {
  const RealExp m = ExpSplit(a.re);
  // Far outside the range the phase cannot matter (and may not be finite).
  if (std::fabs(a.re.hi) > 1e5) return {{m.m, 0.0}, m.k};
  double s = 0.0;
  double c = 1.0;
  SinCos(a.im, &s, &c);
  return {{m.m * c, m.m * s}, m.k};
}

void SinCos(DD x, double* s, double* c) {
  const double ax = std::fabs(x.hi);
  if (ax <= 0x1.921fb54442d18p-1) {
    const double sn = std::sin(x.hi);
    const double cs = std::cos(x.hi);
    *s = sn + cs * x.lo;
    *c = cs - sn * x.lo;
    return;
  }
  if (ax > 0x1p51) {
    *s = std::sin(x.hi);
    *c = std::cos(x.hi);
    return;
  }
  const double k = RoundToInt(x.hi * kTwoOverPi);
  const DD t1 = TwoProd(k, kPiHalf1);
  const DD t2 = TwoProd(k, kPiHalf2);
  DD r = Sub(x, t1);
  r = Sub(r, t2);
  r = Add(r, -k * kPiHalf3);
  const double sn0 = std::sin(r.hi);
  const double cs0 = std::cos(r.hi);
  const double sn = sn0 + cs0 * r.lo;
  const double cs = cs0 - sn0 * r.lo;
  const long long q = static_cast<long long>(k) & 3;
  switch (q) {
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

}  // namespace airy::detail
