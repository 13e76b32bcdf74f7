#include <gtest/gtest.h>

#include <cmath>

#include "airy/classic.h"

namespace {

using namespace airy;
using namespace airy::classic;

using ::testing::ExitedWithCode;

struct ZeroCase {
  int s;
  double tau, tau_prime;  // 40-digit zeros rounded to double
  // The first omitted term of each expansion, twice, plus four ulps.
  double tolerance, tolerance_prime;
};

const ZeroCase kZeroCases[] = {
#include "tests/data/airy_zeros.inc"
};

TEST(Zeros, TableEntriesAreTheListedZeros) {
  EXPECT_EQ(AiryTau(1), 2.338107410459767);
  EXPECT_EQ(AiryTauPrime(1), 1.018792971647471);
  EXPECT_EQ(AiryTau(2), 4.087949444130971);
  EXPECT_EQ(AiryTauPrime(2), 3.248197582179837);
  EXPECT_EQ(AiryTau(10), 12.828776752865757);
  EXPECT_EQ(AiryTauPrime(10), 12.384788371845747);
}

// The table holds each zero to within one unit in the last place; from 11
// on, the expansions, truncated after t^-8 and t^-6, are as good as their
// first omitted term: about 4e-15 and 5e-13 at s = 11, falling fast.
TEST(Zeros, AgreeWithHighPrecisionZeros) {
  for (const ZeroCase& c : kZeroCases) {
    const long long s = c.s;
    EXPECT_NEAR(AiryTau(s), c.tau, c.tolerance * c.tau) << "s = " << c.s;
    EXPECT_NEAR(AiryTauPrime(s), c.tau_prime, c.tolerance_prime * c.tau_prime)
        << "s = " << c.s;
  }
}

TEST(Zeros, GrowWithTheRootNumberOverTheWholeRange) {
  double tau = 0;
  double tau_prime = 0;
  for (int s = 1; s <= 32767; ++s) {
    const double next = AiryTau(s);
    const double next_prime = AiryTauPrime(s);
    ASSERT_GT(next, tau) << "s = " << s;
    ASSERT_GT(next_prime, tau_prime) << "s = " << s;
    // The zeros of Ai and Ai' interlace: a'_s lies between a_(s-1) and a_s.
    ASSERT_LT(next_prime, next) << "s = " << s;
    ASSERT_GT(next_prime, tau) << "s = " << s;
    tau = next;
    tau_prime = next_prime;
  }
}

TEST(Zeros, RefuseRootNumbersOutsideTheirRange) {
  for (const long long s : {0LL, -1LL, -32768LL, 32768LL, 40000LL, 1LL << 40}) {
    Status status;
    EXPECT_TRUE(std::isnan(AiryTau(s, status))) << s;
    EXPECT_EQ(status.fault, Fault::kRootNumber) << s;
    EXPECT_TRUE(std::isnan(AiryTauPrime(s, status))) << s;
    EXPECT_EQ(status.fault, Fault::kRootNumber) << s;
    EXPECT_THROW(AiryTau(s), Error) << s;
    EXPECT_THROW(AiryTauPrime(s), Error) << s;
  }
  Status status;
  EXPECT_GT(AiryTau(kMaxRootNumber, status), 0);
  EXPECT_TRUE(status.ok());
}

}  // namespace
