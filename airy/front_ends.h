// The six functions of the plane, before their faults are turned into what
// the caller asked for: each may throw Stop (checked_math.h).
#pragma once

#include "airy/complex.h"

namespace airy::detail {

Complex Ai(const Complex& z, Status& status);
Complex AiPrime(const Complex& z, Status& status);
Complex Bi(const Complex& z, Status& status);
Complex BiPrime(const Complex& z, Status& status);
Complex AiRotated(const Complex& z, Status& status);
Complex AiPrimeRotated(const Complex& z, Status& status);

}  // namespace airy::detail
