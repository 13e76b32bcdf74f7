// Built against an earlier version of the module, whose namespace the build
// renames to airy_before (bench/CMakeLists.txt), so that both can be timed
// in one program on the same points.
#include "airy/airy.h"

extern "C" void AiryBeforeEvaluate(int function, const double* z, double* out,
                                   long n) {
  using Function = airy::Complex (*)(airy::Complex, airy::Status&) noexcept;
  static const Function kFunctions[6] = {
      airy::AiryAi,      airy::AiryAiPrime,   airy::AiryBi,
      airy::AiryBiPrime, airy::AiryAiRotated, airy::AiryAiPrimeRotated};
  airy::Status status;
  for (long i = 0; i < n; ++i) {
    const airy::Complex v =
        kFunctions[function](airy::Complex(z[2 * i], z[2 * i + 1]), status);
    out[2 * i] = v.re;
    out[2 * i + 1] = v.im;
  }
}
