#include "classic/zeros.h"

#include <array>

namespace airy::classic::detail {
namespace {

// The first ten zeros of Ai and of Ai', as the method fixes them. Each is
// within a unit in the last place of the zero; all but four are the double
// nearest it: s = 2 of both functions, s = 4 of Ai' and s = 8 of Ai are one
// unit off, and stay so, since the values the method gives are these.
constexpr std::array<double, 10> kAiZeros = {
    2.338107410459767,  4.087949444130971,  5.520559828095551,
    6.786708090071759,  7.944133587120853,  9.02265085334098,
    10.040174341558085, 11.008524303733264, 11.936015563236262,
    12.828776752865757,
};
constexpr std::array<double, 10> kAiPrimeZeros = {
    1.018792971647471,  3.248197582179837,  4.820099211178736,
    6.163307355639487,  7.37217725504777,   8.488486734019721,
    9.535449052433547,  10.527660396957407, 11.475056633480245,
    12.384788371845747,
};

constexpr int kTableSize = static_cast<int>(kAiZeros.size());
static_assert(kAiPrimeZeros.size() == kAiZeros.size());

constexpr double kThreePi = 9.42477796076938;
constexpr double kTwoThirds = 0.6666666666666666;
constexpr double kA1 = 0.10416666666666667;  // 5/48
constexpr double kA2 = 0.1388888888888889;   // 5/36
constexpr double kA3 = 0.9298442322530864;   // 77125/82944
constexpr double kA4 = 15.509155201673648;   // 108056875/6967296
constexpr double kB1 = 0.14583333333333334;  // 7/48
constexpr double kB2 = 0.12152777777777778;  // 35/288
constexpr double kB3 = 0.8739535108024692;   // 181223/207360

// t = 3 pi (4s - offset) / 8 with a 64-bit significand, rounded once:
// forming it in double instead moves the last bit of t for some s.
double ExpansionArgument(long long s, int offset) {
  const long double product =
      static_cast<long double>(4 * s - offset) * kThreePi;
  return RoundToDouble(product / 8);
}

// Each power of t is its own call of pow; none is built from another, since
// the method's values carry the rounding of each call.
long double Term(double coefficient, double t, double exponent,
                 Status& status) {
  return static_cast<long double>(coefficient) *
         CheckedPow(t, exponent, status);
}

void CheckRootNumber(long long s) {
  if (s < 1 || s > kMaxRootNumber) StopWith(Fault::kRootNumber);
}

}  // namespace

// T(t) = t^(2/3) (1 + a1 t^-2 - a2 t^-4 + a3 t^-6 - a4 t^-8), t = 3pi(4s-1)/8.
double Tau(long long s, Status& status) {
  CheckRootNumber(s);
  if (s <= kTableSize) return kAiZeros[static_cast<std::size_t>(s - 1)];
  const double t = ExpansionArgument(s, 1);
  long double sum = 1 + Term(kA1, t, -2, status);
  sum = sum - Term(kA2, t, -4, status);
  sum = sum + Term(kA3, t, -6, status);
  sum = sum - Term(kA4, t, -8, status);
  return RoundToDouble(CheckedPow(t, kTwoThirds, status) * sum);
}

// U(t) = t^(2/3) (1 - b1 t^-2 + b2 t^-4 - b3 t^-6), t = 3pi(4s-3)/8.
double TauPrime(long long s, Status& status) {
  CheckRootNumber(s);
  if (s <= kTableSize) return kAiPrimeZeros[static_cast<std::size_t>(s - 1)];
  const double t = ExpansionArgument(s, 3);
  long double sum = 1 - Term(kB1, t, -2, status);
  sum = sum + Term(kB2, t, -4, status);
  sum = sum - Term(kB3, t, -6, status);
  return RoundToDouble(CheckedPow(t, kTwoThirds, status) * sum);
}

}  // namespace airy::classic::detail
