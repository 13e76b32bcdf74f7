#include "sweep.h"

#include <gtest/gtest.h>

#include "tests/classic/support.h"

namespace {

class Sweep : public ::testing::TestWithParam<FrontEnd> {};

// Every evaluation ends, and either returns finite values (perhaps after the
// exponential's overflow message) or ends with the floating-point failure
// lines and status 3.
TEST_P(Sweep, EveryPointEndsCleanly) {
  int wrong = 0;
  for (const Complex& z : SweepPoints(48)) {
    std::string detail;
    if (Classify(GetParam(), z, &detail) == Outcome::kWrong && ++wrong <= 10) {
      ADD_FAILURE() << GetParam().name << " at " << Show(z) << ": " << detail;
    }
  }
  EXPECT_EQ(wrong, 0);
}

INSTANTIATE_TEST_SUITE_P(Plane, Sweep, ::testing::ValuesIn(FrontEnds()),
                         [](const ::testing::TestParamInfo<FrontEnd>& param) {
                           return "Function" + std::to_string(param.index);
                         });

}  // namespace
