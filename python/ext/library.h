// The library as the extension sees it. Every header and namespace of the
// library is named here and nowhere else in the extension, so that a move of
// the public headers is a change to this file alone.
#pragma once

#include "airy/airy.h"
#include "airy/classic.h"
#include "airy/fault.h"
#include "airy/values.h"

namespace airy_python {

// The accurate family: airy_ai, airy_all, the scaled forms, the zeros.
namespace accurate = ::airy;
// The module: the console program's AiryAi ... AiryTauPrime.
namespace classic = ::airy::classic;

using ::airy::AiryValues;
using ::airy::AiryZero;
using ::airy::Fault;
using ::airy::Status;

}  // namespace airy_python
