/*
 * Checks how the wrappers for exp, pow, sin, cos, division and narrowing to double treat results
 * or arguments out of range. Overflow in exp and pow prints a line and returns DBL_MAX, so those
 * tests capture stderr and go on. The other failures end the process with code 3, so they run as
 * death tests in a child process.
 */
#include "airy/checked_math.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>

namespace {

using ::testing::ExitedWithCode;
using ::testing::internal::CaptureStderr;
using ::testing::internal::GetCapturedStderr;

constexpr double kTwo53 = 9007199254740992.0;

TEST(CheckedExp, ReportsOverflowFromItsThresholdAndGoesOn) {
  CaptureStderr();
  EXPECT_EQ(CheckedExp(709.7822265625), DBL_MAX);
  EXPECT_EQ(CheckedExp(1e300), DBL_MAX);
  EXPECT_EQ(GetCapturedStderr(), "exp: OVERFLOW error\nexp: OVERFLOW error\n");

  CaptureStderr();
  // The largest double under the threshold must still reach std::exp, which shows that the
  // threshold itself already counts as overflow.
  const double below = std::nextafter(709.7822265625, 0);
  EXPECT_EQ(CheckedExp(below), std::exp(below));
  EXPECT_EQ(GetCapturedStderr(), "");
}

TEST(CheckedExp, ReturnsZeroSilentlyFromItsLowerThreshold) {
  CaptureStderr();
  EXPECT_EQ(CheckedExp(-708.39599609375), 0);
  EXPECT_EQ(CheckedExp(-1e300), 0);
  const double above = std::nextafter(-708.39599609375, 0);
  // ln(DBL_MIN) is about -708.3964, slightly below the threshold, so results are cut to zero
  // before they turn subnormal.
  EXPECT_GT(CheckedExp(above), DBL_MIN);  // still a normal double
  EXPECT_EQ(GetCapturedStderr(), "");
}

TEST(CheckedPow, ReportsOverflowUnderItsOwnName) {
  CaptureStderr();
  // The true value, 1e450, is beyond the double range.
  EXPECT_EQ(CheckedPow(1e300, 1.5), DBL_MAX);
  EXPECT_EQ(CheckedPow(8, 1.0 / 3), std::pow(8, 1.0 / 3));
  EXPECT_EQ(GetCapturedStderr(), "pow: OVERFLOW error\n");
}

TEST(CheckedTrig, AcceptsArgumentsBelowTwoTo53) {
  const double largest = std::nextafter(kTwo53, 0);
  EXPECT_EQ(CheckedSin(largest), std::sin(largest));
  EXPECT_EQ(CheckedCos(-largest), std::cos(-largest));
}

// The anchors make each pattern match the whole of stderr, so extra output fails the test.
const char kDomain[] =
    "^Floating point error: Domain\\.\nAbnormal program termination\n$";
const char kOverflow[] =
    "^Floating point error: Overflow\\.\nAbnormal program termination\n$";
const char kDivide[] =
    "^Floating point error: Divide by 0\\.\nAbnormal program termination\n$";

TEST(CheckedTrigDeathTest, EndsTheRunFromTwoTo53) {
  EXPECT_EXIT(CheckedSin(kTwo53), ExitedWithCode(3), kDomain);
  EXPECT_EXIT(CheckedCos(-kTwo53), ExitedWithCode(3), kDomain);
  EXPECT_EXIT(CheckedSin(1e300), ExitedWithCode(3), kDomain);
}

TEST(RoundingDeathTest, EndsTheRunWhenADoubleCannotHoldTheValue) {
  EXPECT_EXIT(RoundToDouble(2.0L * DBL_MAX), ExitedWithCode(3), kOverflow);
  EXPECT_EXIT(CheckedQuotient(1, 0), ExitedWithCode(3), kDivide);
  // 0/0 is reported as a domain error, not as a division by zero.
  EXPECT_EXIT(CheckedQuotient(0, 0), ExitedWithCode(3), kDomain);
}

TEST(Rounding, KeepsValuesThatRoundToTheLargestDouble) {
  // Half an ulp of DBL_MAX is about 5.5e-17 of it, so an excess of 1e-17 rounds back down instead
  // of overflowing.
  const long double just_above =
      static_cast<long double>(DBL_MAX) * (1 + 1e-17L);
  EXPECT_EQ(RoundToDouble(just_above), DBL_MAX);
  EXPECT_EQ(RoundToDouble(1e-400L), 0);  // underflow does not trap
}

}  // namespace
