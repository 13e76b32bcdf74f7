// The vector instances of the Taylor steps, compiled once per instruction
// set (foreach_target.h includes this file again for each), the one to run
// picked at the first call from what the processor has. The arithmetic is
// taylor_steps.inc's, the same as the single calls' one-lane instance.
#undef HWY_TARGET_INCLUDE
#define HWY_TARGET_INCLUDE "accurate/taylor_lanes.cpp"
#include "hwy/foreach_target.h"  // IWYU pragma: keep
// foreach_target.h first: it includes this file again once per target.
#include <array>
#include <cstddef>
#include <cstdint>

#include "accurate/lanes.h"
#include "hwy/highway.h"

HWY_BEFORE_NAMESPACE();
namespace airy::accurate::detail::HWY_NAMESPACE {
namespace {

namespace hn = hwy::HWY_NAMESPACE;
using D = hn::ScalableTag<double>;
using DI = hn::RebindToSigned<D>;

// One vector of doubles with the operators the steps use; each one is the
// separate IEEE operation (Highway's MulAdd, which fuses, is never used).
struct V {
  hn::Vec<D> v;
};
HWY_INLINE V operator+(V a, V b) { return {hn::Add(a.v, b.v)}; }
HWY_INLINE V operator-(V a, V b) { return {hn::Sub(a.v, b.v)}; }
HWY_INLINE V operator*(V a, V b) { return {hn::Mul(a.v, b.v)}; }
HWY_INLINE V Neg(V a) { return {hn::Neg(a.v)}; }
HWY_INLINE V Splat(double x, V) { return {hn::Set(D(), x)}; }

// Field f of each lane's row.
struct LaneRows {
  const double* table;
  hn::Vec<DI> offset;
};
HWY_INLINE V Field(const LaneRows& r, int f, V) {
  return {hn::GatherIndex(D(), r.table + f, r.offset)};
}

constexpr int kRealTerms = kLaneRealTerms;

#include "accurate/taylor_steps.inc"

template <int kCount, int kTerms>
void ComplexRun(const ComplexLaneJob& job) {
  const D d;
  const std::size_t lanes = hn::Lanes(d);
  for (std::size_t i = 0; i < job.count; i += lanes) {
    const hn::Vec<DI> offset = hn::LoadU(DI(), job.offset + i);
    V node[kCount][8];
    for (int s = 0; s < kCount; ++s) {
      for (int k = 0; k < 8; ++k) {
        node[s][k] = {hn::GatherIndex(
            d, job.table + 8 * static_cast<std::ptrdiff_t>(s) + k, offset)};
      }
    }
    const CT<V> z0 = {{hn::LoadU(d, job.z0_re + i)},
                      {hn::LoadU(d, job.z0_im + i)}};
    const CT<V> step = {{hn::LoadU(d, job.d_re + i)},
                        {hn::LoadU(d, job.d_im + i)}};
    CT<V> out[kCount][2];
    ComplexStepsT<V, kCount, kTerms>(z0, step, node, out);
    for (int s = 0; s < kCount; ++s) {
      for (int p = 0; p < 2; ++p) {
        double* o =
            job.out + static_cast<std::size_t>((2 * s + p) * 2) * job.stride;
        hn::StoreU(out[s][p].re.v, d, o + i);
        hn::StoreU(out[s][p].im.v, d, o + job.stride + i);
      }
    }
  }
}

template <int kCount>
void ComplexRunTerms(const ComplexLaneJob& job, int terms) {
  switch (terms) {
    case 15:
      return ComplexRun<kCount, 15>(job);
    case 16:
      return ComplexRun<kCount, 16>(job);
    case 17:
      return ComplexRun<kCount, 17>(job);
    default:
      return ComplexRun<kCount, 18>(job);
  }
}

template <int kParts>
void RealRun(const double* table, const std::int64_t* offset, const double* x0,
             const double* d, std::size_t count, double* y, double* dy) {
  const D dd;
  const std::size_t lanes = hn::Lanes(dd);
  for (std::size_t i = 0; i < count; i += lanes) {
    const LaneRows rows = {table, hn::LoadU(DI(), offset + i)};
    V value{};
    V derivative{};
    RealStep<V, kParts>(rows, V{hn::LoadU(dd, x0 + i)}, V{hn::LoadU(dd, d + i)},
                        &value, &derivative);
    if constexpr ((kParts & 1) != 0) hn::StoreU(value.v, dd, y + i);
    if constexpr ((kParts & 2) != 0) hn::StoreU(derivative.v, dd, dy + i);
  }
}

}  // namespace

void ComplexLanesT(const ComplexLaneJob& job, int solutions, int terms) {
  if (solutions == 2) {
    ComplexRunTerms<2>(job, terms);
  } else {
    ComplexRunTerms<1>(job, terms);
  }
}

void RealLanesT(const double* table, const std::int64_t* offset,
                const double* x0, const double* d, std::size_t count, int parts,
                double* y, double* dy) {
  switch (parts) {
    case 1:
      return RealRun<1>(table, offset, x0, d, count, y, dy);
    case 2:
      return RealRun<2>(table, offset, x0, d, count, y, dy);
    default:
      return RealRun<3>(table, offset, x0, d, count, y, dy);
  }
}

const char* LaneTargetT() { return hwy::TargetName(HWY_TARGET); }

}  // namespace airy::accurate::detail::HWY_NAMESPACE
HWY_AFTER_NAMESPACE();

#if HWY_ONCE
namespace airy::accurate::detail {

HWY_EXPORT(ComplexLanesT);
HWY_EXPORT(RealLanesT);
HWY_EXPORT(LaneTargetT);

void ComplexLanes(const ComplexLaneJob& job, int solutions, int terms) {
  HWY_DYNAMIC_DISPATCH(ComplexLanesT)(job, solutions, terms);
}

void RealLanes(const double* table, const std::int64_t* offset,
               const double* x0, const double* d, std::size_t count, int parts,
               double* y, double* dy) {
  HWY_DYNAMIC_DISPATCH(RealLanesT)(table, offset, x0, d, count, parts, y, dy);
}

const char* LaneTarget() { return HWY_DYNAMIC_DISPATCH(LaneTargetT)(); }

}  // namespace airy::accurate::detail
#endif
