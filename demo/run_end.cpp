#include "demo/run_end.h"

#include <cstdio>
#include <cstring>
#include <string>

namespace {

void WriteSubstitution(airy::Substitution substitution, void* /*context*/) {
  std::fprintf(stderr, "%s: %s error\n", airy::SubstitutionName(substitution),
               "OVERFLOW");
}

// The words the program's failure line fills in, its own and not the
// library's: "Domain" is what an invalid operation has always been called
// here.
const char* FailureWord(airy::Fault fault) {
  switch (fault) {
    case airy::Fault::kOverflow:
      return "Overflow";
    case airy::Fault::kDivideByZero:
      return "Divide by 0";
    case airy::Fault::kInvalid:
      return "Domain";
    case airy::Fault::kUnderflow:
      return "Underflow";
    default:
      return airy::FaultName(fault);
  }
}

}  // namespace

airy::Status ConsoleStatus() {
  airy::Status status;
  status.on_substitution = WriteSubstitution;
  return status;
}

int FinishRun(const RunEnd& end, Output& out) {
  int status = kStatusComplete;
  switch (end.kind) {
    case RunEnd::Kind::kComplete:
      break;
    case RunEnd::Kind::kRootNumber:
      Line(out, std::string("Error in ") + end.function +
                    ", root number must be greater than 0");
      status = kStatusRootNumber;
      break;
    case RunEnd::Kind::kFault:
      // Every finished line was flushed at its end and the unfinished one
      // has not been started, so nothing of the value in hand is written.
      std::fprintf(stderr, "Floating point error: %s.\n",
                   FailureWord(end.fault));
      std::fputs("Abnormal program termination\n", stderr);
      status = kStatusFault;
      break;
  }
  if (!Flushed(out)) {
    std::fprintf(stderr, "airy_demo: cannot write standard output: %s\n",
                 std::strerror(out.error));
    status = kStatusOutputError;
  }
  return status;
}
