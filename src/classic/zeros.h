// The zeros of Ai and Ai' before their faults are turned into what the
// caller asked for: a root number outside 1 ... kMaxRootNumber throws Stop.
#pragma once

#include "airy/classic.h"
#include "classic/checked_math.h"

namespace airy::classic::detail {

double Tau(long long s, Status& status);
double TauPrime(long long s, Status& status);

}  // namespace airy::classic::detail
