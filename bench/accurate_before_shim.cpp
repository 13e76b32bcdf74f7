// Built against an earlier version of the accurate family, whose namespace
// the build renames to airy_before (bench/CMakeLists.txt).
#include "airy/airy.h"
#include "bench/accurate_forms.h"
#include "bench/accurate_forms.inc"

extern "C" const AccurateForms* AiryAccurateBeforeForms() { return &kForms; }
