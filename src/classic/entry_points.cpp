// The library's face: each function in the three forms a caller may pick
// (throwing, reporting into a Status, or taking std::complex), all through
// one evaluation, so every form gives the same bits.
#include <algorithm>
#include <atomic>
#include <limits>
#include <stdexcept>
#include <thread>
#include <type_traits>
#include <vector>

#include "airy/classic.h"
#include "classic/front_ends.h"
#include "classic/zeros.h"

namespace airy::classic {
namespace {

// What a caller gets where a fault left no value: both parts of a Complex, or the whole result
// where it is a double.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// A fault ends the evaluation where it happens; the value it would have had
// does not exist, so the caller gets NaN and the fault.
template <class Evaluation, class Argument>
auto Reported(Evaluation evaluate, const Argument& argument,
              Status& status) noexcept {
  using Value = decltype(evaluate(argument, status));
  // A caller may pass the same Status again and again, so what an earlier call recorded is cleared
  // before the evaluation writes to it.
  detail::ResetStatus(status);
  try {
    // Only Stop is caught below. Since Reported is noexcept, any other exception thrown in here
    // would end the program.
    return evaluate(argument, status);
  } catch (const detail::Stop& stop) {
    status.fault = stop.fault;
    // The choice is made at compile time because the deduced return type must be the same at each
    // return: a Complex result and a plain double could not share one body otherwise.
    if constexpr (std::is_same_v<Value, Complex>) {
      return Complex(kNaN, kNaN);
    } else {
      return kNaN;
    }
  }
}

// Goes through Reported with a Status of its own and turns a recorded fault into Error; the NaN is
// then discarded. Whatever else that Status holds is lost on return, so a caller who needs it
// takes the reporting form.
template <class Evaluation, class Argument>
auto Thrown(Evaluation evaluate, const Argument& argument) {
  Status status;
  const auto value = Reported(evaluate, argument, status);
  if (!status.ok()) throw Error(status.fault);
  return value;
}

// The parts pass over unchanged, including the sign of a zero, which decides between arguments +pi
// and -pi on the negative real axis.
Complex FromStd(std::complex<double> z) { return {z.real(), z.imag()}; }

std::complex<double> ToStd(const Complex& z) { return {z.re, z.im}; }

// The initializers are matched by position, so they must stay in the member order of AiryValues.
AiryValues<std::complex<double>> ToStd(const AiryValues<Complex>& v) {
  return {ToStd(v.ai), ToStd(v.ai_prime), ToStd(v.bi), ToStd(v.bi_prime)};
}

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

AiryValues<Complex> AiryAll(Complex z, Status& status) noexcept {
  detail::ResetStatus(status);
  // One Status stands in for all four, so it tells that a fault happened but not in which
  // function. The values finished before the fault are still returned.
  return detail::All(z, status, status, status, status);
}

// With separate statuses a fault in Bi, say, is recorded in statuses.bi: ai and ai_prime keep
// their values, while bi and bi_prime are NaN. All does not reset them, so each is reset here.
AiryValues<Complex> AiryAll(Complex z, AiryValues<Status>& statuses) noexcept {
  detail::ResetStatus(statuses.ai);
  detail::ResetStatus(statuses.ai_prime);
  detail::ResetStatus(statuses.bi);
  detail::ResetStatus(statuses.bi_prime);
  return detail::All(z, statuses.ai, statuses.ai_prime, statuses.bi,
                     statuses.bi_prime);
}

AiryValues<Complex> AiryAll(Complex z) {
  Status status;
  const AiryValues<Complex> values = AiryAll(z, status);
  // Throwing drops even the values finished before the fault; the forms with a Status keep them.
  if (!status.ok()) throw Error(status.fault);
  return values;
}

AiryValues<std::complex<double>> AiryAll(std::complex<double> z,
                                         Status& status) noexcept {
  return ToStd(AiryAll(FromStd(z), status));
}

AiryValues<std::complex<double>> AiryAll(
    std::complex<double> z, AiryValues<Status>& statuses) noexcept {
  return ToStd(AiryAll(FromStd(z), statuses));
}

AiryValues<std::complex<double>> AiryAll(std::complex<double> z) {
  return ToStd(AiryAll(FromStd(z)));
}

namespace {

// Runs before a batch starts, so a mismatch leaves the output arrays untouched. The sizes must be
// equal: a longer output array is refused too.
void CheckSizes(std::size_t points, std::size_t values, std::size_t statuses) {
  if (values != points || statuses != points) {
    throw std::length_error(
        "airy: a batch needs as many values and statuses as points");
  }
}

// Runs work(first, last) over [0, count) on `threads` threads, the calling
// thread one of them. The points are dealt out in small runs from a shared
// counter rather than in one share per thread, so a thread that the system
// slows down (another program on its core) takes fewer runs instead of
// holding up the whole batch. Each point's value and status are written by
// the one thread that took its run; nothing else is shared.
template <class Work>
void Split(std::size_t count, unsigned threads, Work work) {
  // hardware_concurrency may return 0 when the number is unknown, hence the floor of 1.
  if (threads == 0) threads = std::max(1u, std::thread::hardware_concurrency());
  // No more workers than points, and at least one, so an empty batch becomes work(0, 0) on the
  // calling thread and the division for the run length never has a zero divisor.
  const std::size_t workers =
      std::max<std::size_t>(1, std::min<std::size_t>(threads, count));
  if (workers == 1) {
    work(0, count);
    return;
  }
  // Some dozens of runs per thread, each long enough that taking it from
  // the counter costs nothing beside it.
  const std::size_t run = std::max<std::size_t>(16, count / (workers * 32));
  // For 10000 points on 4 threads a run is 10000 / 128 = 78 points; for 100 points the quotient is
  // 0 and the floor of 16 applies.
  std::atomic<std::size_t> next{0};
  const auto take_runs = [&] {
    for (;;) {
      // Each call gets a start no other thread gets. Relaxed order is enough because the counter
      // only hands out indices; starting and joining the threads orders the data itself.
      const std::size_t first = next.fetch_add(run, std::memory_order_relaxed);
      // The counter runs past the end. With 100 points in runs of 16, the start 96 gives the short
      // run [96, 100), and a thread that draws 112 stops.
      if (first >= count) return;
      work(first, std::min(count, first + run));
    }
  };
  // Declared after the counter and the lambda, so it is destroyed first: each jthread joins in its
  // destructor while what it refers to still exists, and all points are done when Split returns.
  std::vector<std::jthread> helpers;
  helpers.reserve(workers - 1);
  for (std::size_t worker = 1; worker < workers; ++worker) {
    helpers.emplace_back(take_runs);
  }
  take_runs();
}

// The pointer type selects the noexcept overload that reports into a Status. A faulting point
// therefore fills its own status and NaN and the rest go on; an exception leaving a helper thread
// would end the program.
template <class Value>
void Batch(Value (*single)(Complex, Status&) noexcept,
           std::span<const Complex> z, std::span<Value> values,
           std::span<Status> statuses, unsigned threads) {
  CheckSizes(z.size(), values.size(), statuses.size());
  Split(z.size(), threads, [&](std::size_t first, std::size_t last) {
    for (std::size_t i = first; i < last; ++i) {
      values[i] = single(z[i], statuses[i]);
    }
  });
}

}  // namespace

// The form without a thread count stays on the calling thread; a count of 0 asks for one thread
// per hardware thread.
#define AIRY_DEFINE_BATCH(Name)                                    \
  void Name(std::span<const Complex> z, std::span<Complex> values, \
            std::span<Status> statuses) {                          \
    Batch<Complex>(Name, z, values, statuses, 1);                  \
  }                                                                \
  void Name(std::span<const Complex> z, std::span<Complex> values, \
            std::span<Status> statuses, unsigned threads) {        \
    Batch<Complex>(Name, z, values, statuses, threads);            \
  }

AIRY_DEFINE_BATCH(AiryAi)
AIRY_DEFINE_BATCH(AiryAiPrime)
AIRY_DEFINE_BATCH(AiryBi)
AIRY_DEFINE_BATCH(AiryBiPrime)
AIRY_DEFINE_BATCH(AiryAiRotated)
AIRY_DEFINE_BATCH(AiryAiPrimeRotated)
#undef AIRY_DEFINE_BATCH

void AiryAll(std::span<const Complex> z, std::span<AiryValues<Complex>> values,
             std::span<Status> statuses, unsigned threads) {
  // The pointer type in Batch picks the overload with a single Status, so the four functions at
  // one point share one status.
  Batch<AiryValues<Complex>>(AiryAll, z, values, statuses, threads);
}

void AiryAll(std::span<const Complex> z, std::span<AiryValues<Complex>> values,
             std::span<Status> statuses) {
  AiryAll(z, values, statuses, 1);
}

namespace {

template <class Value>
void StdBatch(Value (*single)(std::complex<double>, Status&) noexcept,
              const std::complex<double>* z, std::size_t count, Value* values,
              std::size_t values_count, Status* statuses,
              std::size_t statuses_count, unsigned threads) {
  CheckSizes(count, values_count, statuses_count);
  // Null pointers are accepted for an empty batch, where nothing is dereferenced. The sizes were
  // compared first, so here count speaks for all three arrays.
  if (count != 0 &&
      (z == nullptr || values == nullptr || statuses == nullptr)) {
    throw std::invalid_argument("airy: a batch's array is null");
  }
  Split(count, threads, [&](std::size_t first, std::size_t last) {
    for (std::size_t i = first; i < last; ++i) {
      values[i] = single(z[i], statuses[i]);
    }
  });
}

}  // namespace

// NOLINTBEGIN(bugprone-macro-parentheses): types as whole arguments
#define AIRY_DEFINE_STD_BATCH(Name, Value)                                   \
  void Name(const std::complex<double>* z, std::size_t count, Value* values, \
            std::size_t values_count, Status* statuses,                      \
            std::size_t statuses_count, unsigned threads) {                  \
    StdBatch<Value>(Name, z, count, values, values_count, statuses,          \
                    statuses_count, threads);                                \
  }

// The second argument is the element type of the output array, which StdBatch fills directly,
// converting point by point without temporary arrays.
AIRY_DEFINE_STD_BATCH(AiryAi, std::complex<double>)
AIRY_DEFINE_STD_BATCH(AiryAiPrime, std::complex<double>)
AIRY_DEFINE_STD_BATCH(AiryBi, std::complex<double>)
AIRY_DEFINE_STD_BATCH(AiryBiPrime, std::complex<double>)
AIRY_DEFINE_STD_BATCH(AiryAiRotated, std::complex<double>)
AIRY_DEFINE_STD_BATCH(AiryAiPrimeRotated, std::complex<double>)
AIRY_DEFINE_STD_BATCH(AiryAll, AiryValues<std::complex<double>>)
#undef AIRY_DEFINE_STD_BATCH
// NOLINTEND(bugprone-macro-parentheses)

double AiryTau(long long s) { return Thrown(detail::Tau, s); }

// The argument is an integer and the result a double, so a fault gives a single NaN.
double AiryTau(long long s, Status& status) noexcept {
  return Reported(detail::Tau, s, status);
}

double AiryTauPrime(long long s) { return Thrown(detail::TauPrime, s); }

double AiryTauPrime(long long s, Status& status) noexcept {
  return Reported(detail::TauPrime, s, status);
}

}  // namespace airy::classic
