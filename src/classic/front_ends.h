// The six functions of the plane, before their faults are turned into what
// the caller asked for: each may throw Stop (checked_math.h).
#pragma once

#include "airy/values.h"
#include "classic/complex.h"

namespace airy::classic::detail {

// The constant factors e^(i theta) of Bi, Bi' and the rotated functions, as
// the method computes them: the exponential of (0, theta), that is
// (cos theta, sin theta) by the library's cos and sin, for the stored angles
// +-2.0943951023931953, +-0.5235987755982988 and +-2.6179938779914944; and
// 2 sqrt(pi) from the stored pi, the root taken in extended precision.
struct ConstantFactors {
  Complex turn_up;           // e^(2 pi i/3)
  Complex turn_down;         // e^(-2 pi i/3)
  Complex sixth_up;          // e^(i pi/6)
  Complex sixth_down;        // e^(-i pi/6)
  Complex five_sixths_up;    // e^(5 i pi/6)
  Complex five_sixths_down;  // e^(-5 i pi/6)
  double two_root_pi;
};
const ConstantFactors& Factors();

// |arg z| > 2 pi / 3 for arg z rounded to double, the method's sector test:
// decided from the parts where that is certain, by the arctangent near the
// rays. Stops as invalid for NaN.
bool OutsideSector(const Complex& z);

Complex Ai(const Complex& z, Status& status);
Complex AiPrime(const Complex& z, Status& status);
Complex Bi(const Complex& z, Status& status);
Complex BiPrime(const Complex& z, Status& status);
Complex AiRotated(const Complex& z, Status& status);
Complex AiPrimeRotated(const Complex& z, Status& status);

// Ai, Ai', Bi and Bi' at z, to the bit the values of the four functions.
// Faults and substitutions happen as in the four evaluations one after
// another, each into its function's Status (the four may be one object); a
// fault is recorded there (not thrown), the values finished before it are
// kept, and the one that stopped and those after it are NaN, the later ones
// not evaluated at all. The statuses are not reset here.
AiryValues<Complex> All(const Complex& z, Status& ai_status,
                        Status& ai_prime_status, Status& bi_status,
                        Status& bi_prime_status) noexcept;

}  // namespace airy::classic::detail
