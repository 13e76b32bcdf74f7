// The expansions for |z| > 10 in powers of 1/zeta. With
//   A(zeta) = sum (-1)^k u_k zeta^-k,  B(zeta) = sum (-1)^k v_k zeta^-k,
//   c = 1 / (2 sqrt(pi)),  m = z^(-1/4),
// Ai(w) ~ c w^(-1/4) e^(-zeta_w) A(zeta_w) and Ai'(w) ~ -c w^(1/4) e^(-zeta_w)
// B(zeta_w) hold for |ph w| <= 2 pi / 3. The connection formulas carry them to
// the rest of the upper half-plane through w = z e^(-+2 pi i / 3), whose zeta
// is +-zeta(z), so only A and B at +-zeta are needed:
//   0 <= ph z <= 2pi/3:  Ai = c m e^-zeta A(zeta)
//                        Bi = c m [i e^-zeta A(zeta) + 2 e^zeta A(-zeta)]
//   2pi/3 < ph z <= pi:  Ai = c m [e^-zeta A(zeta) + i e^zeta A(-zeta)]
//                        Bi = c m [i e^-zeta A(zeta) + e^zeta A(-zeta)]
// and the derivatives likewise with -c/m and B. On the real axis the same
// formulas in real arithmetic keep the value real.
#include <algorithm>
#include <cmath>
#include <limits>

#include "accurate/kernels.h"
#include "accurate/lanes.h"
#include "accurate/wide.h"

namespace airy::accurate::detail {
namespace {

#include "accurate/coefficients.inc"

int TermsFor(double abs_zeta) {
  // kTermsFrom falls with n: find the first n with kTermsFrom[n-1] <= |zeta|.
  int lo = 1;
  int hi = kExpansionTerms - 1;
  while (lo < hi) {
    const int mid = (lo + hi) / 2;
    if (kTermsFrom[mid - 1] <= abs_zeta) {
      hi = mid;
    } else {
      lo = mid + 1;
    }
  }
  return lo;
}

}  // namespace

// The one-lane instance of the expansions' arithmetic, which the batches'
// lanes share (lanes/complex_expansions.cpp,
// lanes/real_expansions.cpp).
namespace one_lane {
// clang-format off
#include "accurate/expansion_steps.inc"
#include "accurate/real_expansion_steps.inc"
// clang-format on
}  // namespace one_lane

namespace {

using Two = one_lane::TwoT<double>;

Two ToTwo(DD a) { return {a.hi, a.lo}; }
DD ToDD(const Two& a) { return {a.hi, a.lo}; }

// zeta = (2/3) x^(3/2), q = x^(1/4) and 1/q to double-double for x > 0
// (RealPowersOf to 1e150).
struct RealPowers {
  DD zeta;
  DD q;
  DD inv_q;
  double w;  // 1/zeta
};

RealPowers Powers(double x) {
  if (x > kPlainPowersTo) {
    const DD q = SqrtDD(SqrtDD(x));
    const DD zeta = RealZeta(x);
    return {zeta, q, Div(DD{1.0, 0.0}, q), 1.0 / zeta.hi};
  }
  const one_lane::RealPowersT<double> p = one_lane::RealPowersOf(x);
  return {ToDD(p.zeta), ToDD(p.q), ToDD(p.inv_q), p.w};
}

one_lane::RealPowersT<double> ToPowers(const RealPowers& p) {
  return {ToTwo(p.zeta), ToTwo(p.q), ToTwo(p.inv_q), p.w};
}

using CTwo = one_lane::CDDT<double>;
using Terms = one_lane::ExpansionTermsT<double>;

Two LdexpTwo(const Two& a, int k) { return {Ldexp(a.hi, k), Ldexp(a.lo, k)}; }

// The phase e^(i x) to double-double: PhaseT, and past its 2^22
// quadrants the 159-bit reduction of SinCosDD.
CTwo PhaseOf(DD x) {
  CTwo p;
  bool beyond = false;
  one_lane::PhaseT(ToTwo(x), &p.im, &p.re, &beyond);
  if (beyond) {
    DD s;
    DD c;
    SinCosDD(x, &s, &c);
    p = {ToTwo(c), ToTwo(s)};
  }
  return p;
}

// A point's terms, and where zeta comes from WideZetaOf its phase's angle.
struct PointTerms {
  Terms t;
  bool wide;
  ReducedAngle angle;
};

void ComplexExpansion(std::complex<double> z, unsigned want, PointTerms* out) {
  std::complex<double> root;
  double r;
  // Past 2^500 the Newton step of sqrt z would overflow (e conj(sqrt z)
  // grows as |z|^(3/2)): there the prefactors come from z 2^-1024, and the
  // factors 2^-+256 of z^(-+1/4) go into their real factors.
  const bool huge = std::fabs(z.real()) > 0x1p500 || z.imag() > 0x1p500;
  const std::complex<double> zs = huge ? Ldexp(z, -1024) : z;
  const CDD dd_zeta = ComplexZeta(zs, &root, &r);
  const bool wide = std::fabs(z.real()) > kWideFrom || z.imag() > kWideFrom;
  out->wide = wide;
  CDD zeta = dd_zeta;
  if (wide) {
    const WideZeta wz = WideZetaOf(z.real(), z.imag());
    zeta = {wz.re, {wz.im, 0.0}};
    out->angle = wz.im_angle;
  }
  Terms& t = out->t;
  t.zeta = {ToTwo(zeta.re), ToTwo(zeta.im)};
  const double sqrt_r = std::sqrt(r);
  const double abs_zeta =
      huge ? std::numeric_limits<double>::infinity() : r * sqrt_r * (2.0 / 3.0);
  // Beyond |zeta| = 1e150 the terms in 1/zeta are far below rounding.
  const double g = 1.0 / (abs_zeta * abs_zeta);
  const one_lane::CT<double> w =
      std::isfinite(abs_zeta) && !(wide && abs_zeta > 1e150)
          ? one_lane::CT<double>{zeta.re.hi * g, -zeta.im.hi * g}
          : one_lane::CT<double>{0.0, 0.0};
  t.far = z.real() < 0 && z.imag() < -z.real() * 1.7320508075688772 ? 1.0 : 0.0;
  const double n = one_lane::TermCountOf(abs_zeta);
  const one_lane::CT<double> d =
      one_lane::RootStepOf(zs.real(), zs.imag(), root.real(), root.imag(), r);
  one_lane::PrefactorT<double> pre =
      one_lane::PrefactorOf(r, sqrt_r, root.real(), root.imag(), d);
  if (huge) pre.inverse = LdexpTwo(pre.inverse, -256);
  one_lane::TermsFromT(pre, w, n, static_cast<int>(n), PartsOf(want), &t);
  if (huge) t.scale[1] = LdexpTwo(t.scale[1], 256);
}

// e^a = m 2^k, m to double-double (ExpSplitT).
struct ExpTwo {
  Two m;
  double k;
};
ExpTwo ExpOf(DD a) {
  ExpTwo e;
  e.m = one_lane::ExpSplitT(ToTwo(a), &e.k);
  return e;
}

}  // namespace

// One sine and cosine serve e^zeta and e^-zeta.
void ExpansionValues(std::complex<double> z, unsigned want, bool scaled,
                     std::complex<double> out[4]) {
  PointTerms pt;
  ComplexExpansion(z, want, &pt);
  const Terms& t = pt.t;
  const DD zeta_re = {t.zeta.re.hi, t.zeta.re.lo};
  const DD zeta_im = {t.zeta.im.hi, t.zeta.im.lo};
  const bool far = t.far != 0.0;
  // The scaled Ai and Ai' up to ph z = 2 pi / 3 carry no phase at all.
  CTwo phase = {{1.0, 0.0}, {0.0, 0.0}};
  if (!scaled || Wants(want, kWantBis) || far) {
    if (pt.wide) {
      DD s;
      DD c;
      SinCos(pt.angle, DD{0.0, 0.0}, &s, &c);
      phase = {ToTwo(c), ToTwo(s)};
    } else {
      phase = PhaseOf(zeta_im);
    }
  }
  one_lane::CT<double> v[4] = {};
  // Ai and Ai', Bi and Bi'.
  double exponent[2] = {0.0, 0.0};
  // Each exponential is computed the same way whatever else is wanted, so
  // that the four-value call gives the bits of the single ones.
  if (!scaled) {
    const ExpTwo down = ExpOf(Neg(zeta_re));
    ExpTwo up = {{1.0, 0.0}, 0.0};
    if (Wants(want, kWantBis) || far) up = ExpOf(zeta_re);
    const one_lane::SumScaleT<double> sum =
        one_lane::SumScaleOf(down.m, down.k, up.m, up.k);
    one_lane::ExpansionFactorsT<double> f{};
    f.phase = phase;
    f.ai_m = down.m;
    f.down_m = sum.a;
    f.up_m = sum.b;
    f.down_counts = sum.a_counts;
    f.up_counts = sum.b_counts;
    one_lane::ExpansionProductsOf(t, f, want, v);
    exponent[0] = far ? sum.top : down.k;
    exponent[1] = sum.top;
  } else {
    one_lane::ScaledFactorsT<double> f{};
    f.phase = phase;
    const Two unit = {1.0, 0.0};
    if (Wants(want, kWantBis)) {
      // e^(-+zeta - |Re zeta|): one real part is 0, the other -2 |Re zeta|.
      const bool negative = zeta_re.hi < 0;
      const DD abs_re = negative ? Neg(zeta_re) : zeta_re;
      const ExpTwo tiny =
          ExpOf(DD{-(abs_re.hi + abs_re.hi), -(abs_re.lo + abs_re.lo)});
      const one_lane::SumScaleT<double> bi =
          negative ? one_lane::SumScaleOf(unit, 0.0, tiny.m, tiny.k)
                   : one_lane::SumScaleOf(tiny.m, tiny.k, unit, 0.0);
      f.down_m = bi.a;
      f.up_m = bi.b;
      f.down_counts = bi.a_counts;
      f.up_counts = bi.b_counts;
      exponent[1] = bi.top;
    }
    if (far && Wants(want, kWantAis)) {
      // Ai beyond 2 pi / 3: 1 and e^(2 zeta).
      const ExpTwo twice =
          ExpOf(DD{zeta_re.hi + zeta_re.hi, zeta_re.lo + zeta_re.lo});
      const one_lane::SumScaleT<double> ai =
          one_lane::SumScaleOf(unit, 0.0, twice.m, twice.k);
      f.ai_phase = one_lane::SquareT(phase);
      f.ai_down_m = ai.a;
      f.ai_up_m = ai.b;
      f.ai_down_counts = ai.a_counts;
      f.ai_up_counts = ai.b_counts;
      exponent[0] = ai.top;
    }
    one_lane::ExpansionScaledProductsOf(t, f, want, v);
  }
  for (int j = 0; j < 4; ++j) {
    if (Wants(want, 1u << j)) {
      out[j] = Ldexp(std::complex<double>(v[j].re, v[j].im),
                     static_cast<int>(exponent[j / 2]));
    }
  }
}

namespace {

// The points of a batch go through the lanes a chunk at a time: the rows of
// a chunk stay in the first-level cache.
constexpr std::size_t kChunk = 64;
constexpr std::size_t kChunkStride = kChunk + kMaxLanes;

// The lanes' arithmetic is the single call's at the points whose zeta needs
// neither the wide path nor a rescaling.
bool InLanes(std::complex<double> z) {
  return std::fabs(z.real()) <= kWideFrom && z.imag() <= kWideFrom;
}

// A chunk's rows, row r of point k at row(r)[k], and how many points they
// hold, padded to whole vectors.
struct ChunkRows {
  alignas(64) double rows[kExpansionRows * kChunkStride];
  std::size_t padded;
  double* row(int r) {
    return rows + static_cast<std::size_t>(r) * kChunkStride;
  }
  void put(int r, std::size_t k, const Two& a) {
    row(r)[k] = a.hi;
    row(r + 1)[k] = a.lo;
  }
  int exponent(int r, std::size_t k) { return static_cast<int>(row(r)[k]); }
};

// The chunk's points z[at[k]] into the rows, padded with copies of the
// first, and their zeta and terms.
void TermsOfChunk(const std::complex<double>* z, const std::size_t* at,
                  std::size_t count, int parts, ChunkRows* c) {
  c->padded = (count + kMaxLanes - 1) / kMaxLanes * kMaxLanes;
  for (std::size_t k = 0; k < c->padded; ++k) {
    const std::complex<double> zk = z[at[k < count ? k : 0]];
    c->row(kRowX)[k] = zk.real();
    c->row(kRowY)[k] = zk.imag();
  }
  ExpansionTermLanes(c->rows, kChunkStride, c->padded, parts);
}

// The values of the chunk's points from the rows, each times its power of
// two.
void PutChunk(ChunkRows* chunk, const std::size_t* at, std::size_t count,
              unsigned want, const ComplexDestination& to) {
  for (std::size_t k = 0; k < count; ++k) {
    for (int j = 0; j < 4; ++j) {
      if (!Wants(want, 1u << j)) continue;
      const std::complex<double> v(chunk->row(kRowOut + 2 * j)[k],
                                   chunk->row(kRowOut + 2 * j + 1)[k]);
      const std::complex<double> r =
          Ldexp(v, chunk->exponent(kRowExponents + j / 2, k));
      to.Put(at[k], j, r.real(), r.imag());
    }
  }
}

// ExpansionValues at point i of the batch, to `to`.
void PutOne(std::complex<double> z, std::size_t i, unsigned want, bool scaled,
            const ComplexDestination& to) {
  std::complex<double> v[4];
  ExpansionValues(z, want, scaled, v);
  for (int j = 0; j < 4; ++j) {
    if (Wants(want, 1u << j)) to.Put(i, j, v[j].real(), v[j].imag());
  }
}

// Up to kChunk points that InLanes: the lanes for the arithmetic; the rare
// phase that the lanes leave out through the single call's own reduction.
void UnscaledChunk(const std::complex<double>* z, const std::size_t* at,
                   std::size_t count, unsigned want,
                   const ComplexDestination& to) {
  ChunkRows chunk;
  const int parts = PartsOf(want);
  TermsOfChunk(z, at, count, parts, &chunk);
  ExpansionFactorLanes(chunk.rows, kChunkStride, chunk.padded,
                       Wants(want, kWantBis));
  for (std::size_t k = 0; k < chunk.padded; ++k) {
    if (chunk.row(kRowRedo)[k] != 0.0) {
      const CTwo p =
          PhaseOf(DD{chunk.row(kRowZeta + 2)[k], chunk.row(kRowZeta + 3)[k]});
      chunk.put(kRowFactors, k, p.re);
      chunk.put(kRowFactors + 2, k, p.im);
    }
  }
  ExpansionProductLanes(chunk.rows, kChunkStride, chunk.padded, want);
  PutChunk(&chunk, at, count, want, to);
}

// The scaled forms at up to kChunk points that InLanes. A point whose phase
// the lanes leave out goes through ExpansionValues whole.
void ScaledChunk(const std::complex<double>* z, const std::size_t* at,
                 std::size_t count, unsigned want,
                 const ComplexDestination& to) {
  ChunkRows chunk;
  const int parts = PartsOf(want);
  TermsOfChunk(z, at, count, parts, &chunk);
  ExpansionScaledFactorLanes(chunk.rows, kChunkStride, chunk.padded, want);
  ExpansionScaledProductLanes(chunk.rows, kChunkStride, chunk.padded, want);
  PutChunk(&chunk, at, count, want, to);
  for (std::size_t k = 0; k < count; ++k) {
    if (chunk.row(kRowRedo)[k] != 0.0) PutOne(z[at[k]], at[k], want, true, to);
  }
}

}  // namespace

void ExpansionValuesMany(const std::complex<double>* z, std::size_t count,
                         unsigned want, bool scaled,
                         const ComplexDestination& to) {
  const auto chunk = scaled ? ScaledChunk : UnscaledChunk;
  // The points beyond ph z = 2 pi / 3 in chunks of their own: there Ai
  // takes a second sum, short of it one exponential less, and a vector
  // whose lanes are all on one side skips the other's work.
  std::size_t at[2][kChunk];
  std::size_t taken[2] = {};
  for (std::size_t i = 0; i < count; ++i) {
    if (!InLanes(z[i])) {
      PutOne(z[i], i, want, scaled, to);
      continue;
    }
    const int side = one_lane::FarOf(z[i].real(), z[i].imag()) > 0.0 ? 1 : 0;
    at[side][taken[side]++] = i;
    if (taken[side] == kChunk) {
      chunk(z, at[side], kChunk, want, to);
      taken[side] = 0;
    }
  }
  for (int side = 0; side < 2; ++side) {
    if (taken[side] > 0) chunk(z, at[side], taken[side], want, to);
  }
}

void PositiveExpansion(double x, unsigned want, bool scaled, double v[4],
                       int e[4]) {
  const RealPowers pw = Powers(x);
  const int n = TermsFor(pw.zeta.hi);
  RealExpDD down = {{1.0, 0.0}, 0};
  RealExpDD up = {{1.0, 0.0}, 0};
  if (!scaled) {
    if (Wants(want, kWantAis)) down = ExpSplitDD(Neg(pw.zeta));
    if (Wants(want, kWantBis)) up = ExpSplitDD(pw.zeta);
  }
  one_lane::PositiveValuesT(ToPowers(pw), ToTwo(down.m), ToTwo(up.m),
                            static_cast<double>(n), n, want, v);
  for (int j = 0; j < 4; ++j) {
    if (Wants(want, 1u << j)) e[j] = j < 2 ? down.k : up.k;
  }
}

// 1/zeta to double-double from w = 1/zeta in double. Far out zeta's split
// would overflow (and beyond 2^1024 zeta is infinite and w is 0): there
// the odd sum is below 2^-600 of the envelope and needs no correction.
DD InverseOf(DD zeta, double w) {
  if (!(zeta.hi < 0x1p900)) return {w, 0.0};
  return ToDD(one_lane::InverseOfT(ToTwo(zeta), w));
}

namespace {

// The two alternating sums of the negative axis, P = sum over even k >= 2
// and Q = sum over odd k of (-1)^floor(k/2) c_k w^k, to double-double for
// u_k and for v_k, with the coefficients from their recurrence in
// double-double (the table's are rounded to double) and the terms until
// they fall below 2^-120: for |x| > 100 (|zeta| > 666) a term is less than
// k / (2 |zeta|) of the one before, below 1/30 for k < 40.
struct PhaseSums {
  DD p;
  DD q;
};

void PhaseSumsDD(DD w, PhaseSums* u, PhaseSums* v) {
  *u = {{0.0, 0.0}, {0.0, 0.0}};
  *v = *u;
  DD c = {1.0, 0.0};
  DD wk = {1.0, 0.0};
  for (int k = 1; k < 40; ++k) {
    const double six_k = 6.0 * k;
    c = Div(Mul(c, (six_k - 5.0) * (six_k - 3.0) * (six_k - 1.0)),
            DD{(2.0 * k - 1.0) * 216.0 * k, 0.0});
    wk = Mul(wk, w);
    DD tu = Mul(c, wk);
    DD tv = Neg(Div(Mul(tu, six_k + 1.0), DD{six_k - 1.0, 0.0}));
    if ((k / 2) % 2 == 1) {
      tu = Neg(tu);
      tv = Neg(tv);
    }
    if (k % 2 == 0) {
      u->p = Add(u->p, tu);
      v->p = Add(v->p, tv);
    } else {
      u->q = Add(u->q, tu);
      v->q = Add(v->q, tv);
    }
    if (std::fabs(tu.hi) < 0x1p-120 && std::fabs(tv.hi) < 0x1p-120) break;
  }
}

// A value next to a zero beyond -100, where it is a small difference of the
// phase's sine and cosine parts: the phase reduced in fixed point (pi/4
// included), so that near the zeros, multiples of pi/2, it keeps its
// relative accuracy, and the sums and products in double-double.
[[gnu::noinline]] void NegativeNearZero(double x, unsigned want, double v[4]) {
  const RealPowers pw = Powers(-x);
  const DD w = InverseOf(pw.zeta, pw.w);
  DD sn;
  DD cs;
  SinCos(NegativeAxisPhase(-x), DD{0.0, 0.0}, &sn, &cs);
  PhaseSums su;
  PhaseSums sv;
  PhaseSumsDD(w, &su, &sv);
  const DD two_c = {2.0 * kC.hi, 2.0 * kC.lo};
  if (Wants(want, kWantValues)) {
    const DD cm = Mul(two_c, pw.inv_q);
    const DD one_p = Add(su.p, 1.0);
    const DD ai = Mul(cm, Add(Mul(cs, one_p), Mul(sn, su.q)));
    const DD bi = Mul(cm, Sub(Mul(cs, su.q), Mul(sn, one_p)));
    if (Wants(want, kWantAi)) v[0] = ai.hi + ai.lo;
    if (Wants(want, kWantBi)) v[2] = bi.hi + bi.lo;
  }
  if (Wants(want, kWantDerivatives)) {
    const DD cq = Mul(two_c, pw.q);
    const DD one_p = Add(sv.p, 1.0);
    const DD aip = Mul(cq, Sub(Mul(sn, one_p), Mul(cs, sv.q)));
    const DD bip = Mul(cq, Add(Mul(cs, one_p), Mul(sn, sv.q)));
    if (Wants(want, kWantAiPrime)) v[1] = aip.hi + aip.lo;
    if (Wants(want, kWantBiPrime)) v[3] = bip.hi + bip.lo;
  }
}

// Whether v, whose error before its rounding is at most bound times its
// prefactor f, could be off by a quarter of its ulp (above |v| 2^-55).
bool Unsure(double v, double f, double bound) {
  return !one_lane::SureT(v, f, bound);
}

}  // namespace

unsigned NegativeExpansionFirst(double x, unsigned want, double v[4]) {
  const RealPowers pw = Powers(-x);
  const DD zeta = pw.zeta;
  // Two terms beyond what the envelope needs, so that near a zero the
  // series' rest stays far below the value.
  const int n = std::min(TermsFor(zeta.hi) + 2, kExpansionTerms);
  const double w = pw.w;
  const DD w_dd = InverseOf(zeta, w);
  DD sn;
  DD cs;
  if (-x > kWideFrom) {
    SinCos(WideAxisAngle(-x), Neg(kPiQuarter), &sn, &cs);
  } else {
    SinCosDD(Sub(zeta, kPiQuarter), &sn, &cs);
  }
  // Beyond 2^32 the phase comes reduced in fixed point, within about
  // 2^-105.
  const double bound = one_lane::NegativeBoundT(
      -x > kWideFrom ? 0x1p-100 : one_lane::PhaseBoundT(zeta.hi), w);
  double values[4];
  double prefactor[2];
  one_lane::NegativeValuesT(ToPowers(pw), ToTwo(w_dd), ToTwo(sn), ToTwo(cs),
                            static_cast<double>(n), n, want, values, prefactor);
  unsigned unsure = 0;
  for (int j = 0; j < 4; ++j) {
    if (!Wants(want, 1u << j)) continue;
    v[j] = values[j];
    if (Unsure(v[j], prefactor[j % 2], bound)) unsure |= 1u << j;
  }
  return unsure;
}

void NegativeExpansion(double x, unsigned want, double v[4]) {
  const unsigned unsure = NegativeExpansionFirst(x, want, v);
  if (unsure != 0) NegativeNearZero(x, unsure, v);
}

namespace {

// The points of a batch with the room the lanes read, padded.
struct PaddedPoints {
  alignas(64) double x[kLanePadded];
  PaddedPoints(const double* points, std::size_t count) {
    std::copy(points, points + count, x);
    PadLanes(x, count);
  }
};

}  // namespace

void PositiveExpansionMany(const double* x, std::size_t count, unsigned want,
                           bool scaled, const std::size_t* at, double (*v)[4],
                           int (*e)[4]) {
  if (count == 0) return;
  const PaddedPoints xs(x, count);
  alignas(64) double rows[8][kLanePadded];
  double* const values[4] = {rows[0], rows[1], rows[2], rows[3]};
  double* const exponents[4] = {rows[4], rows[5], rows[6], rows[7]};
  PositiveLanes(xs.x, count, want, scaled, values, exponents);
  for (int j = 0; j < 4; ++j) {
    if (!Wants(want, 1u << j)) continue;
    for (std::size_t i = 0; i < count; ++i) {
      v[at[i]][j] = values[j][i];
      e[at[i]][j] = static_cast<int>(exponents[j][i]);
    }
  }
}

void NegativeExpansionMany(const double* x, std::size_t count, unsigned want,
                           double* const out[4]) {
  if (count == 0) return;
  const PaddedPoints xs(x, count);
  alignas(64) double unsure[kLanePadded];
  NegativeLanes(xs.x, count, want, out, unsure);
  for (std::size_t i = 0; i < count; ++i) {
    if (unsure[i] == 0.0) [[likely]] {
      continue;
    }
    double v[4];
    const auto redo = static_cast<unsigned>(unsure[i]);
    NegativeNearZero(x[i], redo, v);
    for (int j = 0; j < 4; ++j) {
      if (Wants(redo, 1u << j)) out[j][i] = v[j];
    }
  }
}

}  // namespace airy::accurate::detail
