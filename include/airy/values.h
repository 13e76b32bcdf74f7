// The four values at one point, as the calls that give them all at once
// return them.
#pragma once

namespace airy {

template <class T>
struct AiryValues {
  T ai;
  T ai_prime;
  T bi;
  T bi_prime;
};

}  // namespace airy
