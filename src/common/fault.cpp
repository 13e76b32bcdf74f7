/*
 * Turns fault and substitution codes into static strings, and builds the exception's message from
 * a fault's name.
 */
#include "airy/fault.h"

#include <string>

namespace airy {

const char* FaultName(Fault fault) noexcept {
  switch (fault) {
    case Fault::kNone:
      return "no fault";
    case Fault::kOverflow:
      return "overflow";
    case Fault::kDivideByZero:
      return "division by zero";
    case Fault::kInvalid:
      return "invalid operation";
    case Fault::kUnderflow:
      return "underflow";
    case Fault::kRootNumber:
      return "root number out of range";
  }
  // Reached only when the value matches no case above, such as an integer cast to Fault.
  return "unknown fault";
}

const char* SubstitutionName(Substitution substitution) noexcept {
  // Any value other than kExp gives "pow"; there is no unknown result here.
  return substitution == Substitution::kExp ? "exp" : "pow";
}

Error::Error(Fault fault)
    : std::runtime_error(std::string("airy: ") + FaultName(fault)),
      fault_(fault) {}

}  // namespace airy
