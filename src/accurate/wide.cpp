// Fixed-point numbers of n 32-bit words in two's complement, the top word
// the integer part: value = (integer of the words) 2^(-32 (n - 1)). Products
// are truncated to n words, so each costs at most 2^(-32 (n - 1)).
#include "accurate/wide.h"

#include <cmath>
#include <complex>
#include <cstdint>
#include <type_traits>

#include "accurate/kernels.h"

namespace airy::accurate::detail {
namespace {

#include "accurate/wide_constants.inc"

constexpr int kMaxWords = 56;

// A number of at most kRoom words. Below |z| = 2^106 at most 9 words are
// in use, and clearing and copying all 56 of the largest length took a
// large part of a value's time there: those lengths each have a room of
// their own (InWords), so that only the words in use are cleared and
// copied. Only words below the length in use are ever read, so a number in
// either room has the same words.
template <int kRoom>
struct FixedIn {
  std::uint32_t w[kRoom];
};

template <int kRoom>
struct CFixedIn {
  FixedIn<kRoom> re;
  FixedIn<kRoom> im;
};

template <int kRoom>
bool Negative(const FixedIn<kRoom>& a, int n) {
  return (a.w[n - 1] >> 31) != 0;
}

template <int kRoom>
FixedIn<kRoom> Zero() {
  return FixedIn<kRoom>{};
}

template <int kRoom>
void NegateInPlace(FixedIn<kRoom>* a, int n) {
  std::uint64_t carry = 1;
  for (int i = 0; i < n; ++i) {
    const std::uint64_t v = std::uint64_t{~a->w[i]} + carry;
    a->w[i] = static_cast<std::uint32_t>(v);
    carry = v >> 32;
  }
}

template <int kRoom>
FixedIn<kRoom> FAdd(const FixedIn<kRoom>& a, const FixedIn<kRoom>& b, int n) {
  FixedIn<kRoom> r{};
  std::uint64_t carry = 0;
  for (int i = 0; i < n; ++i) {
    const std::uint64_t v = std::uint64_t{a.w[i]} + b.w[i] + carry;
    r.w[i] = static_cast<std::uint32_t>(v);
    carry = v >> 32;
  }
  return r;
}

template <int kRoom>
FixedIn<kRoom> FSub(const FixedIn<kRoom>& a, const FixedIn<kRoom>& b, int n) {
  FixedIn<kRoom> nb = b;
  NegateInPlace(&nb, n);
  return FAdd(a, nb, n);
}

// a / 2, rounded towards -infinity.
template <int kRoom>
FixedIn<kRoom> Half(const FixedIn<kRoom>& a, int n) {
  FixedIn<kRoom> r;
  for (int i = 0; i < n - 1; ++i) r.w[i] = (a.w[i] >> 1) | (a.w[i + 1] << 31);
  r.w[n - 1] =
      static_cast<std::uint32_t>(static_cast<std::int32_t>(a.w[n - 1]) >> 1);
  return r;
}

// |a| into m[0 .. n-1].
template <int kRoom>
void Magnitude(const FixedIn<kRoom>& a, int n, bool negative,
               std::uint32_t* m) {
  std::uint64_t carry = negative ? 1 : 0;
  const std::uint32_t flip = negative ? 0xFFFFFFFFu : 0u;
  for (int i = 0; i < n; ++i) {
    const std::uint64_t v = std::uint64_t{a.w[i] ^ flip} + carry;
    m[i] = static_cast<std::uint32_t>(v);
    carry = v >> 32;
  }
}

// Two words a limb: a product then takes a quarter of the multiplications
// that words would.
__extension__ using Wide = unsigned __int128;

// |a| as limbs: words 2 i and 2 i + 1 in limb i, a word past n 0.
template <int kRoom>
void MagnitudeLimbs(const FixedIn<kRoom>& a, int n, bool negative,
                    std::uint64_t* limbs) {
  std::uint64_t carry = negative ? 1 : 0;
  for (int i = 0; 2 * i < n; ++i) {
    const int low = 2 * i;
    const bool pair = low + 1 < n;
    const std::uint64_t mask = pair ? ~std::uint64_t{0} : 0xFFFFFFFFu;
    const std::uint64_t high = pair ? std::uint64_t{a.w[low + 1]} << 32 : 0;
    const std::uint64_t word = a.w[low] | high;
    const std::uint64_t v = ((negative ? ~word : word) & mask) + carry;
    limbs[i] = v & mask;
    carry = v < carry ? 1 : 0;
  }
}

// Words first .. first + n - 1 of the limbs p, negated if asked.
template <int kRoom>
FixedIn<kRoom> WordsOf(const std::uint64_t* p, int first, int n, bool negate) {
  FixedIn<kRoom> r{};
  std::uint64_t carry = negate ? 1 : 0;
  const std::uint32_t flip = negate ? 0xFFFFFFFFu : 0u;
  for (int i = 0; i < n; ++i) {
    const int word = first + i;
    const auto w = static_cast<std::uint32_t>(p[word / 2] >> (32 * (word % 2)));
    const std::uint64_t v = std::uint64_t{w ^ flip} + carry;
    r.w[i] = static_cast<std::uint32_t>(v);
    carry = v >> 32;
  }
  return r;
}

// Of the words' products a_i b_j only those with i + j >= low are summed.
// Limb column c holds word columns 2c, 2c + 1 and 2c + 2: all four of its
// words' products count where 2c >= low, none where 2c + 2 < low, and in
// the one column between, all but the two low words' where 2c = low - 1,
// only the two high words' where 2c = low - 2.
Wide EdgeProduct(std::uint64_t a, std::uint64_t b, int c, int low) {
  if (2 * c == low - 1) {
    return Wide{a} * b - Wide{a & 0xFFFFFFFFu} * (b & 0xFFFFFFFFu);
  }
  const std::uint64_t high = (a >> 32) * (b >> 32);
  return Wide{high} << 64;
}

// A 192-bit sum: s + 2^128 over.
struct Sum {
  Wide s = 0;
  std::uint64_t over = 0;
};

void Accumulate(Sum* sum, Wide t) {
  sum->s += t;
  sum->over += sum->s < t ? 1 : 0;
}

// Limb column c of sum_i a_i b_(c-i) over the limbs first <= i <= last of
// a (those outside are 0), in two sums so that their carries do not wait
// on each other.
Sum Column(const std::uint64_t* la, const std::uint64_t* lb, int m, int c,
           int first, int last) {
  const int i0 = c - m + 1 > first ? c - m + 1 : first;
  const int i1 = c < last ? c : last;
  Sum even;
  Sum odd;
  int i = i0;
  for (; i + 1 <= i1; i += 2) {
    Accumulate(&even, Wide{la[i]} * lb[c - i]);
    Accumulate(&odd, Wide{la[i + 1]} * lb[c - i - 1]);
  }
  if (i <= i1) Accumulate(&even, Wide{la[i]} * lb[c - i]);
  Accumulate(&even, odd.s);
  even.over += odd.over;
  return even;
}

template <int kRoom>
FixedIn<kRoom> LimbProduct(const FixedIn<kRoom>& a, const FixedIn<kRoom>& b,
                           int n) {
  const bool na = Negative(a, n);
  const bool nb = Negative(b, n);
  const int m = (n + 1) / 2;
  std::uint64_t la[kRoom / 2];
  std::uint64_t lb[kRoom / 2];
  MagnitudeLimbs(a, n, na, la);
  MagnitudeLimbs(b, n, nb, lb);
  // The full product has 2n words; words n-1 .. 2n-2 are the result. Of
  // the words below only the carries matter, and the products a_i b_j with
  // i + j < n - 4 add less than n 2^-64 units of the result's last word
  // together: they are left out.
  const int low = n - 4 < 0 ? 0 : n - 4;
  const int edge = low % 2 == 0 ? low / 2 - 1 : (low - 1) / 2;
  // Only a's nonzero limbs take part: w's parts have 53 bits, and the top
  // limbs of Newton's residual 1 - w t^2 are 0. The same products are summed
  // in either order of the factors, so a b and b a are the same words, and
  // the factor with more zero limbs goes first.
  int first = 0;
  while (first < m - 1 && la[first] == 0) ++first;
  int last = m - 1;
  while (last > first && la[last] == 0) --last;
  std::uint64_t p[kRoom];
  Sum carried;
  for (int c = edge < 0 ? 0 : edge; c < 2 * m; ++c) {
    Sum column;
    if (c == edge) {
      const int i1 = c < last ? c : last;
      for (int i = c - m + 1 > first ? c - m + 1 : first; i <= i1; ++i) {
        Accumulate(&column, EdgeProduct(la[i], lb[c - i], c, low));
      }
    } else {
      column = Column(la, lb, m, c, first, last);
    }
    Accumulate(&carried, column.s);
    carried.over += column.over;
    p[c] = static_cast<std::uint64_t>(carried.s);
    carried.s = (carried.s >> 64) | (Wide{carried.over} << 64);
    carried.over = 0;
  }
  return WordsOf<kRoom>(p, n - 1, n, na != nb);
}

// The product word by word, as the lengths below kLimbsFrom take it, column
// by column: the same products summed exactly as the row by row form sums
// them, so the same words, but with no product waiting on the carry of the
// one before; and at a length known to the compiler, with every index fixed,
// the loops unroll into straight-line code.
template <int n>
FixedIn<n> WordProductOf(const FixedIn<n>& a, const FixedIn<n>& b) {
  const bool na = Negative(a, n);
  const bool nb = Negative(b, n);
  std::uint32_t ma[n];
  std::uint32_t mb[n];
  Magnitude(a, n, na, ma);
  Magnitude(b, n, nb, mb);
  // The full product has 2n words; words n-1 .. 2n-2 are the result. Of
  // the words below only the carries matter, and the products a_i b_j with
  // i + j < n - 4 add less than n 2^-64 units of the result's last word
  // together: they are left out. A column's sum, at most n products of
  // 2^64 and the carry, stays below 2^68.
  constexpr int low = n - 4 < 0 ? 0 : n - 4;
  FixedIn<n> r;
  Wide sum = 0;
#pragma GCC unroll 20
  for (int c = low; c < 2 * n - 1; ++c) {
    const int i0 = c - n + 1 > 0 ? c - n + 1 : 0;
    const int i1 = c < n - 1 ? c : n - 1;
#pragma GCC unroll 12
    for (int i = i0; i <= i1; ++i) sum += std::uint64_t{ma[i]} * mb[c - i];
    if (c >= n - 1) r.w[c - n + 1] = static_cast<std::uint32_t>(sum);
    sum >>= 32;
  }
  if (na != nb) NegateInPlace(&r, n);
  return r;
}

// Both forms sum the same products, so they give the same words. Limbs
// cost fewer multiplications and more bookkeeping, which at the few words
// of |z| below 2^106 is the larger part: all in limbs, the batches and the
// single calls there took 1.1 to 1.2 times as long as the word products row
// by row, before they went by columns (tools/batch_speed_compare.py).
// The lengths below it have rooms of their own (InWords), which hold
// exactly their length's words; the largest room takes the limbs.
constexpr int kLimbsFrom = 10;

template <int kRoom>
FixedIn<kRoom> FMul(const FixedIn<kRoom>& a, const FixedIn<kRoom>& b, int n) {
  if constexpr (kRoom < kLimbsFrom) {
    return WordProductOf<kRoom>(a, b);
  } else {
    return LimbProduct(a, b, n);
  }
}

// v 2^shift exactly while it is below 2^31 and its bits reach no lower than
// 2^(-32 (n-1)); lower bits are cut off. The shift is applied to the
// exponent, so that a part of z far smaller than the other keeps its bits
// instead of turning subnormal.
template <int kRoom>
FixedIn<kRoom> FromDouble(double v, int n, int shift = 0) {
  FixedIn<kRoom> r = Zero<kRoom>();
  if (v == 0) return r;
  int e;
  const double m = std::frexp(std::fabs(v), &e);  // v = m 2^e, 1/2 <= m < 1
  e += shift;
  const auto bits = static_cast<std::uint64_t>(std::ldexp(m, 53));
  // bits 2^(e - 53) in units of 2^(-32 (n - 1)): shift by s.
  const int s = e - 53 + 32 * (n - 1);
  for (int i = 0; i < n; ++i) {
    // word i holds bits [32 i, 32 i + 32) of bits << s.
    const int lo = 32 * i - s;  // bit of `bits` at word i's bit 0
    std::uint64_t word = 0;
    if (lo >= 64 || lo <= -32) continue;
    if (lo >= 0) {
      word = bits >> lo;
    } else {
      word = bits << (-lo);
    }
    r.w[i] = static_cast<std::uint32_t>(word);
  }
  if (v < 0) NegateInPlace(&r, n);
  return r;
}

// 64 bits [top - 64, top) of the words, zeros below bit 0.
template <int kRoom>
std::uint64_t Bits(const FixedIn<kRoom>& a, int n, int top) {
  std::uint64_t r = 0;
  for (int b = top - 32; b >= top - 64; b -= 32) {
    // 32 bits from b.
    std::uint64_t chunk = 0;
    if (b >= 0) {
      const int i = b / 32;
      const int off = b % 32;
      std::uint64_t v = a.w[i];
      if (i + 1 < n) v |= std::uint64_t{a.w[i + 1]} << 32;
      chunk = (v >> off) & 0xFFFFFFFFu;
    } else if (b > -32) {
      chunk = (std::uint64_t{a.w[0]} << (-b)) & 0xFFFFFFFFu;
    }
    r = (r << 32) | chunk;
  }
  return r;
}

// The value times 2^scale as a double-double (+-inf beyond the range).
template <int kRoom>
DD ToDD(const FixedIn<kRoom>& a, int n, int scale) {
  FixedIn<kRoom> m = a;
  const bool neg = Negative(a, n);
  if (neg) NegateInPlace(&m, n);
  int t = n - 1;
  while (t >= 0 && m.w[t] == 0) --t;
  if (t < 0) return {0.0, 0.0};
  DD sum = {0.0, 0.0};
  for (int i = t; i >= 0 && i > t - 4; --i) {
    sum = Add(sum, std::ldexp(static_cast<double>(m.w[i]), 32 * (i - t)));
  }
  const int e = 32 * (t - (n - 1)) + scale;
  DD r = {std::ldexp(sum.hi, e), std::ldexp(sum.lo, e)};
  if (std::isinf(r.hi)) r.lo = 0.0;
  return neg ? Neg(r) : r;
}

// a 2^(3k) (2/pi) modulo 2 pi, for a = X 4/(3 pi) with 32 (n - 1) - 3k >= 96
// fractional bits: bits 2^1 and 2^0 of a 2^(3k) give the quadrant, the next
// 128 the fraction. Two's complement is arithmetic modulo 2^(32 n), so the
// low bits are right for negative values too.
template <int kRoom>
ReducedAngle Reduce(const FixedIn<kRoom>& a, int n, int k3) {
  const int top = 32 * (n - 1) - k3 + 2;
  const std::uint64_t hi = Bits(a, n, top);
  const std::uint64_t lo = Bits(a, n, top - 64);
  // The fraction f in [-1/2, 1/2) as a signed 128-bit number A:B 2^-128,
  // and the quadrant rounded to nearest.
  const std::uint64_t fa = (hi << 2) | (lo >> 62);
  const std::uint64_t fb = lo << 2;
  const int quadrant = static_cast<int>(((hi >> 62) + (fa >> 63)) & 3u);
  const auto top32 = static_cast<std::int32_t>(fa >> 32);
  DD f = {std::ldexp(static_cast<double>(top32), -32), 0.0};
  f = Add(f, std::ldexp(static_cast<double>(fa & 0xFFFFFFFFu), -64));
  f = Add(f, std::ldexp(static_cast<double>(fb >> 32), -96));
  f = Add(f, std::ldexp(static_cast<double>(fb & 0xFFFFFFFFu), -128));
  constexpr DD kPiHalf = {0x1.921fb54442d18p+0, 0x1.1a62633145c07p-54};
  return {Mul(kPiHalf, f), quadrant};
}

template <int kRoom>
CFixedIn<kRoom> CMulF(const CFixedIn<kRoom>& a, const CFixedIn<kRoom>& b,
                      int n) {
  return {FSub(FMul(a.re, b.re, n), FMul(a.im, b.im, n), n),
          FAdd(FMul(a.re, b.im, n), FMul(a.im, b.re, n), n)};
}

// a^2 with Re a Im a formed once: a product does not depend on the order of
// its factors.
template <int kRoom>
CFixedIn<kRoom> CSquareF(const CFixedIn<kRoom>& a, int n) {
  const FixedIn<kRoom> cross = FMul(a.re, a.im, n);
  return {FSub(FMul(a.re, a.re, n), FMul(a.im, a.im, n), n),
          FAdd(cross, cross, n)};
}

// The size of z = x + iy = 2^(2k) w, max(|Re w|, Im w) in [1/4, 1), and
// the length n of its words: 2^(3k) w^(3/2) to 2^-70 absolute needs 3k +
// 70 fractional bits of w^(3/2), plus a guard for the products.
struct WideSize {
  int k;
  int n;
};

constexpr int ZetaWords(int k) { return (3 * k + 96 + 31) / 32 + 1; }
// The phase of the negative axis next to a zero takes one word more.
constexpr int PhaseWords(int k) { return ZetaWords(k) + 1; }
// k of 2^(e - 1) <= |z| < 2^e.
constexpr int HalfExponent(int e) { return (e + 1) / 2; }

WideSize SizeOf(double x, double y) {
  int e;
  std::frexp(std::fabs(x) > y ? std::fabs(x) : y, &e);
  const int k = HalfExponent(e);
  const int n = ZetaWords(k);
  return {k, n < kMaxWords ? n : kMaxWords};
}

// From |z| = 1 to 2^106, zeta takes 5 to 9 words, the phase from x = 1 to
// 2^84 6 to 9: the lengths that have rooms of their own.
static_assert(ZetaWords(HalfExponent(1)) == 5 &&
              ZetaWords(HalfExponent(106)) == kLimbsFrom - 1 &&
              ZetaWords(HalfExponent(107)) == kLimbsFrom);
static_assert(PhaseWords(HalfExponent(1)) == 6 &&
              PhaseWords(HalfExponent(84)) == kLimbsFrom - 1 &&
              PhaseWords(HalfExponent(85)) == kLimbsFrom);

// run(room) with the room of n words' own, or the largest.
template <class Run>
auto InWords(int n, const Run& run) {
  switch (n) {
    case 5:
      return run(std::integral_constant<int, 5>{});
    case 6:
      return run(std::integral_constant<int, 6>{});
    case 7:
      return run(std::integral_constant<int, 7>{});
    case 8:
      return run(std::integral_constant<int, 8>{});
    case 9:
      return run(std::integral_constant<int, 9>{});
    default:
      return run(std::integral_constant<int, kMaxWords>{});
  }
}

// The length in words: a room's own, known to the compiler, or the one
// asked for in the largest room.
template <int kRoom>
constexpr int LengthIn(int n) {
  return kRoom == kMaxWords ? n : kRoom;
}

// v = w^(3/2) in n words, and 3k: zeta is (2/3) 2^(3k) v.
template <int kRoom>
struct WidePower {
  CFixedIn<kRoom> v;
  int n;
  int k3;
};

template <int kRoom>
WidePower<kRoom> PowerOf(double x, double y, WideSize size) {
  const int k = size.k;
  const int k3 = 3 * k;
  const int n = LengthIn<kRoom>(size.n);
  const double wr = std::ldexp(x, -2 * k);
  const double wi = std::ldexp(y, -2 * k);
  const CFixedIn<kRoom> w = {FromDouble<kRoom>(x, n, -2 * k),
                             FromDouble<kRoom>(y, n, -2 * k)};
  // t = w^(-1/2) by Newton's t += t (1 - w t^2) / 2 from a double start,
  // which doubles the bits each time: 6 steps reach 53 words.
  // Only +, -, *, / and sqrt, so that the start, and with it the result, is
  // the same on every processor.
  const std::complex<double> t0 = CRecip(CSqrt(std::complex<double>(wr, wi)));
  CFixedIn<kRoom> t = {FromDouble<kRoom>(t0.real(), n),
                       FromDouble<kRoom>(t0.imag(), n)};
  const FixedIn<kRoom> one = FromDouble<kRoom>(1.0, n);
  // On the positive axis every imaginary part stays 0.
  const bool real = y == 0 && x > 0;
  for (int bits = 48; bits < 32 * (n - 1) + 8; bits *= 2) {
    if (real) {
      const FixedIn<kRoom> u = FMul(w.re, FMul(t.re, t.re, n), n);
      const FixedIn<kRoom> d = FMul(FSub(one, u, n), t.re, n);
      t.re = FAdd(t.re, Half(d, n), n);
      continue;
    }
    const CFixedIn<kRoom> t2 = CSquareF(t, n);
    const CFixedIn<kRoom> u = CMulF(w, t2, n);
    const CFixedIn<kRoom> err = {FSub(one, u.re, n),
                                 FSub(Zero<kRoom>(), u.im, n)};
    const CFixedIn<kRoom> d = CMulF(err, t, n);
    t = {FAdd(t.re, Half(d.re, n), n), FAdd(t.im, Half(d.im, n), n)};
  }
  // w^(3/2) = w (w t).
  const CFixedIn<kRoom> v =
      real ? CFixedIn<kRoom>{FMul(w.re, FMul(w.re, t.re, n), n), Zero<kRoom>()}
           : CMulF(w, CMulF(w, t, n), n);
  return {v, n, k3};
}

// 4 / (3 pi) in n words.
template <int kRoom>
FixedIn<kRoom> FourOverThreePi(int n) {
  FixedIn<kRoom> c{};
  for (int i = 0; i < n - 1; ++i) c.w[i] = kFourOverThreePi[n - 2 - i];
  return c;
}

template <int kRoom>
WideZeta ZetaIn(double x, double y, WideSize size) {
  const WidePower<kRoom> p = PowerOf<kRoom>(x, y, size);
  const int n = p.n;
  FixedIn<kRoom> two_thirds{};
  for (int i = 0; i < n - 1; ++i) two_thirds.w[i] = 0xAAAAAAAAu;
  WideZeta r;
  r.re = ToDD(FMul(p.v.re, two_thirds, n), n, p.k3);
  r.im = ToDD(FMul(p.v.im, two_thirds, n), n, p.k3).hi;
  r.im_angle = Reduce(FMul(p.v.im, FourOverThreePi<kRoom>(n), n), n, p.k3);
  return r;
}

template <int kRoom>
ReducedAngle AxisAngleIn(double x, WideSize size) {
  const WidePower<kRoom> p = PowerOf<kRoom>(x, 0.0, size);
  return Reduce(FMul(p.v.re, FourOverThreePi<kRoom>(p.n), p.n), p.n, p.k3);
}

// As in ZetaIn with y = 0, and one more word: 32 (n - 1) - 3k >= 128
// fractional bits, so that the truncated products stay below 2^-120 of the
// phase and the reduction's 128-bit fraction is right to its last bits.
template <int kRoom>
ReducedAngle PhaseIn(double x, int k, int words) {
  const int k3 = 3 * k;
  const int n = LengthIn<kRoom>(words);
  const FixedIn<kRoom> w = FromDouble<kRoom>(x, n, -2 * k);
  // A start to double-double (about 2^-100) leaves one Newton step for the
  // up to 7 words of |x| < 2^32.
  const DD t0 = Div(DD{1.0, 0.0}, SqrtDD(std::ldexp(x, -2 * k)));
  FixedIn<kRoom> t =
      FAdd(FromDouble<kRoom>(t0.hi, n), FromDouble<kRoom>(t0.lo, n), n);
  const FixedIn<kRoom> one = FromDouble<kRoom>(1.0, n);
  for (int bits = 100; bits < 32 * (n - 1) + 8; bits *= 2) {
    const FixedIn<kRoom> u = FMul(w, FMul(t, t, n), n);
    t = FAdd(t, Half(FMul(FSub(one, u, n), t, n), n), n);
  }
  const FixedIn<kRoom> c = FourOverThreePi<kRoom>(n);
  // zeta 2/pi = 2^(3k) w^(3/2) 4/(3 pi); pi/4 is half a quadrant, taken off
  // exactly.
  const FixedIn<kRoom> a = FMul(FMul(w, FMul(w, t, n), n), c, n);
  return Reduce(FSub(a, FromDouble<kRoom>(0.5, n, -k3), n), n, k3);
}

}  // namespace

WideZeta WideZetaOf(double x, double y) {
  const WideSize size = SizeOf(x, y);
  return InWords(size.n, [&](auto room) {
    return ZetaIn<decltype(room)::value>(x, y, size);
  });
}

ReducedAngle WideAxisAngle(double x) {
  const WideSize size = SizeOf(x, 0.0);
  return InWords(size.n, [&](auto room) {
    return AxisAngleIn<decltype(room)::value>(x, size);
  });
}

ReducedAngle NegativeAxisPhase(double x) {
  int e;
  std::frexp(x, &e);
  const int k = HalfExponent(e);
  const int n = PhaseWords(k);
  return InWords(
      n, [&](auto room) { return PhaseIn<decltype(room)::value>(x, k, n); });
}

void SinCos(const ReducedAngle& a, DD offset, double* s, double* c) {
  double sn;
  double cs;
  SinCos(Add(a.r, offset), &sn, &cs);
  Quadrant(a.quadrant, sn, cs, s, c);
}

void SinCos(const ReducedAngle& a, DD offset, DD* s, DD* c) {
  DD sn;
  DD cs;
  SinCosDD(Add(a.r, offset), &sn, &cs);
  Quadrant(a.quadrant, sn, cs, s, c);
}

}  // namespace airy::accurate::detail
