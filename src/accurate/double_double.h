// Double-double numbers: an unevaluated sum hi + lo with |lo| <= ulp(hi)/2,
// about 106 bits. Products use Veltkamp's split and Dekker's product, not
// fma: plain x86-64 has no fused multiply-add, and a libm fma call would cost
// more than the split. Everything here needs -ffp-contract=off, or the
// compiler may fuse the very operations whose rounding errors are captured.
#pragma once

#include <complex>

namespace airy::accurate::detail {

struct DD {
  double hi;
  double lo;
};

struct CDD {
  DD re;
  DD im;
};

constexpr DD TwoSum(double a, double b) {
  const double s = a + b;
  const double bb = s - a;
  return {s, (a - (s - bb)) + (b - bb)};
}

constexpr DD FastTwoSum(double a, double b) {  // needs |a| >= |b| or a == 0
  const double s = a + b;
  return {s, b - (s - a)};
}

constexpr DD Split(double a) {
  const double t = 134217729.0 * a;  // 2^27 + 1
  const double hi = t - (t - a);
  return {hi, a - hi};
}

constexpr DD TwoProd(double a, double b) {
  const double p = a * b;
  const DD x = Split(a);
  const DD y = Split(b);
  const double err =
      ((x.hi * y.hi - p) + x.hi * y.lo + x.lo * y.hi) + x.lo * y.lo;
  return {p, err};
}

// a b exactly, with a and b already split.
constexpr DD TwoProd(double a, DD as, double b, DD bs) {
  const double p = a * b;
  const double err =
      ((as.hi * bs.hi - p) + as.hi * bs.lo + as.lo * bs.hi) + as.lo * bs.lo;
  return {p, err};
}

constexpr DD Add(DD a, DD b) {
  const DD s = TwoSum(a.hi, b.hi);
  const DD t = TwoSum(a.lo, b.lo);
  DD r = FastTwoSum(s.hi, s.lo + t.hi);
  return FastTwoSum(r.hi, r.lo + t.lo);
}

constexpr DD Add(DD a, double b) {
  const DD s = TwoSum(a.hi, b);
  return FastTwoSum(s.hi, s.lo + a.lo);
}

constexpr DD Neg(DD a) { return {-a.hi, -a.lo}; }
constexpr DD operator-(DD a) { return Neg(a); }

constexpr DD Sub(DD a, DD b) { return Add(a, Neg(b)); }

constexpr DD Mul(DD a, DD b) {
  const DD p = TwoProd(a.hi, b.hi);
  return FastTwoSum(p.hi, p.lo + (a.hi * b.lo + a.lo * b.hi));
}

constexpr DD Mul(DD a, double b) {
  const DD p = TwoProd(a.hi, b);
  return FastTwoSum(p.hi, p.lo + a.lo * b);
}

constexpr DD Div(DD a, DD b) {
  const double q1 = a.hi / b.hi;
  const DD r = Sub(a, Mul(b, q1));
  const double q2 = r.hi / b.hi;
  const DD r2 = Sub(r, Mul(b, q2));
  const double q3 = r2.hi / b.hi;
  const DD q = FastTwoSum(q1, q2);
  return Add(q, q3);
}

inline CDD Add(CDD a, CDD b) { return {Add(a.re, b.re), Add(a.im, b.im)}; }

inline CDD Mul(CDD a, std::complex<double> b) {
  return {Sub(Mul(a.re, b.real()), Mul(a.im, b.imag())),
          Add(Mul(a.re, b.imag()), Mul(a.im, b.real()))};
}

inline CDD Mul(CDD a, DD b) { return {Mul(a.re, b), Mul(a.im, b)}; }

inline std::complex<double> Round(CDD a) {
  return {a.re.hi + a.re.lo, a.im.hi + a.im.lo};
}

}  // namespace airy::accurate::detail
