// What the front ends share: the method's constants, what tells Ai and Ai'
// apart, and the checked evaluation of one function at a point.
#pragma once

#include <array>

#include "classic/complex.h"

namespace airy::classic::detail {

// One unit in the last place below the double nearest 2 pi / 3: an argument
// whose arg rounds to this bound stays, the next double above is rotated.
inline constexpr double kSectorBound = 2.0943951023931953;
inline constexpr double kRotationAngle = 2.0943951023931953;
inline constexpr double kSeriesRadius = 5;
inline constexpr double kC1 = 0.355028053887817;           // Ai(0), 15 digits
inline constexpr double kC2 = 0.258819403792807;           // -Ai'(0), 15 digits
inline constexpr double kPhaseSixth = 0.5235987755982988;  // pi / 6
inline constexpr double kPhaseFiveSixths = 2.6179938779914944;  // 5 pi / 6
inline constexpr double kPi = 3.141592653589793;

// The rotated arguments lie inside the sector only up to rounding, so one can
// test as outside once more. Some pairs of points on the rays arg z = +-2pi/3
// rotate onto each other exactly; past this depth an argument is evaluated
// where it stands, where both methods are as accurate as on the edge.
inline constexpr int kMaxRotationDepth = 4;

// Up to this modulus nothing in an evaluation can overflow, divide by zero,
// lose a phase or need the largest double (the bounds are in series.cpp and
// asymptotic.cpp; a rotation changes a modulus by a few units in the last
// place, and the expansions are bounded up to 101). There the values are
// formed without checks, and the independent parts of one call (the two
// rotated arguments, the sums f and g, Ai and Ai' at one point) side by
// side. Beyond it, and for NaN, every step is checked in the method's order,
// so a fault stops the evaluation where the method meets it.
inline constexpr long double kUncheckedRadius = 100;

// What tells Ai and Ai' apart: the rotation factors, built from their own
// value of sin(pi/3) = sqrt(3)/2, and the methods for the sector.
//   Ai(z)  = e^(-i pi/3) Ai(wz)  + e^(i pi/3) Ai(w^2 z), from
//            Ai(z) + w Ai(wz) + w^2 Ai(w^2 z) = 0;
//   Ai'(z) = e^(i pi/3) Ai'(wz) + e^(-i pi/3) Ai'(w^2 z), from
//            Ai'(z) + w^2 Ai'(wz) + w Ai'(w^2 z) = 0.
struct FunctionMember {
  bool prime;
  Complex omega;           // w = e^(2 pi i/3)
  Complex omega_squared;   // w^2 = e^(-2 pi i/3)
  Complex factor_omega;    // the factor of the value at wz
  Complex factor_squared;  // the factor of the value at w^2 z
};

// The two values of sqrt(3)/2 are one unit in the last place apart, and only
// the second is the double nearest it: each function's values were defined
// with its own, and changing either would move the last bits of every
// rotated value.
inline constexpr double kSinThirdAi = 0.8660254037844385;
inline constexpr double kSinThirdAiPrime = 0.8660254037844386;

inline constexpr FunctionMember kAi = {
    false,
    {-0.5, kSinThirdAi},
    {-0.5, -kSinThirdAi},
    {0.5, -kSinThirdAi},
    {0.5, kSinThirdAi},
};
inline constexpr FunctionMember kAiPrime = {
    true,
    {-0.5, kSinThirdAiPrime},
    {-0.5, -kSinThirdAiPrime},
    {0.5, kSinThirdAiPrime},
    {0.5, -kSinThirdAiPrime},
};

// c1 f - c2 g from the sums of a point, for Ai or Ai'. Within |z| <= 5 the
// sums are below e^5 in modulus: nothing to check.
inline Complex CombineSums(bool prime, const std::array<Complex, 4>& sums) {
  const Complex& f = sums[prime ? 2 : 0];
  const Complex& g = sums[prime ? 3 : 1];
  return Subtract<Unchecked>(Scale<Unchecked>(kC1, f),
                             Scale<Unchecked>(kC2, g));
}

// The method for one function at a point, every step checked, in its order:
// rotate where z lies outside the sector, otherwise the expansion beyond
// |z| = 5 and the series up to it.
// For arg z in (2pi/3, pi], wz has arg in (-2pi/3, -pi/3] and w^2 z in
// (0, pi/3], and the mirror image below the axis.
Complex Evaluate(const FunctionMember& member, const Complex& z, int depth,
                 Status& status);

}  // namespace airy::classic::detail
