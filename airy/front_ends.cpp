#include "airy/front_ends.h"

#include "airy/asymptotic.h"
#include "airy/series.h"

namespace airy::detail {
namespace {

// One unit in the last place below the double nearest 2 pi / 3: an argument
// whose arg rounds to this bound stays, the next double above is rotated.
constexpr double kSectorBound = 2.0943951023931953;
constexpr double kRotationAngle = 2.0943951023931953;
constexpr double kSeriesRadius = 5;
constexpr double kC1 = 0.355028053887817;                // Ai(0), 15 digits
constexpr double kC2 = 0.258819403792807;                // -Ai'(0), 15 digits
constexpr double kPhaseSixth = 0.5235987755982988;       // pi / 6
constexpr double kPhaseFiveSixths = 2.6179938779914944;  // 5 pi / 6
constexpr double kPi = 3.141592653589793;

// The rotated arguments lie inside the sector only up to rounding, so one can
// test as outside once more. Some pairs of points on the rays arg z = +-2pi/3
// rotate onto each other exactly; past this depth an argument is evaluated
// where it stands, where both methods are as accurate as on the edge.
constexpr int kMaxRotationDepth = 4;

// What tells Ai and Ai' apart: the rotation factors, built from their own
// value of sin(pi/3) = sqrt(3)/2, and the methods for the sector.
//   Ai(z)  = e^(-i pi/3) Ai(wz)  + e^(i pi/3) Ai(w^2 z), from
//            Ai(z) + w Ai(wz) + w^2 Ai(w^2 z) = 0;
//   Ai'(z) = e^(i pi/3) Ai'(wz) + e^(-i pi/3) Ai'(w^2 z), from
//            Ai'(z) + w^2 Ai'(wz) + w Ai'(w^2 z) = 0.
struct FunctionMember {
  Complex omega;           // w = e^(2 pi i/3)
  Complex omega_squared;   // w^2 = e^(-2 pi i/3)
  Complex factor_omega;    // the factor of the value at wz
  Complex factor_squared;  // the factor of the value at w^2 z
  Complex (*asymptotic)(const Complex&, Status&);
  Complex (*series_f)(const Complex&);
  Complex (*series_g)(const Complex&);
};

// The two values of sqrt(3)/2 are one unit in the last place apart, and only
// the second is the double nearest it: each function's values were defined
// with its own, and changing either would move the last bits of every
// rotated value.
constexpr double kSinThirdAi = 0.8660254037844385;
constexpr double kSinThirdAiPrime = 0.8660254037844386;

constexpr FunctionMember kAi = {
    {-0.5, kSinThirdAi}, {-0.5, -kSinThirdAi}, {0.5, -kSinThirdAi},
    {0.5, kSinThirdAi},  AiryAiAsymptotic,     AirySeriesF,
    AirySeriesG,
};
constexpr FunctionMember kAiPrime = {
    {-0.5, kSinThirdAiPrime}, {-0.5, -kSinThirdAiPrime},
    {0.5, kSinThirdAiPrime},  {0.5, -kSinThirdAiPrime},
    AiryAiPrimeAsymptotic,    AirySeriesFPrime,
    AirySeriesGPrime,
};

bool OutsideSector(const Complex& z) {
  return std::fabs(RoundToDouble(Arg(z))) > kSectorBound;
}

// For arg z in (2pi/3, pi], wz has arg in (-2pi/3, -pi/3] and w^2 z in
// (0, pi/3], and the mirror image below the axis.
Complex Evaluate(const FunctionMember& member, const Complex& z, int depth,
                 Status& status) {
  if (depth < kMaxRotationDepth && OutsideSector(z)) {
    const Complex w1 = z * member.omega;
    const Complex v1 = Evaluate(member, w1, depth + 1, status);
    const Complex p1 = member.factor_omega * v1;
    const Complex w2 = z * member.omega_squared;
    const Complex v2 = Evaluate(member, w2, depth + 1, status);
    const Complex p2 = member.factor_squared * v2;
    return p2 + p1;
  }
  if (Abs(z) > kSeriesRadius) return member.asymptotic(z, status);
  const Complex g = member.series_g(z);
  const Complex f = member.series_f(z);
  return kC1 * f - kC2 * g;
}

Complex UnitAt(double theta, Status& status) {
  return Exp(Complex(0, theta), status);
}

// Bi and Bi' from two values at arguments turned by the computed factors
// e^(+-2 pi i/3), which differ in the last bits from the stored ones.
Complex Combine(const FunctionMember& member, const Complex& z, double phase,
                Status& status) {
  const Complex e1 = UnitAt(kRotationAngle, status);
  const Complex w1 = z * e1;
  const Complex v1 = Evaluate(member, w1, 0, status);
  const Complex f1 = UnitAt(phase, status);
  const Complex p1 = f1 * v1;
  const Complex e2 = UnitAt(-kRotationAngle, status);
  const Complex w2 = z * e2;
  const Complex v2 = Evaluate(member, w2, 0, status);
  const Complex f2 = UnitAt(-phase, status);
  const Complex p2 = f2 * v2;
  return p1 + p2;
}

Complex Rotated(const FunctionMember& member, const Complex& z,
                Status& status) {
  const Complex e = UnitAt(kRotationAngle, status);
  const Complex w = e * z;
  const Complex v = Evaluate(member, w, 0, status);
  const Complex f = UnitAt(kPhaseSixth, status);
  // 2 sqrt(pi), the root taken in extended precision.
  const double k = RoundToDouble(std::sqrt(static_cast<long double>(kPi)) * 2);
  const Complex scale = k * f;
  return scale * v;
}

}  // namespace

Complex Ai(const Complex& z, Status& status) {
  return Evaluate(kAi, z, 0, status);
}

Complex AiPrime(const Complex& z, Status& status) {
  return Evaluate(kAiPrime, z, 0, status);
}

Complex Bi(const Complex& z, Status& status) {
  return Combine(kAi, z, kPhaseSixth, status);
}

Complex BiPrime(const Complex& z, Status& status) {
  return Combine(kAiPrime, z, kPhaseFiveSixths, status);
}

Complex AiRotated(const Complex& z, Status& status) {
  return Rotated(kAi, z, status);
}

Complex AiPrimeRotated(const Complex& z, Status& status) {
  return Rotated(kAiPrime, z, status);
}

}  // namespace airy::detail
