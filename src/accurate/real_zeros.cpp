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

}  // namespace

// The one-lane instance of the series about the zeros, which the batches'
// lanes share (lanes/zeros.cpp).
namespace one_lane {
inline double ZeroField(const double* rows, int n, double row, int field,
                        double) {
  return rows[RowOf(row, n) * 5 + field];
}
// clang-format off
#include "accurate/real_zero_steps.inc"
// clang-format on
}  // namespace one_lane

const double* RealZeroRows(int j) { return &kRealZeros[j][0][0]; }
int RealZeroCount() { return kRealZeroCount; }

bool NearZeroValue(double x, int j, double* v) {
  const double* rows = RealZeroRows(j);
  const double shift = RealZeroShift(j);
  const bool far =
      j % 2 == 1
          ? one_lane::NearZeroT<true>(rows, kRealZeroCount, shift, x, v)
          : one_lane::NearZeroT<false>(rows, kRealZeroCount, shift, x, v);
  return !far;
}

}  // namespace airy::accurate::detail
