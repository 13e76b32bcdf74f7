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
// The zeros of kind 0 (Ai), 1 (Ai'), 2 (Bi) or 3 (Bi') at count root
// numbers, each the single call's bits, NaN where s is not valid.
void ZerosMany(int kind, const long long* s, std::size_t count, double* out);

}  // namespace airy::accurate::detail
