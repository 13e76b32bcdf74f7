// The C interface: each function the C++ call with a Status, its Fault
// passed on as the C enumeration of the same number.
#include "airy/airy_c.h"

#include <complex>

#include "airy/airy.h"

namespace {

// Pass and airy_fault_name convert between the two enumerations by a bare cast, so these five
// numbers have to agree; a renumbering on either side stops the build here instead of reporting
// the wrong fault.
static_assert(static_cast<int>(airy::Fault::kOverflow) == AIRY_OVERFLOW &&
                  static_cast<int>(airy::Fault::kDivideByZero) ==
                      AIRY_DIVIDE_BY_ZERO &&
                  static_cast<int>(airy::Fault::kInvalid) == AIRY_INVALID &&
                  static_cast<int>(airy::Fault::kUnderflow) == AIRY_UNDERFLOW &&
                  static_cast<int>(airy::Fault::kRootNumber) ==
                      AIRY_ROOT_NUMBER,
              "the C faults number the C++ ones");

// Called once the C++ function has filled the status. The caller's variable is overwritten after a
// success too, so it needs no clearing between calls.
void Pass(const airy::Status& status, airy_fault* fault) {
  // A null pointer means the caller does not want the fault; the returned value is then all it
  // gets.
  if (fault != nullptr) *fault = static_cast<airy_fault>(status.fault);
}

// Converted part by part, so the two complex types need not share a layout.
std::complex<double> In(airy_complex z) { return {z.re, z.im}; }
airy_complex Out(std::complex<double> z) { return {z.real(), z.imag()}; }

// Serves the real values. The complex ones match this template as well, but overload resolution
// prefers the plain function below, whose fields need converting by Out.
template <class T>
airy_values_r OutValues(const airy::AiryValues<T>& v) {
  // Filled by position: the C struct has to keep its fields in this order, since swapping two of
  // the same type would still compile.
  return {v.ai, v.ai_prime, v.bi, v.bi_prime};
}
airy_values_z OutValues(const airy::AiryValues<std::complex<double>>& v) {
  return {Out(v.ai), Out(v.ai_prime), Out(v.bi), Out(v.bi_prime)};
}

}  // namespace

extern "C" {

// The cast relies on the numbering asserted above, and the string is whatever FaultName returns,
// not a copy the caller owns.
const char* airy_fault_name(airy_fault fault) {
  return airy::FaultName(static_cast<airy::Fault>(fault));
}

// Each call starts with a fresh status, and the value is held in v because Pass can read the
// status only after the call has filled it. The macros further down keep this order; in the pair
// of a zero and its value, fault may be null but value has to point to a double.
#define AIRY_C_VALUE(name)                                    \
  double name##_r(double x, airy_fault* fault) {              \
    airy::Status status;                                      \
    const double v = airy::name(x, status);                   \
    Pass(status, fault);                                      \
    return v;                                                 \
  }                                                           \
  airy_complex name##_z(airy_complex z, airy_fault* fault) {  \
    airy::Status status;                                      \
    const std::complex<double> v = airy::name(In(z), status); \
    Pass(status, fault);                                      \
    return Out(v);                                            \
  }

// C linkage allows no overloads, so the suffix tells the argument types apart: this line defines
// airy_ai_r and airy_ai_z, both calling airy::airy_ai.
AIRY_C_VALUE(airy_ai)
AIRY_C_VALUE(airy_ai_prime)
AIRY_C_VALUE(airy_bi)
AIRY_C_VALUE(airy_bi_prime)
AIRY_C_VALUE(airy_ai_scaled)
AIRY_C_VALUE(airy_ai_prime_scaled)
AIRY_C_VALUE(airy_bi_scaled)
AIRY_C_VALUE(airy_bi_prime_scaled)
#undef AIRY_C_VALUE

#define AIRY_C_ALL(name)                                          \
  airy_values_r name##_r(double x, airy_fault* fault) {           \
    airy::Status status;                                          \
    const airy_values_r v = OutValues(airy::name(x, status));     \
    Pass(status, fault);                                          \
    return v;                                                     \
  }                                                               \
  airy_values_z name##_z(airy_complex z, airy_fault* fault) {     \
    airy::Status status;                                          \
    const airy_values_z v = OutValues(airy::name(In(z), status)); \
    Pass(status, fault);                                          \
    return v;                                                     \
  }

AIRY_C_ALL(airy_all)
AIRY_C_ALL(airy_all_scaled)
#undef AIRY_C_ALL

#define AIRY_C_ZERO(name)                           \
  double name##_n(long long s, airy_fault* fault) { \
    airy::Status status;                            \
    const double v = airy::name(s, status);         \
    Pass(status, fault);                            \
    return v;                                       \
  }

AIRY_C_ZERO(airy_ai_zero)
AIRY_C_ZERO(airy_ai_prime_zero)
AIRY_C_ZERO(airy_bi_zero)
AIRY_C_ZERO(airy_bi_prime_zero)
#undef AIRY_C_ZERO

#define AIRY_C_ZERO_PAIR(name)                                     \
  double name##_n(long long s, double* value, airy_fault* fault) { \
    airy::Status status;                                           \
    const airy::AiryZero v = airy::name(s, status);                \
    Pass(status, fault);                                           \
    *value = v.value;                                              \
    return v.zero;                                                 \
  }

AIRY_C_ZERO_PAIR(airy_ai_zero_with_derivative)
AIRY_C_ZERO_PAIR(airy_ai_prime_zero_with_value)
AIRY_C_ZERO_PAIR(airy_bi_zero_with_derivative)
AIRY_C_ZERO_PAIR(airy_bi_prime_zero_with_value)
#undef AIRY_C_ZERO_PAIR

}  // extern "C"
