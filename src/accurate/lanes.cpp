// The vector instances of the Taylor steps, the expansions and the zeros,
// compiled once per instruction set (foreach_target.h includes this file
// again for each), the one to run picked at the first call from what the
// processor has. The arithmetic is that of taylor_steps.inc,
// expansion_steps.inc, real_expansion_steps.inc and zero_steps.inc, the same
// as the single calls' one-lane instances.
#undef HWY_TARGET_INCLUDE
#define HWY_TARGET_INCLUDE "accurate/lanes.cpp"
#include "hwy/foreach_target.h"  // IWYU pragma: keep
// foreach_target.h first: it includes this file again once per target.
#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <type_traits>

#include "accurate/forms.h"
#include "accurate/kernels.h"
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
HWY_INLINE V operator/(V a, V b) { return {hn::Div(a.v, b.v)}; }
HWY_INLINE V Sqrt(V a) { return {hn::Sqrt(a.v)}; }
HWY_INLINE V Abs(V a) { return {hn::Abs(a.v)}; }
struct M {
  hn::Mask<D> m;
};
HWY_INLINE M Less(V a, V b) { return {hn::Lt(a.v, b.v)}; }
HWY_INLINE M operator&(M a, M b) { return {hn::And(a.m, b.m)}; }
HWY_INLINE V Select(M m, V a, V b) { return {hn::IfThenElse(m.m, a.v, b.v)}; }
HWY_INLINE bool Any(M m) { return !hn::AllFalse(D(), m.m); }
HWY_INLINE std::size_t CountOf(M m) { return hn::CountTrue(D(), m.m); }
HWY_INLINE bool All(M m) { return hn::AllTrue(D(), m.m); }

// The power of two at or below |v| (0 for 0 and subnormal v).
HWY_INLINE V Binade(V v) {
  const hn::Vec<D> exponent =
      hn::BitCast(D(), hn::Set(DI(), std::int64_t{0x7ff0000000000000}));
  return {hn::And(v.v, exponent)};
}

// Field f of each lane's row.
struct LaneRows {
  const double* table;
  hn::Vec<DI> offset;
};
HWY_INLINE V Field(const LaneRows& r, int f, V) {
  return {hn::GatherIndex(D(), r.table + f, r.offset)};
}
// The same where every lane has the same row (points in order, as from a
// grid, share their nodes): a load in place of a gather.
struct SharedRow {
  const double* row;
};
HWY_INLINE V Field(const SharedRow& r, int f, V) {
  return {hn::Set(D(), r.row[f])};
}
// The same where the lanes have one of two rows (sorted points, at the edge
// between two nodes): two loads and a blend cost far less than a gather.
struct TwoRows {
  const double* first;
  const double* second;
  hn::Mask<D> in_first;
};
HWY_INLINE V Field(const TwoRows& r, int f, V) {
  return {hn::IfThenElse(r.in_first, hn::Set(D(), r.first[f]),
                         hn::Set(D(), r.second[f]))};
}

constexpr int kRealTerms = kLaneRealTerms;

// Field f of row j of the angle table, per lane (clamped to the table, for
// the lanes whose result is not taken).
HWY_INLINE V AngleRow(V j, int field, V) {
  const hn::Vec<DI> row =
      hn::Min(hn::Max(hn::ConvertTo(DI(), j.v), hn::Zero(DI())),
              hn::Set(DI(), kAngleSteps - 1));
  const hn::Vec<DI> index = hn::ShiftLeft<2>(row);
  return {hn::GatherIndex(D(), &kSinCosOfSixtyFourths[0][0] + field, index)};
}

// Double f of entry j of kSinCosTable (8 doubles an entry), and part f of
// 2^(k/128) in kExpNearTable, clamped to the tables.
HWY_INLINE V SinCosRow(V j, int field, V) {
  const hn::Vec<DI> row = hn::Min(
      hn::Max(hn::ConvertTo(DI(), j.v), hn::Zero(DI())), hn::Set(DI(), 63));
  return {hn::GatherIndex(D(), &basic_math::kSinCosTable.v[0].s.hi + field,
                          hn::ShiftLeft<3>(row))};
}
HWY_INLINE V ExpRow(V k, int field, V) {
  const hn::Vec<DI> row =
      hn::Min(hn::Max(hn::Add(hn::ConvertTo(DI(), k.v), hn::Set(DI(), 64)),
                      hn::Zero(DI())),
              hn::Set(DI(), 128));
  return {hn::GatherIndex(D(), &basic_math::kExpNearTable.v[0].hi + field,
                          hn::ShiftLeft<1>(row))};
}

// Field f of row r of a table of n rows of 5 doubles, per lane, clamped to
// the table (for the lanes whose result is not taken).
HWY_INLINE V ZeroField(const double* rows, int n, V r, int field, V) {
  const hn::Vec<DI> row = hn::Min(
      hn::Max(hn::ConvertTo(DI(), r.v), hn::Zero(DI())), hn::Set(DI(), n - 1));
  // 5 row by a shift: not every target multiplies 64-bit integers.
  const hn::Vec<DI> index =
      hn::Add(hn::Add(hn::ShiftLeft<2>(row), row), hn::Set(DI(), field));
  return {hn::GatherIndex(D(), rows, index)};
}

// 2^k for integers -1022 <= k <= 1023: k + 1023 in the exponent field.
HWY_INLINE V TwoToT(V k) {
  const hn::Vec<DI> bits =
      hn::ShiftLeft<52>(hn::Add(hn::ConvertTo(DI(), k.v), hn::Set(DI(), 1023)));
  return {hn::BitCast(D(), bits)};
}

// a, b or c for r = 0, 1 or 2.
HWY_INLINE V PickOf3(V r, double a, double b, double c) {
  const V zero{};
  return Select(
      Less(r, Splat(0.5, zero)), Splat(a, zero),
      Select(Less(r, Splat(1.5, zero)), Splat(b, zero), Splat(c, zero)));
}

// The exponent of a positive normal x.
HWY_INLINE V ExponentOf(V x) {
  const hn::Vec<DI> e =
      hn::Sub(hn::ShiftRight<52>(hn::BitCast(DI(), x.v)), hn::Set(DI(), 1023));
  return {hn::ConvertTo(D(), e)};
}

// Two vectors as one lane type, each operation made on one and then on the
// other (InPairs below says why), with what the zeros, the real expansions
// and the scaled complex steps' factors use. Each vector's operations are
// those of V, in V's order, so each lane's bits are too. (The complex
// expansions and Taylor steps took longer two vectors at a time, and stay
// at one.)
struct V2 {
  V a;
  V b;
};
HWY_INLINE V2 operator+(V2 x, V2 y) { return {x.a + y.a, x.b + y.b}; }
HWY_INLINE V2 operator-(V2 x, V2 y) { return {x.a - y.a, x.b - y.b}; }
HWY_INLINE V2 operator*(V2 x, V2 y) { return {x.a * y.a, x.b * y.b}; }
HWY_INLINE V2 operator/(V2 x, V2 y) { return {x.a / y.a, x.b / y.b}; }
HWY_INLINE V2 Neg(V2 x) { return {Neg(x.a), Neg(x.b)}; }
HWY_INLINE V2 Splat(double x, V2) {
  const V v = Splat(x, V{});
  return {v, v};
}
HWY_INLINE V2 Sqrt(V2 x) { return {Sqrt(x.a), Sqrt(x.b)}; }
HWY_INLINE V2 Abs(V2 x) { return {Abs(x.a), Abs(x.b)}; }
struct M2 {
  M a;
  M b;
};
HWY_INLINE M2 Less(V2 x, V2 y) { return {Less(x.a, y.a), Less(x.b, y.b)}; }
HWY_INLINE M2 operator&(M2 x, M2 y) { return {x.a & y.a, x.b & y.b}; }
HWY_INLINE V2 Select(M2 m, V2 x, V2 y) {
  return {Select(m.a, x.a, y.a), Select(m.b, x.b, y.b)};
}
HWY_INLINE V2 AngleRow(V2 j, int field, V2) {
  return {AngleRow(j.a, field, V{}), AngleRow(j.b, field, V{})};
}
HWY_INLINE V2 TwoToT(V2 k) { return {TwoToT(k.a), TwoToT(k.b)}; }
HWY_INLINE V2 ExponentOf(V2 x) { return {ExponentOf(x.a), ExponentOf(x.b)}; }
HWY_INLINE V2 PickOf3(V2 r, double a, double b, double c) {
  return {PickOf3(r.a, a, b, c), PickOf3(r.b, a, b, c)};
}

HWY_INLINE V LoadAt(const double* p, V) { return {hn::LoadU(D(), p)}; }
HWY_INLINE V2 LoadAt(const double* p, V2) {
  return {LoadAt(p, V{}), LoadAt(p + hn::Lanes(D()), V{})};
}
HWY_INLINE void StoreAt(V v, double* p) { hn::StoreU(v.v, D(), p); }
HWY_INLINE void StoreAt(V2 v, double* p) {
  StoreAt(v.a, p);
  StoreAt(v.b, p + hn::Lanes(D()));
}
// body(i, T{}) for the vectors of count doubles from 0 (count a whole
// number of vectors), two at a time (T = V2) while two are left: where a
// kernel's chain of dependent operations is longer than the processor's
// window can overlap from one vector to the next, two side by side keep its
// units busy.
template <class Body>
HWY_INLINE void InPairs(std::size_t count, const Body& body) {
  const std::size_t lanes = hn::Lanes(D());
  std::size_t i = 0;
  for (; i + 2 * lanes <= count; i += 2 * lanes) body(i, V2{});
  for (; i < count; i += lanes) body(i, V{});
}

int LargestOf(V n) {
  return static_cast<int>(hn::GetLane(hn::MaxOfLanes(D(), n.v)));
}
int LargestOf(V2 n) { return std::max(LargestOf(n.a), LargestOf(n.b)); }

// In this order: each file uses the ones before it.
// clang-format off
#include "accurate/lane_arithmetic.inc"
#include "accurate/elementary_lanes.inc"
#include "accurate/taylor_steps.inc"
#include "accurate/coefficients.inc"
#include "accurate/expansion_steps.inc"
#include "accurate/real_expansion_steps.inc"
#include "accurate/zero_steps.inc"
#include "accurate/real_zero_steps.inc"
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
      // The table's indices are integers below 2^53, exact in doubles.
      const V start = {
          hn::GatherIndex(d, job.row_start, hn::ConvertTo(DI(), n.k.v))};
      const std::size_t r = i - from;
      hn::Store(hn::ConvertTo(DI(), ((start + n.j) * row + first).v), DI(),
                offsets + r);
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
        hn::CompressBlendedStore(hn::LoadU(d, re + i), in, d,
                                 sorted_re + taken);
        hn::CompressBlendedStore(hn::LoadU(d, im + i), in, d,
                                 sorted_im + taken);
        taken += hn::CompressBlendedStore(hn::Iota(d, static_cast<double>(i)),
                                          in, d, at + taken);
      }
    }
    first[g + 1] = taken;
  }
}

// zeta0 of the nodes (j, k) from the job's table.
HWY_INLINE CDDT<V> NodeZetaAt(const ScaleLaneJob& job, V j, V k) {
  const D d;
  // The table's indices are integers below 2^53, exact in doubles.
  const V start = {hn::GatherIndex(d, job.row_start, hn::ConvertTo(DI(), k.v))};
  const auto at = hn::ConvertTo(DI(), ((start + j) * Splat(4.0, j)).v);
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

struct RowView {
  double* rows;
  std::size_t stride;
  std::size_t i;
  V Get(int r) const {
    return {hn::LoadU(D(), rows + static_cast<std::size_t>(r) * stride + i)};
  }
  void Put(int r, V v) const {
    hn::StoreU(v.v, D(), rows + static_cast<std::size_t>(r) * stride + i);
  }
};

void ExpansionTermRun(double* rows, std::size_t stride, std::size_t count,
                      int parts) {
  for (std::size_t i = 0; i < count; i += hn::Lanes(D())) {
    const RowView at = {rows, stride, i};
    const ExpansionTermsT<V> t = ExpansionTermsOf(
        at.Get(kRowX), at.Get(kRowY), parts, [](V n) { return LargestOf(n); });
    at.Put(kRowZeta, t.zeta.re.hi);
    at.Put(kRowZeta + 1, t.zeta.re.lo);
    at.Put(kRowZeta + 2, t.zeta.im.hi);
    at.Put(kRowZeta + 3, t.zeta.im.lo);
    at.Put(kRowFar, t.far);
    for (int p = 0; p < 2; ++p) {
      const int r = kRowTerms + 6 * p;
      at.Put(r, t.minus[p].base.re);
      at.Put(r + 1, t.minus[p].base.im);
      at.Put(r + 2, t.minus[p].small.re);
      at.Put(r + 3, t.minus[p].small.im);
      at.Put(r + 4, t.plus[p].small.re);
      at.Put(r + 5, t.plus[p].small.im);
    }
    at.Put(kRowScale, t.scale[0].hi);
    at.Put(kRowScale + 1, t.scale[0].lo);
  }
}

// What ExpansionTermRun wrote, for the products.
ExpansionTermsT<V> TermsAt(const RowView& at) {
  ExpansionTermsT<V> t;
  t.far = at.Get(kRowFar);
  for (int p = 0; p < 2; ++p) {
    const int r = kRowTerms + 6 * p;
    const CT<V> base = {at.Get(r), at.Get(r + 1)};
    t.minus[p] = {base, {at.Get(r + 2), at.Get(r + 3)}};
    t.plus[p] = {base, {at.Get(r + 4), at.Get(r + 5)}};
  }
  t.scale[0] = {at.Get(kRowScale), at.Get(kRowScale + 1)};
  const V zero{};
  t.scale[1] = {Splat(-kC.hi, zero), Splat(-kC.lo, zero)};
  return t;
}

TwoT<V> PairAt(const RowView& at, int r) { return {at.Get(r), at.Get(r + 1)}; }

CDDT<V> PhaseAt(const RowView& at, int r) {
  return {PairAt(at, r), PairAt(at, r + 2)};
}

void PutPair(const RowView& at, int r, const TwoT<V>& a) {
  at.Put(r, a.hi);
  at.Put(r + 1, a.lo);
}

// The values of the parts asked for, before their powers of two.
void PutValues(const RowView& at, const CT<V> out[4], unsigned want) {
  for (int j = 0; j < 4; ++j) {
    if ((want & (1u << j)) == 0) continue;
    at.Put(kRowOut + 2 * j, out[j].re);
    at.Put(kRowOut + 2 * j + 1, out[j].im);
  }
}

void ExpansionProductRun(double* rows, std::size_t stride, std::size_t count,
                         unsigned want) {
  for (std::size_t i = 0; i < count; i += hn::Lanes(D())) {
    const RowView at = {rows, stride, i};
    const ExpansionTermsT<V> t = TermsAt(at);
    ExpansionFactorsT<V> f;
    f.phase = PhaseAt(at, kRowFactors);
    f.ai_m = PairAt(at, kRowFactors + 4);
    f.down_m = PairAt(at, kRowFactors + 6);
    f.up_m = PairAt(at, kRowFactors + 8);
    f.down_counts = at.Get(kRowFactors + 10);
    f.up_counts = at.Get(kRowFactors + 11);
    CT<V> out[4];
    ExpansionProductsOf(t, f, want, out);
    PutValues(at, out, want);
  }
}

// The phase e^(i Im zeta) of zeta as ExpansionTermRun wrote it, into the
// first four factor rows; the lanes whose phase PhaseT leaves out are
// marked.
HWY_INLINE CDDT<V> PutPhase(const RowView& at, M* redo) {
  const TwoT<V> im = PairAt(at, kRowZeta + 2);
  CDDT<V> phase;
  PhaseT(im, &phase.im, &phase.re, redo);
  PutPair(at, kRowFactors, phase.re);
  PutPair(at, kRowFactors + 2, phase.im);
  return phase;
}

void ExpansionFactorRun(double* rows, std::size_t stride, std::size_t count,
                        bool bis) {
  for (std::size_t i = 0; i < count; i += hn::Lanes(D())) {
    const RowView at = {rows, stride, i};
    M redo;
    PutPhase(at, &redo);
    const TwoT<V> re = PairAt(at, kRowZeta);
    V down_k;
    const TwoT<V> down_m = ExpSplitT(NegDD(re), &down_k);
    const V zero{};
    const V one = Splat(1.0, zero);
    const M far = Less(zero, at.Get(kRowFar));
    const M needs_up = bis ? Less(Splat(-1.0, zero), zero) : far;
    // Ai short of 2 pi / 3 takes only the decaying exponential.
    TwoT<V> up_m = {one, zero};
    V up_k = zero;
    if (Any(needs_up)) {
      up_m = ExpSplitT(re, &up_k);
      up_m = {Select(needs_up, up_m.hi, one), Select(needs_up, up_m.lo, zero)};
      up_k = Select(needs_up, up_k, zero);
    }
    const SumScaleT<V> sum = SumScaleOf(down_m, down_k, up_m, up_k);
    PutPair(at, kRowFactors + 4, down_m);
    PutPair(at, kRowFactors + 6, sum.a);
    PutPair(at, kRowFactors + 8, sum.b);
    at.Put(kRowFactors + 10, sum.a_counts);
    at.Put(kRowFactors + 11, sum.b_counts);
    at.Put(kRowExponents, Select(far, sum.top, down_k));
    at.Put(kRowExponents + 1, sum.top);
    at.Put(kRowRedo, Select(redo, one, zero));
  }
}

// The factors that the values asked for take (want: bit j for value j):
// Bi's always, Ai's only beyond 2 pi / 3, and the phase only for those.
void ExpansionScaledFactorRun(double* rows, std::size_t stride,
                              std::size_t count, unsigned want) {
  const bool ais = (want & kWantAis) != 0;
  const bool bis = (want & kWantBis) != 0;
  for (std::size_t i = 0; i < count; i += hn::Lanes(D())) {
    const RowView at = {rows, stride, i};
    const V zero{};
    const V one = Splat(1.0, zero);
    const M far = Less(zero, at.Get(kRowFar));
    const bool ai_far = ais && Any(far);
    at.Put(kRowExponents, zero);
    at.Put(kRowRedo, zero);
    if (!bis && !ai_far) continue;
    M redo;
    const CDDT<V> phase = PutPhase(at, &redo);
    at.Put(kRowRedo, Select(redo, one, zero));
    const TwoT<V> re = PairAt(at, kRowZeta);
    const TwoT<V> unit = {one, zero};
    if (bis) {
      // Bi: e^(-2 |Re zeta|) on the term that decays, 1 on the other.
      const M negative = Less(re.hi, zero);
      const TwoT<V> abs_re = SelectDD(negative, NegDD(re), re);
      V tiny_k;
      const TwoT<V> tiny_m = ExpSplitT(
          TwoT<V>{Neg(abs_re.hi + abs_re.hi), Neg(abs_re.lo + abs_re.lo)},
          &tiny_k);
      const SumScaleT<V> bi = SumScaleOf(
          SelectDD(negative, unit, tiny_m), Select(negative, zero, tiny_k),
          SelectDD(negative, tiny_m, unit), Select(negative, tiny_k, zero));
      PutPair(at, kRowFactors + 6, bi.a);
      PutPair(at, kRowFactors + 8, bi.b);
      at.Put(kRowFactors + 10, bi.a_counts);
      at.Put(kRowFactors + 11, bi.b_counts);
      at.Put(kRowExponents + 1, bi.top);
    }
    if (ai_far) {
      // Ai beyond 2 pi / 3: 1 and e^(2 zeta).
      V twice_k;
      const TwoT<V> twice_m =
          ExpSplitT(TwoT<V>{re.hi + re.hi, re.lo + re.lo}, &twice_k);
      const SumScaleT<V> ai = SumScaleOf(unit, zero, twice_m, twice_k);
      const CDDT<V> square = SquareT(phase);
      PutPair(at, kRowAiFactors, square.re);
      PutPair(at, kRowAiFactors + 2, square.im);
      PutPair(at, kRowAiFactors + 6, ai.a);
      PutPair(at, kRowAiFactors + 8, ai.b);
      at.Put(kRowAiFactors + 10, ai.a_counts);
      at.Put(kRowAiFactors + 11, ai.b_counts);
      at.Put(kRowExponents, Select(far, ai.top, zero));
    }
  }
}

// What ExpansionScaledFactorRun wrote for the values asked for.
void ExpansionScaledProductRun(double* rows, std::size_t stride,
                               std::size_t count, unsigned want) {
  for (std::size_t i = 0; i < count; i += hn::Lanes(D())) {
    const RowView at = {rows, stride, i};
    const ExpansionTermsT<V> t = TermsAt(at);
    ScaledFactorsT<V> f{};
    if ((want & kWantBis) != 0) {
      f.phase = PhaseAt(at, kRowFactors);
      f.down_m = PairAt(at, kRowFactors + 6);
      f.up_m = PairAt(at, kRowFactors + 8);
      f.down_counts = at.Get(kRowFactors + 10);
      f.up_counts = at.Get(kRowFactors + 11);
    }
    if ((want & kWantAis) != 0 && Any(Less(V{}, t.far))) {
      f.ai_phase = PhaseAt(at, kRowAiFactors);
      f.ai_down_m = PairAt(at, kRowAiFactors + 6);
      f.ai_up_m = PairAt(at, kRowAiFactors + 8);
      f.ai_down_counts = at.Get(kRowAiFactors + 10);
      f.ai_up_counts = at.Get(kRowAiFactors + 11);
    }
    CT<V> out[4];
    ExpansionScaledProductsOf(t, f, want, out);
    PutValues(at, out, want);
  }
}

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

void ExpansionScaledFactorLanesT(double* rows, std::size_t stride,
                                 std::size_t count, unsigned want) {
  ExpansionScaledFactorRun(rows, stride, count, want);
}

template <class T>
HWY_INLINE void NegativeAt(const double* x, std::size_t i, unsigned want,
                           double* const v[4], double* unsure) {
  const T zero{};
  const T most = Splat(kExpansionTerms, zero);
  const TwoT<T> pi_quarter = {Splat(kPiQuarter.hi, zero),
                              Splat(kPiQuarter.lo, zero)};
  const RealPowersT<T> pw = RealPowersOf(Neg(LoadAt(x + i, zero)));
  TwoT<T> s;
  TwoT<T> c;
  SinCosDDT(SubDD(pw.zeta, pi_quarter), &s, &c);
  const T terms = TermCountOf(pw.zeta.hi) + Splat(2.0, zero);
  const T n = Select(Less(most, terms), most, terms);
  T values[4] = {};
  T prefactor[2] = {};
  NegativeValuesT(pw, InverseOfT(pw.zeta, pw.w), s, c, n, LargestOf(n), want,
                  values, prefactor);
  const T bound = NegativeBoundT(PhaseBoundT(pw.zeta.hi), pw.w);
  T flags = zero;
  for (int j = 0; j < 4; ++j) {
    if ((want & (1u << j)) == 0) continue;
    StoreAt(values[j], v[j] + i);
    flags = flags + Select(SureT(values[j], prefactor[j % 2], bound), zero,
                           Splat(static_cast<double>(1u << j), zero));
  }
  StoreAt(flags, unsure + i);
}

void NegativeRun(const double* x, std::size_t count, unsigned want,
                 double* const v[4], double* unsure) {
  InPairs(count, [&](std::size_t i, auto lane) {
    NegativeAt<decltype(lane)>(x, i, want, v, unsure);
  });
}

template <class T>
HWY_INLINE void PositiveAt(const double* x, std::size_t i, unsigned want,
                           bool scaled, double* const v[4],
                           double* const e[4]) {
  const T zero{};
  const T one = Splat(1.0, zero);
  const RealPowersT<T> pw = RealPowersOf(LoadAt(x + i, zero));
  TwoT<T> down = {one, zero};
  TwoT<T> up = {one, zero};
  T k_down = zero;
  T k_up = zero;
  if (!scaled) {
    if ((want & kWantAis) != 0) {
      down = ExpSplitSeriesT(NegDD(pw.zeta), &k_down);
    }
    if ((want & kWantBis) != 0) up = ExpSplitSeriesT(pw.zeta, &k_up);
  }
  const T n = TermCountOf(pw.zeta.hi);
  T values[4] = {};
  PositiveValuesT(pw, down, up, n, LargestOf(n), want, values);
  for (int j = 0; j < 4; ++j) {
    if ((want & (1u << j)) == 0) continue;
    StoreAt(values[j], v[j] + i);
    StoreAt(j < 2 ? k_down : k_up, e[j] + i);
  }
}

void PositiveRun(const double* x, std::size_t count, unsigned want, bool scaled,
                 double* const v[4], double* const e[4]) {
  InPairs(count, [&](std::size_t i, auto lane) {
    PositiveAt<decltype(lane)>(x, i, want, scaled, v, e);
  });
}

void PositiveLanesT(const double* x, std::size_t count, unsigned want,
                    bool scaled, double* const v[4], double* const e[4]) {
  PositiveRun(x, count, want, scaled, v, e);
}

void NegativeLanesT(const double* x, std::size_t count, unsigned want,
                    double* const v[4], double* unsure) {
  NegativeRun(x, count, want, v, unsure);
}

void ExpansionScaledProductLanesT(double* rows, std::size_t stride,
                                  std::size_t count, unsigned want) {
  ExpansionScaledProductRun(rows, stride, count, want);
}

void ExpansionFactorLanesT(double* rows, std::size_t stride, std::size_t count,
                           bool bis) {
  ExpansionFactorRun(rows, stride, count, bis);
}

void ExpansionTermLanesT(double* rows, std::size_t stride, std::size_t count,
                         int parts) {
  ExpansionTermRun(rows, stride, count, parts);
}

void ExpansionProductLanesT(double* rows, std::size_t stride, std::size_t count,
                            unsigned want) {
  ExpansionProductRun(rows, stride, count, want);
}

// run(std::integral_constant<int, p>) for parts p = 1, 2 or 3 (else 3).
template <class Run>
auto ForParts(int parts, Run run) {
  switch (parts) {
    case 1:
      return run(std::integral_constant<int, 1>{});
    case 2:
      return run(std::integral_constant<int, 2>{});
    default:
      return run(std::integral_constant<int, 3>{});
  }
}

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

// Highway's baseline is SCALAR in a build with g++ and EMU128 (the same
// lane-by-lane arithmetic, as 128-bit vectors) in one with clang++: one
// name for both, so that a caller's name works with either build.
const char* LaneTargetT() {
  return HWY_TARGET == HWY_EMU128 ? "SCALAR" : hwy::TargetName(HWY_TARGET);
}

}  // namespace airy::accurate::detail::HWY_NAMESPACE
HWY_AFTER_NAMESPACE();

#if HWY_ONCE
namespace airy::accurate::detail {

namespace {

bool SameName(const char* a, const char* b) {
  for (; *a != '\0' && *b != '\0'; ++a, ++b) {
    if (std::toupper(static_cast<unsigned char>(*a)) !=
        std::toupper(static_cast<unsigned char>(*b))) {
      return false;
    }
  }
  return *a == *b;
}

// The environment's limit, set once before the first kernel runs. Highway
// keeps its choice for the whole process, so the limit holds for every
// other user of Highway in it too.
void LimitTargetsOnce() {
  static const bool limited = [] {
    const std::int64_t wider = TargetsWiderThan(std::getenv(kTargetVariable));
    if (wider != 0) hwy::DisableTargets(wider);
    return true;
  }();
  static_cast<void>(limited);
}

}  // namespace

std::int64_t TargetsWiderThan(const char* name) {
  if (name == nullptr) return 0;
  // The baseline answers to SCALAR and EMU128 in either build (LaneTargetT).
  const bool baseline = SameName(name, "SCALAR") || SameName(name, "EMU128");
  for (std::int64_t targets = HWY_TARGETS; targets != 0;
       targets &= targets - 1) {
    // Highway numbers its targets from the widest up, one bit each.
    const std::int64_t target = targets & -targets;
    const bool is_baseline = target == HWY_SCALAR || target == HWY_EMU128;
    if (baseline ? is_baseline : SameName(hwy::TargetName(target), name)) {
      return target - 1;
    }
  }
  return 0;
}

// Every kernel is called through here, so that the limit holds from the
// first.
#define AIRY_DISPATCH(name) (LimitTargetsOnce(), HWY_DYNAMIC_DISPATCH(name))

HWY_EXPORT(ComplexLanesT);
HWY_EXPORT(ScaleLanesT);
HWY_EXPORT(GroupLanesT);
HWY_EXPORT(RealLanesT);
HWY_EXPORT(CloserLanesT);
HWY_EXPORT(RealNodeLanesT);
HWY_EXPORT(RealKeyLanesT);
HWY_EXPORT(AllWithinLanesT);
HWY_EXPORT(LaneTargetT);
HWY_EXPORT(ExpansionTermLanesT);
HWY_EXPORT(ExpansionProductLanesT);
HWY_EXPORT(ZeroLanesT);
HWY_EXPORT(NearZeroLanesT);
HWY_EXPORT(ScaledSmallLanesT);
HWY_EXPORT(ExpansionFactorLanesT);
HWY_EXPORT(ExpansionScaledFactorLanesT);
HWY_EXPORT(ExpansionScaledProductLanesT);
HWY_EXPORT(NegativeLanesT);
HWY_EXPORT(PositiveLanesT);

void ExpansionScaledFactorLanes(double* rows, std::size_t stride,
                                std::size_t count, unsigned want) {
  AIRY_DISPATCH(ExpansionScaledFactorLanesT)(rows, stride, count, want);
}

void ExpansionScaledProductLanes(double* rows, std::size_t stride,
                                 std::size_t count, unsigned want) {
  AIRY_DISPATCH(ExpansionScaledProductLanesT)(rows, stride, count, want);
}

void ExpansionFactorLanes(double* rows, std::size_t stride, std::size_t count,
                          bool bis) {
  AIRY_DISPATCH(ExpansionFactorLanesT)(rows, stride, count, bis);
}

void ExpansionTermLanes(double* rows, std::size_t stride, std::size_t count,
                        int parts) {
  AIRY_DISPATCH(ExpansionTermLanesT)(rows, stride, count, parts);
}

void ExpansionProductLanes(double* rows, std::size_t stride, std::size_t count,
                           unsigned want) {
  AIRY_DISPATCH(ExpansionProductLanesT)(rows, stride, count, want);
}

void ComplexLanes(const ComplexLaneJob& job, int solutions, int terms,
                  int parts) {
  AIRY_DISPATCH(ComplexLanesT)(job, solutions, terms, parts);
}

void ScaleLanes(const ScaleLaneJob& job) { AIRY_DISPATCH(ScaleLanesT)(job); }

void GroupLanes(const double* re, const double* im, std::size_t count,
                const double (&limits)[3], double* sorted_re, double* sorted_im,
                double* at, std::size_t (&first)[5]) {
  AIRY_DISPATCH(GroupLanesT)
  (re, im, count, limits, sorted_re, sorted_im, at, first);
}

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

std::size_t ZeroLanes(const std::int64_t* s, std::size_t count, int kind,
                      double* out) {
  return AIRY_DISPATCH(ZeroLanesT)(s, count, kind, out);
}

void NearZeroLanes(const double* rows, int n, double shift, bool derivative,
                   const double* x, std::size_t count, double* v, double* far) {
  AIRY_DISPATCH(NearZeroLanesT)(rows, n, shift, derivative, x, count, v, far);
}

void NegativeLanes(const double* x, std::size_t count, unsigned want,
                   double* const v[4], double* unsure) {
  AIRY_DISPATCH(NegativeLanesT)(x, count, want, v, unsure);
}

void PositiveLanes(const double* x, std::size_t count, unsigned want,
                   bool scaled, double* const v[4], double* const e[4]) {
  AIRY_DISPATCH(PositiveLanesT)(x, count, want, scaled, v, e);
}

const char* LaneTarget() { return AIRY_DISPATCH(LaneTargetT)(); }

#undef AIRY_DISPATCH

}  // namespace airy::accurate::detail
#endif
