// Taylor steps of the Airy equation y'' = z y from the nearest node of a grid
// of spacing 1/4, whose values mpmath gave to double-double precision. The
// head y0 + y1 d is summed in double-double, the rest of the series in
// double: the rest is at most a fraction of the value, so its rounding stays
// below an ulp, and the steps are short enough (|d| <= 0.18) that the
// amplification e^(2|d| sqrt|z0|) is harmless.
#include <array>

#include "airy/accurate/kernels.h"

namespace airy::detail {
namespace {

#include "airy/accurate/nodes.inc"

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

// Enough terms for 1e-17 relative at the largest step of each grid: |d| <=
// 1/8 on the real axis, |d| <= sqrt(2)/8 off it, |z0| <= 10.
constexpr int kRealTerms = 17;
constexpr int kComplexTerms = 19;

constexpr std::array<double, 24> Reciprocals() {
  std::array<double, 24> r{};
  for (std::size_t n = 0; n < r.size(); ++n) {
    r[n] = 1.0 / static_cast<double>((n + 1) * (n + 2));
  }
  return r;
}
// 1 / ((n + 1)(n + 2)), rounded once by the compiler.
constexpr std::array<double, 24> kRecip = Reciprocals();

const double* Node(int j, int k) {
  return kNodes[kRowStart[static_cast<std::size_t>(k)] + j];
}

}  // namespace

void TaylorReal(double x, int solution, double* y, double* dy) {
  const double jd = RoundToInt(x * kNodesPerUnit);
  const int j = static_cast<int>(jd);
  const double x0 = jd / kNodesPerUnit;
  const double d = x - x0;  // exact
  const double* node = Node(j, 0) + 8 * solution;
  const DD y0 = {node[0], node[1]};
  const DD y1 = {node[4], node[5]};

  double c[kRealTerms];
  c[0] = y0.hi;
  c[1] = y1.hi;
  c[2] = x0 * c[0] * 0.5;
  for (int n = 1; n + 2 < kRealTerms; ++n) {
    c[n + 2] = (x0 * c[n] + c[n - 1]) * kRecip[static_cast<std::size_t>(n)];
  }
  double t = c[kRealTerms - 1];
  double dt = (kRealTerms - 1) * c[kRealTerms - 1];
  for (int n = kRealTerms - 2; n >= 2; --n) {
    t = t * d + c[n];
    dt = dt * d + n * c[n];
  }
  t *= d * d;
  dt *= d;
  const DD v = Add(Add(y0, Mul(y1, d)), t);
  const DD dv = Add(y1, dt);
  *y = v.hi + v.lo;
  *dy = dv.hi + dv.lo;
}

void TaylorComplex(Complex z, int solution, Complex* y, Complex* dy) {
  const double jd = RoundToInt(z.real() * kNodesPerUnit);
  const double kd = RoundToInt(z.imag() * kNodesPerUnit);
  const Complex z0(jd / kNodesPerUnit, kd / kNodesPerUnit);
  const Complex d(z.real() - z0.real(), z.imag() - z0.imag());  // exact
  const double* node =
      Node(static_cast<int>(jd), static_cast<int>(kd)) + 8 * solution;
  const CDD y0 = {{node[0], node[1]}, {node[2], node[3]}};
  const CDD y1 = {{node[4], node[5]}, {node[6], node[7]}};

  Complex c[kComplexTerms];
  c[0] = Complex(node[0], node[2]);
  c[1] = Complex(node[4], node[6]);
  c[2] = CScale(CMul(z0, c[0]), 0.5);
  for (int n = 1; n + 2 < kComplexTerms; ++n) {
    c[n + 2] = CScale(CAdd(CMul(z0, c[n]), c[n - 1]),
                      kRecip[static_cast<std::size_t>(n)]);
  }
  Complex t = c[kComplexTerms - 1];
  Complex dt = CScale(c[kComplexTerms - 1], kComplexTerms - 1);
  for (int n = kComplexTerms - 2; n >= 2; --n) {
    t = CAdd(CMul(t, d), c[n]);
    dt = CAdd(CMul(dt, d), CScale(c[n], n));
  }
  t = CMul(t, CMul(d, d));
  dt = CMul(dt, d);
  const CDD head = Add(y0, Mul(y1, d));
  *y = {Add(head.re, t.real()).hi + Add(head.re, t.real()).lo,
        Add(head.im, t.imag()).hi + Add(head.im, t.imag()).lo};
  const DD dre = Add(y1.re, dt.real());
  const DD dim = Add(y1.im, dt.imag());
  *dy = {dre.hi + dre.lo, dim.hi + dim.lo};
}

}  // namespace airy::detail
