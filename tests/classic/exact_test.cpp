// The module against a second, independent evaluation of its method
// (tools/gen_exact.py emulates every extended intermediate and every
// rounding to double): the values must agree to the last bit, signed zeros
// included.
#include <gtest/gtest.h>

#include "tests/classic/support.h"

namespace {

struct ExactCase {
  Complex z;
  Complex ai, ai_prime, bi, bi_prime, rotated, rotated_prime;
};

const ExactCase kExactCases[] = {
#include "tests/data/exact_values.inc"
};

// The expected value of each front end, in the order of FrontEnds().
constexpr Complex ExactCase::*kExpected[] = {
    &ExactCase::ai,       &ExactCase::ai_prime, &ExactCase::bi,
    &ExactCase::bi_prime, &ExactCase::rotated,  &ExactCase::rotated_prime,
};

// Some points beyond |z| = 104 near the sector's edges go on with the
// largest double for e^x; that is part of the method, and of these values.
TEST(ExactValues, AgreeBitForBitWithTheEmulatedMethod) {
  ASSERT_EQ(std::size(kExpected), FrontEnds().size());
  int mismatches = 0;
  for (const ExactCase& c : kExactCases) {
    for (std::size_t f = 0; f < FrontEnds().size(); ++f) {
      const Complex actual = At(FrontEnds()[f], c.z);
      const Complex& expected = c.*kExpected[f];
      if (Same(actual, expected)) continue;
      if (++mismatches <= 20) {
        ADD_FAILURE() << FrontEnds()[f].name << " at " << Show(c.z) << ": "
                      << Show(actual) << " instead of " << Show(expected);
      }
    }
  }
  EXPECT_EQ(mismatches, 0) << "of " << std::size(kExactCases) << " points";
}

}  // namespace
