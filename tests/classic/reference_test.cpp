#include <gtest/gtest.h>

#include "airy/classic.h"
#include "tests/classic/support.h"

namespace {

using namespace airy;
using namespace airy::classic;

struct ValueCase {
  Complex z;                           // exact binary inputs
  Complex ai, ai_prime, bi, bi_prime;  // 40-digit values rounded to double
  // The method's error at z for each function, from the error model of
  // tools/gen_reference.py.
  double ai_tol, ai_prime_tol, bi_tol, bi_prime_tol;
};

const ValueCase kValueCases[] = {
#include "tests/data/airy_values.inc"
};

class ReferenceValues : public ::testing::TestWithParam<ValueCase> {};

TEST_P(ReferenceValues, AgreeWithHighPrecision) {
  const ValueCase& c = GetParam();
  SCOPED_TRACE(Show(c.z));
  EXPECT_TRUE(RelNear(AiryAi(c.z), c.ai, c.ai_tol));
  EXPECT_TRUE(RelNear(AiryAiPrime(c.z), c.ai_prime, c.ai_prime_tol));
  EXPECT_TRUE(RelNear(AiryBi(c.z), c.bi, c.bi_tol));
  EXPECT_TRUE(RelNear(AiryBiPrime(c.z), c.bi_prime, c.bi_prime_tol));
}

INSTANTIATE_TEST_SUITE_P(Plane, ReferenceValues,
                         ::testing::ValuesIn(kValueCases),
                         [](const ::testing::TestParamInfo<ValueCase>& param) {
                           return "Point" + std::to_string(param.index);
                         });

}  // namespace
