// A sweep of the whole plane for the six front ends: log-spaced magnitudes
// from the smallest subnormal to the largest double, the special arguments
// and a few units in the last place either side of them, and the axes with
// signed zeros. A fault is reported, not fatal, so the whole sweep runs in
// one process, as a caller of the library would run it.
#pragma once

#include <string>
#include <vector>

#include "airy/classic.h"
#include "tests/classic/support.h"

enum class Outcome {
  kValues,    // finite values, nothing substituted
  kMessage,   // finite values after the largest double stood in for e^x
  kOverflow,  // stopped by an overflow
  kDomain,    // stopped by an invalid operation
  kDivideByZero,
  kWrong,  // anything else: a value that is not finite, NaN with no fault
};

const char* OutcomeName(Outcome outcome);

// `magnitudes` log-spaced moduli, each at every swept argument, then the
// signed zeros and the axes.
std::vector<Complex> SweepPoints(int magnitudes);

// Evaluates `front_end` at z and classifies how it ended; `detail` receives
// what went wrong for kWrong.
Outcome Classify(const FrontEnd& front_end, const Complex& z,
                 std::string* detail);
