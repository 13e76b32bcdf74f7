// Taylor steps of the Airy equation y'' = z y from the nearest node of a grid
// whose values mpmath gave to double-double precision: spacing 1/4 in the
// upper half-disk |z| <= 10, spacing 1/8 on the real axis to |x| = 100. The
// head y0 + y1 d is summed in double-double, the rest of the series in
// double: the rest is at most a fraction of the value, so its rounding stays
// below an ulp, and the steps are short enough (|d| <= 0.18 off the axis,
// 1/16 on it) that the amplification e^(2|d| sqrt|z0|) is harmless.
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <array>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "accurate/kernels.h"
#include "accurate/lanes.h"

namespace airy::accurate::detail {
namespace {

#include "accurate/nodes.inc"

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
// The same as doubles, for the lanes.
constexpr std::array<double, kNodeRows> RowStartsAsDoubles() {
  std::array<double, kNodeRows> starts{};
  for (std::size_t k = 0; k < starts.size(); ++k) starts[k] = kRowStart[k];
  return starts;
}
constexpr std::array<double, kNodeRows> kRowStartAsDouble =
    RowStartsAsDoubles();

// Terms for 1e-17 relative at the largest step off the axis, |d| <=
// sqrt(2)/8, from |z0| <= 10: the Taylor coefficients fall like those of
// e^(sqrt(z0) d), so 14 suffice at z0 = 0 and 17 at |z0| = 10. TaylorComplex
// picks 15 to 18 by |z|, one to spare, each a fixed count the compilers
// unroll.
constexpr int kComplexTerms = 18;

// Ai and Bi side by side in the two lanes of a 128-bit register (SSE2 on
// x86-64, the compilers' vector type elsewhere): the same IEEE operations as
// on one double, so the four-value call gets the bits of the single ones at
// about the cost of one pair.
#if defined(__SSE2__)
struct Pair {
  __m128d v;
};
inline Pair operator+(Pair a, Pair b) { return {_mm_add_pd(a.v, b.v)}; }
inline Pair operator-(Pair a, Pair b) { return {_mm_sub_pd(a.v, b.v)}; }
inline Pair operator*(Pair a, Pair b) { return {_mm_mul_pd(a.v, b.v)}; }
inline Pair SplatPair(double x) { return {_mm_set1_pd(x)}; }
inline Pair MakePair(double first, double second) {
  return {_mm_set_pd(second, first)};
}
inline void Store(Pair p, double* first, double* second) {
  _mm_storel_pd(first, p.v);
  _mm_storeh_pd(second, p.v);
}
#else
using Lanes = double __attribute__((vector_size(16)));
struct Pair {
  Lanes v;
};
inline Pair operator+(Pair a, Pair b) { return {a.v + b.v}; }
inline Pair operator-(Pair a, Pair b) { return {a.v - b.v}; }
inline Pair operator*(Pair a, Pair b) { return {a.v * b.v}; }
inline Pair SplatPair(double x) { return {Lanes{x, x}}; }
inline Pair MakePair(double first, double second) {
  return {Lanes{first, second}};
}
inline void Store(Pair p, double* first, double* second) {
  *first = p.v[0];
  *second = p.v[1];
}
#endif

inline double Splat(double x, double) { return x; }
inline Pair Splat(double x, Pair) { return SplatPair(x); }

// Field f of the solution(s): one row for double, the Ai and Bi rows for
// Pair.
struct Rows {
  const double* first;
  const double* second;
};
inline double Field(const Rows& r, int f, double) { return r.first[f]; }
inline Pair Field(const Rows& r, int f, Pair) {
  return MakePair(r.first[f], r.second[f]);
}

inline double Neg(double x) { return -x; }
inline bool Less(double a, double b) { return a < b; }
inline double Select(bool m, double a, double b) { return m ? a : b; }
// The power of two at or below |v| (0 for 0 and subnormal v).
inline double Binade(double v) {
  return std::bit_cast<double>(std::bit_cast<std::uint64_t>(v) &
                               0x7ff0000000000000u);
}

#include "accurate/lane_arithmetic.inc"
#include "accurate/taylor_steps.inc"

}  // namespace

namespace {

// The nearest real node of x: x0, the step d = x - x0 (exact) and its rows.
struct RealNode {
  double x0;
  double d;
  const double (*row)[4 + kRealTerms];
};

RealNode NearestRealNode(double x) {
  const double jd = RoundToInt(x * kRealNodesPerUnit);
  const double x0 = jd / kRealNodesPerUnit;
  return {x0, x - x0,
          kRealNodes[static_cast<int>(jd) + kRealReach * kRealNodesPerUnit]};
}

// Value j of a step from the node's row (CloserStepT).
double CloserStep(const RealNode& node, int j) {
  const Rows r = {node.row[j / 2], node.row[j / 2]};
  return j % 2 == 0 ? CloserStepT<false>(r, node.x0, node.d)
                    : CloserStepT<true>(r, node.x0, node.d);
}

// A step's values on x < 0 that lie next to a zero of their function are
// taken again from the series about that zero (NearAZeroT decides).
bool NearAZero(const RealNode& node, int j, double v) {
  const double* row = node.row[j / 2];
  if (j % 2 == 0) {
    return NearAZeroT<false>(node.x0, node.d, row[0], row[2], v);
  }
  return NearAZeroT<true>(node.x0, node.d, row[0], row[2], v);
}

[[gnu::noinline]] double Redone(double x, const RealNode& node, int j) {
  double v;
  return NearZeroValue(x, j, &v) ? v : CloserStep(node, j);
}

[[gnu::always_inline]] inline void RedoNearZeros(double x, const RealNode& node,
                                                 unsigned want, double out[4]) {
  if (!(x < 0.0)) return;
  for (int j = 0; j < 4; ++j) {
    if (Wants(want, 1u << j) && NearAZero(node, j, out[j])) [[unlikely]] {
      out[j] = Redone(x, node, j);
    }
  }
}

template <bool kLong>
void TaylorRealSteps(double x, const RealNode& node, unsigned want,
                     double out[4]) {
  const auto [x0, d, row] = node;
  const Rows ai = {row[0], row[0]};
  const Rows bi = {row[1], row[1]};
  // Each value is computed the same way whatever else is wanted.
  switch (want) {
    case 1u:
      RealStep<double, 1, kLong>(ai, x0, d, &out[0], nullptr);
      return RedoNearZeros(x, node, 1u, out);
    case 2u:
      RealStep<double, 2, kLong>(ai, x0, d, nullptr, &out[1]);
      return RedoNearZeros(x, node, 2u, out);
    case 4u:
      RealStep<double, 1, kLong>(bi, x0, d, &out[2], nullptr);
      return RedoNearZeros(x, node, 4u, out);
    case 8u:
      RealStep<double, 2, kLong>(bi, x0, d, nullptr, &out[3]);
      return RedoNearZeros(x, node, 8u, out);
    default: {
      Pair y;
      Pair dy;
      RealStep<Pair, 3, kLong>(Rows{row[0], row[1]}, Splat(x0, Pair{}),
                               Splat(d, Pair{}), &y, &dy);
      Store(y, &out[0], &out[2]);
      Store(dy, &out[1], &out[3]);
      return RedoNearZeros(x, node, want, out);
    }
  }
}

}  // namespace

void TaylorReal(double x, unsigned want, double out[4]) {
  const RealNode node = NearestRealNode(x);
  // On x0 > 16 the values' heads take c_2 d^2 too: without it the steps'
  // values were up to 1.41 ulps off where sqrt(x0) |d| > 1/2 (x0 from 60),
  // tools/real_step_length.py; with it at most 0.62 on 200 000 values.
  if (node.x0 > 16.0) {
    TaylorRealSteps<true>(x, node, want, out);
  } else {
    TaylorRealSteps<false>(x, node, want, out);
  }
}

void TaylorRealUnrounded(double x, unsigned want, DD out[4]) {
  const auto [x0, d, row] = NearestRealNode(x);
  for (std::ptrdiff_t r = 0; r < 2; ++r) {
    if (!Wants(want, r == 0 ? kWantAis : kWantBis)) continue;
    DD& y = out[2 * r];
    DD& dy = out[2 * r + 1];
    RealStep<double, 3>(Rows{row[r], row[r]}, x0, d, &y.hi, &dy.hi, &y.lo,
                        &dy.lo);
  }
}

static_assert(kScaledNodesFrom == kScaledFrom,
              "the scaled forms are taken from their nodes where the nodes "
              "start");

void TaylorScaledReal(double x, unsigned want, double out[4]) {
  // Each scaled function has its own series here, so each is one value
  // step; the four-value call pairs (Ai, Bi) and (Ai', Bi') in the lanes.
  const double jd = RoundToInt(x * kRealNodesPerUnit);
  const double d = x - jd / kRealNodesPerUnit;  // exact
  const double(*row)[4 + kRealTerms] =
      kScaledNodes[static_cast<int>(jd) - kScaledFrom * kRealNodesPerUnit];
  if (want == 15u) {
    Pair v;
    Pair dv;
    RealStep<Pair, 1>(Rows{row[0], row[2]}, Pair{}, Splat(d, Pair{}), &v,
                      nullptr);
    RealStep<Pair, 1>(Rows{row[1], row[3]}, Pair{}, Splat(d, Pair{}), &dv,
                      nullptr);
    Store(v, &out[0], &out[2]);
    Store(dv, &out[1], &out[3]);
    return;
  }
  for (int j = 0; j < 4; ++j) {
    if (Wants(want, 1u << j)) {
      RealStep<double, 1>(Rows{row[j], row[j]}, 0.0, d, &out[j], nullptr);
    }
  }
}

namespace {

// The one-lane instance of the Taylor steps; base: the node's 16 values
// (Ai, Ai', Bi, Bi' as re hi, re lo, im hi, im lo), from either table.
template <int kCount, int kTerms, int kParts>
void ComplexSteps(std::complex<double> z0, std::complex<double> d,
                  const double* base, int first, std::complex<double>* out) {
  double node[kCount][8];
  for (int s = 0; s < kCount; ++s) {
    for (int k = 0; k < 8; ++k) node[s][k] = base[8 * (first + s) + k];
  }
  CT<double> steps[kCount][2] = {};
  ComplexStepsT<double, kCount, kTerms, kParts>(
      {z0.real(), z0.imag()}, {d.real(), d.imag()}, node, steps);
  for (int s = 0; s < kCount; ++s) {
    std::complex<double>* o = out + std::ptrdiff_t{2} * (first + s);
    o[0] = {steps[s][0].re, steps[s][0].im};
    o[1] = {steps[s][1].re, steps[s][1].im};
  }
}

struct NodeStep {
  std::complex<double> z0;
  std::complex<double> d;  // z - z0, exact
  int index;               // of the node in the tables
};

NodeStep Locate(std::complex<double> z) {
  const auto [jd, kd, node] =
      GridNodeOfT(z.real(), z.imag(), double{kNodesPerUnit});
  const std::complex<double> z0(node.re, node.im);
  const int index =
      kRowStart[static_cast<std::size_t>(kd)] + static_cast<int>(jd);
  return {z0, std::complex<double>(z.real() - z0.real(), z.imag() - z0.imag()),
          index};
}

template <int kTerms, int kParts>
void ComplexStepsOf(const NodeStep& n, const double* base, unsigned want,
                    std::complex<double> out[4]) {
  const bool ai = Wants(want, kWantAis);
  const bool bi = Wants(want, kWantBis);
  if (ai && bi) {
    ComplexSteps<2, kTerms, kParts>(n.z0, n.d, base, 0, out);
  } else if (ai) {
    ComplexSteps<1, kTerms, kParts>(n.z0, n.d, base, 0, out);
  } else if (bi) {
    ComplexSteps<1, kTerms, kParts>(n.z0, n.d, base, 1, out);
  }
}

// Only the parts wanted: a single value skips its derivative's sums.
template <int kTerms>
void ComplexStepsFor(const NodeStep& n, const double* base, unsigned want,
                     std::complex<double> out[4]) {
  const bool values = Wants(want, kWantValues);
  const bool derivatives = Wants(want, kWantDerivatives);
  if (values && derivatives) {
    ComplexStepsOf<kTerms, 3>(n, base, want, out);
  } else if (values) {
    ComplexStepsOf<kTerms, 1>(n, base, want, out);
  } else {
    ComplexStepsOf<kTerms, 2>(n, base, want, out);
  }
}

// The terms of the step from |z| (see kComplexTerms), as Steps picks them.
int ComplexTermsFor(std::complex<double> z) {
  const double r2 = z.real() * z.real() + z.imag() * z.imag();
  if (r2 <= 4.5) return kComplexTerms - 3;
  if (r2 <= 18) return kComplexTerms - 2;
  if (r2 <= 50) return kComplexTerms - 1;
  return kComplexTerms;
}

void Steps(std::complex<double> z, const NodeStep& n, const double* base,
           unsigned want, std::complex<double> out[4]) {
  switch (ComplexTermsFor(z)) {
    case kComplexTerms - 3:
      return ComplexStepsFor<kComplexTerms - 3>(n, base, want, out);
    case kComplexTerms - 2:
      return ComplexStepsFor<kComplexTerms - 2>(n, base, want, out);
    case kComplexTerms - 1:
      return ComplexStepsFor<kComplexTerms - 1>(n, base, want, out);
    default:
      return ComplexStepsFor<kComplexTerms>(n, base, want, out);
  }
}

}  // namespace

void TaylorComplex(std::complex<double> z, unsigned want,
                   std::complex<double> out[4]) {
  const NodeStep n = Locate(z);
  Steps(z, n, kNodes[n.index], want, out);
}

namespace {

// zeta0 of every node as NodeZetaOf forms it (re hi, re lo, im hi, im lo,
// in the nodes' order), formed once for the process: the scaled steps take
// their node's from here instead of forming a second zeta at each point.
const double* NodeZetas() {
  static const std::vector<double> zetas = [] {
    std::vector<double> t(static_cast<std::size_t>(kNodeCount) * 4);
    for (std::size_t k = 0; k < kRowStart.size(); ++k) {
      for (int j = -kRowExtent[k]; j <= kRowExtent[k]; ++j) {
        const one_lane::CDDT<double> z = one_lane::NodeZetaOf(
            j / double{kNodesPerUnit}, static_cast<double>(k) / kNodesPerUnit);
        double* at = &t[static_cast<std::size_t>(kRowStart[k] + j) * 4];
        at[0] = z.re.hi;
        at[1] = z.re.lo;
        at[2] = z.im.hi;
        at[3] = z.im.lo;
      }
    }
    return t;
  }();
  return zetas.data();
}

// The step from the scaled node values gives e^zeta0 Ai(z) and
// e^-|Re zeta0| Bi(z); what is left are the factors of elementary_lanes.inc
// (AiScaleOf, BiScaleOf), each part rounded once after the product, so that
// the scaled values keep the unscaled steps' accuracy. The batches apply the
// same factors in the lanes (ScaleLanes), except at the points of
// ZetaUnrefined, which come here.
void ScaleStep(std::complex<double> z, int node, std::complex<double> out[4],
               unsigned want) {
  one_lane::CDDT<double> zeta;
  if (ZetaUnrefined(z)) {
    std::complex<double> root;
    double modulus;
    const CDD t = ComplexZeta(z, &root, &modulus);
    zeta = {{t.re.hi, t.re.lo}, {t.im.hi, t.im.lo}};
  } else {
    zeta = one_lane::ZetaOf(z.real(), z.imag()).zeta;
  }
  const double* at = NodeZetas() + static_cast<std::size_t>(node) * 4;
  const one_lane::CDDT<double> zeta0 = {{at[0], at[1]}, {at[2], at[3]}};
  auto times = [](std::complex<double> v, const auto& f) {
    const one_lane::CT<double> p =
        one_lane::TimesScale(one_lane::CT<double>{v.real(), v.imag()}, f);
    return std::complex<double>(p.re, p.im);
  };
  if (Wants(want, kWantAis)) {
    const one_lane::CDDT<double> f = one_lane::AiScaleOf(zeta, zeta0);
    for (int j = 0; j < 2; ++j) out[j] = times(out[j], f);
  }
  if (Wants(want, kWantBis)) {
    const one_lane::TwoT<double> f = one_lane::BiScaleOf(zeta, zeta0);
    for (int j = 2; j < 4; ++j) out[j] = times(out[j], f);
  }
}

}  // namespace

void TaylorComplexScaled(std::complex<double> z, unsigned want,
                         std::complex<double> out[4]) {
  const NodeStep n = Locate(z);
  const double* node = kScaledComplexNodes[n.index];
  Steps(z, n, node, want, out);
  ScaleStep(z, n.index, out, want);
}

void TaylorComplexMany(const double* re, const double* im, std::size_t count,
                       unsigned want, bool scaled,
                       const ComplexDestination& to) {
  if (count == 0) return;
  // Sorted by the number of terms (ComplexTermsFor's thresholds), so that
  // the lanes of a vector run the same steps; each group is a run of the
  // arrays, taken in order, so the vectors that reach into the next group
  // are overwritten by its own. The lanes locate the nodes.
  constexpr int kGroups = 4;
  static_assert(kComplexTerms - 3 == 15);
  alignas(64) double z_re[kLanePadded];
  alignas(64) double z_im[kLanePadded];
  alignas(64) double sorted_at[kLanePadded];
  std::size_t first_of[kGroups + 1];
  GroupLanes(re, im, count, {4.5, 18.0, 50.0}, z_re, z_im, sorted_at, first_of);
  PadLanes(z_re, count);
  PadLanes(z_im, count);

  const bool ai = Wants(want, kWantAis);
  const bool bi = Wants(want, kWantBis);
  const int solutions = ai && bi ? 2 : 1;
  const int first = ai ? 0 : 1;
  // The parts as the single calls take them (ComplexStepsFor): a value
  // alone skips its derivative's sums.
  const int parts = PartsOf(want);
  const double* table = scaled ? &kScaledComplexNodes[0][0] : &kNodes[0][0];
  const double row = scaled ? 19.0 : 16.0;
  alignas(64) double values[8][kLanePadded];
  for (int g = 0; g < kGroups; ++g) {
    const std::size_t start = first_of[g];
    const std::size_t size = first_of[g + 1] - start;
    if (size == 0) continue;
    const ComplexLaneJob job = {table,
                                kRowStartAsDouble.data(),
                                double{kNodesPerUnit},
                                row,
                                first,
                                z_re + start,
                                z_im + start,
                                size,
                                &values[0][start],
                                kLanePadded};
    ComplexLanes(job, solutions, kComplexTerms - 3 + g, parts);
  }
  if (scaled) {
    const ScaleLaneJob job = {z_re,
                              z_im,
                              double{kNodesPerUnit},
                              kRowStartAsDouble.data(),
                              NodeZetas(),
                              count,
                              &values[0][0],
                              kLanePadded,
                              solutions,
                              first,
                              parts};
    ScaleLanes(job);
  }
  // Value j's real part in the lanes' row q(j), its imaginary part in the
  // next.
  int wanted[4];
  int rows[4];
  int n_wanted = 0;
  for (int j = 0; j < 4; ++j) {
    if (!Wants(want, 1u << j)) continue;
    wanted[n_wanted] = j;
    rows[n_wanted++] = (2 * (j / 2 - first) + j % 2) * 2;
  }
  if (!scaled) {
    for (int w = 0; w < n_wanted; ++w) {
      const double* value_re = values[rows[w]];
      const double* value_im = values[rows[w] + 1];
      for (std::size_t k = 0; k < count; ++k) {
        to.Put(static_cast<std::size_t>(sorted_at[k]), wanted[w], value_re[k],
               value_im[k]);
      }
    }
    return;
  }
  for (std::size_t k = 0; k < count; ++k) {
    const auto i = static_cast<std::size_t>(sorted_at[k]);
    const std::complex<double> zi(z_re[k], z_im[k]);
    if (ZetaUnrefined(zi)) {
      std::complex<double> point[4] = {};
      for (int w = 0; w < n_wanted; ++w) {
        point[wanted[w]] = {values[rows[w]][k], values[rows[w] + 1][k]};
      }
      ScaleStep(zi, Locate(zi).index, point, want);
      for (int w = 0; w < n_wanted; ++w) {
        to.Put(i, wanted[w], point[wanted[w]].real(), point[wanted[w]].imag());
      }
      continue;
    }
    for (int w = 0; w < n_wanted; ++w) {
      to.Put(i, wanted[w], values[rows[w]][k], values[rows[w] + 1][k]);
    }
  }
}

namespace {

// Real points through the lanes: offset of the first row wanted (rows of
// `width` doubles), from the node of x, and the step.
struct RealLaneSet {
  alignas(64) double x0[kLanePadded];
  alignas(64) double d[kLanePadded];
  alignas(64) std::int64_t offset[kLanePadded];
};

constexpr std::int64_t kRealRow = 4 + kRealTerms;
static_assert(kRealTerms == kLaneRealTerms);

static_assert(std::has_single_bit(unsigned{kRealNodesPerUnit}),
              "the lanes take the nodes j / kRealNodesPerUnit as exact");

// The real nodes of the points (the lanes past count take point 0's), the
// offsets of their Ai rows.
void NodesOf(const double* x, std::size_t count, RealLaneSet* set) {
  RealNodeLanes(x, count, kRealNodesPerUnit,
                static_cast<double>(kRealReach) * kRealNodesPerUnit,
                static_cast<double>(2 * kRealRow), true, set->x0, set->d,
                set->offset);
}

// The offsets of the next row of the same nodes.
void NextRow(std::size_t count, std::int64_t row, RealLaneSet* set) {
  // The entries that RealNodeLanes wrote.
  for (std::size_t k = 0; k < WholeVectors(count); ++k) set->offset[k] += row;
}

// The values j of the points whose flag near[k] has bit p again, from the
// series about their zeros in the lanes, or where a point is too far from
// its zero for that, from a closer step in the lanes too: Redone's values.
void RedoFlagged(const double* x, std::size_t count, const double* near, int p,
                 double* out, int j) {
  alignas(64) double xs[kLanePadded];
  std::size_t at[kBatchBlock];
  std::size_t m = 0;
  for (std::size_t k = 0; k < count; ++k) {
    if ((static_cast<unsigned>(near[k]) & (1u << p)) == 0) continue;
    xs[m] = x[k];
    at[m++] = k;
  }
  if (m == 0) return;
  for (std::size_t k = m; k < m + kMaxLanes; ++k) xs[k] = xs[0];
  alignas(64) double v[kLanePadded];
  alignas(64) double far[kLanePadded];
  NearZeroLanes(RealZeroRows(j), RealZeroCount(), RealZeroShift(j), j % 2 == 1,
                xs, m, v, far);
  alignas(64) double far_x[kLanePadded];
  std::size_t far_at[kBatchBlock];
  std::size_t n = 0;
  for (std::size_t i = 0; i < m; ++i) {
    if (far[i] == 0.0) {
      out[at[i]] = v[i];
    } else {
      far_x[n] = xs[i];
      far_at[n++] = at[i];
    }
  }
  if (n == 0) return;
  RealLaneSet set;
  NodesOf(far_x, n, &set);
  if (j >= 2) NextRow(n, kRealRow, &set);
  alignas(64) double closer[kLanePadded];
  CloserLanes(&kRealNodes[0][0][0], set.offset, set.x0, set.d, n, j % 2 == 1,
              closer);
  for (std::size_t k = 0; k < n; ++k) out[far_at[k]] = closer[k];
}

}  // namespace

void RealNodeKeys(const double* x, std::size_t count, std::uint16_t* key) {
  static_assert(kRealNodeKeys == 2 * kRealReach * kRealNodesPerUnit + 1);
  RealKeyLanes(x, count, kRealNodesPerUnit, kRealReach, kRealNodeKeys, key);
}

void TaylorScaledSmallMany(const double* x, std::size_t count, unsigned want,
                           double* const out[4]) {
  if (count == 0) return;
  RealLaneSet set;
  NodesOf(x, count, &set);
  // Each row's parts as ScaleTaylor takes them (TaylorRealUnrounded's
  // steps, the one rounding after the factor).
  for (int r = 0; r < 2; ++r) {
    if (r == 1) NextRow(count, kRealRow, &set);
    const int j = 2 * r;
    const int parts =
        (Wants(want, 1u << j) ? 1 : 0) | (Wants(want, 2u << j) ? 2 : 0);
    if (parts == 0) continue;
    ScaledSmallLanes(&kRealNodes[0][0][0], set.offset, set.x0, set.d, count,
                     parts, r == 0, out[j], out[j + 1]);
  }
}

void TaylorRealMany(const double* x, std::size_t count, unsigned want,
                    double* const out[4]) {
  if (count == 0) return;
  constexpr std::int64_t kRow = kRealRow;
  RealLaneSet set;
  NodesOf(x, count, &set);
  const double* table = &kRealNodes[0][0][0];
  // Each value as TaylorReal computes it: one part of one row for a single
  // value, both parts of both rows otherwise; the values next to a zero
  // again from the series about it (RedoFlagged).
  alignas(64) double near[kLanePadded];
  const int single = std::has_single_bit(want) ? std::countr_zero(want) : -1;
  for (int r = 0; r < 2; ++r) {
    if (single >= 0 && single / 2 != r) continue;
    const int parts = (single < 0 ? 3 : 1 << (single % 2));
    if (r == 1) NextRow(count, kRow, &set);
    const int j = 2 * r;  // the first value of this row
    const std::size_t flagged =
        RealLanes(table, set.offset, set.x0, set.d, count, parts, out[j],
                  out[j + 1], near);
    if (flagged == 0) continue;
    for (int p = 0; p < 2; ++p) {
      if ((parts & (1 << p)) != 0) {
        RedoFlagged(x, count, near, p, out[j + p], j + p);
      }
    }
  }
}

void TaylorScaledRealMany(const double* x, std::size_t count, unsigned want,
                          double* const out[4]) {
  if (count == 0) return;
  constexpr std::int64_t kRow = kRealRow;
  RealLaneSet set;
  // The value steps do not use the node.
  RealNodeLanes(x, count, kRealNodesPerUnit,
                -static_cast<double>(kScaledFrom) * kRealNodesPerUnit,
                static_cast<double>(4 * kRow), false, set.x0, set.d,
                set.offset);
  const double* table = &kScaledNodes[0][0][0];
  for (int j = 0; j < 4; ++j) {
    if (j > 0) NextRow(count, kRow, &set);
    if (!Wants(want, 1u << j)) continue;
    RealLanes(table, set.offset, set.x0, set.d, count, 1, out[j], nullptr,
              nullptr);
  }
}

}  // namespace airy::accurate::detail
