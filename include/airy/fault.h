// How the library tells its caller what went wrong in an evaluation. Nothing
// here is global: every call that reports takes the caller's own Status, so
// two threads never see each other's faults, and the library never ends the
// process or writes to a stream.
//
// The caller picks per call:
//   - throw: the overloads without a Status throw airy::Error on a fault and
//     drop the notes that the largest double stood in for an overflow;
//   - report: the overloads taking a Status& never throw; they fill it in;
//   - ignore: pass a Status and do not look at it.
#pragma once

#include <stdexcept>

// [[nodiscard]] where the language has it: the header compiles as C++11.
#if __cplusplus >= 201703L
#define AIRY_NODISCARD [[nodiscard]]
#else
#define AIRY_NODISCARD
#endif

// Everything declared here is the library's interface, exported from a
// shared build; what src/ declares stays inside it.
#pragma GCC visibility push(default)

namespace airy {

enum class Fault : unsigned char {
  kNone,
  kOverflow,      // a result beyond the largest double
  kDivideByZero,  // a finite nonzero number divided by zero
  kInvalid,       // 0/0, a NaN, or a sine or cosine whose phase is lost
  kUnderflow,     // a nonzero result below the smallest double, returned as 0
  kRootNumber,    // a root number outside the range of the zero function
};

// "overflow", "division by zero", "invalid operation", "underflow", "root
// number out of range", for messages to people; Error::what() is "airy: "
// and this.
const char* FaultName(Fault fault) noexcept;

// A real function whose result overflowed and was replaced by the largest
// double, 1.7976931348623157e308, after which the evaluation went on.
enum class Substitution : unsigned char { kExp, kPow };

// "exp" or "pow".
const char* SubstitutionName(Substitution substitution) noexcept;

// What one evaluation met. A call that takes a Status resets `fault` and the
// counts on entry and leaves `on_substitution` and `context` as they are.
struct Status {
  // What stopped the evaluation, or kNone. After a stop the returned value
  // is NaN: the evaluation did not finish.
  Fault fault = Fault::kNone;
  // How often each function went on with the largest double; one evaluation
  // can do so more than once.
  int exp_substitutions = 0;
  int pow_substitutions = 0;
  // Called at each substitution as it happens, in order, when set; it must
  // not throw.
  void (*on_substitution)(Substitution substitution, void* context) = nullptr;
  void* context = nullptr;

  AIRY_NODISCARD bool ok() const noexcept { return fault == Fault::kNone; }
};

// What the overloads without a Status throw.
class Error : public std::runtime_error {
 public:
  explicit Error(Fault fault);
  AIRY_NODISCARD Fault fault() const noexcept { return fault_; }

 private:
  Fault fault_;
};

}  // namespace airy

#pragma GCC visibility pop
