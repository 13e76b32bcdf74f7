// What the module's tests share: printing a Complex, comparing to the bit or
// within a tolerance, and the list of the six front ends.
#pragma once

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "airy/classic.h"
#include "tests/support/bits.h"

using airy::classic::Complex;

inline std::string Show(const Complex& z) {
  char text[64];
  std::snprintf(text, sizeof text, "(%.17g, %.17g)", z.re, z.im);
  return text;
}

inline double Distance(const Complex& a, const Complex& b) {
  return std::hypot(a.re - b.re, a.im - b.im);
}

inline ::testing::AssertionResult RelNear(const Complex& actual,
                                          const Complex& expected,
                                          double tolerance) {
  const double error =
      Distance(actual, expected) / std::hypot(expected.re, expected.im);
  if (error <= tolerance) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << Show(actual) << " vs " << Show(expected) << ": relative error "
         << error << " > " << tolerance;
}

// The same bits in both parts: +0 and -0 differ, as they do in the values
// that follow from them (1/x, the sign of an argument).
inline ::testing::AssertionResult Same(const Complex& actual,
                                       const Complex& expected) {
  if (SameBits(actual.re, expected.re) && SameBits(actual.im, expected.im)) {
    return ::testing::AssertionSuccess();
  }
  return ::testing::AssertionFailure()
         << Show(actual) << " differs from " << Show(expected);
}

// Equal values in both parts, a zero of either sign equal to the other: what
// conjugation keeps. A sum that cancels gives +0 whatever the signs of its
// operands, so the conjugate of a real result can carry -0 where the result
// of the conjugate argument carries +0.
inline ::testing::AssertionResult SameValue(const Complex& actual,
                                            const Complex& expected) {
  if (actual == expected) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << Show(actual) << " differs from " << Show(expected);
}

// The six front ends in their reporting form, in the order of the module's
// header.
struct FrontEnd {
  const char* name;
  Complex (*function)(Complex, airy::Status&) noexcept;
};

inline const std::vector<FrontEnd>& FrontEnds() {
  static const std::vector<FrontEnd> kFrontEnds = {
      {"Ai", airy::classic::AiryAi},
      {"Ai'", airy::classic::AiryAiPrime},
      {"Bi", airy::classic::AiryBi},
      {"Bi'", airy::classic::AiryBiPrime},
      {"rotated Ai", airy::classic::AiryAiRotated},
      {"rotated Ai'", airy::classic::AiryAiPrimeRotated},
  };
  return kFrontEnds;
}

// A front end at z, where no fault is expected.
inline Complex At(const FrontEnd& front_end, const Complex& z) {
  airy::Status status;
  return front_end.function(z, status);
}
