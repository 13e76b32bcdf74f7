// Maclaurin sums of the two standard solutions f, g of w'' = z w and of their
// derivatives, for |z| <= 5:
//   f(z)  = 1 + sum_k [1 4 7 ... (3k-2)] z^(3k) / (3k)!
//   g(z)  = z + sum_k [2 5 8 ... (3k-1)] z^(3k+1) / (3k+1)!
//   f'(z) = z^2/2 + sum_k [4 7 10 ... (3k+1)] z^(3k+2) / (3k+2)!
//   g'(z) = 1 + sum_k [2 5 8 ... (3k-1)] z^(3k) / (3k)!
// Each sum stops after the first term whose modulus is at most 1e-15.
// They are meant for |z| <= 5: from about |z| = 13 on the factorial would
// leave the double range before the terms fell that low, and the evaluation
// would stop with an overflow.
#pragma once

#include "airy/complex.h"

namespace airy::detail {

enum class AirySeries { kF, kG, kFPrime, kGPrime };

// The sum with the number of terms it took; the passes are part of the
// method (at z = 1 f, g and g' stop after 8, f' after 7).
struct AirySeriesResult {
  Complex sum;
  int passes;
};
AirySeriesResult AirySeriesSum(AirySeries series, const Complex& z);

Complex AirySeriesF(const Complex& z);
Complex AirySeriesG(const Complex& z);
Complex AirySeriesFPrime(const Complex& z);
Complex AirySeriesGPrime(const Complex& z);

}  // namespace airy::detail
