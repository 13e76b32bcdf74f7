// The four values at one point from one plan.
#include <array>
#include <limits>

#include "classic/front_ends.h"
#include "classic/method.h"
#include "classic/plan.h"

namespace airy::classic::detail {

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
