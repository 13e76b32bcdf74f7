// The real zeros: the first ones, where the expansions in 1/t are still
// far from rounding level, from the table mpmath wrote with their
// companion values; from s = 21 on the expansions (zero_steps.inc).
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>

#include "accurate/forms.h"
#include "accurate/kernels.h"
#include "accurate/lanes.h"
#include "accurate/report.h"
#include "airy/airy.h"

namespace airy::accurate::detail {
// The one-lane instance of the zeros' arithmetic, which the batches' lanes
// share (lanes/zeros.cpp).
namespace one_lane {
// clang-format off
#include "accurate/zero_steps.inc"
// clang-format on
}  // namespace one_lane

namespace {

#include "accurate/coefficients.inc"

enum Kind { kAi = 0, kAiPrime = 1, kBi = 2, kBiPrime = 3 };

// n = 4s - 1 or 4s - 3.
double QuarterOf(Kind kind, long long s) {
  const bool quarter_one = kind == kAi || kind == kBiPrime;
  return static_cast<double>(4 * s - (quarter_one ? 1 : 3));
}

bool IsDerivative(Kind kind) { return kind == kAiPrime || kind == kBiPrime; }

DD Expansion(Kind kind, long long s) {
  const one_lane::TwoT<double> z = one_lane::ZeroExpansionT(
      QuarterOf(kind, s),
      IsDerivative(kind) ? one_lane::kZeroU : one_lane::kZeroT);
  return {z.hi, z.lo};
}

bool Valid(long long s) { return ValidRootNumber(s); }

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
  // The pair's value that vanishes at the zero enters only times d, so it
  // needs no refinement there.
  const unsigned pair = kind == kAi || kind == kAiPrime ? 3u : 12u;
  double w[4];
  int e[4] = {0, 0, 0, 0};
  if (zero < -100.0) {
    w[0] = w[1] = w[2] = w[3] = 0.0;
    NegativeExpansionFirst(zero, pair, w);
  } else {
    RealValues(zero, pair, false, w, e);
  }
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

std::size_t ZerosMany(int kind, const long long* s, std::size_t count,
                      double* out) {
  // The lanes read std::int64_t, another type than long long: a chunk at a
  // time through a copy.
  constexpr std::size_t kChunk = 256;
  std::int64_t roots[kChunk];
  const Kind k = static_cast<Kind>(kind);
  std::size_t others = 0;
  for (std::size_t first = 0; first < count; first += kChunk) {
    const std::size_t n = std::min(kChunk, count - first);
    std::memcpy(roots, s + first, n * sizeof roots[0]);
    const std::size_t here = ZeroLanes(roots, n, kind, out + first);
    if (here == 0) continue;
    others += here;
    for (std::size_t i = first; i < first + n; ++i) {
      if (s[i] > kZeroTable && s[i] <= kMaxRootNumber) continue;
      out[i] = Valid(s[i]) ? Zero(k, s[i])
                           : std::numeric_limits<double>::quiet_NaN();
    }
  }
  return others;
}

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
