// The two evaluations every public form of the accurate family goes
// through: one value j (0 Ai, 1 Ai', 2 Bi, 3 Bi') or all four, unscaled or
// scaled, with `status` filled when it is given.
#pragma once

#include <complex>

#include "airy/fault.h"
#include "airy/values.h"

namespace airy::accurate::detail {

double One(double x, int j, bool scaled, Status* status);
AiryValues<double> All(double x, bool scaled, Status* status);
std::complex<double> One(std::complex<double> z, int j, bool scaled,
                         Status* status);
AiryValues<std::complex<double>> All(std::complex<double> z, bool scaled,
                                     Status* status);

}  // namespace airy::accurate::detail
