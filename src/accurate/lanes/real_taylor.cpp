// The vector instances of the real Taylor steps (taylor_steps.inc): the
// nodes of the points, the steps, the closer steps next to the zeros and
// the scaled forms near 0, and the bounds checks of the real batches,
// compiled once per instruction set.
#undef HWY_TARGET_INCLUDE
#define HWY_TARGET_INCLUDE "accurate/lanes/real_taylor.cpp"
#include "hwy/foreach_target.h"  // IWYU pragma: keep
// foreach_target.h first: it includes this file again once per target.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <type_traits>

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
#include "accurate/taylor_steps.inc"
// clang-format on

// One vector of real steps from rows R (LaneRows or SharedRow): the values
// and derivatives asked for, and the flags of those next to a zero (see
// RealLanes), counted into *flagged.
template <int kParts, class R>
HWY_INLINE void RealVector(const R& rows, V x0, V d, double* y, double* dy,
                           double* near, std::size_t* flagged) {
  const D dd;
  const V zero{};
  V value{};
  V derivative{};
  // The heads with c_2 d^2 for x0 > 16, as the single calls take them.
  const M long_steps = Less(Splat(16.0, d), x0);
  if (!Any(long_steps)) {
    RealStep<V, kParts, false>(rows, x0, d, &value, &derivative);
  } else if (All(long_steps)) {
    RealStep<V, kParts, true>(rows, x0, d, &value, &derivative);
  } else {
    V long_value{};
    RealStep<V, kParts, false>(rows, x0, d, &value, &derivative);
    RealStep<V, kParts & 1, true>(rows, x0, d, &long_value, nullptr);
    value = Select(long_steps, long_value, value);
  }
  if constexpr ((kParts & 1) != 0) hn::StoreU(value.v, dd, y);
  if constexpr ((kParts & 2) != 0) hn::StoreU(derivative.v, dd, dy);
  if (near == nullptr) return;
  // x0 + d is x itself, exactly.
  const M negative = Less(x0 + d, zero);
  V flag = zero;
  if (Any(negative)) {
    const V y0 = Field(rows, 0, zero);
    const V y1 = Field(rows, 2, zero);
    if constexpr ((kParts & 1) != 0) {
      const M m = negative & NearAZeroT<false>(x0, d, y0, y1, value);
      flag = Select(m, Splat(1.0, zero), zero);
      *flagged += CountOf(m);
    }
    if constexpr ((kParts & 2) != 0) {
      const M m = negative & NearAZeroT<true>(x0, d, y0, y1, derivative);
      flag = flag + Select(m, Splat(2.0, zero), zero);
      *flagged += CountOf(m);
    }
  }
  hn::StoreU(flag.v, dd, near);
}

// f(rows) with the rows of a vector's nodes (at: their offsets in the
// table): one row for all its lanes, one of two, or a row a lane.
template <class F>
HWY_INLINE void WithRows(const double* table, const std::int64_t* at,
                         const F& f) {
  const DI di;
  const hn::Vec<DI> rows = hn::LoadU(di, at);
  const auto in_first = hn::Eq(rows, hn::Set(di, at[0]));
  const std::int64_t last = at[hn::Lanes(di) - 1];
  if (hn::AllTrue(di, in_first)) {
    f(SharedRow{table + at[0]});
  } else if (hn::AllTrue(di,
                         hn::Or(in_first, hn::Eq(rows, hn::Set(di, last))))) {
    f(TwoRows{table + at[0], table + last, hn::RebindMask(D(), in_first)});
  } else {
    f(LaneRows{table, rows});
  }
}

template <int kParts>
std::size_t RealRun(const double* table, const std::int64_t* offset,
                    const double* x0, const double* d, std::size_t count,
                    double* y, double* dy, double* near) {
  const D dd;
  const std::size_t lanes = hn::Lanes(dd);
  std::size_t flagged = 0;
  for (std::size_t i = 0; i < count; i += lanes) {
    const V x0v = {hn::LoadU(dd, x0 + i)};
    const V dv = {hn::LoadU(dd, d + i)};
    double* const yi = (kParts & 1) != 0 ? y + i : nullptr;
    double* const dyi = (kParts & 2) != 0 ? dy + i : nullptr;
    double* const ni = near != nullptr ? near + i : nullptr;
    WithRows(table, offset + i, [&](const auto& rows) {
      RealVector<kParts>(rows, x0v, dv, yi, dyi, ni, &flagged);
    });
  }
  return flagged;
}

// The closer steps of points too far from their zeros for the series.
template <bool kDerivative>
void CloserRun(const double* table, const std::int64_t* offset,
               const double* x0, const double* d, std::size_t count,
               double* out) {
  const D dd;
  for (std::size_t i = 0; i < count; i += hn::Lanes(dd)) {
    const V x0v = {hn::LoadU(dd, x0 + i)};
    const V dv = {hn::LoadU(dd, d + i)};
    WithRows(table, offset + i, [&](const auto& rows) {
      hn::StoreU(CloserStepT<kDerivative>(rows, x0v, dv).v, dd, out + i);
    });
  }
}

// The scaled forms at 0 < x < 2 (real.cpp's ScaleTaylor): each part of the
// unscaled step before its rounding times e^zeta (ai) or e^-zeta to
// double-double, rounded once, then times its power of two.
template <int kParts>
void ScaledSmallRun(const double* table, const std::int64_t* offset,
                    const double* x0, const double* d, std::size_t count,
                    bool ai, double* y, double* dy) {
  const D dd;
  for (std::size_t i = 0; i < count; i += hn::Lanes(dd)) {
    const V x0v = {hn::LoadU(dd, x0 + i)};
    const V dv = {hn::LoadU(dd, d + i)};
    V value{};
    V derivative{};
    V value_lo{};
    V derivative_lo{};
    WithRows(table, offset + i, [&](const auto& rows) {
      RealStep<V, kParts>(rows, x0v, dv, &value, &derivative, &value_lo,
                          &derivative_lo);
    });
    // x0 + d is x itself, exactly.
    const TwoT<V> zeta = RealZetaT(x0v + dv);
    V k;
    const TwoT<V> m = ExpReducedT(ai ? zeta : NegDD(zeta), &k);
    const V scale = TwoToT(k);
    if constexpr ((kParts & 1) != 0) {
      const TwoT<V> p = MulDD(TwoT<V>{value, value_lo}, m);
      hn::StoreU(((p.hi + p.lo) * scale).v, dd, y + i);
    }
    if constexpr ((kParts & 2) != 0) {
      const TwoT<V> p = MulDD(TwoT<V>{derivative, derivative_lo}, m);
      hn::StoreU(((p.hi + p.lo) * scale).v, dd, dy + i);
    }
  }
}

}  // namespace

std::size_t RealLanesT(const double* table, const std::int64_t* offset,
                       const double* x0, const double* d, std::size_t count,
                       int parts, double* y, double* dy, double* near) {
  return ForParts(parts, [&](auto p) {
    return RealRun<p.value>(table, offset, x0, d, count, y, dy, near);
  });
}

void RealNodeLanesT(const double* x, std::size_t count, double per_unit,
                    double first, double stride, bool at_node, double* x0,
                    double* d, std::int64_t* offset) {
  const D dd;
  const DI di;
  const std::size_t lanes = hn::Lanes(dd);
  const std::size_t padded = WholeVectors(count);
  const V zero{};
  const V per = Splat(per_unit, zero);
  // per_unit is a power of two: j / per_unit exactly, without a division.
  const V step = Splat(1.0 / per_unit, zero);
  const V two52 = Splat(0x1p52, zero);
  for (std::size_t i = 0; i < padded; i += lanes) {
    alignas(64) double tail[kMaxLanes];
    const double* xi = x + i;
    if (i + lanes > count) {
      for (std::size_t k = 0; k < lanes; ++k) {
        tail[k] = i + k < count ? x[i + k] : x[0];
      }
      xi = tail;
    }
    const V xv = {hn::LoadU(dd, xi)};
    const V j = RoundNearestT(xv * per);
    const V node = j * step;
    hn::StoreU((at_node ? node : zero).v, dd, x0 + i);
    hn::StoreU((xv - node).v, dd, d + i);  // exact
    // A small integer, at least 0, exact in double; its bits above those of
    // 2^52 are the integer itself, without a conversion (which AVX2 lacks).
    const V row = (j + Splat(first, zero)) * Splat(stride, zero) + two52;
    hn::StoreU(hn::Sub(hn::BitCast(di, row.v), hn::BitCast(di, two52.v)), di,
               offset + i);
  }
}

void RealKeyLanesT(const double* x, std::size_t count, double per_unit,
                   double reach, std::uint16_t none, std::uint16_t* key) {
  const D dd;
  const hn::Rebind<std::int32_t, D> d32;
  const hn::Rebind<std::uint16_t, D> d16;
  const std::size_t lanes = hn::Lanes(dd);
  const V zero{};
  const V per = Splat(per_unit, zero);
  const V limit = Splat(reach, zero);
  // x per_unit + reach per_unit + 1/2 in [1/2, 2 reach per_unit + 1/2] for
  // |x| <= reach: its integer part is the nearest node from the left (a tie
  // either way: only the order of the points depends on it).
  const V shift = Splat(reach * per_unit + 0.5, zero);
  const V outside = Splat(none, zero);
  for (std::size_t i = 0; i < count; i += lanes) {
    alignas(64) double tail_x[kMaxLanes] = {};
    alignas(64) std::uint16_t tail_key[kMaxLanes];
    const bool whole = i + lanes <= count;
    const std::size_t n = whole ? lanes : count - i;
    if (!whole) std::copy(x + i, x + count, tail_x);
    const V xv = {hn::LoadU(dd, whole ? x + i : tail_x)};
    // NaN is outside too; the lanes outside are not converted.
    const hn::Mask<D> in = hn::Le(hn::Abs(xv.v), limit.v);
    const V at = {hn::IfThenElse(in, (xv * per + shift).v, outside.v)};
    const auto k = hn::DemoteTo(d16, hn::DemoteTo(d32, at.v));
    hn::StoreU(k, d16, whole ? key + i : tail_key);
    if (!whole) std::copy(tail_key, tail_key + n, key + i);
  }
}

bool AllWithinLanesT(const double* x, std::size_t count, double lo, double hi,
                     bool magnitudes) {
  const D dd;
  const std::size_t lanes = hn::Lanes(dd);
  const auto low = hn::Set(dd, lo);
  const auto high = hn::Set(dd, hi);
  std::size_t i = 0;
  // NaN is within no bounds: both comparisons are false.
  auto within = hn::FirstN(dd, lanes);
  for (; i + lanes <= count; i += lanes) {
    const auto xv = hn::LoadU(dd, x + i);
    const auto v = magnitudes ? hn::Abs(xv) : xv;
    within = hn::And(within, hn::And(hn::Le(low, v), hn::Le(v, high)));
  }
  bool all = hn::AllTrue(dd, within);
  for (; i < count; ++i) {
    const double v = magnitudes ? std::fabs(x[i]) : x[i];
    all &= lo <= v && v <= hi;
  }
  return all;
}

void CloserLanesT(const double* table, const std::int64_t* offset,
                  const double* x0, const double* d, std::size_t count,
                  bool derivative, double* out) {
  if (derivative) {
    CloserRun<true>(table, offset, x0, d, count, out);
  } else {
    CloserRun<false>(table, offset, x0, d, count, out);
  }
}

void ScaledSmallLanesT(const double* table, const std::int64_t* offset,
                       const double* x0, const double* d, std::size_t count,
                       int parts, bool ai, double* y, double* dy) {
  ForParts(parts, [&](auto p) {
    ScaledSmallRun<p.value>(table, offset, x0, d, count, ai, y, dy);
  });
}

}  // namespace airy::accurate::detail::HWY_NAMESPACE
HWY_AFTER_NAMESPACE();

#if HWY_ONCE
namespace airy::accurate::detail {

HWY_EXPORT(RealLanesT);
HWY_EXPORT(CloserLanesT);
HWY_EXPORT(RealNodeLanesT);
HWY_EXPORT(RealKeyLanesT);
HWY_EXPORT(AllWithinLanesT);
HWY_EXPORT(ScaledSmallLanesT);

std::size_t RealLanes(const double* table, const std::int64_t* offset,
                      const double* x0, const double* d, std::size_t count,
                      int parts, double* y, double* dy, double* near) {
  return AIRY_DISPATCH(RealLanesT)(table, offset, x0, d, count, parts, y, dy,
                                   near);
}

void RealNodeLanes(const double* x, std::size_t count, double per_unit,
                   double first, double stride, bool at_node, double* x0,
                   double* d, std::int64_t* offset) {
  AIRY_DISPATCH(RealNodeLanesT)
  (x, count, per_unit, first, stride, at_node, x0, d, offset);
}

void RealKeyLanes(const double* x, std::size_t count, double per_unit,
                  double reach, std::uint16_t none, std::uint16_t* key) {
  AIRY_DISPATCH(RealKeyLanesT)(x, count, per_unit, reach, none, key);
}

bool AllWithinLanes(const double* x, std::size_t count, double lo, double hi,
                    bool magnitudes) {
  return AIRY_DISPATCH(AllWithinLanesT)(x, count, lo, hi, magnitudes);
}

void CloserLanes(const double* table, const std::int64_t* offset,
                 const double* x0, const double* d, std::size_t count,
                 bool derivative, double* out) {
  AIRY_DISPATCH(CloserLanesT)(table, offset, x0, d, count, derivative, out);
}

void ScaledSmallLanes(const double* table, const std::int64_t* offset,
                      const double* x0, const double* d, std::size_t count,
                      int parts, bool ai, double* y, double* dy) {
  AIRY_DISPATCH(ScaledSmallLanesT)
  (table, offset, x0, d, count, parts, ai, y, dy);
}

}  // namespace airy::accurate::detail
#endif
