// The library's face: each function in the three forms a caller may pick
// (throwing, reporting into a Status, or taking std::complex), all through
// one evaluation, so every form gives the same bits.
#include <limits>
#include <type_traits>

#include "airy/airy.h"
#include "airy/front_ends.h"
#include "airy/zeros.h"

namespace airy {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// A fault ends the evaluation where it happens; the value it would have had
// does not exist, so the caller gets NaN and the fault.
template <class Evaluation, class Argument>
auto Reported(Evaluation evaluate, const Argument& argument,
              Status& status) noexcept {
  using Value = decltype(evaluate(argument, status));
  detail::ResetStatus(status);
  try {
    return evaluate(argument, status);
  } catch (const detail::Stop& stop) {
    status.fault = stop.fault;
    if constexpr (std::is_same_v<Value, Complex>) {
      return Complex(kNaN, kNaN);
    } else {
      return kNaN;
    }
  }
}

template <class Evaluation, class Argument>
auto Thrown(Evaluation evaluate, const Argument& argument) {
  Status status;
  const auto value = Reported(evaluate, argument, status);
  if (!status.ok()) throw Error(status.fault);
  return value;
}

Complex FromStd(std::complex<double> z) { return {z.real(), z.imag()}; }

std::complex<double> ToStd(const Complex& z) { return {z.re, z.im}; }

}  // namespace

#define AIRY_DEFINE_FRONT_END(Name, evaluate)                                  \
  Complex Name(Complex z) { return Thrown(evaluate, z); }                      \
  Complex Name(Complex z, Status& status) noexcept {                           \
    return Reported(evaluate, z, status);                                      \
  }                                                                            \
  std::complex<double> Name(std::complex<double> z) {                          \
    return ToStd(Thrown(evaluate, FromStd(z)));                                \
  }                                                                            \
  std::complex<double> Name(std::complex<double> z, Status& status) noexcept { \
    return ToStd(Reported(evaluate, FromStd(z), status));                      \
  }

AIRY_DEFINE_FRONT_END(AiryAi, detail::Ai)
AIRY_DEFINE_FRONT_END(AiryAiPrime, detail::AiPrime)
AIRY_DEFINE_FRONT_END(AiryBi, detail::Bi)
AIRY_DEFINE_FRONT_END(AiryBiPrime, detail::BiPrime)
AIRY_DEFINE_FRONT_END(AiryAiRotated, detail::AiRotated)
AIRY_DEFINE_FRONT_END(AiryAiPrimeRotated, detail::AiPrimeRotated)
#undef AIRY_DEFINE_FRONT_END

double AiryTau(long long s) { return Thrown(detail::Tau, s); }

double AiryTau(long long s, Status& status) noexcept {
  return Reported(detail::Tau, s, status);
}

double AiryTauPrime(long long s) { return Thrown(detail::TauPrime, s); }

double AiryTauPrime(long long s, Status& status) noexcept {
  return Reported(detail::TauPrime, s, status);
}

}  // namespace airy
