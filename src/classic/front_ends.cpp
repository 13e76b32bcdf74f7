#include "classic/front_ends.h"

#include "classic/method.h"
#include "classic/plan.h"

namespace airy::classic::detail {
namespace {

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

}  // namespace airy::classic::detail
