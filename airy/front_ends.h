// The six functions of the plane, before their faults are turned into what
// the caller asked for: each may throw Stop (checked_math.h).
#pragma once

#include "airy/complex.h"
#include "airy/values.h"

namespace airy::detail {

Complex Ai(const Complex& z, Status& status);
Complex AiPrime(const Complex& z, Status& status);
Complex Bi(const Complex& z, Status& status);
Complex BiPrime(const Complex& z, Status& status);
Complex AiRotated(const Complex& z, Status& status);
Complex AiPrimeRotated(const Complex& z, Status& status);

// Ai, Ai', Bi and Bi' at z, to the bit the values of the four functions.
// Faults and substitutions happen as in the four evaluations one after
// another, into the one `status`; a fault is recorded there (not thrown),
// the values finished before it are kept and the others are NaN.
AiryValues<Complex> All(const Complex& z, Status& status) noexcept;

}  // namespace airy::detail
