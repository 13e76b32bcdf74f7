// The zeros of Ai and Ai' before their faults are turned into what the
// caller asked for: a root number outside 1 ... kMaxRootNumber throws Stop.
#pragma once

#include "airy/airy.h"
#include "airy/checked_math.h"

namespace airy::detail {

double Tau(long long s, Status& status);
double TauPrime(long long s, Status& status);

}  // namespace airy::detail
