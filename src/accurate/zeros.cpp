// The real zeros. From s = 21 on, the expansions in 1/t of the zeros
// (t = 3 pi (4s - 1) / 8 or 3 pi (4s - 3) / 8) are below 1e-19 relative after
// six terms, so the whole error is in forming t and t^(2/3): both are carried
// in double-double and rounded once at the end. The first zeros, where the
// expansions are still far from rounding level, come from the table mpmath
// wrote, with their companion values.
#include <cmath>
#include <cstddef>
#include <limits>

#include "accurate/forms.h"
#include "accurate/kernels.h"
#include "accurate/report.h"
#include "airy/airy.h"

namespace airy::accurate::detail {
namespace {

#include "accurate/coefficients.inc"

constexpr DD kThreePiEighths = {0x1.2d97c7f3321d2p+0, 0x1.a79394c9e8a0ap-55};
constexpr long long kMaxRoot = 2147483647;

// T(t) / t^(2/3) - 1 for the zeros of Ai and Bi, U(t) / t^(2/3) - 1 for those
// of Ai' and Bi', in powers of t^-2.
constexpr double kT[5] = {5.0 / 48.0, -5.0 / 36.0, 77125.0 / 82944.0,
                          -108056875.0 / 6967296.0,
                          162375596875.0 / 334430208.0};
constexpr double kUz[5] = {-7.0 / 48.0, 35.0 / 288.0, -181223.0 / 207360.0,
                           18683371.0 / 1244160.0,
                           -91145884361.0 / 191102976.0};

enum Kind { kAi = 0, kAiPrime = 1, kBi = 2, kBiPrime = 3 };

DD Expansion(Kind kind, long long s) {
  const bool quarter_one = kind == kAi || kind == kBiPrime;
  const double n = static_cast<double>(4 * s - (quarter_one ? 1 : 3));
  const DD t = Mul(kThreePiEighths, n);
  // t^(2/3) = c^2 + 2 c d for the double cube root c and its Newton
  // correction d = (t - c^3) / (3 c^2) = (t - c^3) c / (3 t): c^2 and c^3 as
  // exact products, t - c^3 exact at the top by Sterbenz's lemma. One
  // reciprocal of t serves the correction and the tail.
  const double inv_t = 1.0 / t.hi;
  const double c = Cbrt(t.hi);
  const DD c2 = TwoProd(c, c);
  const DD c3 = TwoProd(c2.hi, c);
  const double residual = (t.hi - c3.hi) + ((t.lo - c3.lo) - c2.lo * c);
  const double d = residual * (c * inv_t * (1.0 / 3.0));
  const double* k = (kind == kAi || kind == kBi) ? kT : kUz;
  const double w = inv_t * inv_t;
  const double tail =
      w * (k[0] + w * (k[1] + w * (k[2] + w * (k[3] + w * k[4]))));
  // -(c^2 + 2 c d)(1 + tail), rounded once.
  const double lo = (c2.lo + 2.0 * c * d) + c2.hi * tail;
  return Neg(FastTwoSum(c2.hi, lo));
}

bool Valid(long long s) { return s >= 1 && s <= kMaxRoot; }

// The table's columns: each kind's zero, then its companion value.
std::size_t ZeroColumn(Kind kind) { return 2 * static_cast<std::size_t>(kind); }

double Zero(Kind kind, long long s) {
  if (s <= kZeroTable) return kZeros[s - 1][ZeroColumn(kind)];
  const DD zero = Expansion(kind, s);
  return zero.hi + zero.lo;
}

AiryZero ZeroAndValue(Kind kind, long long s) {
  if (s <= kZeroTable) {
    const std::size_t column = ZeroColumn(kind);
    return {kZeros[s - 1][column], kZeros[s - 1][column + 1]};
  }
  // The companion value belongs at the true zero, not at the double nearest
  // it: at a_s ~ -4.6e6 the step of half an ulp changes Ai'(a_s) by 1e-12
  // relative. Two Taylor terms of the Airy equation carry it across.
  const DD exact = Expansion(kind, s);
  const double zero = exact.hi + exact.lo;
  const double d = (exact.hi - zero) + exact.lo;
  // Only the pair of the zero's function: Ai and Ai', or Bi and Bi'.
  double w[4];
  int e[4];
  RealValues(zero, kind == kAi || kind == kAiPrime ? 3u : 12u, false, w, e);
  const AiryValues<double> v = {Ldexp(w[0], e[0]), Ldexp(w[1], e[1]),
                                Ldexp(w[2], e[2]), Ldexp(w[3], e[3])};
  double value = 0.0;
  switch (kind) {
    case kAi:  // Ai'(x + d) = Ai' + x Ai d + (Ai + x Ai') d^2 / 2
      value = v.ai_prime +
              (zero * v.ai * d + (v.ai + zero * v.ai_prime) * (0.5 * d * d));
      break;
    case kAiPrime:  // Ai(x + d) = Ai + Ai' d + x Ai d^2 / 2
      value = v.ai + (v.ai_prime * d + zero * v.ai * (0.5 * d * d));
      break;
    case kBi:
      value = v.bi_prime +
              (zero * v.bi * d + (v.bi + zero * v.bi_prime) * (0.5 * d * d));
      break;
    case kBiPrime:
      value = v.bi + (v.bi_prime * d + zero * v.bi * (0.5 * d * d));
      break;
  }
  return {zero, value};
}

double Checked(Kind kind, long long s) {
  if (!Valid(s)) throw Error(Fault::kRootNumber);
  return Zero(kind, s);
}

double Checked(Kind kind, long long s, Status* status) {
  Reset(status);
  if (!Valid(s)) {
    status->fault = Fault::kRootNumber;
    return std::numeric_limits<double>::quiet_NaN();
  }
  return Zero(kind, s);
}

AiryZero CheckedPair(Kind kind, long long s) {
  if (!Valid(s)) throw Error(Fault::kRootNumber);
  return ZeroAndValue(kind, s);
}

AiryZero CheckedPair(Kind kind, long long s, Status* status) {
  Reset(status);
  if (!Valid(s)) {
    status->fault = Fault::kRootNumber;
    constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
    return {kNaN, kNaN};
  }
  return ZeroAndValue(kind, s);
}

}  // namespace

bool ValidRootNumber(long long s) { return Valid(s); }

}  // namespace airy::accurate::detail

namespace airy {

using accurate::detail::Checked;
using accurate::detail::CheckedPair;

double airy_ai_zero(long long s) { return Checked(accurate::detail::kAi, s); }
double airy_ai_zero(long long s, Status& status) noexcept {
  return Checked(accurate::detail::kAi, s, &status);
}
double airy_ai_prime_zero(long long s) {
  return Checked(accurate::detail::kAiPrime, s);
}
double airy_ai_prime_zero(long long s, Status& status) noexcept {
  return Checked(accurate::detail::kAiPrime, s, &status);
}
double airy_bi_zero(long long s) { return Checked(accurate::detail::kBi, s); }
double airy_bi_zero(long long s, Status& status) noexcept {
  return Checked(accurate::detail::kBi, s, &status);
}
double airy_bi_prime_zero(long long s) {
  return Checked(accurate::detail::kBiPrime, s);
}
double airy_bi_prime_zero(long long s, Status& status) noexcept {
  return Checked(accurate::detail::kBiPrime, s, &status);
}

AiryZero airy_ai_zero_with_derivative(long long s) {
  return CheckedPair(accurate::detail::kAi, s);
}
AiryZero airy_ai_zero_with_derivative(long long s, Status& status) noexcept {
  return CheckedPair(accurate::detail::kAi, s, &status);
}
AiryZero airy_ai_prime_zero_with_value(long long s) {
  return CheckedPair(accurate::detail::kAiPrime, s);
}
AiryZero airy_ai_prime_zero_with_value(long long s, Status& status) noexcept {
  return CheckedPair(accurate::detail::kAiPrime, s, &status);
}
AiryZero airy_bi_zero_with_derivative(long long s) {
  return CheckedPair(accurate::detail::kBi, s);
}
AiryZero airy_bi_zero_with_derivative(long long s, Status& status) noexcept {
  return CheckedPair(accurate::detail::kBi, s, &status);
}
AiryZero airy_bi_prime_zero_with_value(long long s) {
  return CheckedPair(accurate::detail::kBiPrime, s);
}
AiryZero airy_bi_prime_zero_with_value(long long s, Status& status) noexcept {
  return CheckedPair(accurate::detail::kBiPrime, s, &status);
}

}  // namespace airy
