// The vector instances of the complex Taylor steps (taylor_steps.inc) and
// the grouping of the points by the steps' term counts, compiled once per
// instruction set, the one to run picked at the first call from what the
// processor has.
#undef HWY_TARGET_INCLUDE
#define HWY_TARGET_INCLUDE "accurate/lanes/complex_taylor.cpp"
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

// The 8 kCount doubles from table + offsets[l] on, per lane l: node[s][k]
// holds double 8 s + k of each lane's run. Here a gather per double.
template <int kCount>
HWY_INLINE void GatherRuns(const double* table, const std::int64_t* offsets,
                           V (&node)[kCount][8]) {
  const D d;
  const hn::Vec<DI> offset = hn::Load(DI(), offsets);
  for (int s = 0; s < kCount; ++s) {
    for (int k = 0; k < 8; ++k) {
      node[s][k] = {hn::GatherIndex(
          d, table + 8 * static_cast<std::ptrdiff_t>(s) + k, offset)};
    }
  }
}

// The same. Where the vectors have a fixed width of 2, 4 or 8 lanes, each
// run is loaded a vector at a time and the square blocks transposed, which
// costs less than a gather per double (docs/speed.md has the two against
// each other).
template <int kCount>
HWY_INLINE void LoadRuns(const double* table, const std::int64_t* offsets,
                         V (&node)[kCount][8]) {
#if HWY_HAVE_SCALABLE || HWY_TARGET == HWY_SCALAR
  GatherRuns<kCount>(table, offsets, node);
#else
  constexpr std::size_t n = hn::MaxLanes(D());
  static_assert(n == 2 || n == 4 || n == 8);
  const D d;
  for (int s = 0; s < kCount; ++s) {
    for (std::size_t at = 0; at < 8; at += n) {
      hn::Vec<D> r[n];
      for (std::size_t l = 0; l < n; ++l) {
        r[l] = hn::LoadU(
            d, table + offsets[l] + 8 * static_cast<std::ptrdiff_t>(s) + at);
      }
      // Pairs of rows interleaved: t[2 p] holds the even doubles of rows
      // 2 p and 2 p + 1, a pair to each 128-bit block, t[2 p + 1] the odd.
      hn::Vec<D> t[n];
      for (std::size_t p = 0; p < n; p += 2) {
        t[p] = hn::InterleaveLower(d, r[p], r[p + 1]);
        t[p + 1] = hn::InterleaveUpper(d, r[p], r[p + 1]);
      }
      V* f = &node[s][at];
      if constexpr (n == 2) {
        f[0] = {t[0]};
        f[1] = {t[1]};
      } else if constexpr (n == 4) {
        // The blocks of two pairs' vectors transposed.
        for (std::size_t q = 0; q < 2; ++q) {
          f[q] = {hn::ConcatLowerLower(d, t[2 + q], t[q])};
          f[q + 2] = {hn::ConcatUpperUpper(d, t[2 + q], t[q])};
        }
      } else {
        // The blocks of four pairs' vectors a, b, c, e transposed: the
        // blocks of a and b taken in turn (and of c and e), then the
        // halves of those joined.
        for (std::size_t q = 0; q < 2; ++q) {
          const hn::Vec<D> a = t[q];
          const hn::Vec<D> b = t[2 + q];
          const hn::Vec<D> c = t[4 + q];
          const hn::Vec<D> e = t[6 + q];
          const hn::Vec<D> ab_even =
              hn::OddEvenBlocks(hn::SwapAdjacentBlocks(b), a);
          const hn::Vec<D> ab_odd =
              hn::OddEvenBlocks(b, hn::SwapAdjacentBlocks(a));
          const hn::Vec<D> ce_even =
              hn::OddEvenBlocks(hn::SwapAdjacentBlocks(e), c);
          const hn::Vec<D> ce_odd =
              hn::OddEvenBlocks(e, hn::SwapAdjacentBlocks(c));
          f[q] = {hn::ConcatLowerLower(d, ce_even, ab_even)};
          f[q + 4] = {hn::ConcatUpperUpper(d, ce_even, ab_even)};
          f[q + 2] = {hn::ConcatLowerLower(d, ce_odd, ab_odd)};
          f[q + 6] = {hn::ConcatUpperUpper(d, ce_odd, ab_odd)};
        }
      }
    }
  }
#endif
}

template <int kCount, int kTerms, int kParts>
void ComplexRun(const ComplexLaneJob& job) {
  const D d;
  const std::size_t lanes = hn::Lanes(d);
  const V zero{};
  const V row = Splat(job.row, zero);
  const V first = Splat(8.0 * job.first, zero);
  // The nodes of a run of points first, in a pass of their own: located in
  // the loop of the steps, each vector's gathers waited on its own
  // location, and the batch took a tenth longer.
  constexpr std::size_t kRun = 64;
  for (std::size_t from = 0; from < job.count; from += kRun) {
    const std::size_t to = std::min(job.count, from + kRun);
    alignas(64) std::int64_t offsets[kRun];
    alignas(64) double nodes[2][kRun];
    alignas(64) double steps[2][kRun];
    for (std::size_t i = from; i < to; i += lanes) {
      const V re = {hn::LoadU(d, job.z_re + i)};
      const V im = {hn::LoadU(d, job.z_im + i)};
      const GridNodeT<V> n = GridNodeOfT(re, im, job.per_unit);
      // The table's indices are integers, exact in doubles and far below
      // IndexOf's 2^51.
      const V start = {hn::GatherIndex(d, job.row_start, IndexOf(n.k))};
      const std::size_t r = i - from;
      hn::Store(IndexOf((start + n.j) * row + first), DI(), offsets + r);
      hn::Store(n.z0.re.v, d, nodes[0] + r);
      hn::Store(n.z0.im.v, d, nodes[1] + r);
      hn::Store((re - n.z0.re).v, d, steps[0] + r);  // exact
      hn::Store((im - n.z0.im).v, d, steps[1] + r);
    }
    for (std::size_t i = from; i < to; i += lanes) {
      const std::size_t r = i - from;
      V node[kCount][8];
      LoadRuns<kCount>(job.table, offsets + r, node);
      const CT<V> z0 = {{hn::Load(d, nodes[0] + r)},
                        {hn::Load(d, nodes[1] + r)}};
      const CT<V> step = {{hn::Load(d, steps[0] + r)},
                          {hn::Load(d, steps[1] + r)}};
      CT<V> out[kCount][2];
      ComplexStepsT<V, kCount, kTerms, kParts>(z0, step, node, out);
      for (int s = 0; s < kCount; ++s) {
        for (int p = 0; p < 2; ++p) {
          if ((kParts & (1 << p)) == 0) continue;
          double* o =
              job.out + static_cast<std::size_t>((2 * s + p) * 2) * job.stride;
          hn::StoreU(out[s][p].re.v, d, o + i);
          hn::StoreU(out[s][p].im.v, d, o + job.stride + i);
        }
      }
    }
  }
}

template <int kCount, int kParts>
void ComplexRunTerms(const ComplexLaneJob& job, int terms) {
  switch (terms) {
    case 15:
      return ComplexRun<kCount, 15, kParts>(job);
    case 16:
      return ComplexRun<kCount, 16, kParts>(job);
    case 17:
      return ComplexRun<kCount, 17, kParts>(job);
    default:
      return ComplexRun<kCount, 18, kParts>(job);
  }
}

// The lanes of group g among those of r2 (FirstN of `in`).
HWY_INLINE auto InGroup(hn::Vec<D> r2, int g, const double* limits,
                        hn::Mask<D> in) {
  const D d;
  if (g > 0) in = hn::And(in, hn::Gt(r2, hn::Set(d, limits[g - 1])));
  if (g < 3) in = hn::And(in, hn::Le(r2, hn::Set(d, limits[g])));
  return in;
}

// Whether the vectors compress in one instruction. Below AVX-512 Highway
// builds each compress from a table of lane orders, which g++ copies to
// the stack on every call, and stores its lanes with a masked store, slow
// on some x86 cores: there the points are placed one by one, in less time
// (docs/speed.md).
inline constexpr bool kNativeCompress = HWY_TARGET <= HWY_AVX3;

// The points i + l of the lanes l set in `in`, in order, from taken on;
// returns the new taken. Where the vectors compress in one instruction,
// so; else one by one: each lane's point is written at taken, which moves
// on past those in `in` only, so that no store is masked and no branch
// hangs on the points (the lanes past the points write their padding,
// which the next group or the room past count takes).
HWY_INLINE std::size_t PlaceLanes(const double* re, const double* im,
                                  std::size_t i, hn::Mask<D> in,
                                  double* sorted_re, double* sorted_im,
                                  double* at, std::size_t taken) {
  const D d;
  if constexpr (kNativeCompress) {
    hn::CompressBlendedStore(hn::LoadU(d, re + i), in, d, sorted_re + taken);
    hn::CompressBlendedStore(hn::LoadU(d, im + i), in, d, sorted_im + taken);
    return taken + hn::CompressBlendedStore(hn::Iota(d, static_cast<double>(i)),
                                            in, d, at + taken);
  } else {
    std::uint8_t bits[(kMaxLanes + 7) / 8] = {};
    hn::StoreMaskBits(d, in, bits);
    for (std::size_t l = 0; l < hn::Lanes(d); ++l) {
      sorted_re[taken] = re[i + l];
      sorted_im[taken] = im[i + l];
      at[taken] = static_cast<double>(i + l);
      taken += (bits[l / 8] >> (l % 8)) & 1u;
    }
    return taken;
  }
}

void GroupLanesT(const double* re, const double* im, std::size_t count,
                 const double* limits, double* sorted_re, double* sorted_im,
                 double* at, std::size_t* first) {
  const D d;
  const std::size_t lanes = hn::Lanes(d);
  const auto r2_at = [&](std::size_t i) {
    const hn::Vec<D> x = hn::LoadU(d, re + i);
    const hn::Vec<D> y = hn::LoadU(d, im + i);
    return hn::Add(hn::Mul(x, x), hn::Mul(y, y));
  };
  // The groups' sizes first: a group that is empty costs no pass, and a
  // batch in one group (points of one ring of |z|) is copied as it is.
  std::size_t size[4] = {};
  for (std::size_t i = 0; i < count; i += lanes) {
    const hn::Vec<D> r2 = r2_at(i);
    for (int g = 0; g < 4; ++g) {
      size[g] +=
          hn::CountTrue(d, InGroup(r2, g, limits, hn::FirstN(d, count - i)));
    }
  }
  std::size_t taken = 0;
  first[0] = 0;
  for (int g = 0; g < 4; ++g) {
    if (size[g] == count) {
      for (std::size_t i = 0; i < count; i += lanes) {
        hn::StoreU(hn::LoadU(d, re + i), d, sorted_re + i);
        hn::StoreU(hn::LoadU(d, im + i), d, sorted_im + i);
        hn::StoreU(hn::Iota(d, static_cast<double>(i)), d, at + i);
      }
      taken = count;
    } else if (size[g] > 0) {
      for (std::size_t i = 0; i < count; i += lanes) {
        const auto in = InGroup(r2_at(i), g, limits, hn::FirstN(d, count - i));
        taken = PlaceLanes(re, im, i, in, sorted_re, sorted_im, at, taken);
      }
    }
    first[g + 1] = taken;
  }
}

}  // namespace

void ComplexLanesT(const ComplexLaneJob& job, int solutions, int terms,
                   int parts) {
  ForParts(parts, [&](auto p) {
    if (solutions == 2) {
      ComplexRunTerms<2, p.value>(job, terms);
    } else {
      ComplexRunTerms<1, p.value>(job, terms);
    }
  });
}

}  // namespace airy::accurate::detail::HWY_NAMESPACE
HWY_AFTER_NAMESPACE();

#if HWY_ONCE
namespace airy::accurate::detail {

HWY_EXPORT(ComplexLanesT);
HWY_EXPORT(GroupLanesT);

void ComplexLanes(const ComplexLaneJob& job, int solutions, int terms,
                  int parts) {
  AIRY_DISPATCH(ComplexLanesT)(job, solutions, terms, parts);
}

void GroupLanes(const double* re, const double* im, std::size_t count,
                const double (&limits)[3], double* sorted_re, double* sorted_im,
                double* at, std::size_t (&first)[5]) {
  AIRY_DISPATCH(GroupLanesT)
  (re, im, count, limits, sorted_re, sorted_im, at, first);
}

}  // namespace airy::accurate::detail
#endif
