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

namespace airy::accurate::detail {
namespace {

#include "accurate/coefficients.inc"

constexpr DD kPiQuarter = {0x1.921fb54442d18p-1, 0x1.1a62633145c07p-55};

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

inline double MulT(double a, double b) { return a * b; }
inline std::complex<double> MulT(std::complex<double> a,
                                 std::complex<double> b) {
  return CMul(a, b);
}
inline double AddT(double a, double c) { return a + c; }
inline std::complex<double> AddT(std::complex<double> a, double c) {
  return {a.real() + c, a.imag()};
}
inline std::complex<double> AddT(std::complex<double> a,
                                 std::complex<double> b) {
  return CAdd(a, b);
}

// Even and odd parts of sum coef_k w^k, k < n: even = sum over even k >= 2
// (the leading 1 left out), odd = sum over odd k. Four Horner chains in w^4,
// one per k mod 4, keep the dependency chains a quarter as long.
template <class T>
void EvenOdd(const double* coef, int n, T w, T* even, T* odd) {
  const T w2 = MulT(w, w);
  const T w4 = MulT(w2, w2);
  T s[4];
  for (int r = 0; r < 4; ++r) {
    T acc{};
    int k = r + 4 * ((n - 1 - r) / 4);  // the largest k < n with k = r mod 4
    if (k >= n) k -= 4;
    for (; k >= (r == 0 ? 4 : r); k -= 4) acc = AddT(MulT(acc, w4), coef[k]);
    s[r] = acc;
  }
  // s[0] lacks coef[0] and is one power of w^4 short.
  *even = AddT(MulT(s[0], w4), MulT(w2, s[2]));
  *odd = MulT(w, AddT(s[1], MulT(w2, s[3])));
}

// p (1 + tail) and f (a + small) rounded once, for the prefactors of the
// real forms.
double Times(DD p, double tail) { return p.hi + (p.lo + p.hi * tail); }
double Times(DD f, DD a, double small) {
  const DD p = Mul(f, Add(a, small));
  return p.hi + p.lo;
}

// zeta = (2/3) x^(3/2), q = x^(1/4) and 1/q to double-double for x > 0,
// with one division: 1/sqrt(x) = sqrt(x)/x and 1/q = q^3/x feed the Newton
// corrections.
struct RealPowers {
  DD zeta;
  DD q;
  DD inv_q;
  double w;  // 1/zeta
};

RealPowers Powers(double x) {
  if (x > 1e150) {
    const DD q = SqrtDD(SqrtDD(x));
    const DD zeta = RealZeta(x);
    return {zeta, q, Div(DD{1.0, 0.0}, q), 1.0 / zeta.hi};
  }
  const double inv_x = 1.0 / x;
  const double s0 = std::sqrt(x);
  const DD ss = TwoProd(s0, s0);
  const DD s = FastTwoSum(s0, ((x - ss.hi) - ss.lo) * (0.5 * s0 * inv_x));
  const double q0 = std::sqrt(s0);
  const DD qq = TwoProd(q0, q0);
  const double eq = ((s.hi - qq.hi) - qq.lo) + s.lo;
  const DD q = FastTwoSum(q0, eq * (0.5 * q0 * s0 * inv_x));
  const double iq0 = q0 * (q0 * q0) * inv_x;
  const DD pq = TwoProd(q.hi, iq0);
  const double one_minus = ((1.0 - pq.hi) - pq.lo) - q.lo * iq0;
  const DD inv_q = FastTwoSum(iq0, iq0 * one_minus);
  const DD zeta =
      Mul(Mul(s, x), DD{0x1.5555555555555p-1, 0x1.5555555555555p-55});
  return {zeta, q, inv_q, 1.5 * inv_x * (s0 * inv_x)};
}

}  // namespace

namespace {

// a b as double-double parts: the four products exact (each factor split
// once), then their sums.
CDD CMulDD(std::complex<double> a, std::complex<double> b) {
  const DD ar = Split(a.real());
  const DD ai = Split(a.imag());
  const DD br = Split(b.real());
  const DD bi = Split(b.imag());
  const DD rr = TwoProd(a.real(), ar, b.real(), br);
  const DD ii = TwoProd(a.imag(), ai, b.imag(), bi);
  const DD ri = TwoProd(a.real(), ar, b.imag(), bi);
  const DD ir = TwoProd(a.imag(), ai, b.real(), br);
  const DD re = TwoSum(rr.hi, -ii.hi);
  const DD im = TwoSum(ri.hi, ir.hi);
  return {FastTwoSum(re.hi, re.lo + (rr.lo - ii.lo)),
          FastTwoSum(im.hi, im.lo + (ri.lo + ir.lo))};
}

void ComplexExpansion(std::complex<double> z, unsigned want,
                      ExpansionTerms* out) {
  std::complex<double> root;
  double r;
  // Near the largest doubles |z| and |z|^2 overflow: there the prefactors
  // come from z 2^-1024, and the factors 2^-+256 of z^(-+1/4) are put back
  // at the end.
  const bool huge = std::fabs(z.real()) > 0x1p1000 || z.imag() > 0x1p1000;
  const CDD dd_zeta = ComplexZeta(huge ? Ldexp(z, -1024) : z, &root, &r);
  const bool wide = std::fabs(z.real()) > kWideFrom || z.imag() > kWideFrom;
  out->wide = wide;
  CDD zeta = dd_zeta;
  if (wide) {
    const WideZeta wz = WideZetaOf(z.real(), z.imag());
    zeta = {wz.re, {wz.im, 0.0}};
    out->phase = wz.im_angle;
  }
  out->zeta = zeta;
  const std::complex<double> zd(zeta.re.hi, zeta.im.hi);
  // |zeta| = (2/3) r^(3/2), 1/zeta = conj(zeta) / |zeta|^2 and
  // 1/q = conj(q) / sqrt(r) for q = z^(1/4): no complex divisions.
  const double sqrt_r = std::sqrt(r);
  const double abs_zeta =
      huge ? std::numeric_limits<double>::infinity() : r * sqrt_r * (2.0 / 3.0);
  const int n = TermsFor(abs_zeta);
  // Beyond |zeta| = 1e150 the terms in 1/zeta are far below rounding.
  const std::complex<double> w =
      std::isfinite(abs_zeta) && !(wide && abs_zeta > 1e150)
          ? CScale(std::conj(zd), 1.0 / (abs_zeta * abs_zeta))
          : std::complex<double>(0.0, 0.0);
  const double a = std::sqrt(0.5 * (sqrt_r + root.real()));
  const std::complex<double> q(a, root.imag() / (2.0 * a));  // z^(1/4)
  const double c = kC.hi;
  const std::complex<double> cm =
      Ldexp(CScale(std::conj(q), c / sqrt_r), huge ? -256 : 0);
  const std::complex<double> cq = Ldexp(CScale(q, -c), huge ? 256 : 0);
  // ph z > 2 pi / 3 in the upper half-plane.
  const bool far_sector =
      z.real() < 0 && z.imag() < -z.real() * 1.7320508075688772;
  const double bi_weight = far_sector ? 1.0 : 2.0;
  out->far_sector = far_sector;
  for (int j = 0; j < 4; ++j)
    out->minus[j] = out->plus[j] = std::complex<double>();
  if (Wants(want, kWantValues)) {
    std::complex<double> e;
    std::complex<double> o;
    EvenOdd(kU, n, w, &e, &o);
    // cm A(-+zeta) = cm + cm (A - 1): the product's rounding falls on the
    // small part only.
    const std::complex<double> t_minus = CAdd(cm, CMul(cm, CAdd(e, -o)));
    const std::complex<double> t_plus = CAdd(cm, CMul(cm, CAdd(e, o)));
    out->minus[0] = t_minus;
    out->plus[0] =
        far_sector ? CTimesI(t_plus) : std::complex<double>(0.0, 0.0);
    out->minus[2] = CTimesI(t_minus);
    out->plus[2] = CScale(t_plus, bi_weight);
  }
  if (Wants(want, kWantDerivatives)) {
    std::complex<double> e;
    std::complex<double> o;
    EvenOdd(kV, n, w, &e, &o);
    const std::complex<double> t_minus = CAdd(cq, CMul(cq, CAdd(e, -o)));
    const std::complex<double> t_plus = CAdd(cq, CMul(cq, CAdd(e, o)));
    // Ai' = -c q [e^-zeta B(zeta) - i e^zeta B(-zeta)] in the far sector;
    // Bi' = -c q [i e^-zeta B(zeta) - w e^zeta B(-zeta)].
    out->minus[1] = t_minus;
    out->plus[1] =
        far_sector ? CTimesI(CScale(t_plus, -1.0)) : std::complex<double>();
    out->minus[3] = CTimesI(t_minus);
    out->plus[3] = CScale(t_plus, -bi_weight);
  }
}

// A factor e^a = phase m 2^k, the phase and m kept apart so that the
// product with a term is rounded once.
struct Factor {
  std::complex<double> phase;
  double m;
  int k;
};

// t phase m 2^shift to double-double, for 2^shift >= 2^-1000.
CDD Times(std::complex<double> t, const Factor& f, int shift) {
  const CDD p = CMulDD(t, f.phase);
  const double m = Ldexp(f.m, shift);
  return {Mul(p.re, m), Mul(p.im, m)};
}

// minus e^a + plus e^b, each exponential split so that only the final
// scaling can overflow or underflow, the sum rounded once.
std::complex<double> Combine(std::complex<double> minus, const Factor& a,
                             std::complex<double> plus, const Factor& b,
                             bool has_plus) {
  if (!has_plus) {
    // The scaled Ai and Ai' up to ph z = 2 pi / 3: no factor at all.
    if (a.m == 1.0 && a.phase == std::complex<double>(1.0, 0.0))
      return Ldexp(minus, a.k);
    return Ldexp(Round(Times(minus, a, 0)), a.k);
  }
  const int k = a.k > b.k ? a.k : b.k;
  // A term 2^-60 below the other (the terms' own sizes are alike) cannot
  // reach the rounding of the sum.
  const bool a_counts = a.k - k > -60;
  const bool b_counts = b.k - k > -60;
  CDD sum = a_counts ? Times(minus, a, a.k - k) : CDD{{0, 0}, {0, 0}};
  if (b_counts) sum = Add(sum, Times(plus, b, b.k - k));
  return Ldexp(Round(sum), k);
}

}  // namespace

// One sine and cosine serve e^zeta and e^-zeta.
void ExpansionValues(std::complex<double> z, unsigned want, bool scaled,
                     std::complex<double> out[4]) {
  ExpansionTerms t;
  ComplexExpansion(z, want, &t);
  const CDD zeta = t.zeta;
  const bool has_plus_ai = t.far_sector;
  // The scaled Ai and Ai' up to ph z = 2 pi / 3 carry no phase at all.
  double s = 0.0;
  double c = 1.0;
  if (!scaled || Wants(want, kWantBis) || has_plus_ai) {
    if (t.wide) {
      SinCos(t.phase, DD{0.0, 0.0}, &s, &c);
    } else {
      SinCos(zeta.im, &s, &c);
    }
  }
  // Where the phase is lost (|Im zeta| > 2^53) it still does not matter to a
  // term that under- or overflows whatever its phase.
  const bool lost = std::isnan(c);
  const std::complex<double> up_phase(lost ? 1.0 : c, lost ? 0.0 : s);
  const std::complex<double> down_phase(lost ? 1.0 : c, lost ? 0.0 : -s);
  const std::complex<double> nan_phase(c, s);
  const Factor one = {std::complex<double>(1.0, 0.0), 1.0, 0};
  // e^(-Re zeta) for the unscaled Ai, e^(Re zeta) for the unscaled Bi (and
  // Ai beyond 2 pi / 3), and e^(-|Re zeta|) for the scaled
  // Bi, each computed the same way whatever else is wanted, so that the
  // four-value call gives the bits of the single ones.
  RealExp up = {1.0, 0};
  RealExp down = {1.0, 0};
  if (!scaled) {
    if (Wants(want, kWantAll)) down = ExpSplit(Neg(zeta.re));
    if (Wants(want, kWantBis) || has_plus_ai) up = ExpSplit(zeta.re);
  } else if (Wants(want, kWantBis)) {
    up = ExpSplit(zeta.re.hi >= 0 ? zeta.re : Neg(zeta.re));
  }
  // A term with a lost phase is NaN unless it leaves the range anyway.
  auto phased = [&](std::complex<double> phase, const RealExp& e) -> Factor {
    if (lost && e.k > -1200 && e.k < 1200) return {nan_phase, e.m, e.k};
    return {phase, e.m, e.k};
  };
  if (Wants(want, kWantAis)) {
    Factor a = one;
    Factor b = one;
    if (scaled) {
      if (has_plus_ai) {
        const RealExp twice = ExpSplit(DD{2.0 * zeta.re.hi, 2.0 * zeta.re.lo});
        b = phased(CMul(up_phase, up_phase), twice);
      }
    } else {
      a = phased(down_phase, down);
      b = phased(up_phase, up);
    }
    for (int j = 0; j < 2; ++j) {
      if (Wants(want, 1u << j)) {
        out[j] = Combine(t.minus[j], a, t.plus[j], b, has_plus_ai);
      }
    }
  }
  if (Wants(want, kWantBis)) {
    Factor a;
    Factor b;
    if (scaled) {
      // e^(-+zeta - |Re zeta|): one of the two real parts is exactly 0, the
      // other is -2|Re zeta|.
      const RealExp small = Inverse(up);
      const RealExp tiny = {small.m * small.m, 2 * small.k};
      const RealExp unit = {1.0, 0};
      if (zeta.re.hi >= 0) {
        a = phased(down_phase, tiny);
        b = phased(up_phase, unit);
      } else {
        a = phased(down_phase, unit);
        b = phased(up_phase, tiny);
      }
    } else {
      a = phased(down_phase, down);
      b = phased(up_phase, up);
    }
    for (int j = 2; j < 4; ++j) {
      if (Wants(want, 1u << j))
        out[j] = Combine(t.minus[j], a, t.plus[j], b, true);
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

// The lanes' parts: 1 the values, 2 the derivatives, 3 both.
int PartsOf(unsigned want) {
  return (Wants(want, kWantValues) ? 1 : 0) |
         (Wants(want, kWantDerivatives) ? 2 : 0);
}

// A chunk's rows, row r of point k at row(r)[k], and how many points they
// hold, padded to whole vectors.
struct ChunkRows {
  alignas(64) double rows[kExpansionRows * kChunkStride];
  std::size_t padded;
  double* row(int r) {
    return rows + static_cast<std::size_t>(r) * kChunkStride;
  }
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

// Up to kChunk points that InLanes: the lanes for the arithmetic, a loop
// for each point's phase and exponentials between them.
void UnscaledChunk(const std::complex<double>* z, const std::size_t* at,
                   std::size_t count, unsigned want,
                   std::complex<double> (*out)[4]) {
  ChunkRows chunk;
  const int parts = PartsOf(want);
  TermsOfChunk(z, at, count, parts, &chunk);
  const bool bis = Wants(want, kWantBis);
  ExpansionFactorLanes(chunk.rows, kChunkStride, chunk.padded, bis);
  RealExp down[kChunk];
  int top[kChunk];
  double* f = chunk.row(kRowFactors);
  for (std::size_t k = 0; k < chunk.padded; ++k) {
    RealExp d = {f[2 * kChunkStride + k],
                 static_cast<int>(chunk.row(kRowExponents)[k])};
    RealExp u = {f[3 * kChunkStride + k],
                 static_cast<int>(chunk.row(kRowExponents + 1)[k])};
    if (chunk.row(kRowRedo)[k] != 0.0) {
      // The single call's own paths, for the rare phase or exponent that
      // the lanes leave out.
      const DD zeta_re = {chunk.row(kRowZeta)[k], chunk.row(kRowZeta + 1)[k]};
      const DD zeta_im = {chunk.row(kRowZeta + 2)[k],
                          chunk.row(kRowZeta + 3)[k]};
      SinCos(zeta_im, &f[kChunkStride + k], &f[k]);
      d = ExpSplit(Neg(zeta_re));
      u = bis || chunk.row(kRowFar)[k] != 0.0 ? ExpSplit(zeta_re)
                                              : RealExp{1.0, 0};
    }
    // Combine's factors: m 2^(k - t) for the terms of a sum at scale 2^t,
    // Ai's e^-zeta term alone unscaled.
    const int t = d.k > u.k ? d.k : u.k;
    f[2 * kChunkStride + k] = d.m;
    f[3 * kChunkStride + k] = Ldexp(d.m, d.k - t);
    f[4 * kChunkStride + k] = Ldexp(u.m, u.k - t);
    f[5 * kChunkStride + k] = d.k - t > -60 ? 1.0 : 0.0;
    f[6 * kChunkStride + k] = u.k - t > -60 ? 1.0 : 0.0;
    if (k < count) {
      down[k] = d;
      top[k] = t;
    }
  }
  ExpansionProductLanes(chunk.rows, kChunkStride, chunk.padded, parts);
  for (std::size_t k = 0; k < count; ++k) {
    const bool far = chunk.row(kRowFar)[k] != 0.0;
    const double c = chunk.row(kRowFactors)[k];
    const double s = chunk.row(kRowFactors + 1)[k];
    const bool unit = down[k].m == 1.0 && c == 1.0 && -s == 0.0;
    std::complex<double>* o = out[at[k]];
    for (int j = 0; j < 4; ++j) {
      if (!Wants(want, 1u << j)) continue;
      const std::complex<double> v(chunk.row(kRowOut + 2 * j)[k],
                                   chunk.row(kRowOut + 2 * j + 1)[k]);
      if (j >= 2 || far) {
        o[j] = Ldexp(v, top[k]);
      } else if (unit) {
        // Combine takes such a term as it is, unrounded.
        o[j] = Ldexp(std::complex<double>(chunk.row(kRowTerms + 4 * j)[k],
                                          chunk.row(kRowTerms + 4 * j + 1)[k]),
                     down[k].k);
      } else {
        o[j] = Ldexp(v, down[k].k);
      }
    }
  }
}

// The scaled forms at up to kChunk points that InLanes. A point whose phase
// or exponential the lanes leave out goes through ExpansionValues whole.
void ScaledChunk(const std::complex<double>* z, const std::size_t* at,
                 std::size_t count, unsigned want,
                 std::complex<double> (*out)[4]) {
  ChunkRows chunk;
  const int parts = PartsOf(want);
  TermsOfChunk(z, at, count, parts, &chunk);
  ExpansionScaledFactorLanes(chunk.rows, kChunkStride, chunk.padded);
  int bi_top[kChunk];
  int ai_top[kChunk];
  double* f = chunk.row(kRowFactors);
  double* g = chunk.row(kRowAiFactors);
  for (std::size_t k = 0; k < chunk.padded; ++k) {
    // Bi: e^(-zeta - |Re zeta|) 2^a and e^(zeta - |Re zeta|) 2^b, one of a
    // and b 0; Ai beyond 2 pi / 3: 1 and e^(2 zeta) 2^t.
    const int a = static_cast<int>(chunk.row(kRowExponents)[k]);
    const int b = static_cast<int>(chunk.row(kRowExponents + 1)[k]);
    const int t = a > b ? a : b;
    f[2 * kChunkStride + k] = Ldexp(f[2 * kChunkStride + k], a - t);
    f[3 * kChunkStride + k] = Ldexp(f[3 * kChunkStride + k], b - t);
    f[4 * kChunkStride + k] = a - t > -60 ? 1.0 : 0.0;
    f[5 * kChunkStride + k] = b - t > -60 ? 1.0 : 0.0;
    const int twice = static_cast<int>(chunk.row(kRowAiExponent)[k]);
    const int u = twice > 0 ? twice : 0;
    g[2 * kChunkStride + k] = Ldexp(1.0, -u);
    g[3 * kChunkStride + k] = Ldexp(g[3 * kChunkStride + k], twice - u);
    g[4 * kChunkStride + k] = -u > -60 ? 1.0 : 0.0;
    g[5 * kChunkStride + k] = twice - u > -60 ? 1.0 : 0.0;
    if (k < count) {
      bi_top[k] = t;
      ai_top[k] = u;
    }
  }
  ExpansionScaledProductLanes(chunk.rows, kChunkStride, chunk.padded, parts);
  for (std::size_t k = 0; k < count; ++k) {
    std::complex<double>* o = out[at[k]];
    if (chunk.row(kRowRedo)[k] != 0.0) {
      ExpansionValues(z[at[k]], want, true, o);
      continue;
    }
    const bool far = chunk.row(kRowFar)[k] != 0.0;
    for (int j = 0; j < 4; ++j) {
      if (!Wants(want, 1u << j)) continue;
      const std::complex<double> v(chunk.row(kRowOut + 2 * j)[k],
                                   chunk.row(kRowOut + 2 * j + 1)[k]);
      if (j >= 2) {
        o[j] = Ldexp(v, bi_top[k]);
      } else if (far) {
        o[j] = Ldexp(v, ai_top[k]);
      } else {
        // Up to 2 pi / 3 the scaled Ai and Ai' are their terms.
        o[j] = std::complex<double>(chunk.row(kRowTerms + 4 * j)[k],
                                    chunk.row(kRowTerms + 4 * j + 1)[k]);
      }
    }
  }
}

}  // namespace

void ExpansionValuesMany(const std::complex<double>* z, std::size_t count,
                         unsigned want, bool scaled,
                         std::complex<double> (*out)[4]) {
  const auto chunk = scaled ? ScaledChunk : UnscaledChunk;
  std::size_t at[kChunk];
  std::size_t taken = 0;
  for (std::size_t i = 0; i < count; ++i) {
    if (!InLanes(z[i])) {
      ExpansionValues(z[i], want, scaled, out[i]);
      continue;
    }
    at[taken++] = i;
    if (taken == kChunk) {
      chunk(z, at, taken, want, out);
      taken = 0;
    }
  }
  if (taken > 0) chunk(z, at, taken, want, out);
}

void PositiveExpansion(double x, unsigned want, bool scaled, double v[4],
                       int e[4]) {
  const RealPowers pw = Powers(x);
  const DD zeta = pw.zeta;
  const DD q = pw.q;  // x^(1/4)
  const int n = TermsFor(zeta.hi);
  const double w = pw.w;
  // The exponentials to double-double, each on its own (one costs less than
  // a division), so that each value is rounded once and stays faithful.
  RealExpDD down = {{1.0, 0.0}, 0};
  RealExpDD up = {{1.0, 0.0}, 0};
  if (!scaled) {
    if (Wants(want, kWantAis)) down = ExpSplitDD(Neg(zeta));
    if (Wants(want, kWantBis)) up = ExpSplitDD(zeta);
  }
  if (Wants(want, kWantValues)) {
    double ev;
    double od;
    EvenOdd(kU, n, w, &ev, &od);
    const DD cm = Mul(kC, pw.inv_q);
    if (Wants(want, kWantAi)) {
      v[0] = Times(Mul(cm, down.m), ev - od);
      e[0] = down.k;
    }
    if (Wants(want, kWantBi)) {
      v[2] = Times(Mul(DD{2.0 * cm.hi, 2.0 * cm.lo}, up.m), ev + od);
      e[2] = up.k;
    }
  }
  if (Wants(want, kWantDerivatives)) {
    double ev;
    double od;
    EvenOdd(kV, n, w, &ev, &od);
    const DD cq = Mul(kC, q);
    if (Wants(want, kWantAiPrime)) {
      v[1] = -Times(Mul(cq, down.m), ev - od);
      e[1] = down.k;
    }
    if (Wants(want, kWantBiPrime)) {
      v[3] = Times(Mul(DD{2.0 * cq.hi, 2.0 * cq.lo}, up.m), ev + od);
      e[3] = up.k;
    }
  }
}

void NegativeExpansion(double x, unsigned want, double v[4]) {
  const RealPowers pw = Powers(-x);
  const DD zeta = pw.zeta;
  const DD q = pw.q;  // |x|^(1/4)
  // Near the zeros the values are the difference of nearly equal parts: the
  // phase's sine and cosine to double-double, and two terms beyond what the
  // envelope needs, so that the series' rest stays far below the value.
  const int n = std::min(TermsFor(zeta.hi) + 2, kExpansionTerms);
  const double w = pw.w;
  DD sn;
  DD cs;
  if (-x > kWideFrom) {
    SinCos(WideZetaOf(-x, 0.0).re_angle, Neg(kPiQuarter), &sn, &cs);
  } else {
    SinCosDD(Sub(zeta, kPiQuarter), &sn, &cs);
  }
  // With w imaginary the even part alternates: use -w^2 through i w.
  if (Wants(want, kWantValues)) {
    // sum (-1)^k u_k (-i zeta)^-k = P - i Q with P, Q real alternating sums.
    double p = 0.0;
    double qo = 0.0;
    const double w2 = -w * w;
    const int top_even = (n - 1) & ~1;
    for (int k = top_even; k >= 2; k -= 2) p = (p + kU[k]) * w2;
    const int top_odd = (n - 1) | 1;
    for (int k = (top_odd < n ? top_odd : top_odd - 2); k >= 1; k -= 2) {
      qo = qo * w2 + kU[k];
    }
    qo *= w;
    const DD cm = Mul(DD{2.0 * kC.hi, 2.0 * kC.lo}, pw.inv_q);
    if (Wants(want, kWantAi)) {
      v[0] = Times(cm, cs, cs.hi * p + sn.hi * qo);
    }
    if (Wants(want, kWantBi)) {
      v[2] = Times(cm, Neg(sn), -sn.hi * p + cs.hi * qo);
    }
  }
  if (Wants(want, kWantDerivatives)) {
    double p = 0.0;
    double qo = 0.0;
    const double w2 = -w * w;
    const int top_even = (n - 1) & ~1;
    for (int k = top_even; k >= 2; k -= 2) p = (p + kV[k]) * w2;
    const int top_odd = (n - 1) | 1;
    for (int k = (top_odd < n ? top_odd : top_odd - 2); k >= 1; k -= 2) {
      qo = qo * w2 + kV[k];
    }
    qo *= w;
    const DD cq = Mul(DD{2.0 * kC.hi, 2.0 * kC.lo}, q);
    if (Wants(want, kWantAiPrime)) {
      v[1] = Times(cq, sn, sn.hi * p - cs.hi * qo);
    }
    if (Wants(want, kWantBiPrime)) {
      v[3] = Times(cq, cs, cs.hi * p + sn.hi * qo);
    }
  }
}

}  // namespace airy::accurate::detail
