#include "airy/fault.h"

#include <string>

namespace airy {

const char* FaultName(Fault fault) noexcept {
  switch (fault) {
    case Fault::kNone:
      return "None";
    case Fault::kOverflow:
      return "Overflow";
    case Fault::kDivideByZero:
      return "Divide by 0";
    case Fault::kInvalid:
      return "Domain";
    case Fault::kUnderflow:
      return "Underflow";
    case Fault::kRootNumber:
      return "Root number out of range";
  }
  return "Unknown";
}

const char* SubstitutionName(Substitution substitution) noexcept {
  return substitution == Substitution::kExp ? "exp" : "pow";
}

Error::Error(Fault fault)
    : std::runtime_error(std::string("airy: ") + FaultName(fault)),
      fault_(fault) {}

}  // namespace airy
