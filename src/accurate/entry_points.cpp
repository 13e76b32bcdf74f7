// The accurate family's face: every function for double and for
// std::complex<double>, with and without a Status, all through the same two
// evaluations.
#include <complex>

#include "accurate/forms.h"
#include "airy/airy.h"

namespace airy {

#define AIRY_ACCURATE_FORMS(Type, x, Name, index, scaled)    \
  Type Name(Type x) noexcept {                               \
    return accurate::detail::One(x, index, scaled, nullptr); \
  }                                                          \
  Type Name(Type x, Status& status) noexcept {               \
    return accurate::detail::One(x, index, scaled, &status); \
  }

#define AIRY_ACCURATE_ALL(Type, x, Name, scaled)           \
  AiryValues<Type> Name(Type x) noexcept {                 \
    return accurate::detail::All(x, scaled, nullptr);      \
  }                                                        \
  AiryValues<Type> Name(Type x, Status& status) noexcept { \
    return accurate::detail::All(x, scaled, &status);      \
  }

#define AIRY_ACCURATE_FAMILY(Type, x)                         \
  AIRY_ACCURATE_FORMS(Type, x, airy_ai, 0, false)             \
  AIRY_ACCURATE_FORMS(Type, x, airy_ai_prime, 1, false)       \
  AIRY_ACCURATE_FORMS(Type, x, airy_bi, 2, false)             \
  AIRY_ACCURATE_FORMS(Type, x, airy_bi_prime, 3, false)       \
  AIRY_ACCURATE_ALL(Type, x, airy_all, false)                 \
  AIRY_ACCURATE_FORMS(Type, x, airy_ai_scaled, 0, true)       \
  AIRY_ACCURATE_FORMS(Type, x, airy_ai_prime_scaled, 1, true) \
  AIRY_ACCURATE_FORMS(Type, x, airy_bi_scaled, 2, true)       \
  AIRY_ACCURATE_FORMS(Type, x, airy_bi_prime_scaled, 3, true) \
  AIRY_ACCURATE_ALL(Type, x, airy_all_scaled, true)

// The parameters keep the header's names: x for reals, z for complexes.
AIRY_ACCURATE_FAMILY(double, x)
AIRY_ACCURATE_FAMILY(std::complex<double>, z)

#undef AIRY_ACCURATE_FAMILY
#undef AIRY_ACCURATE_ALL
#undef AIRY_ACCURATE_FORMS

}  // namespace airy
