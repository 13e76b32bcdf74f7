#include "airy/asymptotic.h"

namespace airy::detail {
namespace {

constexpr double kZetaExponent = 1.5;
constexpr double kTwoThirds = 0.6666666666666666;

// What tells the two expansions apart: the coefficients, the power of z in
// the prefactor and its constant.
struct ExpansionMember {
  const std::array<double, 10>& coefficients;
  double exponent;
  double constant;
};

// Ai: e^(-zeta) / (2 sqrt(pi) z^(1/4)); Ai': -z^(1/4) e^(-zeta) / (2 sqrt(pi)).
constexpr ExpansionMember kAi = {kAiryAiCoefficients, -0.25,
                                 0.28209479177387814};
constexpr ExpansionMember kAiPrime = {kAiryAiPrimeCoefficients, 0.25,
                                      -0.28209479177387814};

// There is no early stop: all ten terms are always summed, whatever z.
Complex Expansion(const ExpansionMember& member, const Complex& z,
                  Status& status) {
  const Complex w = Pow(z, kZetaExponent, status);
  const Complex zeta = kTwoThirds * w;
  Complex sum(1, 0);
  // zeta^k by repeated products: the method's values round after each one,
  // which a power function would not reproduce.
  Complex power(1, 0);
  for (std::size_t k = 1; k < member.coefficients.size(); ++k) {
    power *= zeta;
    sum += member.coefficients[k] / power;
  }
  const Complex e = Exp(-zeta, status);
  const Complex q = Pow(z, member.exponent, status);
  const Complex r = member.constant * q;
  const Complex prefactor = r * e;
  return prefactor * sum;
}

}  // namespace

Complex AiryAiAsymptotic(const Complex& z, Status& status) {
  return Expansion(kAi, z, status);
}

Complex AiryAiPrimeAsymptotic(const Complex& z, Status& status) {
  return Expansion(kAiPrime, z, status);
}

}  // namespace airy::detail
