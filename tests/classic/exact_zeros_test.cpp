// The zero functions against a second, independent evaluation of their
// method (tools/gen_exact_zeros.py emulates every extended intermediate and
// every rounding to double), over every root number they take: the tables'
// entries and the expansions, among them the root numbers where forming t
// in double precision alone would move its last bit.
#include <gtest/gtest.h>

#include "tests/classic/support.h"

namespace {

struct ExactZero {
  long long s;
  double tau, tau_prime;
};

const ExactZero kExactZeros[] = {
#include "tests/data/exact_zeros.inc"
};

TEST(ExactZeros, AgreeBitForBitWithTheEmulatedMethodForEveryRootNumber) {
  ASSERT_EQ(std::size(kExactZeros), airy::classic::kMaxRootNumber);
  int mismatches = 0;
  for (const ExactZero& zero : kExactZeros) {
    airy::Status status;
    const double tau = airy::classic::AiryTau(zero.s, status);
    const double tau_prime = airy::classic::AiryTauPrime(zero.s, status);
    if (SameBits(tau, zero.tau) && SameBits(tau_prime, zero.tau_prime)) {
      continue;
    }
    if (++mismatches <= 20) {
      ADD_FAILURE() << "s = " << zero.s << ": " << tau << ", " << tau_prime
                    << " instead of " << zero.tau << ", " << zero.tau_prime;
    }
  }
  EXPECT_EQ(mismatches, 0);
}

}  // namespace
