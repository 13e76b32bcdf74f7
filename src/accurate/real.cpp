// Real arguments: Taylor steps from the nodes for |x| <= 100 (for the scaled
// forms on 2 <= x <= 100 from nodes of the scaled functions), the expansions
// beyond, in real arithmetic so that the values are real and the cost stays
// that of a few dozen operations.
#include <cmath>
#include <limits>

#include "accurate/forms.h"
#include "accurate/kernels.h"
#include "accurate/report.h"
#include "airy/airy.h"

namespace airy::accurate::detail {

void RealValues(double x, unsigned want, bool scaled, double v[4], int e[4]) {
  constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
  constexpr double kInf = std::numeric_limits<double>::infinity();
  for (int j = 0; j < 4; ++j) {
    v[j] = 0.0;
    e[j] = 0;
  }
  if (!std::isfinite(x)) {
    for (int j = 0; j < 4; ++j) v[j] = kNaN;
    if (std::isnan(x)) return;
    if (x > 0) {
      // The scaled values follow x^(-+1/4).
      v[0] = 0.0;
      v[1] = scaled ? -kInf : -0.0;
      v[2] = scaled ? 0.0 : kInf;
      v[3] = kInf;
    } else {
      // Decaying oscillations for Ai and Bi; Ai' and Bi' grow and have no
      // limit.
      v[0] = 0.0;
      v[2] = 0.0;
    }
    return;
  }
  if (x > 100.0) {
    PositiveExpansion(x, want, scaled, v, e);
    return;
  }
  if (x < -100.0) {
    NegativeExpansion(x, want, v);
    return;
  }
  if (scaled && x >= 2.0) {
    TaylorScaledReal(x, want, v);
    return;
  }
  TaylorReal(x, want, v);
  if (scaled && x > 0) {
    const RealExp up = ExpSplit(RealZeta(x));
    const RealExp down = Inverse(up);
    for (int j = 0; j < 4; ++j) {
      const RealExp& f = j < 2 ? up : down;
      v[j] *= f.m;
      e[j] = f.k;
    }
  }
}

double One(double x, int j, bool scaled, Status* status) {
  double v[4];
  int e[4];
  RealValues(x, 1u << j, scaled, v, e);
  const double r = Ldexp(v[j], e[j]);
  if (status != nullptr) Report(x, r, status);
  return r;
}

AiryValues<double> All(double x, bool scaled, Status* status) {
  double v[4];
  int e[4];
  RealValues(x, 15u, scaled, v, e);
  const AiryValues<double> r = {Ldexp(v[0], e[0]), Ldexp(v[1], e[1]),
                                Ldexp(v[2], e[2]), Ldexp(v[3], e[3])};
  if (status != nullptr) {
    ReportAll(x, {r.ai, r.ai_prime, r.bi, r.bi_prime}, status);
  }
  return r;
}

}  // namespace airy::accurate::detail
