#include "airy/asymptotic.h"

namespace airy::detail {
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

// The expansions of several points at once, each step for every point before
// the next step, in the order of the single expansion: w = z^1.5, zeta, the
// ten-term sums, e^(-zeta), then z^-+0.25 and the products. With one point
// and one function this is exactly the single expansion, checks and
// substitutions in its order. There is no early stop: all ten terms are
// always summed, whatever z.
template <class Rounding>
void Expand(std::span<ExpansionPoint> points, Status& status) {
  struct Shared {
    double modulus;
    long double argument;
    Complex zeta;
    Complex power;
    Complex sum_ai;
    Complex sum_ai_prime;
  };
  std::array<Shared, kMaxExpansionPoints> shared;
  for (std::size_t p = 0; p < points.size(); ++p) {
    Shared& s = shared[p];
    s.modulus = Rounding::Round(points[p].modulus);
    s.argument = Arg(points[p].z);
    const Complex w = PowPolar(s.modulus, s.argument, kZetaExponent, status);
    s.zeta = Scale<Rounding>(kTwoThirds, w);
    s.power = Complex(1, 0);
    s.sum_ai = Complex(1, 0);
    s.sum_ai_prime = Complex(1, 0);
  }
  // zeta^k by repeated products: the method's values round after each one,
  // which a power function would not reproduce. a_k / zeta^k and
  // b_k / zeta^k divide by the same |zeta^k|^2.
  for (std::size_t k = 1; k < kAiryAiCoefficients.size(); ++k) {
    for (std::size_t p = 0; p < points.size(); ++p) {
      Shared& s = shared[p];
      s.power = Multiply<Rounding>(s.power, s.zeta);
      const double norm = Norm<Rounding>(s.power);
      if (points[p].ai) {
        s.sum_ai = Add<Rounding>(
            s.sum_ai,
            DivideReal<Rounding>(kAiryAiCoefficients[k], s.power, norm));
      }
      if (points[p].ai_prime) {
        s.sum_ai_prime = Add<Rounding>(
            s.sum_ai_prime,
            DivideReal<Rounding>(kAiryAiPrimeCoefficients[k], s.power, norm));
      }
    }
  }
  for (std::size_t p = 0; p < points.size(); ++p) {
    const Shared& s = shared[p];
    const Complex e = Exp(-s.zeta, status);
    const auto finish = [&](const ExpansionMember& member, const Complex& sum) {
      const Complex q =
          PowPolar(s.modulus, s.argument, member.exponent, status);
      const Complex r = Scale<Rounding>(member.constant, q);
      const Complex prefactor = Multiply<Rounding>(r, e);
      return Multiply<Rounding>(prefactor, sum);
    };
    if (points[p].ai) points[p].value_ai = finish(kAi, s.sum_ai);
    if (points[p].ai_prime) {
      points[p].value_ai_prime = finish(kAiPrime, s.sum_ai_prime);
    }
  }
}

Complex Single(bool prime, const Complex& z, long double modulus,
               Status& status) {
  ExpansionPoint point{z, modulus, !prime, prime, {}, {}};
  Expand<Checked>(std::span(&point, 1), status);
  return prime ? point.value_ai_prime : point.value_ai;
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
  Status unused;
  Expand<Unchecked>(points, unused);
}

}  // namespace airy::detail
