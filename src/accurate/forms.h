// The two evaluations every public form of the accurate family goes
// through: one value j (0 Ai, 1 Ai', 2 Bi, 3 Bi') or all four, unscaled or
// scaled, with `status` filled when it is given.
#pragma once

#include <complex>
#include <cstddef>

#include "airy/fault.h"
#include "airy/values.h"

namespace airy::accurate::detail {

double One(double x, int j, bool scaled, Status* status);
AiryValues<double> All(double x, bool scaled, Status* status);
std::complex<double> One(std::complex<double> z, int j, bool scaled,
                         Status* status);
AiryValues<std::complex<double>> All(std::complex<double> z, bool scaled,
                                     Status* status);

// The batches: value j at count points into out[0], or all four (j < 0)
// into out[0] ... out[3]; faults[i], when given, the fault of point i's
// single call with a Status. out may be the arguments' own array.
void Many(const double* x, std::size_t count, int j, bool scaled,
          double* const out[4], Fault* faults);
void Many(const std::complex<double>* z, std::size_t count, int j, bool scaled,
          std::complex<double>* const out[4], Fault* faults);

// Whether the zero functions take the root number s.
inline constexpr long long kMaxRootNumber = 2147483647;
inline bool ValidRootNumber(long long s) {
  return s >= 1 && s <= kMaxRootNumber;
}
// Whether every one of count root numbers is valid: 1 <= s < 2^31 is s
// with no bit from 2^31 up and s - 1 not negative, two shifts the compiler
// vectorises with the baseline's instructions (a comparison of 64-bit
// integers would need SSE4.2).
static_assert(kMaxRootNumber == (1LL << 31) - 1);
inline bool ValidRootNumbers(const long long* s, std::size_t count) {
  unsigned long long high = 0;
  for (std::size_t i = 0; i < count; ++i) {
    const auto u = static_cast<unsigned long long>(s[i]);
    high |= (u >> 31) | ((u - 1) >> 63);
  }
  return high == 0;
}
// The zeros of kind 0 (Ai), 1 (Ai'), 2 (Bi) or 3 (Bi') at count root
// numbers, each the single call's bits, NaN where s is not valid; returns
// how many root numbers are in the table or not valid (0: every one valid).
std::size_t ZerosMany(int kind, const long long* s, std::size_t count,
                      double* out);

}  // namespace airy::accurate::detail
