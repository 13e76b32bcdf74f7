// What a caller of the library sees of a fault: the evaluation stops, the
// caller goes on, and it learns which fault it was, in whichever form it
// picked; the program's own process is never ended.
#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <numbers>
#include <string>
#include <thread>

#include "tests/classic/support.h"

namespace {

using airy::Fault;
using airy::Status;

struct FaultCase {
  const char* why;
  std::size_t front_end;  // index into FrontEnds()
  Complex z;
  Fault fault;
};

const double kAngle = -11 * std::numbers::pi / 12;

const FaultCase kFaultCases[] = {
    {"|zeta|^18, the norm of the last division, passes the double range",
     0,
     {5e11, 0},
     Fault::kOverflow},
    {"the same for Ai' beyond the negative axis",
     1,
     {-1e12, 1},
     Fault::kOverflow},
    {"Bi far up the imaginary axis", 2, {0, 1e100}, Fault::kOverflow},
    {"|Im zeta| reaches 2^53 before the norms overflow",
     0,
     {1e11, 1e11},
     Fault::kInvalid},
    {"Bi' turns z onto arg -pi/4: e^(-zeta) is 0, then its phase fails",
     3,
     {1.5e11 * std::cos(kAngle), 1.5e11 * std::sin(kAngle)},
     Fault::kInvalid},
    {"rotated Ai' far out", 5, {1e300, 1e300}, Fault::kOverflow},
};

TEST(Faults, StopTheEvaluationAndReachTheCallerInEveryForm) {
  for (const FaultCase& c : kFaultCases) {
    const FrontEnd& front_end = FrontEnds()[c.front_end];
    Status status;
    const Complex value = front_end.function(c.z, status);
    EXPECT_EQ(status.fault, c.fault) << front_end.name << ": " << c.why;
    EXPECT_TRUE(std::isnan(value.re) && std::isnan(value.im)) << c.why;
  }
  // The throwing form of the same first case, and the std::complex form.
  try {
    airy::classic::AiryAi(Complex(5e11, 0));
    ADD_FAILURE() << "no exception";
  } catch (const airy::Error& error) {
    EXPECT_EQ(error.fault(), Fault::kOverflow);
    EXPECT_STREQ(error.what(), "airy: overflow");
  }
  Status status;
  const std::complex<double> value =
      airy::classic::AiryAi(std::complex<double>(1e11, 1e11), status);
  EXPECT_EQ(status.fault, Fault::kInvalid);
  EXPECT_TRUE(std::isnan(value.real()));
}

// A Status describes its last call only: a fault does not outlive the call
// that met it, and the counts start again.
TEST(Faults, AreForgottenByTheNextCall) {
  Status status;
  airy::classic::AiryAi(Complex(5e11, 0), status);
  ASSERT_EQ(status.fault, Fault::kOverflow);
  const Complex value = airy::classic::AiryAi(Complex(1, 2), status);
  EXPECT_TRUE(status.ok());
  EXPECT_TRUE(Same(value, airy::classic::AiryAi(Complex(1, 2))));
}

void Count(airy::Substitution substitution, void* context) {
  *static_cast<std::string*>(context) += airy::SubstitutionName(substitution);
  *static_cast<std::string*>(context) += ' ';
}

// z = 120 e^(2i) stays in the sector, where Re(-zeta) = 868 > 709.78: the
// exponential goes on with the largest double, once for Ai and twice for Bi,
// whose two rotated arguments both land near the sector's edge.
TEST(Faults, CountEachSubstitutionOfTheLargestDoubleAndGoOn) {
  const Complex z(120 * std::cos(2.0), 120 * std::sin(2.0));
  std::string seen;
  Status status;
  status.on_substitution = Count;
  status.context = &seen;
  const Complex ai = airy::classic::AiryAi(z, status);
  EXPECT_TRUE(status.ok());
  EXPECT_EQ(status.exp_substitutions, 1);
  EXPECT_EQ(seen, "exp ");
  EXPECT_TRUE(std::isfinite(ai.re) && std::isfinite(ai.im));
  EXPECT_GT(Distance(ai, {0, 0}), 1e300);
  // The throwing form returns the same value and keeps quiet.
  EXPECT_TRUE(Same(airy::classic::AiryAi(z), ai));

  // |z| beyond 3.2e205: |z|^1.5 overflows first, then the sum does.
  seen.clear();
  airy::classic::AiryAi(Complex(1e300, 0), status);
  EXPECT_EQ(status.fault, Fault::kOverflow);
  EXPECT_EQ(status.pow_substitutions, 1);
  EXPECT_EQ(seen, "pow ");
}

// Two threads at once, one of them at a point that overflows: each sees its
// own fault or none, and the values are the same as in one thread.
TEST(Faults, AreNotSharedBetweenThreads) {
  const Complex good(1, 2);
  const Complex expected = airy::classic::AiryBiPrime(good);
  bool good_ok = true;
  bool bad_ok = true;
  std::thread bad_thread([&] {
    for (int i = 0; i < 2000; ++i) {
      Status status;
      airy::classic::AiryBiPrime(Complex(1e12, 1e12), status);
      bad_ok = bad_ok && status.fault == Fault::kOverflow;
    }
  });
  for (int i = 0; i < 2000; ++i) {
    Status status;
    const Complex value = airy::classic::AiryBiPrime(good, status);
    good_ok = good_ok && status.ok() && Same(value, expected);
  }
  bad_thread.join();
  EXPECT_TRUE(good_ok);
  EXPECT_TRUE(bad_ok);
}

}  // namespace
