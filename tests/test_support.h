/*
 * Helpers for comparing complex values in GoogleTest: RelNear and Same return an AssertionResult
 * whose failure message shows both numbers through Show.
 */
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>

#include "airy/complex.h"

inline std::string Show(const Complex& z) {
  // A number takes at most 24 characters in %.17g, so two of them with the punctuation and the
  // terminator need 53 bytes.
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
  // Written so that a NaN error fails. `expected` must not be zero: 0 against 0 gives 0/0, a NaN,
  // and fails as well.
  if (error <= tolerance) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << Show(actual) << " vs " << Show(expected) << ": relative error "
         << error << " > " << tolerance;
}

// Exact equality, where zeros of either sign count as equal.
inline ::testing::AssertionResult Same(const Complex& actual,
                                       const Complex& expected) {
  if (actual == expected) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << Show(actual) << " differs from " << Show(expected);
}
