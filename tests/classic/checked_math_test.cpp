/*
 * Pins down at which arguments the checked functions go on with a substitute and at which they
 * stop. Exp and pow replace a result that is too large with the largest double and count it in the
 * Status; poles, invalid operations and oversized trig arguments throw a Stop, whose fault FaultOf
 * reads. Limits are tried at the threshold and at the double next to it.
 */
#include "classic/checked_math.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <string>

namespace {

using namespace airy;
using namespace airy::classic;
using namespace airy::classic::detail;

constexpr double kTwo53 = 9007199254740992.0;

// The fault an operation stops with, or kNone if it returns.
template <class Operation>
Fault FaultOf(Operation operation) {
  // Only a Stop is turned into a fault; another exception passes through and fails the test.
  try {
    operation();
  } catch (const Stop& stop) {
    return stop.fault;
  }
  return Fault::kNone;
}

// Records the substitutions in the order the callback sees them.
void Record(Substitution substitution, void* context) {
  *static_cast<std::string*>(context) += SubstitutionName(substitution);
  *static_cast<std::string*>(context) += ' ';
}

TEST(CheckedExp, SubstitutesTheLargestDoubleFromItsThresholdAndGoesOn) {
  std::string seen;
  Status status;
  status.on_substitution = Record;
  status.context = &seen;
  // The threshold itself is already substituted, a little early: ln(DBL_MAX) is about 709.7827, so
  // e^x would still fit here.
  EXPECT_EQ(CheckedExp(709.7822265625, status), DBL_MAX);
  EXPECT_EQ(CheckedExp(1e300, status), DBL_MAX);
  EXPECT_EQ(status.exp_substitutions, 2);
  EXPECT_EQ(seen, "exp exp ");

  const double below = std::nextafter(709.7822265625, 0);
  EXPECT_EQ(CheckedExp(below, status), std::exp(below));
  EXPECT_EQ(status.exp_substitutions, 2);
  EXPECT_TRUE(status.ok());
}

TEST(CheckedExp, ReturnsZeroSilentlyFromItsLowerThreshold) {
  Status status;
  // The cut lies just above ln(DBL_MIN), about -708.3964, so results go from normal doubles
  // straight to 0 without passing through subnormals.
  EXPECT_EQ(CheckedExp(-708.39599609375, status), 0);
  EXPECT_EQ(CheckedExp(-1e300, status), 0);
  const double above = std::nextafter(-708.39599609375, 0);
  EXPECT_GT(CheckedExp(above, status), DBL_MIN);  // still a normal double
  EXPECT_EQ(status.exp_substitutions, 0);
}

TEST(CheckedPow, SubstitutesUnderItsOwnName) {
  Status status;
  EXPECT_EQ(CheckedPow(1e300, 1.5, status), DBL_MAX);
  EXPECT_EQ(CheckedPow(8, 1.0 / 3, status), std::pow(8, 1.0 / 3));
  EXPECT_EQ(status.pow_substitutions, 1);
  EXPECT_EQ(status.exp_substitutions, 0);
}

TEST(CheckedPow, StopsAtAPoleAndOnANaN) {
  Status status;
  EXPECT_EQ(FaultOf([&] { CheckedPow(0, -2, status); }), Fault::kDivideByZero);
  EXPECT_EQ(FaultOf([&] { CheckedPow(-8, 0.5, status); }), Fault::kInvalid);
  // A fault leaves by exception and is not a substitution, so the count stays 0.
  EXPECT_EQ(status.pow_substitutions, 0);
}

TEST(CheckedTrig, AcceptsArgumentsBelowTwoTo53AndStopsFromThere) {
  const double largest = std::nextafter(kTwo53, 0);
  EXPECT_EQ(CheckedSin(largest), std::sin(largest));
  EXPECT_EQ(CheckedCos(-largest), std::cos(-largest));
  EXPECT_EQ(FaultOf([] { CheckedSin(kTwo53); }), Fault::kInvalid);
  EXPECT_EQ(FaultOf([] { CheckedCos(-kTwo53); }), Fault::kInvalid);
  EXPECT_EQ(FaultOf([] { CheckedSin(1e300); }), Fault::kInvalid);
}

TEST(Rounding, StopsWhenADoubleCannotHoldTheValue) {
  EXPECT_EQ(FaultOf([] { RoundToDouble(2.0L * DBL_MAX); }), Fault::kOverflow);
  EXPECT_EQ(FaultOf([] { RoundToDouble(-2.0L * DBL_MAX); }), Fault::kOverflow);
  // A NaN can only come from an invalid operation before it.
  EXPECT_EQ(FaultOf([] { RoundToDouble(NAN); }), Fault::kInvalid);
  EXPECT_EQ(FaultOf([] { CheckedQuotient(1, 0); }), Fault::kDivideByZero);
  EXPECT_EQ(FaultOf([] { CheckedQuotient(0, 0); }), Fault::kInvalid);
}

TEST(Rounding, KeepsValuesThatRoundToTheLargestDouble) {
  const long double just_above =
      static_cast<long double>(DBL_MAX) * (1 + 1e-17L);
  // An 80-bit long double keeps the excess of 1e-17, but it is less than half a unit in the last
  // place of DBL_MAX, about 5.5e-17 in relative terms, so it rounds back instead of stopping.
  EXPECT_EQ(RoundToDouble(just_above), DBL_MAX);
  EXPECT_EQ(RoundToDouble(1e-400L), 0);  // underflow does not stop anything
}

}  // namespace
