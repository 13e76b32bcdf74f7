// The module against a second, independent evaluation of its method
// (tools/gen_exact.py emulates every extended intermediate and every
// rounding to double): the values must agree to the last bit.
#include <gtest/gtest.h>

#include "airy/airy.h"
#include "test_support.h"

namespace {

using namespace airy;

struct ExactCase {
  Complex z;
  Complex ai, ai_prime, bi, bi_prime, rotated, rotated_prime;
};

const ExactCase kExactCases[] = {
#include "data/exact_values.inc"
};

TEST(ExactValues, AgreeBitForBitWithTheEmulatedMethod) {
  // Points beyond |z| = 104 near the sector's edges write the exponential's
  // overflow message; it is not what this test looks at.
  ::testing::internal::CaptureStderr();
  int mismatches = 0;
  for (const ExactCase& c : kExactCases) {
    const struct {
      const char* name;
      Complex actual, expected;
    } results[] = {
        {"Ai", AiryAi(c.z), c.ai},
        {"Ai'", AiryAiPrime(c.z), c.ai_prime},
        {"Bi", AiryBi(c.z), c.bi},
        {"Bi'", AiryBiPrime(c.z), c.bi_prime},
        {"rotated Ai", AiryAiRotated(c.z), c.rotated},
        {"rotated Ai'", AiryAiPrimeRotated(c.z), c.rotated_prime},
    };
    for (const auto& r : results) {
      if (SameValue(r.actual, r.expected)) continue;
      if (++mismatches <= 20) {
        ADD_FAILURE() << r.name << " at " << Show(c.z) << ": " << Show(r.actual)
                      << " instead of " << Show(r.expected);
      }
    }
  }
  ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(mismatches, 0) << "of " << std::size(kExactCases) << " points";
}

}  // namespace
