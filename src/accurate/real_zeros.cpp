// Real values next to the real zeros of Ai, Ai', Bi and Bi' in the Taylor
// region x < 0. There a step's value is a small difference of its terms, and
// the step's rounding error, a small fraction of the function's envelope,
// is not small against the value: such values come instead from the Taylor
// series about the zero itself, whose first term carries the whole value
// and whose distance x - zero is exact to double-double (the zeros are
// tabulated in three words).
#include <algorithm>
#include <cmath>
#include <cstddef>

#include "accurate/double_double.h"
#include "accurate/kernels.h"

namespace airy::accurate::detail {

namespace {

#include "accurate/real_zeros.inc"

// Steps of the series' recurrence, by q = (x - zero)^2 max(|zero|, 1): with
// 12 steps for q up to 1/64 and 19 for q up to 1/4 the first term left out
// is below 2^-60 of the value at every zero (the slowest next to the first
// zeros, where x - zero is largest and the e^3 part of the recurrence
// falls least). Farther out the terms beyond the first cancel too much of
// it for their rounding in double.
constexpr int kMostTerms = 19;
static_assert(kMostTerms < static_cast<int>(kRecip.size()));
constexpr double kFarthest = 0.25;

constexpr int TermsFor(double q) { return q <= 1.0 / 64 ? 12 : kMostTerms; }

// The zero of function j nearest x (x < 0), from its number s: the zeros
// of Ai and Bi' lie near zeta = (s - 1/4) pi, those of Ai' and Bi near
// (s - 3/4) pi, so the nearest is s or a neighbour.
const double* NearestZero(double x, int j) {
  const double r = -x;
  const double zeta = (2.0 / 3.0) * (r * std::sqrt(r));
  const double shift = (j == 0 || j == 3) ? 0.25 : 0.75;
  const int s = std::clamp(
      static_cast<int>(RoundToInt(zeta * (0.5 * kTwoOverPi) + shift)), 1,
      kRealZeroCount);
  const double* best = kRealZeros[j][s - 1];
  for (const int t : {s - 1, s + 1}) {
    if (t < 1 || t > kRealZeroCount) continue;
    const double* z = kRealZeros[j][t - 1];
    if (std::fabs(x - z[0]) < std::fabs(x - best[0])) best = z;
  }
  return best;
}

}  // namespace

bool NearZeroValue(double x, int j, double* v) {
  const double* z = NearestZero(x, j);
  const double p = z[0];
  // x - p is exact: x and p lie within a factor of two of each other here.
  const DD e = Add(TwoSum(x - p, -z[1]), -z[2]);
  const double q = e.hi * e.hi * std::max(-p, 1.0);
  if (!(q <= kFarthest)) return false;
  const int terms = TermsFor(q);
  const DD w = {z[3], z[4]};
  const bool derivative = j % 2 == 1;
  // The terms u_n = c_n e^n of the series about p, y(p) = c_0 and y'(p) =
  // c_1 (one of them zero): (n + 1)(n + 2) c_(n+2) = p c_n + c_(n-1) by the
  // Airy equation, so u_(n+2) = (p e^2 u_n + e^3 u_(n-1)) / ((n + 1)(n + 2)),
  // summed as they come, from n = 3 (the derivative's n u_n / e).
  const double h = e.hi;
  const double a = p * (h * h);
  const double b = (h * h) * h;
  double older = derivative ? w.hi : 0.0;
  double old = derivative ? 0.0 : w.hi * h;
  double last = 0.5 * (a * older);
  double sum = 0.0;
  for (int n = 1; n <= terms; ++n) {
    const double next =
        (a * old + b * older) * kRecip[static_cast<std::size_t>(n)];
    sum += derivative ? static_cast<double>(n + 2) * next : next;
    older = old;
    old = last;
    last = next;
  }
  double rest = sum;
  DD first;
  if (!derivative) {
    // y = w e + the sum.
    first = Mul(w, e);
  } else {
    // y' = p w e + the sum over e.
    rest = h == 0.0 ? 0.0 : sum / h;
    first = Mul(Mul(DD{z[0], z[1]}, w), e);
  }
  *v = first.hi + (first.lo + rest);
  return true;
}

}  // namespace airy::accurate::detail
