// The vector instances of the zeros past the table (zero_steps.inc) and
// of the values next to the real zeros (real_zero_steps.inc), compiled once
// per instruction set.
#undef HWY_TARGET_INCLUDE
#define HWY_TARGET_INCLUDE "accurate/lanes/zeros.cpp"
#include "hwy/foreach_target.h"  // IWYU pragma: keep
// foreach_target.h first: it includes this file again once per target.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <type_traits>

#include "accurate/forms.h"
#include "accurate/kernels.h"
#include "accurate/lanes.h"
#include "accurate/lanes/dispatch.h"
#include "hwy/highway.h"

HWY_BEFORE_NAMESPACE();
namespace airy::accurate::detail::HWY_NAMESPACE {
namespace {

// In this order: each file uses the ones before it.
// clang-format off
#include "accurate/lanes/vectors.inc"
#include "accurate/lane_arithmetic.inc"
#include "accurate/elementary_lanes.inc"
#include "accurate/coefficients.inc"
#include "accurate/expansion_steps.inc"
#include "accurate/real_expansion_steps.inc"
#include "accurate/zero_steps.inc"
#include "accurate/real_zero_steps.inc"
// clang-format on

// n = 4s - 1 or 4s - 3 at root numbers s of kind 0 (Ai), 1 (Ai'), 2 (Bi)
// or 3 (Bi') past the table and valid, the first past the table's for the
// others (which the caller sets itself); *others counts the lanes of those.
HWY_INLINE V RootTermsAt(const std::int64_t* s, int kind, std::size_t* others,
                         V) {
  // In doubles (the 128-bit targets have no 64-bit integer comparisons):
  // exact for the root numbers taken, and on the right side of the bounds
  // for every other.
  const V r = {hn::ConvertTo(D(), hn::LoadU(DI(), s))};
  const V zero{};
  const M beyond =
      Less(Splat(kZeroTable + 0.5, zero), r) &
      Less(r, Splat(static_cast<double>(kMaxRootNumber) + 0.5, zero));
  *others += hn::CountTrue(D(), hn::Not(beyond.m));
  const V taken = Select(beyond, r, Splat(kZeroTable + 1.0, zero));
  const bool quarter_one = kind == 0 || kind == 3;
  return taken * Splat(4.0, zero) - Splat(quarter_one ? 1.0 : 3.0, zero);
}
HWY_INLINE V2 RootTermsAt(const std::int64_t* s, int kind, std::size_t* others,
                          V2) {
  return {RootTermsAt(s, kind, others, V{}),
          RootTermsAt(s + hn::Lanes(D()), kind, others, V{})};
}

// The zeros at root numbers s[0 ..) into out, a vector (T = V) or two.
template <class T>
HWY_INLINE void ZerosAt(const std::int64_t* s, int kind, std::size_t* others,
                        double* out) {
  const TwoT<T> z = ZeroExpansionT(RootTermsAt(s, kind, others, T{}),
                                   kind == 1 || kind == 3 ? kZeroU : kZeroT);
  StoreAt(z.hi + z.lo, out);
}

std::size_t ZeroRun(const std::int64_t* s, std::size_t count, int kind,
                    double* out) {
  const std::size_t lanes = hn::Lanes(D());
  std::size_t others = 0;
  const std::size_t whole = count - count % lanes;
  InPairs(whole, [&](std::size_t i, auto lane) {
    ZerosAt<decltype(lane)>(s + i, kind, &others, out + i);
  });
  if (whole < count) {
    // The lanes past the end take a root number past the table, so that
    // they count for nothing.
    std::int64_t rest[kMaxLanes];
    for (std::int64_t& r : rest) r = kZeroTable + 1;
    double zeros[kMaxLanes];
    for (std::size_t j = whole; j < count; ++j) rest[j - whole] = s[j];
    ZerosAt<V>(rest, kind, &others, zeros);
    for (std::size_t j = whole; j < count; ++j) out[j] = zeros[j - whole];
  }
  return others;
}

template <bool kDerivative>
void NearZeroRun(const double* rows, int n, double shift, const double* x,
                 std::size_t count, double* v, double* far) {
  const D d;
  const V zero{};
  for (std::size_t i = 0; i < count; i += hn::Lanes(d)) {
    V value;
    const M m =
        NearZeroT<kDerivative>(rows, n, shift, V{hn::LoadU(d, x + i)}, &value);
    hn::StoreU(value.v, d, v + i);
    hn::StoreU(Select(m, Splat(1.0, zero), zero).v, d, far + i);
  }
}

}  // namespace

void NearZeroLanesT(const double* rows, int n, double shift, bool derivative,
                    const double* x, std::size_t count, double* v,
                    double* far) {
  if (derivative) {
    NearZeroRun<true>(rows, n, shift, x, count, v, far);
  } else {
    NearZeroRun<false>(rows, n, shift, x, count, v, far);
  }
}

std::size_t ZeroLanesT(const std::int64_t* s, std::size_t count, int kind,
                       double* out) {
  return ZeroRun(s, count, kind, out);
}

}  // namespace airy::accurate::detail::HWY_NAMESPACE
HWY_AFTER_NAMESPACE();

#if HWY_ONCE
namespace airy::accurate::detail {

HWY_EXPORT(ZeroLanesT);
HWY_EXPORT(NearZeroLanesT);

std::size_t ZeroLanes(const std::int64_t* s, std::size_t count, int kind,
                      double* out) {
  return AIRY_DISPATCH(ZeroLanesT)(s, count, kind, out);
}

void NearZeroLanes(const double* rows, int n, double shift, bool derivative,
                   const double* x, std::size_t count, double* v, double* far) {
  AIRY_DISPATCH(NearZeroLanesT)(rows, n, shift, derivative, x, count, v, far);
}

}  // namespace airy::accurate::detail
#endif
