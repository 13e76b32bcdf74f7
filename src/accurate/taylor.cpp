// Taylor steps of the Airy equation y'' = z y from the nearest node of a grid
// whose values mpmath gave to double-double precision: spacing 1/4 in the
// upper half-disk |z| <= 10, spacing 1/8 on the real axis to |x| = 100. The
// head y0 + y1 d is summed in double-double, the rest of the series in
// double: the rest is at most a fraction of the value, so its rounding stays
// below an ulp, and the steps are short enough (|d| <= 0.18 off the axis,
// 1/16 on it) that the amplification e^(2|d| sqrt|z0|) is harmless.
#include <emmintrin.h>

#include <array>
#include <cstddef>

#include "accurate/kernels.h"

namespace airy::accurate::detail {
namespace {

#include "accurate/nodes.inc"

constexpr std::array<int, kNodeRows> RowStarts() {
  std::array<int, kNodeRows> starts{};
  int next = 0;
  for (int k = 0; k < kNodeRows; ++k) {
    starts[static_cast<std::size_t>(k)] = next + kRowExtent[k];
    next += 2 * kRowExtent[k] + 1;
  }
  return starts;
}
// Index of node (0, k); node (j, k) follows at +j.
constexpr std::array<int, kNodeRows> kRowStart = RowStarts();

// Terms for 1e-17 relative at the largest step off the axis, |d| <=
// sqrt(2)/8, from |z0| <= 10: the Taylor coefficients fall like those of
// e^(sqrt(z0) d), so 14 suffice at z0 = 0 and 17 at |z0| = 10. TaylorComplex
// picks 15 to 18 by |z|, one to spare, each a fixed count the compilers
// unroll.
constexpr int kComplexTerms = 18;

constexpr std::array<double, 24> Reciprocals() {
  std::array<double, 24> r{};
  for (std::size_t n = 0; n < r.size(); ++n) {
    r[n] = 1.0 / static_cast<double>((n + 1) * (n + 2));
  }
  return r;
}
// 1 / ((n + 1)(n + 2)), rounded once by the compiler.
constexpr std::array<double, 24> kRecip = Reciprocals();

}  // namespace

namespace {

// Ai and Bi side by side in the two lanes of an SSE2 register (baseline
// x86-64): the same IEEE operations as on one double, so the four-value call
// gets the bits of the single ones at about the cost of one pair.
struct Pair {
  __m128d v;
};
inline Pair operator+(Pair a, Pair b) { return {_mm_add_pd(a.v, b.v)}; }
inline Pair operator-(Pair a, Pair b) { return {_mm_sub_pd(a.v, b.v)}; }
inline Pair operator*(Pair a, Pair b) { return {_mm_mul_pd(a.v, b.v)}; }

inline double Splat(double x, double) { return x; }
inline Pair Splat(double x, Pair) { return {_mm_set1_pd(x)}; }

// Field f of the solution(s): one row for double, the Ai and Bi rows for
// Pair.
struct Rows {
  const double* first;
  const double* second;
};
inline double Field(const Rows& r, int f, double) { return r.first[f]; }
inline Pair Field(const Rows& r, int f, Pair) {
  return {_mm_set_pd(r.second[f], r.first[f])};
}

template <class T>
struct TwoT {
  T hi;
  T lo;
};

template <class T>
TwoT<T> TwoSumT(T a, T b) {
  const T s = a + b;
  const T bb = s - a;
  return {s, (a - (s - bb)) + (b - bb)};
}

template <class T>
TwoT<T> TwoProdT(T a, T b) {
  const T p = a * b;
  const T split = Splat(134217729.0, T{});
  const T ta = split * a;
  const T ah = ta - (ta - a);
  const T al = a - ah;
  const T tb = split * b;
  const T bh = tb - (tb - b);
  const T bl = b - bh;
  return {p, ((ah * bh - p) + ah * bl + al * bh) + al * bl};
}

// The real nodes carry their Taylor coefficients, so the tail is a
// polynomial in d, summed by Estrin's scheme to keep the chain short.
// kParts: 1 for the value, 2 for the derivative, 3 for both.
// x0: the node, for the derivative's first term.
template <class T, int kParts>
void RealStep(const Rows& rows, double x0, double dd, T* y, T* dy) {
  static_assert(kRealTerms == 16);
  const T zero{};
  const T d = Splat(dd, zero);
  const T d2 = d * d;
  const T d4 = d2 * d2;
  const T d8 = d4 * d4;
  const T y1h = Field(rows, 2, zero);
  const T y1l = Field(rows, 3, zero);
  T c[kRealTerms] = {};  // c_2 .. c_17
  for (int k = 0; k < kRealTerms; ++k) c[k] = Field(rows, 4 + k, zero);
  if constexpr ((kParts & 1) != 0) {
    const T y0h = Field(rows, 0, zero);
    const T y0l = Field(rows, 1, zero);
    T e[8];
    for (int k = 0; k < 8; ++k) e[k] = c[2 * k] + c[2 * k + 1] * d;
    const T e0 = (e[0] + e[1] * d2) + (e[2] + e[3] * d2) * d4;
    const T e1 = (e[4] + e[5] * d2) + (e[6] + e[7] * d2) * d4;
    const T t = (e0 + e1 * d8) * d2;
    // y0 + y1 d exactly to double-double, the small parts summed in double:
    // the chain stays short and the result is rounded once.
    const TwoT<T> p = TwoProdT(y1h, d);
    const TwoT<T> h = TwoSumT(y0h, p.hi);
    *y = h.hi + (h.lo + ((p.lo + y0l) + (y1l * d + t)));
  }
  if constexpr ((kParts & 2) != 0) {
    // y' = y1 + 2 c_2 d + 3 c_3 d^2 + ..., with 2 c_2 = x0 y0 and 3 c_3 =
    // (x0 y1 + y0) / 2 by the Airy equation. Relative to y' ~ sqrt(x0) y0
    // those two terms are about sqrt(x0) |d| and x0 d^2 / 2, up to 0.63 and
    // 0.2 at x0 = 100 with |d| <= 1/16: too much for their rounding in
    // double. They are carried to double-double from the two words of y0
    // and y1, the rest summed in double.
    T f[8];
    f[0] = zero;
    for (int k = 1; k < 8; ++k) {
      f[k] = Splat(2 * k + 2, zero) * c[2 * k] +
             (Splat(2 * k + 3, zero) * c[2 * k + 1]) * d;
    }
    const T f0 = (f[0] + f[1] * d2) + (f[2] + f[3] * d2) * d4;
    const T f1 = (f[4] + f[5] * d2) + (f[6] + f[7] * d2) * d4;
    const T dt = (f0 + f1 * d8) * d;
    const T xs = Splat(x0, zero);
    const T half = Splat(0.5, zero);
    const T y0h = Field(rows, 0, zero);
    const T y0l = Field(rows, 1, zero);
    // a = x0 y0, b = (x0 y1 + y0) / 2, and y' - y1 - rest = (a + b d) d.
    const TwoT<T> a = TwoProdT(xs, y0h);
    const T a_lo = a.lo + xs * y0l;
    const TwoT<T> b1 = TwoProdT(xs, y1h);
    const TwoT<T> b2 = TwoSumT(b1.hi, y0h);
    const T b_hi = b2.hi * half;
    const T b_lo = (b2.lo + ((b1.lo + xs * y1l) + y0l)) * half;
    // a + b d: b d to double-double, then the sum.
    const TwoT<T> bd = TwoProdT(b_hi, d);
    const TwoT<T> s1 = TwoSumT(a.hi, bd.hi);
    const T s_lo = s1.lo + ((a_lo + bd.lo) + b_lo * d);
    const TwoT<T> q = TwoProdT(s1.hi, d);
    const TwoT<T> h = TwoSumT(y1h, q.hi);
    *dy = h.hi + (h.lo + ((q.lo + y1l) + (s_lo * d + dt)));
  }
}

}  // namespace

void TaylorReal(double x, unsigned want, double out[4]) {
  const double jd = RoundToInt(x * kRealNodesPerUnit);
  const double x0 = jd / kRealNodesPerUnit;
  const double d = x - x0;  // exact
  const double(*row)[4 + kRealTerms] =
      kRealNodes[static_cast<int>(jd) + kRealReach * kRealNodesPerUnit];
  const Rows ai = {row[0], row[0]};
  const Rows bi = {row[1], row[1]};
  // Each value is computed the same way whatever else is wanted.
  switch (want) {
    case 1u:
      return RealStep<double, 1>(ai, x0, d, &out[0], nullptr);
    case 2u:
      return RealStep<double, 2>(ai, x0, d, nullptr, &out[1]);
    case 4u:
      return RealStep<double, 1>(bi, x0, d, &out[2], nullptr);
    case 8u:
      return RealStep<double, 2>(bi, x0, d, nullptr, &out[3]);
    default: {
      Pair y;
      Pair dy;
      RealStep<Pair, 3>(Rows{row[0], row[1]}, x0, d, &y, &dy);
      _mm_storel_pd(&out[0], y.v);
      _mm_storeh_pd(&out[2], y.v);
      _mm_storel_pd(&out[1], dy.v);
      _mm_storeh_pd(&out[3], dy.v);
    }
  }
}

void TaylorScaledReal(double x, unsigned want, double out[4]) {
  // Each scaled function has its own series here, so each is one value
  // step; the four-value call pairs (Ai, Bi) and (Ai', Bi') in the lanes.
  const double jd = RoundToInt(x * kRealNodesPerUnit);
  const double d = x - jd / kRealNodesPerUnit;  // exact
  const double(*row)[4 + kRealTerms] =
      kScaledNodes[static_cast<int>(jd) - kScaledFrom * kRealNodesPerUnit];
  if (want == 15u) {
    Pair v;
    Pair dv;
    RealStep<Pair, 1>(Rows{row[0], row[2]}, 0.0, d, &v, nullptr);
    RealStep<Pair, 1>(Rows{row[1], row[3]}, 0.0, d, &dv, nullptr);
    _mm_storel_pd(&out[0], v.v);
    _mm_storeh_pd(&out[2], v.v);
    _mm_storel_pd(&out[1], dv.v);
    _mm_storeh_pd(&out[3], dv.v);
    return;
  }
  for (int j = 0; j < 4; ++j) {
    if (Wants(want, 1u << j)) {
      RealStep<double, 1>(Rows{row[j], row[j]}, 0.0, d, &out[j], nullptr);
    }
  }
}

namespace {

// The Taylor steps for kCount solutions at once (Ai then Bi): they share the
// node, the step and the recurrence, and two independent chains overlap.
// base: the node's 16 values (Ai, Ai', Bi, Bi' as re hi, re lo, im hi,
// im lo), from either table.
template <int kCount, int kTerms>
void ComplexSteps(Complex z0, Complex d, const double* base, int first,
                  Complex* out) {
  // The terms u_n = c_n d^(n-2) follow the Airy recurrence directly,
  //   u_(n+2) = (z0 d^2 u_n + d^3 u_(n-1)) / ((n+1)(n+2)),
  // which leaves only additions after the chain: no Horner pass.
  const Complex d2 = CMul(d, d);
  const Complex a = CMul(z0, d2);
  const Complex b = CMul(d2, d);
  Complex sum[kCount];
  Complex dsum[kCount];
  Complex older[kCount];
  Complex old[kCount];
  Complex last[kCount];
  for (int s = 0; s < kCount; ++s) {
    const double* node = base + std::ptrdiff_t{8} * (first + s);
    const Complex c0(node[0], node[2]);
    const Complex c1(node[4], node[6]);
    const Complex u2 = CScale(CMul(z0, c0), 0.5);
    const Complex u3 = CMul(CScale(CAdd(CMul(z0, c1), c0), kRecip[1]), d);
    const Complex u4 = CScale(CAdd(CMul(a, u2), CMul(c1, d2)), kRecip[2]);
    sum[s] = CAdd(CAdd(u2, u3), u4);
    dsum[s] = CAdd(CAdd(CScale(u2, 2.0), CScale(u3, 3.0)), CScale(u4, 4.0));
    older[s] = u2;
    old[s] = u3;
    last[s] = u4;
  }
  // The factors 1/((n+1)(n+2)) go into a and b, off the chain.
  for (int n = 3; n + 2 < kTerms; ++n) {
    const double r = kRecip[static_cast<std::size_t>(n)];
    const Complex ar = CScale(a, r);
    const Complex br = CScale(b, r);
    for (int s = 0; s < kCount; ++s) {
      const Complex next = CAdd(CMul(ar, old[s]), CMul(br, older[s]));
      sum[s] = CAdd(sum[s], next);
      dsum[s] = CAdd(dsum[s], CScale(next, n + 2));
      older[s] = old[s];
      old[s] = last[s];
      last[s] = next;
    }
  }
  for (int s = 0; s < kCount; ++s) {
    const double* node = base + std::ptrdiff_t{8} * (first + s);
    const CDD y0 = {{node[0], node[1]}, {node[2], node[3]}};
    const CDD y1 = {{node[4], node[5]}, {node[6], node[7]}};
    const Complex t = CMul(sum[s], d2);
    const Complex dt = CMul(dsum[s], d);
    // The head y0 + y1 d per component: the three large parts exactly, the
    // rest in double, rounded once.
    const DD p1 = TwoProd(y1.re.hi, d.real());
    const DD p2 = TwoProd(y1.im.hi, d.imag());
    const DD p3 = TwoProd(y1.re.hi, d.imag());
    const DD p4 = TwoProd(y1.im.hi, d.real());
    const DD s_re = TwoSum(p1.hi, -p2.hi);
    const DD h_re = TwoSum(y0.re.hi, s_re.hi);
    const DD s_im = TwoSum(p3.hi, p4.hi);
    const DD h_im = TwoSum(y0.im.hi, s_im.hi);
    const double lo_re =
        (h_re.lo + s_re.lo) + ((p1.lo - p2.lo) + y0.re.lo) +
        ((y1.re.lo * d.real() - y1.im.lo * d.imag()) + t.real());
    const double lo_im =
        (h_im.lo + s_im.lo) + ((p3.lo + p4.lo) + y0.im.lo) +
        ((y1.re.lo * d.imag() + y1.im.lo * d.real()) + t.imag());
    Complex* o = out + std::ptrdiff_t{2} * (first + s);
    o[0] = {h_re.hi + lo_re, h_im.hi + lo_im};
    o[1] = {y1.re.hi + (y1.re.lo + dt.real()),
            y1.im.hi + (y1.im.lo + dt.imag())};
  }
}

struct NodeStep {
  Complex z0;
  Complex d;  // z - z0, exact
  int index;  // of the node in the tables
};

NodeStep Locate(Complex z) {
  const double jd = RoundToInt(z.real() * kNodesPerUnit);
  const double kd = RoundToInt(z.imag() * kNodesPerUnit);
  const Complex z0(jd / kNodesPerUnit, kd / kNodesPerUnit);
  const int index =
      kRowStart[static_cast<std::size_t>(kd)] + static_cast<int>(jd);
  return {z0, Complex(z.real() - z0.real(), z.imag() - z0.imag()), index};
}

template <int kTerms>
void ComplexStepsFor(const NodeStep& n, const double* base, unsigned want,
                     Complex out[4]) {
  const bool ai = Wants(want, kWantAis);
  const bool bi = Wants(want, kWantBis);
  if (ai && bi) {
    ComplexSteps<2, kTerms>(n.z0, n.d, base, 0, out);
  } else if (ai) {
    ComplexSteps<1, kTerms>(n.z0, n.d, base, 0, out);
  } else if (bi) {
    ComplexSteps<1, kTerms>(n.z0, n.d, base, 1, out);
  }
}

void Steps(Complex z, const NodeStep& n, const double* base, unsigned want,
           Complex out[4]) {
  // The terms needed grow with |z0| (see kComplexTerms), one to spare.
  const double r2 = z.real() * z.real() + z.imag() * z.imag();
  if (r2 <= 4.5) {
    ComplexStepsFor<kComplexTerms - 3>(n, base, want, out);
  } else if (r2 <= 18) {
    ComplexStepsFor<kComplexTerms - 2>(n, base, want, out);
  } else if (r2 <= 50) {
    ComplexStepsFor<kComplexTerms - 1>(n, base, want, out);
  } else {
    ComplexStepsFor<kComplexTerms>(n, base, want, out);
  }
}

}  // namespace

void TaylorComplex(Complex z, unsigned want, Complex out[4]) {
  const NodeStep n = Locate(z);
  Steps(z, n, kNodes[n.index], want, out);
}

void TaylorComplexScaled(Complex z, unsigned want, Complex out[4]) {
  // The step from the scaled node values gives e^zeta0 Ai(z) and
  // e^-|Re zeta0| Bi(z); what is left is e^(zeta - zeta0) with
  //   zeta - zeta0 = (2/3) d (z + sqrt(z) sqrt(z0) + z0) / (sqrt(z) +
  //   sqrt(z0)),
  // small (|d| <= 0.18) and free of the cancellation of the difference.
  const NodeStep n = Locate(z);
  const double* node = kScaledComplexNodes[n.index];
  Steps(z, n, node, want, out);
  const Complex s = FastSqrt(z);
  const Complex s0(node[16], node[17]);
  const Complex num = CAdd(CAdd(z, CMul(s, s0)), n.z0);
  const Complex delta =
      CScale(CMul(CMul(n.d, num), CRecip(CAdd(s, s0))), 2.0 / 3.0);
  if (Wants(want, kWantAis)) {
    double sn;
    double cs;
    ::sincos(delta.imag(), &sn, &cs);
    const double e = std::exp(delta.real());
    const Complex f(e * cs, e * sn);
    for (int j = 0; j < 2; ++j) out[j] = CMul(out[j], f);
  }
  if (Wants(want, kWantBis)) {
    // e^(|Re zeta0| - |Re zeta|): -+Re delta unless Re zeta changes sign
    // within the step, where |Re zeta0| < |Re delta| is small enough for
    // the rounding of the sum not to matter.
    const double r0 = node[18];
    const double r = r0 + delta.real();
    const bool same = (r0 >= 0) == (r >= 0);
    const double exponent = same ? (r0 >= 0 ? -delta.real() : delta.real())
                                 : std::fabs(r0) - std::fabs(r);
    const double e = std::exp(exponent);
    for (int j = 2; j < 4; ++j) out[j] = CScale(out[j], e);
  }
}

}  // namespace airy::accurate::detail
