// The method step by step, every operation checked: where a value can
// fault, or where the unchecked plan does not apply.
#include "classic/asymptotic.h"
#include "classic/front_ends.h"
#include "classic/method.h"
#include "classic/series.h"

namespace airy::classic::detail {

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

}  // namespace airy::classic::detail
