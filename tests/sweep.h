// A sweep of the whole plane for the six front ends: log-spaced magnitudes
// from the smallest subnormal to the largest double, the special arguments
// and a few units in the last place either side of them, and the axes with
// signed zeros. Each evaluation runs in a process of its own, since it may
// end the run.
#pragma once

#include <string>
#include <vector>

#include "airy/complex.h"

enum class Outcome {
  kValues,    // finite values, nothing written
  kMessage,   // finite values after "exp: OVERFLOW error" lines
  kOverflow,  // ended with the Overflow lines and status 3
  kDomain,    // ended with the Domain lines and status 3
  kDivideByZero,
  kWrong,  // anything else: a crash, a hang, other text or status
};

const char* OutcomeName(Outcome outcome);

struct FrontEnd {
  const char* name;
  Complex (*function)(Complex);
};

const std::vector<FrontEnd>& FrontEnds();

// `magnitudes` log-spaced moduli, each at every swept argument, then the
// signed zeros and the axes.
std::vector<Complex> SweepPoints(int magnitudes);

// Evaluates function(z) in a child process and classifies how it ended;
// `detail` receives what went wrong for kWrong.
Outcome RunIsolated(Complex (*function)(Complex), const Complex& z,
                    std::string* detail);
