#include "demo/format.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>

namespace {

struct FormatCase {
  double x;
  const char* text;
};

const FormatCase kFormatCases[] = {
    {1.5, "1.5e+00"},
    {1, "1e+00"},
    {0.0, "0e+00"},
    {-0.0, "0e+00"},
    {-0.25, "-2.5e-01"},
    {100, "1e+02"},
    {2.0 / 3, "6.666666666666666e-01"},
    {2.338107410459767, "2.338107410459767e+00"},
    {1e-7, "1e-07"},
    {1e-300, "1e-300"},
    {1e300, "1e+300"},
    {1e22, "1e+22"},
    {1e23, "9.999999999999999e+22"},  // the double is 9.9999999999999991611e22
    {0.1, "1e-01"},
    {123456789012345680.0, "1.234567890123457e+17"},
    // Exact halves at the 16th significant digit round up, not to even.
    {1.0000152587890625, "1.000015258789063e+00"},
    {-1.0000152587890625, "-1.000015258789063e+00"},
    {1.0000457763671875, "1.000045776367188e+00"},
    {0.0005, "5e-04"},
    {1e-305, "1e-305"},  // 9.99999999999999996e-306 rounds to 10: E + 1
    {9.999999999999998, "9.999999999999998e+00"},
    {DBL_MAX, "1.797693134862316e+308"},
    {-DBL_MAX, "-1.797693134862316e+308"},
    {DBL_MIN, "2.225073858507201e-308"},
    {4.9406564584124654e-324, "4.940656458412465e-324"},
    {2.2250738585072009e-308, "2.225073858507201e-308"},  // largest subnormal
    {1e-320, "9.99988867182683e-321"},
    {1.5e-323, "1.48219693752374e-323"},
};

TEST(FormatReal, WritesScientificTextWithoutTrailingZeros) {
  for (const FormatCase& c : kFormatCases) {
    EXPECT_EQ(FormatReal(c.x, 15), c.text) << std::hexfloat << c.x;
  }
}

TEST(FormatReal, DiffersFromTiesToEvenOnlyAtExactHalves) {
  // 1.0000152587890625 = 1 + 2^-16 is exactly halfway at 15 digits after the
  // point: the library rounds it to even, the console rounds it up.
  char library[32];
  std::snprintf(library, sizeof library, "%.15e", 1.0000152587890625);
  EXPECT_STREQ(library, "1.000015258789062e+00");
  EXPECT_EQ(FormatReal(1.0000152587890625, 15), "1.000015258789063e+00");
}

TEST(FormatReal, DecidesNearHalvesOnTheExactDigits) {
  // 3e-8 of a unit below the half at the last printed digit: the exact
  // expansion (Python's decimal module) is 1.435210181837345 4999999694...,
  // so it rounds down. A reading of the 17, 18 or up to 23 significant
  // digits that printf rounds to sees ...3455000 and, rounding that half up,
  // writes ...346.
  EXPECT_EQ(FormatReal(1.4352101818373455, 15), "1.435210181837345e+00");
  EXPECT_EQ(FormatReal(-1.4352101818373455, 15), "-1.435210181837345e+00");
}

TEST(FormatComplex, WritesBothPartsInParentheses) {
  EXPECT_EQ(FormatComplex({1.5, -0.25}, 15), "(1.5e+00, -2.5e-01)");
  EXPECT_EQ(FormatComplex({0, -0.0}, 15), "(0e+00, 0e+00)");
}

}  // namespace
