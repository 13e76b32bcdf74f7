#include "classic/asymptotic.h"

#include <algorithm>
#include <utility>

namespace airy::classic::detail {
namespace {

constexpr double kZetaExponent = 1.5;
constexpr double kTwoThirds = 0.6666666666666666;

// What tells the two expansions apart besides their coefficients (a_k for
// Ai, b_k for Ai'): the power of z in the prefactor and its constant.
struct ExpansionMember {
  double exponent;
  double constant;
};

// Ai: e^(-zeta) / (2 sqrt(pi) z^(1/4)); Ai': -z^(1/4) e^(-zeta) / (2 sqrt(pi)).
constexpr ExpansionMember kAi = {-0.25, 0.28209479177387814};
constexpr ExpansionMember kAiPrime = {0.25, -0.28209479177387814};

// The expansions of N points at once, each step for every point before the
// next step, in the order of the single expansion: w = z^1.5, zeta, the
// ten-term sums, e^(-zeta), then z^-+0.25 and the products. With one point
// and one function this is exactly the single expansion, checks and
// substitutions in its order. There is no early stop: all ten terms are
// always summed, whatever z. N and the functions wanted are fixed at
// compile time so that the values of the points stay in registers and
// locals rather than in a table in memory.
template <class Rounding, std::size_t N, bool kWantAi, bool kWantAiPrime>
void Expand(ExpansionPoint* points, Status& status) {
  std::array<double, N> modulus;
  std::array<long double, N> argument;
  std::array<Complex, N> zeta;
  std::array<Complex, N> power;
  std::array<Complex, N> sum_ai;
  std::array<Complex, N> sum_ai_prime;
  for (std::size_t p = 0; p < N; ++p) {
    modulus[p] = Rounding::Round(points[p].modulus);
    argument[p] = Arg(points[p].z);
    const Complex w = PowPolar(modulus[p], argument[p], kZetaExponent, status);
    zeta[p] = Scale<Rounding>(kTwoThirds, w);
    power[p] = Complex(1, 0);
    sum_ai[p] = Complex(1, 0);
    sum_ai_prime[p] = Complex(1, 0);
  }
  // zeta^k by repeated products: the method's values round after each one,
  // which a power function would not reproduce. a_k / zeta^k and
  // b_k / zeta^k divide by the same |zeta^k|^2.
  // Kept as a loop: unrolled, the compiler forms all nine powers first and
  // keeps more extended values than the x87 stack holds, which is slower.
#pragma GCC unroll 1
  for (std::size_t k = 1; k < kAiryAiCoefficients.size(); ++k) {
    for (std::size_t p = 0; p < N; ++p) {
      MultiplyInPlace<Rounding>(power[p], zeta[p]);
      const double norm = Norm<Rounding>(power[p]);
      if constexpr (kWantAi) {
        AddRealQuotient<Rounding>(sum_ai[p], kAiryAiCoefficients[k], power[p],
                                  norm);
      }
      if constexpr (kWantAiPrime) {
        AddRealQuotient<Rounding>(sum_ai_prime[p], kAiryAiPrimeCoefficients[k],
                                  power[p], norm);
      }
    }
  }
  for (std::size_t p = 0; p < N; ++p) {
    const Complex e = Exp(-zeta[p], status);
    const auto finish = [&](const ExpansionMember& member, const Complex& sum) {
      const Complex q =
          PowPolar(modulus[p], argument[p], member.exponent, status);
      const Complex r = Scale<Rounding>(member.constant, q);
      const Complex prefactor = Multiply<Rounding>(r, e);
      return Multiply<Rounding>(prefactor, sum);
    };
    if constexpr (kWantAi) points[p].value_ai = finish(kAi, sum_ai[p]);
    if constexpr (kWantAiPrime) {
      points[p].value_ai_prime = finish(kAiPrime, sum_ai_prime[p]);
    }
  }
}

// Up to kMaxExpansionPoints points wanting the same functions.
template <bool kWantAi, bool kWantAiPrime>
void ExpandUnchecked(ExpansionPoint* points, std::size_t count,
                     Status& status) {
  switch (count) {
    case 1:
      return Expand<Unchecked, 1, kWantAi, kWantAiPrime>(points, status);
    case 2:
      return Expand<Unchecked, 2, kWantAi, kWantAiPrime>(points, status);
    case 3:
      return Expand<Unchecked, 3, kWantAi, kWantAiPrime>(points, status);
    default:
      return Expand<Unchecked, 4, kWantAi, kWantAiPrime>(points, status);
  }
}

Complex Single(bool prime, const Complex& z, long double modulus,
               Status& status) {
  ExpansionPoint point{z, modulus, !prime, prime, {}, {}};
  if (prime) {
    Expand<Checked, 1, false, true>(&point, status);
    return point.value_ai_prime;
  }
  Expand<Checked, 1, true, false>(&point, status);
  return point.value_ai;
}

}  // namespace

Complex AiryAiAsymptotic(const Complex& z, Status& status) {
  return Single(false, z, Abs(z), status);
}

Complex AiryAiPrimeAsymptotic(const Complex& z, Status& status) {
  return Single(true, z, Abs(z), status);
}

Complex AiryAiAsymptotic(const Complex& z, long double modulus,
                         Status& status) {
  return Single(false, z, modulus, status);
}

Complex AiryAiPrimeAsymptotic(const Complex& z, long double modulus,
                              Status& status) {
  return Single(true, z, modulus, status);
}

// Within 5 < |z| <= 101: |zeta| <= (2/3) 101^1.5 < 677, so |zeta^9| < 3e25 and
// |zeta^k|^2 < 1e51, every a_k / zeta^k is below 13 in modulus and every sum
// below 2; e^(-zeta) lies between e^-677 and e^677 (about 1e294), far from
// both thresholds of the exponential, and |z|^-+0.25 times 0.2821 is below 1.
// Every product therefore stays below 1e295, no divisor is zero and no
// phase reaches 2^53: nothing can stop the evaluation or stand in for an
// overflow, and the checks would only cost time.
void AiryAsymptoticInterleaved(std::span<ExpansionPoint> points) {
  for (; points.size() > kMaxExpansionPoints;
       points = points.subspan(kMaxExpansionPoints)) {
    AiryAsymptoticInterleaved(points.first(kMaxExpansionPoints));
  }
  Status unused;
  const auto all_want = [&](bool ai, bool ai_prime) {
    return std::all_of(points.begin(), points.end(), [&](const auto& p) {
      return p.ai == ai && p.ai_prime == ai_prime;
    });
  };
  // One function at every point, as for Ai, Ai', Bi and Bi' alone.
  if (all_want(true, false)) {
    return ExpandUnchecked<true, false>(points.data(), points.size(), unused);
  }
  if (all_want(false, true)) {
    return ExpandUnchecked<false, true>(points.data(), points.size(), unused);
  }
  // Otherwise the points are grouped by the functions they want.
  std::array<ExpansionPoint, kMaxExpansionPoints> group;
  for (const auto& [ai, ai_prime] :
       {std::pair(true, false), std::pair(false, true),
        std::pair(true, true)}) {
    std::array<std::size_t, kMaxExpansionPoints> from;
    std::size_t count = 0;
    for (std::size_t p = 0; p < points.size(); ++p) {
      if (points[p].ai == ai && points[p].ai_prime == ai_prime) {
        from[count] = p;
        group[count++] = points[p];
      }
    }
    if (count == 0) continue;
    if (ai && ai_prime) {
      ExpandUnchecked<true, true>(group.data(), count, unused);
    } else if (ai) {
      ExpandUnchecked<true, false>(group.data(), count, unused);
    } else {
      ExpandUnchecked<false, true>(group.data(), count, unused);
    }
    for (std::size_t i = 0; i < count; ++i) points[from[i]] = group[i];
  }
}

}  // namespace airy::classic::detail
