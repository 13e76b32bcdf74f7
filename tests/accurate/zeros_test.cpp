// The real zeros and their companion values against mpmath, across the
// change from the table to the expansions (s = 20 to 21) and out to
// s = 2^31 - 1; the interlacing of the zeros; invalid root numbers.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>

#include "airy/airy.h"
#include "tests/accurate/cases.h"

namespace airy_test {
namespace {

using airy::AiryZero;
using airy::Fault;

using PairFn = AiryZero (*)(long long);
using PairStatusFn = AiryZero (*)(long long, airy::Status&) noexcept;
using ZeroFn = double (*)(long long);
using ZeroStatusFn = double (*)(long long, airy::Status&) noexcept;

// One family of zeros through its four entry points: pair or zero alone, throwing or reporting in
// a Status. The member types select the overload, so one function name can initialise two members.
struct Kind {
  PairFn pair;
  PairStatusFn pair_status;
  ZeroFn zero;
  ZeroStatusFn zero_status;
};

// The order must follow the columns of kZeroCases: kind k compares its zero with value[2k] and its
// companion with value[2k + 1], so Bi (k = 2) reads value[4] and value[5].
const Kind kKinds[4] = {
    {airy::airy_ai_zero_with_derivative, airy::airy_ai_zero_with_derivative,
     airy::airy_ai_zero, airy::airy_ai_zero},
    {airy::airy_ai_prime_zero_with_value, airy::airy_ai_prime_zero_with_value,
     airy::airy_ai_prime_zero, airy::airy_ai_prime_zero},
    {airy::airy_bi_zero_with_derivative, airy::airy_bi_zero_with_derivative,
     airy::airy_bi_zero, airy::airy_bi_zero},
    {airy::airy_bi_prime_zero_with_value, airy::airy_bi_prime_zero_with_value,
     airy::airy_bi_prime_zero, airy::airy_bi_prime_zero},
};

TEST(AccurateZeros, AgainstReference) {
  for (const ZeroCase& c : kZeroCases) {
    for (int k = 0; k < 4; ++k) {
      SCOPED_TRACE(testing::Message() << "s = " << c.s << " kind " << k);
      const AiryZero z = kKinds[k].pair(c.s);
      const double want = c.value[2 * k];
      // The bound is the gap from |want| to the next double away from zero. Taking the absolute
      // value first keeps the step outward for negative zeros: between 2 and 4 in magnitude it is
      // 2^-51.
      EXPECT_LE(std::fabs(z.zero - want),
                std::nextafter(std::fabs(want), kInf) - std::fabs(want));
      const double comp = c.value[2 * k + 1];
      // The companion value within an ulp of the rounded true value.
      EXPECT_LE(std::fabs(z.value - comp),
                std::nextafter(std::fabs(comp), kInf) - std::fabs(comp));
      // Equality is exact here: the calls for the zero alone must return the very double found in
      // the pair.
      EXPECT_EQ(kKinds[k].zero(c.s), z.zero);
      airy::Status status;
      EXPECT_EQ(kKinds[k].zero_status(c.s, status), z.zero);
      EXPECT_TRUE(status.ok());
    }
  }
}

TEST(AccurateZeros, InterlaceAndAlternate) {
  // a'_s > a_s > a'_(s+1) and b'_s > b_s > b'_(s+1)... and the companion
  // values alternate in sign.
  for (long long s : {1LL, 2LL, 19LL, 20LL, 21LL, 22LL, 5000LL, 2147483646LL}) {
    SCOPED_TRACE(testing::Message() << "s = " << s);
    const AiryZero a = airy::airy_ai_zero_with_derivative(s);
    const AiryZero ap = airy::airy_ai_prime_zero_with_value(s);
    // This needs s + 1 to be a valid root number too, so the list ends at 2^31 - 2.
    const double ap_next = airy::airy_ai_prime_zero(s + 1);
    EXPECT_GT(ap.zero, a.zero);
    EXPECT_GT(a.zero, ap_next);
    // Odd s expects a positive Ai' at a_s, even s a negative one: s = 1 gives +1, s = 2 gives -1.
    const double sign = s % 2 == 1 ? 1.0 : -1.0;
    EXPECT_GT(sign * a.value, 0);
    EXPECT_GT(sign * ap.value, 0);
    const AiryZero b = airy::airy_bi_zero_with_derivative(s);
    const AiryZero bp = airy::airy_bi_prime_zero_with_value(s);
    // For Bi the function's own zero lies nearer the origin: the order checked is b_s > b'_s >
    // b_(s+1).
    EXPECT_GT(b.zero, bp.zero);
    EXPECT_GT(bp.zero, airy::airy_bi_zero(s + 1));
    EXPECT_GT(sign * b.value, 0);
    // Bi at b'_s has the sign opposite to Bi' at b_s, hence LT where the other three use GT.
    EXPECT_LT(sign * bp.value, 0);
  }
}

TEST(AccurateZeros, InvalidRootNumbers) {
  // 0 and 2^31 are the nearest integers outside the valid range on either side.
  for (long long s : {0LL, -1LL, 2147483648LL, LLONG_MAX, LLONG_MIN}) {
    for (const Kind& k : kKinds) {
      SCOPED_TRACE(testing::Message() << "s = " << s);
      // A try block instead of EXPECT_THROW, because the fault carried by the exception is checked
      // as well; ADD_FAILURE catches a call that returns normally.
      try {
        (void)k.zero(s);
        ADD_FAILURE() << "no throw";
      } catch (const airy::Error& e) {
        EXPECT_EQ(e.fault(), Fault::kRootNumber);
      }
      EXPECT_THROW((void)k.pair(s), airy::Error);
      airy::Status status;
      // The Status overloads are noexcept, so NaN and the fault stand in for the exception.
      EXPECT_TRUE(std::isnan(k.zero_status(s, status)));
      EXPECT_EQ(status.fault, Fault::kRootNumber);
      const AiryZero z = k.pair_status(s, status);
      EXPECT_TRUE(std::isnan(z.zero) && std::isnan(z.value));
      EXPECT_EQ(status.fault, Fault::kRootNumber);
    }
  }
}

}  // namespace
}  // namespace airy_test
