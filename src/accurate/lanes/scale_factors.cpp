// The vector instances of the factors of the scaled complex Taylor steps
// (elementary_lanes.inc's AiScaleOf and BiScaleOf), compiled once per
// instruction set: a file of their own, being as large as the steps.
#undef HWY_TARGET_INCLUDE
#define HWY_TARGET_INCLUDE "accurate/lanes/scale_factors.cpp"
#include "hwy/foreach_target.h"  // IWYU pragma: keep
// foreach_target.h first: it includes this file again once per target.
#include <algorithm>
#include <array>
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

// zeta0 of the nodes (j, k) from the job's table.
HWY_INLINE CDDT<V> NodeZetaAt(const ScaleLaneJob& job, V j, V k) {
  const D d;
  // The table's indices are integers, exact in doubles and far below
  // IndexOf's 2^51.
  const V start = {hn::GatherIndex(d, job.row_start, IndexOf(k))};
  const auto at = IndexOf((start + j) * Splat(4.0, j));
  const auto field = [&](int f) {
    return V{hn::GatherIndex(d, job.node_zeta + f, at)};
  };
  return {{field(0), field(1)}, {field(2), field(3)}};
}
HWY_INLINE CDDT<V2> NodeZetaAt(const ScaleLaneJob& job, V2 j, V2 k) {
  const CDDT<V> a = NodeZetaAt(job, j.a, k.a);
  const CDDT<V> b = NodeZetaAt(job, j.b, k.b);
  return {{{a.re.hi, b.re.hi}, {a.re.lo, b.re.lo}},
          {{a.im.hi, b.im.hi}, {a.im.lo, b.im.lo}}};
}

void ScaleLanesT(const ScaleLaneJob& job) {
  InPairs(job.count, [&](std::size_t i, auto lane) {
    using T = decltype(lane);
    const T zero{};
    const T tiny_limit = Splat(1e-100, zero);
    const T x = LoadAt(job.z_re + i, zero);
    const T y = LoadAt(job.z_im + i, zero);
    // ZetaUnrefined's points: any z for their lanes, their values kept.
    const auto tiny = Less(Abs(x), tiny_limit) & Less(Abs(y), tiny_limit);
    const CDDT<T> zeta = ZetaOf(Select(tiny, Splat(1.0, zero), x), y).zeta;
    const GridNodeT<T> node = GridNodeOfT(x, y, job.per_unit);
    const CDDT<T> zeta0 = NodeZetaAt(job, node.j, node.k);
    for (int s = 0; s < job.solutions; ++s) {
      const bool ai = job.first + s == 0;
      CDDT<T> ai_factor{};
      TwoT<T> bi_factor{};
      if (ai) {
        ai_factor = AiScaleOf(zeta, zeta0);
      } else {
        bi_factor = BiScaleOf(zeta, zeta0);
      }
      for (int p = 0; p < 2; ++p) {
        if ((job.parts & (1 << p)) == 0) continue;
        double* re = job.values +
                     static_cast<std::size_t>((2 * s + p) * 2) * job.stride + i;
        double* im = re + job.stride;
        const CT<T> v = {LoadAt(re, zero), LoadAt(im, zero)};
        const CT<T> w =
            ai ? TimesScale(v, ai_factor) : TimesScale(v, bi_factor);
        StoreAt(Select(tiny, v.re, w.re), re);
        StoreAt(Select(tiny, v.im, w.im), im);
      }
    }
  });
}

}  // namespace

}  // namespace airy::accurate::detail::HWY_NAMESPACE
HWY_AFTER_NAMESPACE();

#if HWY_ONCE
namespace airy::accurate::detail {

HWY_EXPORT(ScaleLanesT);

void ScaleLanes(const ScaleLaneJob& job) { AIRY_DISPATCH(ScaleLanesT)(job); }

}  // namespace airy::accurate::detail
#endif
