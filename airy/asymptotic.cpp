#include "airy/asymptotic.h"

namespace {

constexpr double kZetaExponent = 1.5;
constexpr double kTwoThirds = 0.6666666666666666;
constexpr double kAiExponent = -0.25;
constexpr double kAiPrimeExponent = 0.25;
constexpr double kAiConstant = 0.28209479177387814;  // 1 / (2 sqrt(pi))
constexpr double kAiPrimeConstant = -0.28209479177387814;

// The two expansions share everything but the coefficients, the power of z
// in the prefactor and its constant. There is no early stop: all ten terms
// are always summed, whatever z.
Complex Expansion(const Complex& z, const std::array<double, 10>& coefficients,
                  double exponent, double constant) {
  const Complex w = Pow(z, kZetaExponent);
  const Complex zeta = kTwoThirds * w;
  Complex sum(1, 0);
  Complex power(1, 0);  // zeta^k, by repeated products, never by Pow
  for (std::size_t k = 1; k < coefficients.size(); ++k) {
    power *= zeta;
    sum += coefficients[k] / power;
  }
  const Complex e = Exp(-zeta);
  const Complex q = Pow(z, exponent);
  const Complex r = constant * q;
  const Complex prefactor = r * e;
  return prefactor * sum;
}

}  // namespace

Complex AiryAiAsymptotic(const Complex& z) {
  return Expansion(z, kAiryAiCoefficients, kAiExponent, kAiConstant);
}

Complex AiryAiPrimeAsymptotic(const Complex& z) {
  return Expansion(z, kAiryAiPrimeCoefficients, kAiPrimeExponent,
                   kAiPrimeConstant);
}
