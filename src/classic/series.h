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

#include <array>
#include <span>

#include "classic/complex.h"

namespace airy::classic::detail {

enum class AirySeries { kF, kG, kFPrime, kGPrime };

// The sum with the number of terms it took; the passes are part of the
// method (at z = 1 f, g and g' stop after 8, f' after 7).
struct AirySeriesResult {
  Complex sum;
  int passes;
};
AirySeriesResult AirySeriesSum(AirySeries series, const Complex& z);

// One point of the interleaved sums: whether it needs f and g (for Ai), f'
// and g' (for Ai'), and those sums, indexed by AirySeries, on return.
// Left uninitialized where it is declared: the calls that use it are the
// hot path, and every member is set before it is read.
struct SeriesPoint {
  Complex z;
  bool ai;
  bool ai_prime;
  std::array<Complex, 4> sums;
};

// The points of one call of the interleaved sums, at most.
inline constexpr std::size_t kMaxSeriesPoints = 4;

// The sums of points with |z| <= 5, up to kMaxSeriesPoints at a time pass by
// pass side by side, so the processor runs the independent chains together.
// Each sum keeps its own terms, its own stop test and its own number of passes,
// so its value is that of AirySeriesSum to the bit; f and g' share the powers
// z^(3k), which are the same products in both. Nothing is checked: within
// |z| <= 5 no value leaves the double range (see series.cpp).
void AirySeriesInterleaved(std::span<SeriesPoint> points);

Complex AirySeriesF(const Complex& z);
Complex AirySeriesG(const Complex& z);
Complex AirySeriesFPrime(const Complex& z);
Complex AirySeriesGPrime(const Complex& z);

}  // namespace airy::classic::detail
