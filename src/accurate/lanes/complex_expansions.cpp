// The vector instances of the complex expansions (expansion_steps.inc):
// their terms, factors and products over rows of points, compiled once per
// instruction set.
#undef HWY_TARGET_INCLUDE
// Evaluates the expansions over points stored as rows of doubles, one row per quantity, and passes
// results from stage to stage through those rows. The term pass runs first, because both factor
// passes read its zeta and far rows. After it comes either the plain factor pass and its product
// pass or the scaled pair; each product pass reads what its own factor pass left. Values are
// written without their powers of two, which stay in the exponent rows. The functions at the end
// pick one instruction set's instance and forward to it.
#define HWY_TARGET_INCLUDE "accurate/lanes/complex_expansions.cpp"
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
#include "accurate/coefficients.inc"
#include "accurate/expansion_steps.inc"
// clang-format on

struct RowView {
  // Row r of point i is the double at r * stride + i: with a stride of 64, row 3 of point 8 is
  // double 200.
  double* rows;
  // At least the count rounded up to whole vectors, as every load and store is a full vector. With
  // 5 points and 4 lanes the last vector covers 4 to 7; a stride of 5 would let its stores
  // overwrite the start of the next row.
  std::size_t stride;
  std::size_t i;
  V Get(int r) const {
    return {hn::LoadU(D(), rows + static_cast<std::size_t>(r) * stride + i)};
  }
  void Put(int r, V v) const {
    hn::StoreU(v.v, D(), rows + static_cast<std::size_t>(r) * stride + i);
  }
};

// Fills the rows that the later passes start from: zeta for the factors, the far mark for factors
// and products, the terms and the scale for the products.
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
      // Six rows for each p: the base, then the small parts of minus and of plus. The base of plus
      // is not stored, because TermsAt gives both signs the one from minus, so the two must be
      // equal.
      const int r = kRowTerms + 6 * p;
      at.Put(r, t.minus[p].base.re);
      at.Put(r + 1, t.minus[p].base.im);
      at.Put(r + 2, t.minus[p].small.re);
      at.Put(r + 3, t.minus[p].small.im);
      at.Put(r + 4, t.plus[p].small.re);
      at.Put(r + 5, t.plus[p].small.im);
    }
    // Only the first scale takes rows; TermsAt rebuilds the second from a constant.
    at.Put(kRowScale, t.scale[0].hi);
    at.Put(kRowScale + 1, t.scale[0].lo);
  }
}

// What ExpansionTermRun wrote, for the products.
ExpansionTermsT<V> TermsAt(const RowView& at) {
  // zeta is not read back: the products get their exponentials from the factor rows.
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
  // The same at every point, so it is splatted here instead of being kept in rows.
  t.scale[1] = {Splat(-kC.hi, zero), Splat(-kC.lo, zero)};
  return t;
}

TwoT<V> PairAt(const RowView& at, int r) { return {at.Get(r), at.Get(r + 1)}; }

// The real pair comes first and the imaginary pair two rows on, the order in which both factor
// passes write a phase.
CDDT<V> PhaseAt(const RowView& at, int r) {
  return {PairAt(at, r), PairAt(at, r + 2)};
}

void PutPair(const RowView& at, int r, const TwoT<V>& a) {
  at.Put(r, a.hi);
  at.Put(r + 1, a.lo);
}

// The values of the parts asked for, before their powers of two.
void PutValues(const RowView& at, const CT<V> out[4], unsigned want) {
  // Value j has its real part in row kRowOut + 2 j and its imaginary part in the next, so value 2
  // takes rows 4 and 5 of the block. Rows of values not asked for keep their old contents.
  for (int j = 0; j < 4; ++j) {
    if ((want & (1u << j)) == 0) continue;
    at.Put(kRowOut + 2 * j, out[j].re);
    at.Put(kRowOut + 2 * j + 1, out[j].im);
  }
}

// Needs the rows of ExpansionTermRun and ExpansionFactorRun for the same points and stride. The
// offsets below kRowFactors must match the writes there: 0 to 3 the phase, 4 and 5 Ai's own
// factor, 6 to 9 the two factors of a sum, 10 and 11 their count marks.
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

// Turns each zeta into the phase and the two real exponentials, each split into a factor and a
// power of two so that a large |Re zeta| does not overflow or vanish before the products are
// formed.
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
    // Bi takes both exponentials at every point, hence a mask that is true in all lanes (-1 < 0);
    // Ai alone needs the growing one only in the far lanes.
    const M needs_up = bis ? Less(Splat(-1.0, zero), zero) : far;
    // Ai short of 2 pi / 3 takes only the decaying exponential.
    TwoT<V> up_m = {one, zero};
    V up_k = zero;
    if (Any(needs_up)) {
      up_m = ExpSplitT(re, &up_k);
      // Lanes that do not need the growing exponential go back to 1 with exponent 0, so what their
      // neighbours required does not reach SumScaleOf.
      up_m = {Select(needs_up, up_m.hi, one), Select(needs_up, up_m.lo, zero)};
      up_k = Select(needs_up, up_k, zero);
    }
    const SumScaleT<V> sum = SumScaleOf(down_m, down_k, up_m, up_k);
    // Ai's factor is kept as ExpSplitT gave it, apart from the pair that SumScaleOf adjusted,
    // since the two go with different exponents.
    PutPair(at, kRowFactors + 4, down_m);
    PutPair(at, kRowFactors + 6, sum.a);
    PutPair(at, kRowFactors + 8, sum.b);
    at.Put(kRowFactors + 10, sum.a_counts);
    at.Put(kRowFactors + 11, sum.b_counts);
    // Ai's exponent follows the factor it uses: the common one of the sum in far lanes, down_k
    // where the decaying exponential stands alone. The next row is Bi's, which is always a sum.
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
    // Decided for the whole vector: one far lane is enough to have Ai's factors computed for all
    // its lanes.
    const bool ai_far = ais && Any(far);
    // Written before the early exit, so that a vector without factors still has a valid exponent
    // and redo mark instead of leftovers from an earlier batch.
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
      // Taking |Re zeta| lets one exponential serve both signs. For Re zeta = 3 the down factor is
      // e^-6 and the up factor 1; for -3 they change places.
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
      // Doubling both halves is exact, so the pair still represents 2 Re zeta without a new
      // rounding.
      const TwoT<V> twice_m =
          ExpSplitT(TwoT<V>{re.hi + re.hi, re.lo + re.lo}, &twice_k);
      const SumScaleT<V> ai = SumScaleOf(unit, zero, twice_m, twice_k);
      // e^(2 i Im zeta) is the square of the phase already at hand, which saves a second sine and
      // cosine.
      const CDDT<V> square = SquareT(phase);
      PutPair(at, kRowAiFactors, square.re);
      PutPair(at, kRowAiFactors + 2, square.im);
      // The offsets follow those of kRowFactors; 4 and 5 are not written, as scaled Ai has no
      // separate factor for a lone exponential.
      PutPair(at, kRowAiFactors + 6, ai.a);
      PutPair(at, kRowAiFactors + 8, ai.b);
      at.Put(kRowAiFactors + 10, ai.a_counts);
      at.Put(kRowAiFactors + 11, ai.b_counts);
      // Lanes short of the far region keep exponent 0 even when a far neighbour had the factors
      // computed.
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
    // Zeroed, so that factors whose rows were not written stay zero and no stale row is read in
    // their place.
    ScaledFactorsT<V> f{};
    if ((want & kWantBis) != 0) {
      f.phase = PhaseAt(at, kRowFactors);
      f.down_m = PairAt(at, kRowFactors + 6);
      f.up_m = PairAt(at, kRowFactors + 8);
      f.down_counts = at.Get(kRowFactors + 10);
      f.up_counts = at.Get(kRowFactors + 11);
    }
    // The same test as ai_far in ExpansionScaledFactorRun, vector by vector: the Ai rows hold this
    // batch's factors only where it is true. Both passes must therefore get the same want, and a
    // change to one condition belongs in the other.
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

}  // namespace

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

void ExpansionScaledFactorLanesT(double* rows, std::size_t stride,
                                 std::size_t count, unsigned want) {
  ExpansionScaledFactorRun(rows, stride, count, want);
}

}  // namespace airy::accurate::detail::HWY_NAMESPACE
// Ends the region in which functions are compiled with the current target's instructions; vector
// code has to stay above it.
HWY_AFTER_NAMESPACE();

#if HWY_ONCE
namespace airy::accurate::detail {

// Each export builds the table of one function's instances, which is why the block is compiled in
// a single pass, under HWY_ONCE.
HWY_EXPORT(ExpansionTermLanesT);
HWY_EXPORT(ExpansionProductLanesT);
HWY_EXPORT(ExpansionFactorLanesT);
HWY_EXPORT(ExpansionScaledFactorLanesT);
HWY_EXPORT(ExpansionScaledProductLanesT);

// Called after ExpansionTermLanes and before ExpansionScaledProductLanes, with the same rows,
// stride and count.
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

}  // namespace airy::accurate::detail
#endif
