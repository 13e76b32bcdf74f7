#include "airy/airy.h"
#include "airy/asymptotic.h"
#include "airy/series.h"

namespace {

// One unit in the last place below the double nearest 2 pi / 3: an argument
// whose arg rounds to this bound stays, the next double above is rotated.
constexpr double kSectorBound = 2.0943951023931953;
constexpr double kRotationAngle = 2.0943951023931953;
constexpr float kSeriesRadius = 5;
constexpr double kC1 = 0.355028053887817;  // Ai(0), 15 digits
constexpr double kC2 = 0.258819403792807;  // -Ai'(0), 15 digits
constexpr float kHalf = 0.5f;
// sqrt(3)/2 twice, one unit in the last place apart; each function keeps its
// own, and only the second is the double nearest sqrt(3)/2.
constexpr double kSinThirdAi = 0.8660254037844385;
constexpr double kSinThirdAiPrime = 0.8660254037844386;
constexpr double kPhaseSixth = 0.5235987755982988;       // pi / 6
constexpr double kPhaseFiveSixths = 2.6179938779914944;  // 5 pi / 6
constexpr double kPi = 3.141592653589793;
constexpr float kTwo = 2;

// The rotated arguments lie inside the sector only up to rounding, so one can
// test as outside once more. Some pairs of points on the rays arg z = +-2pi/3
// rotate onto each other exactly; past this depth an argument is evaluated
// where it stands, where both methods are as accurate as on the edge.
constexpr int kMaxRotationDepth = 4;

enum class Function { kAi, kAiPrime };

bool OutsideSector(const Complex& z) {
  return std::fabs(RoundToDouble(Arg(z))) > kSectorBound;
}

// Ai(z)  = e^(i pi/3) Ai(w^2 z) + e^(-i pi/3) Ai(wz), from
//          Ai(z) + w Ai(wz) + w^2 Ai(w^2 z) = 0;
// Ai'(z) = e^(i pi/3) Ai'(wz) + e^(-i pi/3) Ai'(w^2 z), from
//          Ai'(z) + w^2 Ai'(wz) + w Ai'(w^2 z) = 0.
// For arg z in (2pi/3, pi], wz has arg in (-2pi/3, -pi/3] and w^2 z in
// (0, pi/3], and the mirror image below the axis.
Complex Evaluate(Function function, const Complex& z, int depth) {
  const bool ai = function == Function::kAi;
  if (depth < kMaxRotationDepth && OutsideSector(z)) {
    const double t = ai ? kSinThirdAi : kSinThirdAiPrime;
    const Complex omega(-kHalf, t);
    const Complex omega_squared(-kHalf, -t);
    const Complex third(kHalf, t);         // e^(i pi/3)
    const Complex minus_third(kHalf, -t);  // e^(-i pi/3)
    const Complex w1 = z * omega;
    const Complex v1 = Evaluate(function, w1, depth + 1);
    const Complex p1 = (ai ? minus_third : third) * v1;
    const Complex w2 = z * omega_squared;
    const Complex v2 = Evaluate(function, w2, depth + 1);
    const Complex p2 = (ai ? third : minus_third) * v2;
    return p2 + p1;
  }
  if (Abs(z) > kSeriesRadius) {
    return ai ? AiryAiAsymptotic(z) : AiryAiPrimeAsymptotic(z);
  }
  const Complex g = ai ? AirySeriesG(z) : AirySeriesGPrime(z);
  const Complex f = ai ? AirySeriesF(z) : AirySeriesFPrime(z);
  return kC1 * f - kC2 * g;
}

Complex UnitAt(double theta) { return Exp(Complex(0, theta)); }

// Bi and Bi' from two values at arguments turned by the computed factors
// e^(+-2 pi i/3), which differ in the last bits from the stored ones.
Complex Combine(Function function, const Complex& z, double phase) {
  const Complex e1 = UnitAt(kRotationAngle);
  const Complex w1 = z * e1;
  const Complex v1 = Evaluate(function, w1, 0);
  const Complex f1 = UnitAt(phase);
  const Complex p1 = f1 * v1;
  const Complex e2 = UnitAt(-kRotationAngle);
  const Complex w2 = z * e2;
  const Complex v2 = Evaluate(function, w2, 0);
  const Complex f2 = UnitAt(-phase);
  const Complex p2 = f2 * v2;
  return p1 + p2;
}

Complex Rotated(Function function, const Complex& z) {
  const Complex e = UnitAt(kRotationAngle);
  const Complex w = e * z;
  const Complex v = Evaluate(function, w, 0);
  const Complex f = UnitAt(kPhaseSixth);
  const double k =
      RoundToDouble(std::sqrt(static_cast<long double>(kPi)) * kTwo);
  const Complex scale = k * f;
  return scale * v;
}

}  // namespace

Complex AiryAi(Complex z) { return Evaluate(Function::kAi, z, 0); }

Complex AiryAiPrime(Complex z) { return Evaluate(Function::kAiPrime, z, 0); }

Complex AiryBi(Complex z) { return Combine(Function::kAi, z, kPhaseSixth); }

Complex AiryBiPrime(Complex z) {
  return Combine(Function::kAiPrime, z, kPhaseFiveSixths);
}

Complex AiryAiRotated(Complex z) { return Rotated(Function::kAi, z); }

Complex AiryAiPrimeRotated(Complex z) { return Rotated(Function::kAiPrime, z); }
