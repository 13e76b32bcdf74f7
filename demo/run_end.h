// How a run of the dialogue ends, decided in one place: the closing messages
// and the exit status.
#pragma once

#include "airy/fault.h"
#include "demo/output.h"

struct RunEnd {
  enum class Kind { kComplete, kRootNumber, kFault };
  Kind kind = Kind::kComplete;
  airy::Fault fault = airy::Fault::kNone;
  const char* function = nullptr;  // the zero function that refused s
};

// The exit statuses: a complete run, a root number below 1, an evaluation
// stopped by a floating-point fault, and output that could not be written.
inline constexpr int kStatusComplete = 0;
inline constexpr int kStatusRootNumber = 255;
inline constexpr int kStatusFault = 3;
inline constexpr int kStatusOutputError = 74;

// A Status whose substitutions are written to standard error as they happen,
// "exp: OVERFLOW error", before the label of the line they belong to.
airy::Status ConsoleStatus();

// Writes what the end calls for: the zero function's message on `out`, or
// "Floating point error: <fault>." and "Abnormal program termination" on
// standard error. If any of the run's output could not be written, it then
// says so on standard error, and the status is kStatusOutputError whatever
// the end. Returns the exit status.
int FinishRun(const RunEnd& end, Output& out);
