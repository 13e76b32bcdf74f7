// Built against an earlier version of the module, whose namespace the build
// renames to airy_before (bench/CMakeLists.txt), so that both can be timed
// in one program on the same points. Trees from before the module had a
// namespace of its own keep it directly in airy.
#if __has_include("airy/classic.h")
#include "airy/classic.h"
namespace module = airy::classic;
#else
#include "airy/airy.h"
namespace module = airy;
#endif

extern "C" void AiryBeforeEvaluate(int function, const double* z, double* out,
                                   long n) {
  using Function = module::Complex (*)(module::Complex, airy::Status&) noexcept;
  static const Function kFunctions[6] = {
      module::AiryAi,      module::AiryAiPrime,   module::AiryBi,
      module::AiryBiPrime, module::AiryAiRotated, module::AiryAiPrimeRotated};
  airy::Status status;
  for (long i = 0; i < n; ++i) {
    const module::Complex v =
        kFunctions[function](module::Complex(z[2 * i], z[2 * i + 1]), status);
    out[2 * i] = v.re;
    out[2 * i + 1] = v.im;
  }
}
