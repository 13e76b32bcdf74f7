// The library as the extension sees it. Every header and namespace of the
// library is named here and nowhere else in the extension, so that a move of
// the public headers is a change to this file alone.
#pragma once

#include "airy/airy.h"
#if AIRY_PYTHON_HAS_CLASSIC
#include "airy/classic.h"
#endif
#include "airy/fault.h"
#include "airy/values.h"

namespace airy_python {

// The accurate family: airy_ai, airy_all, the scaled forms, the zeros.
namespace accurate = ::airy;
#if AIRY_PYTHON_HAS_CLASSIC
// The module: the console program's AiryAi ... AiryTauPrime, where long
// double is the 80-bit format it needs.
namespace classic = ::airy::classic;
#endif

using ::airy::AiryValues;
using ::airy::AiryZero;
using ::airy::Fault;
using ::airy::Status;

}  // namespace airy_python
