// What the pieces of the accurate Airy functions give each other. Nothing
// here is part of the public interface.
#pragma once

#include <array>
#include <bit>
#include <cmath>
#include <complex>
#include <cstddef>
#include <cstdint>
#include <new>

#include "accurate/double_double.h"
#include "accurate/lanes.h"

namespace airy::accurate::detail {

// Complex arithmetic written out, so that both compilers round the
// same operations the same way and no NaN-recovery path sits in the hot loops.
inline std::complex<double> CMul(std::complex<double> a,
                                 std::complex<double> b) {
  return {a.real() * b.real() - a.imag() * b.imag(),
          a.real() * b.imag() + a.imag() * b.real()};
}
inline std::complex<double> CAdd(std::complex<double> a,
                                 std::complex<double> b) {
  return {a.real() + b.real(), a.imag() + b.imag()};
}
inline std::complex<double> CScale(std::complex<double> a, double s) {
  return {a.real() * s, a.imag() * s};
}
inline std::complex<double> CTimesI(std::complex<double> a) {
  return {-a.imag(), a.real()};
}
// 2^k for -1022 <= k <= 1023.
inline double Pow2(int k) {
  return std::bit_cast<double>(static_cast<std::uint64_t>(k + 1023) << 52);
}
// v 2^k by multiplications, rounded once where the result is subnormal as
// long as v 2^(k + 1000) is normal; cheaper than the libm call.
inline double Ldexp(double v, int k) {
  if (k == 0) return v;  // the common case
  if (k > 1000) {
    v *= Pow2(1000);
    k = k - 1000 > 1023 ? 1023 : k - 1000;
  } else if (k < -1000) {
    v *= Pow2(k < -2022 ? -1022 : k + 1000);
    k = -1000;
  }
  return v * Pow2(k);
}
inline std::complex<double> Ldexp(std::complex<double> v, int k) {
  return {Ldexp(v.real(), k), Ldexp(v.imag(), k)};
}

// Round to nearest integer for |x| < 2^51, without a libm call.
inline double RoundToInt(double x) {
  constexpr double kMagic = 6755399441055744.0;  // 1.5 * 2^52
  return x >= 0 ? (x + kMagic) - kMagic : -((-x + kMagic) - kMagic);
}

// 1 / ((n + 1)(n + 2)), rounded once by the compiler: the Airy equation's
// recurrence between Taylor coefficients, (n + 1)(n + 2) c_(n+2) =
// x0 c_n + c_(n-1), for the steps from the nodes and the series about the
// real zeros.
constexpr std::array<double, 24> Reciprocals() {
  std::array<double, 24> r{};
  for (std::size_t n = 0; n < r.size(); ++n) {
    r[n] = 1.0 / static_cast<double>((n + 1) * (n + 2));
  }
  return r;
}
inline constexpr std::array<double, 24> kRecip = Reciprocals();

// e^a = m * 2^k with m near 1 (k saturates far beyond the double range).
struct RealExp {
  double m;
  int k;
};
struct ComplexExp {
  std::complex<double> m;
  int k;
};
// e^(-a) from e^a = m 2^k.
inline RealExp Inverse(RealExp e) { return {1.0 / e.m, -e.k}; }

}  // namespace airy::accurate::detail

// zeta, square roots, exponentials and phases, inline so that the compilers
// can interleave them with the series.
#include "accurate/elementary.h"
#include "accurate/wide.h"

namespace airy::accurate::detail {

// The bits of `want`, one for each of the four values in the order Ai, Ai',
// Bi, Bi', and the groups the kernels share work by.
inline constexpr unsigned kWantAi = 1;
inline constexpr unsigned kWantAiPrime = 2;
inline constexpr unsigned kWantBi = 4;
inline constexpr unsigned kWantBiPrime = 8;
inline constexpr unsigned kWantAis = kWantAi | kWantAiPrime;
inline constexpr unsigned kWantBis = kWantBi | kWantBiPrime;
inline constexpr unsigned kWantValues = kWantAi | kWantBi;
inline constexpr unsigned kWantDerivatives = kWantAiPrime | kWantBiPrime;
inline constexpr unsigned kWantAll = kWantAis | kWantBis;

// Whether any of `bits` is wanted.
constexpr bool Wants(unsigned want, unsigned bits) {
  return (want & bits) != 0;
}

// The parts of the steps and expansions that `want` takes: 1 the values,
// 2 the derivatives, 3 both.
constexpr int PartsOf(unsigned want) {
  return (Wants(want, kWantValues) ? 1 : 0) |
         (Wants(want, kWantDerivatives) ? 2 : 0);
}

// Taylor steps from the tabulated nodes. want: bit j for value j of Ai, Ai',
// Bi, Bi', written to out[j]; each value comes out the same whatever else
// is wanted.
// |x| <= 100.
void TaylorReal(double x, unsigned want, double out[4]);
// Value j (Ai, Ai', Bi, Bi') at -101 < x < 0 from the Taylor series about
// the nearest zero of that function, into *v; false (and *v any) where no
// zero is near enough for the series.
bool NearZeroValue(double x, int j, double* v);
// Its table for function j (rows of 5 doubles: the s-th zero in three words
// in row s - 1, then the derivative there, of Ai' and Bi' the function, in
// two), the number of rows, and where the zeros lie: near zeta = (s -
// shift) pi.
const double* RealZeroRows(int j);
int RealZeroCount();
inline double RealZeroShift(int j) { return j == 0 || j == 3 ? 0.25 : 0.75; }
// TaylorReal's values before their one rounding, as hi + lo (hi is
// TaylorReal's value): both of each pair wanted.
void TaylorRealUnrounded(double x, unsigned want, DD out[4]);
// The scaled real forms for kScaledNodesFrom <= x <= 100, from their own
// Taylor series (whose node table starts there).
inline constexpr double kScaledNodesFrom = 2.0;
void TaylorScaledReal(double x, unsigned want, double out[4]);
// Im z >= 0, |z| <= 10 (computes whole pairs: Ai with Ai', Bi with Bi').
void TaylorComplex(std::complex<double> z, unsigned want,
                   std::complex<double> out[4]);
// The scaled forms there, from the nodes of the scaled functions.
void TaylorComplexScaled(std::complex<double> z, unsigned want,
                         std::complex<double> out[4]);

// The same for many points at once, each value with the bits of the single
// step's: at most kBatchBlock points, out[i][j] for point i.
inline constexpr std::size_t kBatchBlock = 256;
// A block's scratch arrays for the lanes, with room for a vector past it.
inline constexpr std::size_t kLanePadded = kBatchBlock + kMaxLanes;
// The lanes of such an array past count take the first point's value.
inline void PadLanes(double* x, std::size_t count) {
  for (std::size_t k = count; k < kLanePadded; ++k) x[k] = x[0];
}

// Room for n objects of T, not initialised: std::complex zeroes itself on
// construction, which for the batches' blocks of scratch values would cost
// a tenth of their time, and they write every element before reading it.
// T must be implicit-lifetime (std::complex<double> and arrays of it are):
// the byte array's storage then holds the objects as they are written.
template <class T, std::size_t n>
class Scratch {
 public:
  T* get() { return std::launder(reinterpret_cast<T*>(bytes_)); }

 private:
  alignas(T) std::byte bytes_[sizeof(T) * n];
};
// |x| <= 100; value j into out[j][i] for point i, where wanted. The
// arrays are written in whole vectors: each needs room for count rounded
// up to kMaxLanes (lanes.h).
void TaylorRealMany(const double* x, std::size_t count, unsigned want,
                    double* const out[4]);
// The node of the real steps nearest x, 0 .. kRealNodeKeys - 1 from the
// left, for |x| <= 100 (the scaled forms' nodes from x = 2 on have the same
// spacing); kRealNodeKeys for every other x.
inline constexpr int kRealNodeKeys = 1601;
void RealNodeKeys(const double* x, std::size_t count, std::uint16_t* key);
// 2 <= x <= 100, the same.
void TaylorScaledRealMany(const double* x, std::size_t count, unsigned want,
                          double* const out[4]);
// The scaled forms at 0 < x < 2, the same: each value with its power of two
// (the single calls' mantissa and exponent, multiplied out).
void TaylorScaledSmallMany(const double* x, std::size_t count, unsigned want,
                           double* const out[4]);
// -x where sign is the sign bit, x where it is 0: what std::conj does to the
// imaginary part, without a branch on the half-plane, which would
// mispredict on points in no order.
inline double FlipSign(double x, std::uint64_t sign) {
  return std::bit_cast<double>(std::bit_cast<std::uint64_t>(x) ^ sign);
}
// Where the complex batches' values go: value j of point k to
// out[j][at[k]], with the sign of its imaginary part flipped by flip[k]
// (the points of the lower half-plane, taken as their conjugates). out[j]
// is null where value j is not wanted. Writing there straight from the
// lanes spares the values two passes through scratch blocks.
struct ComplexDestination {
  std::complex<double>* const* out;
  const std::size_t* at;
  const std::uint64_t* flip;
  void Put(std::size_t k, int j, double re, double im) const {
    out[j][at[k]] = {re, FlipSign(im, flip[k])};
  }
};
// The points re[k] + i im[k] with im[k] > 0, |z| <= 10, scaled or not;
// point k's values to `to` as k. re and im need room for count rounded up
// to kMaxLanes (lanes.h), the points past count any of the others.
void TaylorComplexMany(const double* re, const double* im, std::size_t count,
                       unsigned want, bool scaled,
                       const ComplexDestination& to);

// Beyond this |Re z| or |Im z| zeta and its phase come from WideZetaOf.
inline constexpr double kWideFrom = 0x1p32;
// The values for Im z > 0, |z| > 10, scaled or not; want: bit j for value j.
void ExpansionValues(std::complex<double> z, unsigned want, bool scaled,
                     std::complex<double> out[4]);

// The same at count <= kBatchBlock points, with Im z > 0 and |z| > 10;
// point k's values to `to` as k.
void ExpansionValuesMany(const std::complex<double>* z, std::size_t count,
                         unsigned want, bool scaled,
                         const ComplexDestination& to);

// Up to here the real expansions' powers of x need no scaling (beyond, the
// splits of their products would overflow).
inline constexpr double kPlainPowersTo = 1e150;
// Real x > 100: value j = ldexp(v[j], e[j]); scaled drops e^(-+zeta).
void PositiveExpansion(double x, unsigned want, bool scaled, double v[4],
                       int e[4]);
// The same at count <= kBatchBlock points 100 < x[i] <= 1e150, v[at[i]]
// and e[at[i]] for point i.
void PositiveExpansionMany(const double* x, std::size_t count, unsigned want,
                           bool scaled, const std::size_t* at, double (*v)[4],
                           int (*e)[4]);
// Whether x goes to PositiveExpansionMany.
inline bool InPositiveLanes(double x) {
  return x > 100.0 && x <= kPlainPowersTo;
}
// Real x < -100.
void NegativeExpansion(double x, unsigned want, double v[4]);
// The same at count <= kBatchBlock points -2^32 <= x[i] < -100, value j of
// point i to out[j][i] for bit j of want (the rows with room for
// kLanePadded values).
void NegativeExpansionMany(const double* x, std::size_t count, unsigned want,
                           double* const out[4]);
// Whether x goes to NegativeExpansionMany.
inline bool InNegativeLanes(double x) { return x < -100.0 && -x <= kWideFrom; }
// The same without the refinement of the values next to a zero (where a
// value is a small difference of its parts), for callers that need such a
// value only to a few units of 2^-53 of its envelope; the result tells
// which of the wanted values could be off by a quarter of their ulp.
unsigned NegativeExpansionFirst(double x, unsigned want, double v[4]);

// All real values, scaled or not, as mantissa and binary exponent; NaN and
// infinities included.
void RealValues(double x, unsigned want, bool scaled, double v[4], int e[4]);
// The same at count <= kBatchBlock points, v[i] and e[i] for point i.
void RealValuesMany(const double* x, std::size_t count, unsigned want,
                    bool scaled, double (*v)[4], int (*e)[4]);

}  // namespace airy::accurate::detail
