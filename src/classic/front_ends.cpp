#include "classic/front_ends.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <limits>

#include "classic/asymptotic.h"
#include "classic/series.h"

namespace airy::classic::detail {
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

// Up to this modulus nothing in an evaluation can overflow, divide by zero,
// lose a phase or need the largest double (the bounds are in series.cpp and
// asymptotic.cpp; a rotation changes a modulus by a few units in the last
// place, and the expansions are bounded up to 101). There the values are
// formed without checks, and the independent parts of one call (the two
// rotated arguments, the sums f and g, Ai and Ai' at one point) side by
// side. Beyond it, and for NaN, every step is checked in the method's order,
// so a fault stops the evaluation where the method meets it.
constexpr long double kUncheckedRadius = 100;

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
constexpr double kSinThirdAi = 0.8660254037844385;
constexpr double kSinThirdAiPrime = 0.8660254037844386;

constexpr FunctionMember kAi = {
    false,
    {-0.5, kSinThirdAi},
    {-0.5, -kSinThirdAi},
    {0.5, -kSinThirdAi},
    {0.5, kSinThirdAi},
};
constexpr FunctionMember kAiPrime = {
    true,
    {-0.5, kSinThirdAiPrime},
    {-0.5, -kSinThirdAiPrime},
    {0.5, kSinThirdAiPrime},
    {0.5, -kSinThirdAiPrime},
};

// |arg z| > 2 pi / 3 for the argument rounded to double. Away from the rays
// the answer follows from the signs and from |Im z| against sqrt(3) |Re z|
// (tan(pi/3) = sqrt(3)) without the arctangent: a relative margin of 2^-30
// is far wider than the distance of the stored bound from 2 pi / 3 and than
// the rounding of either side. Near the rays, and for NaN, the rounded
// arctangent decides, as the method has it.
constexpr long double kSqrt3 = 1.7320508075688772935274463415058723669L;
constexpr long double kSurelyInside = kSqrt3 * (1 + 0x1p-30L);
constexpr long double kSurelyOutside = kSqrt3 * (1 - 0x1p-30L);

}  // namespace

bool OutsideSector(const Complex& z) {
  const long double height = std::fabs(static_cast<long double>(z.im));
  if (z.re >= 0 && height == height) return false;  // |arg z| <= pi/2
  if (z.re < 0) {
    const long double width = -static_cast<long double>(z.re);
    if (height > width * kSurelyInside) return false;
    if (height < width * kSurelyOutside) return true;
  }
  return std::fabs(RoundToDouble(Arg(z))) > kSectorBound;
}

namespace {

// c1 f - c2 g from the sums of a point, for Ai or Ai'. Within |z| <= 5 the
// sums are below e^5 in modulus: nothing to check.
Complex CombineSums(bool prime, const std::array<Complex, 4>& sums) {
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
  const long double modulus = Abs(z);
  if (modulus > kSeriesRadius) {
    return member.prime ? AiryAiPrimeAsymptotic(z, modulus, status)
                        : AiryAiAsymptotic(z, modulus, status);
  }
  // G before F in the method; the two sums are independent and cannot fault,
  // so they run side by side.
  SeriesPoint point{z, !member.prime, member.prime, {}};
  AirySeriesInterleaved(std::span(&point, 1));
  return CombineSums(member.prime, point.sums);
}

// The points inside the sector at which one call needs Ai, Ai' or both, for
// the unchecked evaluation: each is evaluated once, side by side with the
// others, by the series or the expansions.
// Sized per call, since every Complex starts as zero and larger tables
// would cost their clearing.
template <std::size_t kCapacity>
class Leaves {
 public:
  // The index of the point's leaf, shared with an earlier one at the same
  // point (the same bits, so the same values).
  std::size_t Add(const Complex& z, bool prime) {
    for (std::size_t i = 0; i < count_; ++i) {
      if (SameBits(leaves_[i].z, z)) {
        (prime ? leaves_[i].ai_prime : leaves_[i].ai) = true;
        return i;
      }
    }
    leaves_[count_] = {z, Abs(z), !prime, prime, {}, {}};
    return count_++;
  }

  void Evaluate() {
    std::array<SeriesPoint, kCapacity> series;
    std::array<std::size_t, kCapacity> series_leaf;
    std::size_t series_count = 0;
    std::array<ExpansionPoint, kCapacity> expansions;
    std::array<std::size_t, kCapacity> expansion_leaf;
    std::size_t expansion_count = 0;
    for (std::size_t i = 0; i < count_; ++i) {
      const Leaf& leaf = leaves_[i];
      if (leaf.modulus > kSeriesRadius) {
        expansion_leaf[expansion_count] = i;
        expansions[expansion_count++] = leaf;
      } else {
        series_leaf[series_count] = i;
        series[series_count++] = {leaf.z, leaf.ai, leaf.ai_prime, {}};
      }
    }
    for (std::size_t first = 0; first < series_count;
         first += kMaxSeriesPoints) {
      AirySeriesInterleaved(std::span(series).subspan(
          first, std::min(kMaxSeriesPoints, series_count - first)));
    }
    for (std::size_t first = 0; first < expansion_count;
         first += kMaxExpansionPoints) {
      AiryAsymptoticInterleaved(
          std::span(expansions)
              .subspan(first,
                       std::min(kMaxExpansionPoints, expansion_count - first)));
    }
    for (std::size_t j = 0; j < series_count; ++j) {
      Leaf& leaf = leaves_[series_leaf[j]];
      if (leaf.ai) leaf.value_ai = CombineSums(false, series[j].sums);
      if (leaf.ai_prime)
        leaf.value_ai_prime = CombineSums(true, series[j].sums);
    }
    for (std::size_t j = 0; j < expansion_count; ++j) {
      Leaf& leaf = leaves_[expansion_leaf[j]];
      leaf.value_ai = expansions[j].value_ai;
      leaf.value_ai_prime = expansions[j].value_ai_prime;
    }
  }

  [[nodiscard]] const Complex& Value(std::size_t i, bool prime) const {
    return prime ? leaves_[i].value_ai_prime : leaves_[i].value_ai;
  }

 private:
  // A leaf is what the expansions take: the point, its modulus, the
  // functions wanted and their values; the series fill the values too.
  using Leaf = ExpansionPoint;

  static bool SameBits(const Complex& a, const Complex& b) {
    return std::bit_cast<std::uint64_t>(a.re) ==
               std::bit_cast<std::uint64_t>(b.re) &&
           std::bit_cast<std::uint64_t>(a.im) ==
               std::bit_cast<std::uint64_t>(b.im);
  }

  std::array<Leaf, kCapacity> leaves_;
  std::size_t count_ = 0;
};

// Where one function's value at a point comes from: its own leaf, or the two
// leaves of the rotated arguments.
struct Plan {
  const FunctionMember* member;
  bool rotated;
  std::size_t first;
  std::size_t second;
};

// False where a rotated argument tests outside the sector once more (within
// rounding of the rays): the checked evaluation then takes the call, with
// the same values.
template <class LeafSet>
bool PlanValue(const FunctionMember& member, const Complex& z, LeafSet& leaves,
               Plan& plan) {
  if (!OutsideSector(z)) {
    plan = {&member, false, leaves.Add(z, member.prime), 0};
    return true;
  }
  const Complex w1 = Multiply<Unchecked>(z, member.omega);
  const Complex w2 = Multiply<Unchecked>(z, member.omega_squared);
  if (OutsideSector(w1) || OutsideSector(w2)) return false;
  plan = {&member, true, leaves.Add(w1, member.prime),
          leaves.Add(w2, member.prime)};
  return true;
}

// The value as Evaluate forms it: e^(-+i pi/3) times the rotated values.
template <class LeafSet>
Complex ValueOf(const Plan& plan, const LeafSet& leaves) {
  const bool prime = plan.member->prime;
  if (!plan.rotated) return leaves.Value(plan.first, prime);
  const Complex p1 = Multiply<Unchecked>(plan.member->factor_omega,
                                         leaves.Value(plan.first, prime));
  const Complex p2 = Multiply<Unchecked>(plan.member->factor_squared,
                                         leaves.Value(plan.second, prime));
  return Add<Unchecked>(p2, p1);
}

bool WithoutChecks(const Complex& z) { return Abs(z) <= kUncheckedRadius; }

// The value at a point inside the sector, without checks.
Complex InsideValue(const FunctionMember& member, const Complex& z) {
  const long double modulus = Abs(z);
  if (modulus > kSeriesRadius) {
    ExpansionPoint point{z, modulus, !member.prime, member.prime, {}, {}};
    AiryAsymptoticInterleaved(std::span(&point, 1));
    return member.prime ? point.value_ai_prime : point.value_ai;
  }
  SeriesPoint point{z, !member.prime, member.prime, {}};
  AirySeriesInterleaved(std::span(&point, 1));
  return CombineSums(member.prime, point.sums);
}

Complex ValueAt(const FunctionMember& member, const Complex& z,
                Status& status) {
  if (WithoutChecks(z)) {
    if (!OutsideSector(z)) return InsideValue(member, z);
    Leaves<2> leaves;
    Plan plan{};
    if (PlanValue(member, z, leaves, plan)) {
      leaves.Evaluate();
      return ValueOf(plan, leaves);
    }
  }
  return Evaluate(member, z, 0, status);
}

// Bi and Bi' from two values at arguments turned by the computed factors
// e^(+-2 pi i/3), which differ in the last bits from the stored ones:
//   w1 = z e1, v1 at w1, p1 = f1 v1; w2 = z e2, v2 at w2, p2 = f2 v2;
//   p1 + p2.
Complex Combine(const FunctionMember& member, const Complex& z,
                const Complex& f1, const Complex& f2, Status& status) {
  const ConstantFactors& k = Factors();
  if (WithoutChecks(z)) {
    const Complex w1 = Multiply<Unchecked>(z, k.turn_up);
    const Complex w2 = Multiply<Unchecked>(z, k.turn_down);
    Leaves<4> leaves;
    Plan plan1{};
    Plan plan2{};
    if (PlanValue(member, w1, leaves, plan1) &&
        PlanValue(member, w2, leaves, plan2)) {
      leaves.Evaluate();
      const Complex p1 = Multiply<Unchecked>(f1, ValueOf(plan1, leaves));
      const Complex p2 = Multiply<Unchecked>(f2, ValueOf(plan2, leaves));
      return Add<Unchecked>(p1, p2);
    }
  }
  const Complex w1 = z * k.turn_up;
  const Complex v1 = Evaluate(member, w1, 0, status);
  const Complex p1 = f1 * v1;
  const Complex w2 = z * k.turn_down;
  const Complex v2 = Evaluate(member, w2, 0, status);
  const Complex p2 = f2 * v2;
  return p1 + p2;
}

// 2 sqrt(pi) e^(i pi/6) times the value at e^(2 pi i/3) z.
Complex Rotated(const FunctionMember& member, const Complex& z,
                Status& status) {
  const ConstantFactors& k = Factors();
  const Complex w = k.turn_up * z;
  const Complex v = ValueAt(member, w, status);
  const Complex scale = k.two_root_pi * k.sixth_up;
  return scale * v;
}

}  // namespace

// Computed once, at first use, by the same calls of exp, cos and sin that
// the method makes (nothing in them can fault: the exponent is 0 and the
// angles are small); the static makes that safe in any number of threads.
namespace {

Complex UnitAt(double theta) {
  Status unused;
  return Exp(Complex(0, theta), unused);
}

}  // namespace

const ConstantFactors& Factors() {
  static const ConstantFactors factors = {
      UnitAt(kRotationAngle),
      UnitAt(-kRotationAngle),
      UnitAt(kPhaseSixth),
      UnitAt(-kPhaseSixth),
      UnitAt(kPhaseFiveSixths),
      UnitAt(-kPhaseFiveSixths),
      RoundToDouble(std::sqrt(static_cast<long double>(kPi)) * 2),
  };
  return factors;
}

Complex Ai(const Complex& z, Status& status) { return ValueAt(kAi, z, status); }

Complex AiPrime(const Complex& z, Status& status) {
  return ValueAt(kAiPrime, z, status);
}

Complex Bi(const Complex& z, Status& status) {
  const ConstantFactors& k = Factors();
  return Combine(kAi, z, k.sixth_up, k.sixth_down, status);
}

Complex BiPrime(const Complex& z, Status& status) {
  const ConstantFactors& k = Factors();
  return Combine(kAiPrime, z, k.five_sixths_up, k.five_sixths_down, status);
}

Complex AiRotated(const Complex& z, Status& status) {
  return Rotated(kAi, z, status);
}

Complex AiPrimeRotated(const Complex& z, Status& status) {
  return Rotated(kAiPrime, z, status);
}

AiryValues<Complex> All(const Complex& z, Status& ai_status,
                        Status& ai_prime_status, Status& bi_status,
                        Status& bi_prime_status) noexcept {
  if (WithoutChecks(z)) {
    const ConstantFactors& k = Factors();
    const Complex w1 = Multiply<Unchecked>(z, k.turn_up);
    const Complex w2 = Multiply<Unchecked>(z, k.turn_down);
    // At most one of z, w1 and w2 lies outside the sector, 120 degrees
    // apart as they are, but near the rays two may test so.
    Leaves<12> leaves;
    std::array<Plan, 6> plans{};
    if (PlanValue(kAi, z, leaves, plans[0]) &&
        PlanValue(kAiPrime, z, leaves, plans[1]) &&
        PlanValue(kAi, w1, leaves, plans[2]) &&
        PlanValue(kAiPrime, w1, leaves, plans[3]) &&
        PlanValue(kAi, w2, leaves, plans[4]) &&
        PlanValue(kAiPrime, w2, leaves, plans[5])) {
      leaves.Evaluate();
      const auto combine = [&](const Plan& a, const Plan& b, const Complex& f1,
                               const Complex& f2) {
        const Complex p1 = Multiply<Unchecked>(f1, ValueOf(a, leaves));
        const Complex p2 = Multiply<Unchecked>(f2, ValueOf(b, leaves));
        return Add<Unchecked>(p1, p2);
      };
      return {
          ValueOf(plans[0], leaves), ValueOf(plans[1], leaves),
          combine(plans[2], plans[4], k.sixth_up, k.sixth_down),
          combine(plans[3], plans[5], k.five_sixths_up, k.five_sixths_down)};
    }
  }
  // The four evaluations one after another, as four calls would make them:
  // a fault stops the one it happens in, and the ones after it are not
  // started.
  constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
  AiryValues<Complex> values = {
      {kNaN, kNaN}, {kNaN, kNaN}, {kNaN, kNaN}, {kNaN, kNaN}};
  Status* const statuses[4] = {&ai_status, &ai_prime_status, &bi_status,
                               &bi_prime_status};
  Complex (*const functions[4])(const Complex&, Status&) = {Ai, AiPrime, Bi,
                                                            BiPrime};
  Complex* const results[4] = {&values.ai, &values.ai_prime, &values.bi,
                               &values.bi_prime};
  for (int f = 0; f < 4; ++f) {
    try {
      *results[f] = functions[f](z, *statuses[f]);
    } catch (const Stop& stop) {
      statuses[f]->fault = stop.fault;
      break;
    }
  }
  return values;
}

}  // namespace airy::classic::detail
