// The vector instances of the Taylor steps, compiled once per instruction
// set (foreach_target.h includes this file again for each), the one to run
// picked at the first call from what the processor has. The arithmetic is
// taylor_steps.inc's, the same as the single calls' one-lane instance.
#undef HWY_TARGET_INCLUDE
#define HWY_TARGET_INCLUDE "accurate/lanes.cpp"
#include "hwy/foreach_target.h"  // IWYU pragma: keep
// foreach_target.h first: it includes this file again once per target.
#include <array>
#include <cstddef>
#include <cstdint>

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

// Field f of each lane's row.
struct LaneRows {
  const double* table;
  hn::Vec<DI> offset;
};
HWY_INLINE V Field(const LaneRows& r, int f, V) {
  return {hn::GatherIndex(D(), r.table + f, r.offset)};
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

// In this order: each file uses the ones before it.
// clang-format off
#include "accurate/lane_arithmetic.inc"
#include "accurate/elementary_lanes.inc"
#include "accurate/taylor_steps.inc"
#include "accurate/coefficients.inc"
#include "accurate/expansion_steps.inc"
// clang-format on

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

void ScaleLanesT(const ScaleLaneJob& job) {
  const D d;
  const V zero{};
  const V tiny_limit = Splat(1e-100, zero);
  for (std::size_t i = 0; i < job.count; i += hn::Lanes(d)) {
    const V x = {hn::LoadU(d, job.z_re + i)};
    const V y = {hn::LoadU(d, job.z_im + i)};
    // ZetaUnrefined's points: any z for their lanes, their values kept.
    const M tiny = Less(Abs(x), tiny_limit) & Less(Abs(y), tiny_limit);
    const CDDT<V> zeta = ZetaOf(Select(tiny, Splat(1.0, zero), x), y).zeta;
    const CDDT<V> zeta0 = NodeZetaOf(V{hn::LoadU(d, job.z0_re + i)},
                                     V{hn::LoadU(d, job.z0_im + i)});
    for (int s = 0; s < job.solutions; ++s) {
      const bool ai = job.first + s == 0;
      CDDT<V> ai_factor{};
      TwoT<V> bi_factor{};
      if (ai) {
        ai_factor = AiScaleOf(zeta, zeta0);
      } else {
        bi_factor = BiScaleOf(zeta, zeta0);
      }
      for (int p = 0; p < 2; ++p) {
        double* re = job.values +
                     static_cast<std::size_t>((2 * s + p) * 2) * job.stride + i;
        double* im = re + job.stride;
        const CT<V> v = {{hn::LoadU(d, re)}, {hn::LoadU(d, im)}};
        const CT<V> w =
            ai ? TimesScale(v, ai_factor) : TimesScale(v, bi_factor);
        hn::StoreU(Select(tiny, v.re, w.re).v, d, re);
        hn::StoreU(Select(tiny, v.im, w.im).v, d, im);
      }
    }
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

int LargestOf(V n) {
  return static_cast<int>(hn::GetLane(hn::MaxOfLanes(D(), n.v)));
}

void ExpansionTermRun(double* rows, std::size_t stride, std::size_t count,
                      int parts) {
  for (std::size_t i = 0; i < count; i += hn::Lanes(D())) {
    const RowView at = {rows, stride, i};
    const ExpansionTermsT<V> t =
        ExpansionTermsOf(at.Get(kRowX), at.Get(kRowY), parts, LargestOf);
    at.Put(kRowZeta, t.zeta.re.hi);
    at.Put(kRowZeta + 1, t.zeta.re.lo);
    at.Put(kRowZeta + 2, t.zeta.im.hi);
    at.Put(kRowZeta + 3, t.zeta.im.lo);
    at.Put(kRowFar, t.far);
    for (int p = 0; p < 2; ++p) {
      at.Put(kRowTerms + 4 * p, t.minus[p].re);
      at.Put(kRowTerms + 4 * p + 1, t.minus[p].im);
      at.Put(kRowTerms + 4 * p + 2, t.plus[p].re);
      at.Put(kRowTerms + 4 * p + 3, t.plus[p].im);
    }
  }
}

// What ExpansionTermRun wrote, for the products.
ExpansionTermsT<V> TermsAt(const RowView& at) {
  ExpansionTermsT<V> t;
  t.far = at.Get(kRowFar);
  for (int p = 0; p < 2; ++p) {
    t.minus[p] = {at.Get(kRowTerms + 4 * p), at.Get(kRowTerms + 4 * p + 1)};
    t.plus[p] = {at.Get(kRowTerms + 4 * p + 2), at.Get(kRowTerms + 4 * p + 3)};
  }
  return t;
}

// The values of the parts asked for, before their powers of two.
void PutValues(const RowView& at, const CT<V> out[4], int parts) {
  for (int j = 0; j < 4; ++j) {
    if ((parts & (1 << (j & 1))) == 0) continue;
    at.Put(kRowOut + 2 * j, out[j].re);
    at.Put(kRowOut + 2 * j + 1, out[j].im);
  }
}

void ExpansionProductRun(double* rows, std::size_t stride, std::size_t count,
                         int parts) {
  for (std::size_t i = 0; i < count; i += hn::Lanes(D())) {
    const RowView at = {rows, stride, i};
    const ExpansionTermsT<V> t = TermsAt(at);
    ExpansionFactorsT<V> f;
    V* fields[7] = {&f.cos,  &f.sin,         &f.ai_m,     &f.down_m,
                    &f.up_m, &f.down_counts, &f.up_counts};
    for (int k = 0; k < 7; ++k) *fields[k] = at.Get(kRowFactors + k);
    CT<V> out[4];
    ExpansionProductsOf(t, f, parts, out);
    PutValues(at, out, parts);
  }
}

HWY_INLINE V Gather(const double* base, hn::Vec<DI> index) {
  return {hn::GatherIndex(D(), base, index)};
}

// ExpSplit's m and k, but where |a| <= 1e5 and the reduced argument
// reaches 0.3465: redo marks those lanes.
HWY_INLINE void ExpSplitV(TwoT<V> a, V* m, V* k, M* redo) {
  const V zero{};
  V kd0;
  const TwoT<V> r = ReducedByLn2(a, &kd0);
  // Exp(r.hi) for |r.hi| < 0.3465.
  const V x = r.hi;
  const V magic = Splat(6755399441055744.0, zero);
  const V sum = x * Splat(0x1.71547652b82fep+7, zero) + magic;
  const V kd = sum - magic;
  const hn::Vec<DI> j =
      hn::Sub(hn::BitCast(DI(), sum.v), hn::BitCast(DI(), magic.v));
  const V t = x - kd * Splat(0x1.62e42fefa3a00p-8, zero);
  const V rho = Neg(kd) * Splat(-0x1.0ca86c3898d00p-56, zero);
  const V t2 = t * t;
  const V q = (Splat(0.5, zero) + t * Splat(1.0 / 6.0, zero)) +
              t2 * (Splat(1.0 / 24.0, zero) + t * Splat(1.0 / 120.0, zero));
  const double* table = &basic_math::kExpNearTable.v[0].hi;
  // (Clamped to the table, for the lanes whose result is not taken.)
  const hn::Vec<DI> index = hn::ShiftLeft<1>(
      hn::Min(hn::Max(hn::Add(j, hn::Set(DI(), 64)), hn::Zero(DI())),
              hn::Set(DI(), 128)));
  const V e_hi = Gather(table, index);
  const V e_lo = Gather(table + 1, index);
  const V first = e_lo + e_hi * (t + (rho + t * rho));
  const V e = e_hi + (first + (e_hi * t2) * q);
  // Beyond |a| = 1e5 the result is 0 or infinity whatever m is: m = 1 and
  // k = +-2^20, as ExpSplit gives them.
  const V limit = Splat(1e5, zero);
  const M above = Less(limit, a.hi);
  const M below = Less(a.hi, Neg(limit));
  const M outside = {hn::Or(above.m, below.m)};
  const V huge = Splat(1 << 20, zero);
  *m = Select(outside, Splat(1.0, zero), e + e * r.lo);
  *k = Select(above, huge, Select(below, Neg(huge), kd0));
  *redo = {hn::AndNot(outside.m, hn::Not(Less(Abs(x), Splat(0.3465, zero)).m))};
}

HWY_INLINE M SignBit(V a) {
  return {hn::RebindMask(D(), hn::Lt(hn::BitCast(DI(), a.v), hn::Zero(DI())))};
}

// SinCos of a double-double angle below 2^22 pi/2 in magnitude whose
// reduced angle is within pi/4; redo marks the other lanes.
HWY_INLINE void SinCosV(TwoT<V> x, V* s, V* c, M* redo) {
  const V zero{};
  const V ax = Abs(x.hi);
  const M small = {hn::Not(Less(Splat(0x1.921fb54442d18p-1, zero), ax).m)};
  const V k = RoundToIntT(x.hi * Splat(kTwoOverPi, zero));
  const TwoT<V> s2 = TwoSumT(x.hi - k * Splat(kCodyWaite1, zero),
                             Neg(k) * Splat(kCodyWaite2, zero));
  const TwoT<V> reduced =
      FastTwoSumT(s2.hi, s2.lo + (x.lo - k * Splat(kCodyWaite3, zero)));
  const TwoT<V> r = SelectDD(small, x, reduced);
  const V q = Select(small, zero, k);
  // SinCosKernel(r.hi, 0): |r.hi| = j/64 + t.
  const V a = Abs(r.hi);
  const V lo = zero;
  const V la = Select(SignBit(r.hi), Neg(lo), lo);
  const V magic = Splat(6755399441055744.0, zero);
  const V sum = a * Splat(64.0, zero) + magic;
  const V jd = sum - magic;
  const hn::Vec<DI> j =
      hn::Sub(hn::BitCast(DI(), sum.v), hn::BitCast(DI(), magic.v));
  const double* table = &basic_math::kSinCosTable.v[0].s.hi;
  const hn::Vec<DI> index =
      hn::ShiftLeft<3>(hn::Min(hn::Max(j, hn::Zero(DI())), hn::Set(DI(), 63)));
  const V es_hi = Gather(table, index);
  const V es_lo = Gather(table + 1, index);
  const V ec_hi = Gather(table + 2, index);
  const V ec_lo = Gather(table + 3, index);
  const V ess_hi = Gather(table + 4, index);
  const V ess_lo = Gather(table + 5, index);
  const V ecs_hi = Gather(table + 6, index);
  const V ecs_lo = Gather(table + 7, index);
  const V t = a - jd * Splat(1.0 / 64.0, zero);
  const V cut = Splat(0x1.8p19, zero);
  const V t_hi = (t + cut) - cut;
  const V t_lo = t - t_hi;
  const V t2 = t * t;
  const V t3 = t * t2;
  const V sp = Splat(-1.0 / 6.0, zero) +
               t2 * (Splat(1.0 / 120.0, zero) - t2 * Splat(1.0 / 5040.0, zero));
  const V ct = t2 * (Splat(-0.5, zero) + t2 * (Splat(1.0 / 24.0, zero) -
                                               t2 * Splat(1.0 / 720.0, zero)));
  const TwoT<V> sh = FastTwoSumT(es_hi, ecs_hi * t_hi);
  const TwoT<V> ch = FastTwoSumT(ec_hi, Neg(ess_hi * t_hi));
  const V s_small =
      es_lo + (((ecs_hi * t_lo + ecs_lo * t) + ec_lo * t) + ec_hi * la);
  const V c_small =
      ec_lo - (((ess_hi * t_lo + ess_lo * t) + es_lo * t) + es_hi * la);
  const V s_rest = (sh.lo + s_small) + (es_hi * ct + (ec_hi * t3) * sp);
  const V c_rest = (ch.lo + c_small) + (ec_hi * ct - (es_hi * t3) * sp);
  const V sn0 = {hn::CopySign((sh.hi + s_rest).v, r.hi.v)};
  const V cs0 = ch.hi + c_rest;
  const V sn = sn0 + cs0 * r.lo;
  const V cs = cs0 - sn0 * r.lo;
  // The quadrant q mod 4: (sn, cs), (cs, -sn), (-sn, -cs), (-cs, sn).
  const hn::Vec<DI> qi = hn::And(hn::ConvertTo(DI(), q.v), hn::Set(DI(), 3));
  const M odd = {hn::RebindMask(
      D(), hn::Eq(hn::And(qi, hn::Set(DI(), 1)), hn::Set(DI(), 1)))};
  const M high = {hn::RebindMask(
      D(), hn::Eq(hn::And(qi, hn::Set(DI(), 2)), hn::Set(DI(), 2)))};
  const M s_negative = {hn::Xor(odd.m, high.m)};  // q = 1 or 2 for sin
  const V s_abs = Select(odd, cs, sn);
  const V c_abs = Select(odd, sn, cs);
  *s = Select(high, Neg(s_abs), s_abs);
  *c = Select(s_negative, Neg(c_abs), c_abs);
  const M wide = {hn::Not(Less(Abs(k), Splat(0x1p22, zero)).m)};
  const M beyond = Less(Splat(0x1.921fb54442d18p-1, zero), Abs(r.hi));
  *redo = {hn::Or(wide.m, beyond.m)};
}

// Zeta as ExpansionTermRun wrote it and the phase e^(i Im zeta), put into
// the first two factor rows; redo marks the lanes whose phase SinCosV leaves
// out.
struct ZetaPhase {
  TwoT<V> re;
  V c;
  V s;
  M redo;
};

HWY_INLINE ZetaPhase ZetaPhaseAt(const RowView& at) {
  ZetaPhase p;
  p.re = {at.Get(kRowZeta), at.Get(kRowZeta + 1)};
  const TwoT<V> im = {at.Get(kRowZeta + 2), at.Get(kRowZeta + 3)};
  SinCosV(im, &p.s, &p.c, &p.redo);
  at.Put(kRowFactors, p.c);
  at.Put(kRowFactors + 1, p.s);
  return p;
}

void ExpansionFactorRun(double* rows, std::size_t stride, std::size_t count,
                        bool bis) {
  for (std::size_t i = 0; i < count; i += hn::Lanes(D())) {
    const RowView at = {rows, stride, i};
    const ZetaPhase p = ZetaPhaseAt(at);
    const TwoT<V> re = p.re;
    const M redo_phase = p.redo;
    V down_m;
    V down_k;
    M redo_down;
    ExpSplitV({Neg(re.hi), Neg(re.lo)}, &down_m, &down_k, &redo_down);
    V up_m;
    V up_k;
    M redo_up;
    ExpSplitV(re, &up_m, &up_k, &redo_up);
    const V zero{};
    const V one = Splat(1.0, zero);
    const M needs_up =
        bis ? Less(Splat(-1.0, zero), zero) : Less(zero, at.Get(kRowFar));
    up_m = Select(needs_up, up_m, one);
    up_k = Select(needs_up, up_k, zero);
    at.Put(kRowFactors + 2, down_m);
    at.Put(kRowFactors + 3, up_m);
    at.Put(kRowExponents, down_k);
    at.Put(kRowExponents + 1, up_k);
    const M redo = {hn::Or(hn::Or(redo_phase.m, redo_down.m),
                           hn::And(needs_up.m, redo_up.m))};
    at.Put(kRowRedo, Select(redo, one, zero));
  }
}

void ExpansionScaledFactorRun(double* rows, std::size_t stride,
                              std::size_t count) {
  for (std::size_t i = 0; i < count; i += hn::Lanes(D())) {
    const RowView at = {rows, stride, i};
    const V zero{};
    const V one = Splat(1.0, zero);
    const ZetaPhase p = ZetaPhaseAt(at);
    const TwoT<V> re = p.re;
    const V c = p.c;
    const V s = p.s;
    const M redo_phase = p.redo;
    // Bi: e^(-|Re zeta|) squared on the term that decays, 1 on the other.
    const M negative = Less(re.hi, zero);
    V up_m;
    V up_k;
    M redo_up;
    ExpSplitV(SelectDD(negative, TwoT<V>{Neg(re.hi), Neg(re.lo)}, re), &up_m,
              &up_k, &redo_up);
    const V small_m = one / up_m;
    const V small_k = Neg(up_k);
    const V tiny_m = small_m * small_m;
    const V tiny_k = small_k + small_k;
    at.Put(kRowFactors + 2, Select(negative, one, tiny_m));
    at.Put(kRowFactors + 3, Select(negative, tiny_m, one));
    at.Put(kRowExponents, Select(negative, zero, tiny_k));
    at.Put(kRowExponents + 1, Select(negative, tiny_k, zero));
    // Ai beyond 2 pi / 3: e^(2 zeta).
    const V two = Splat(2.0, zero);
    V twice_m;
    V twice_k;
    M redo_twice;
    ExpSplitV({two * re.hi, two * re.lo}, &twice_m, &twice_k, &redo_twice);
    at.Put(kRowAiFactors, c * c - s * s);
    at.Put(kRowAiFactors + 1, c * s + s * c);
    at.Put(kRowAiFactors + 3, twice_m);
    at.Put(kRowAiExponent, twice_k);
    const M far = Less(zero, at.Get(kRowFar));
    const M redo = {
        hn::Or(hn::Or(redo_phase.m, redo_up.m), hn::And(far.m, redo_twice.m))};
    at.Put(kRowRedo, Select(redo, one, zero));
  }
}

void ExpansionScaledProductRun(double* rows, std::size_t stride,
                               std::size_t count, int parts) {
  for (std::size_t i = 0; i < count; i += hn::Lanes(D())) {
    const RowView at = {rows, stride, i};
    const ExpansionTermsT<V> t = TermsAt(at);
    ScaledFactorsT<V> f;
    V* fields[6] = {&f.cos,  &f.sin,         &f.down_m,
                    &f.up_m, &f.down_counts, &f.up_counts};
    for (int k = 0; k < 6; ++k) *fields[k] = at.Get(kRowFactors + k);
    V* ai_fields[6] = {&f.ai_cos,  &f.ai_sin,         &f.ai_down_m,
                       &f.ai_up_m, &f.ai_down_counts, &f.ai_up_counts};
    for (int k = 0; k < 6; ++k) *ai_fields[k] = at.Get(kRowAiFactors + k);
    CT<V> out[4];
    ExpansionScaledProductsOf(t, f, parts, out);
    PutValues(at, out, parts);
  }
}

}  // namespace

void ExpansionScaledFactorLanesT(double* rows, std::size_t stride,
                                 std::size_t count) {
  ExpansionScaledFactorRun(rows, stride, count);
}

void ExpansionScaledProductLanesT(double* rows, std::size_t stride,
                                  std::size_t count, int parts) {
  ExpansionScaledProductRun(rows, stride, count, parts);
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
                            int parts) {
  ExpansionProductRun(rows, stride, count, parts);
}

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
HWY_EXPORT(ScaleLanesT);
HWY_EXPORT(RealLanesT);
HWY_EXPORT(LaneTargetT);
HWY_EXPORT(ExpansionTermLanesT);
HWY_EXPORT(ExpansionProductLanesT);
HWY_EXPORT(ExpansionFactorLanesT);
HWY_EXPORT(ExpansionScaledFactorLanesT);
HWY_EXPORT(ExpansionScaledProductLanesT);

void ExpansionScaledFactorLanes(double* rows, std::size_t stride,
                                std::size_t count) {
  HWY_DYNAMIC_DISPATCH(ExpansionScaledFactorLanesT)(rows, stride, count);
}

void ExpansionScaledProductLanes(double* rows, std::size_t stride,
                                 std::size_t count, int parts) {
  HWY_DYNAMIC_DISPATCH(ExpansionScaledProductLanesT)
  (rows, stride, count, parts);
}

void ExpansionFactorLanes(double* rows, std::size_t stride, std::size_t count,
                          bool bis) {
  HWY_DYNAMIC_DISPATCH(ExpansionFactorLanesT)(rows, stride, count, bis);
}

void ExpansionTermLanes(double* rows, std::size_t stride, std::size_t count,
                        int parts) {
  HWY_DYNAMIC_DISPATCH(ExpansionTermLanesT)(rows, stride, count, parts);
}

void ExpansionProductLanes(double* rows, std::size_t stride, std::size_t count,
                           int parts) {
  HWY_DYNAMIC_DISPATCH(ExpansionProductLanesT)(rows, stride, count, parts);
}

void ComplexLanes(const ComplexLaneJob& job, int solutions, int terms) {
  HWY_DYNAMIC_DISPATCH(ComplexLanesT)(job, solutions, terms);
}

void ScaleLanes(const ScaleLaneJob& job) {
  HWY_DYNAMIC_DISPATCH(ScaleLanesT)(job);
}

void RealLanes(const double* table, const std::int64_t* offset,
               const double* x0, const double* d, std::size_t count, int parts,
               double* y, double* dy) {
  HWY_DYNAMIC_DISPATCH(RealLanesT)(table, offset, x0, d, count, parts, y, dy);
}

const char* LaneTarget() { return HWY_DYNAMIC_DISPATCH(LaneTargetT)(); }

}  // namespace airy::accurate::detail
#endif
