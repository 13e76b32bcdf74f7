// Ten-term expansions for large |z|, with zeta = (2/3) z^(3/2):
//   Ai(z)  ~  e^(-zeta) / (2 sqrt(pi) z^(1/4)) sum_k a_k zeta^(-k)
//   Ai'(z) ~ -z^(1/4) e^(-zeta) / (2 sqrt(pi)) sum_k b_k zeta^(-k)
// for |z| > 5 and |arg z| <= 2 pi / 3, the sector where both are accurate.
// The first omitted term is about 1e-7 of the sum just above |z| = 5, 3e-12
// at |z| = 10 and below 1e-16 from |z| = 20 on.
#pragma once

#include <array>
#include <span>

#include "classic/complex.h"

namespace airy::classic::detail {

// a_k = (-1)^k u_k and b_k = -(-1)^k (6k+1)/(6k-1) u_k, with
// u_k = (2k+1)(2k+3)...(6k-1) / (216^k k!), each rounded to 15 significant
// digits; the rounded values are the ones the sums use.
inline constexpr std::array<double, 10> kAiryAiCoefficients = {
    1.0,
    -0.0694444444444444,
    0.037133487654321,
    -0.0379930591278006,
    0.0576491904126697,
    -0.116099064025515,
    0.291591399230751,
    -0.877666969510017,
    3.07945303017317,
    -12.3415733323452,
};
inline constexpr std::array<double, 10> kAiryAiPrimeCoefficients = {
    1.0,
    0.0972222222222222,
    -0.0438850308641975,
    0.0424628307898948,
    -0.0626621634920323,
    0.124105896027275,
    -0.308253764901079,
    0.920479992412945,
    -3.21049358464862,
    12.8072930807356,
};

// An overflowing e^(-zeta) or power of z goes on with the largest double and
// is counted in `status`.
Complex AiryAiAsymptotic(const Complex& z, Status& status);
Complex AiryAiPrimeAsymptotic(const Complex& z, Status& status);

// The same from |z|, already taken in extended precision by the caller's
// modulus test.
Complex AiryAiAsymptotic(const Complex& z, long double modulus, Status& status);
Complex AiryAiPrimeAsymptotic(const Complex& z, long double modulus,
                              Status& status);

// One point of the interleaved expansions: whether it needs Ai, Ai' or
// both, its modulus, and the expansions on return.
// Left uninitialized where it is declared, like SeriesPoint.
struct ExpansionPoint {
  Complex z;
  long double modulus;
  bool ai;
  bool ai_prime;
  Complex value_ai;
  Complex value_ai_prime;
};

// The points of one call of the interleaved expansions, at most.
inline constexpr std::size_t kMaxExpansionPoints = 4;

// The expansions at points with 5 < |z| <= 101 and |arg z| <= 2 pi / 3, up
// to kMaxExpansionPoints at a time side by side. A point's two expansions share
// everything up to the coefficients: zeta, its powers, the divisors
// |zeta^k|^2, e^(-zeta), |z| and arg z. Each value is that of the single
// expansion to the bit. Nothing is checked, no largest double stands in for
// anything: within that ring no value leaves the double range (see
// asymptotic.cpp).
void AiryAsymptoticInterleaved(std::span<ExpansionPoint> points);

}  // namespace airy::classic::detail
