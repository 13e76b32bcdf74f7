// The library's main face: the Airy functions Ai, Ai', Bi and Bi' of a real
// or complex argument, their exponentially scaled forms and their real
// zeros, to a few units in the last place everywhere in the plane.
//
// Which header to pick: this one, for values as accurate as a double holds.
// airy/classic.h is the other family, a fixed method reproduced bit for bit
// (the console program's); take it only to get those values, errors and
// faults exactly, never for accuracy.
//
// Zeros: airy_ai_zero(s) and the others return the zeros themselves, the
// negative numbers a_s, a'_s, b_s, b'_s (airy_ai_zero(3) = -5.52...).
// Compiles as C++11 or later.
//
// Every function comes in two overloads:
//   - without a Status: over- and underflow return +-infinity and +-0
//     silently; only an invalid root number throws airy::Error;
//   - with a Status&: never throws; the Status is reset on entry and its
//     `fault` becomes kOverflow when a result overflowed to +-infinity,
//     kUnderflow when a nonzero result underflowed to +-0, kInvalid when the
//     argument was NaN or the function has no limit at an infinite argument
//     (the result is then NaN), and kRootNumber for an invalid root number
//     (the result is then NaN).
// NaN in gives NaN out. Real arguments give real results, f(conj z) is
// conj f(z) bit for bit, and on the real axis the sign of a zero imaginary
// part does not change the value of the unscaled functions.
//
// Scaled forms, zeta = (2/3) z^(3/2) on the principal branch:
//   airy_ai_scaled = e^zeta Ai,  airy_bi_scaled = e^(-|Re zeta|) Bi
// and the same factors for the derivatives. For real x < 0, where zeta is
// imaginary, the real overloads scale by |e^zeta| = 1, so they equal the
// unscaled values; the complex overloads give e^zeta Ai(x) there.
//
// zeta is carried in double-double up to |Re z|, |Im z| = 2^32 and beyond
// in fixed point with as many words as |z| needs, its phase reduced modulo
// pi/2 with a 4/(3 pi) of the same length, so every finite argument out to
// the largest double has its value (0 or infinity with the right signs
// where it leaves the range), and the oscillating values keep their phase.
//
// Accuracy, as the committed scripts measure it against mpmath
// (tools/accurate_accuracy.py and tools/real_ulps.py, whose figures are in
// docs/accurate_accuracy.md): relative to the larger of the value and the
// size of the connection formula's terms, at most 1.37e-16 for complex
// arguments and 1.89e-16 for the scaled forms (1.07e-16 beyond |z| = 10)
// on the points those scripts draw, out to the largest doubles (the tests'
// reference cases from tools/gen_accurate_reference.py, on the methods'
// boundaries and the nodes' cells, reach 2.2e-16 within |z| = 10 and
// 1.75e-16 beyond); the real overloads faithfully rounded (within 0.75 ulp
// of the true value) on both axes, scaled or not, on every region the
// script draws from out to the largest doubles and on the doubles at and
// beside the real zeros (every zero down to -100 and a log-uniform sample of
// them down to -4.3e9), and for x < 0 within 2^-52 of the envelope
// sqrt(Ai^2 + Bi^2) (or of its derivatives'). Beyond |Re z|, |Im z| = 2^32
// a value takes microseconds.
//
// Nothing in this header is computed inline: a caller's floating-point
// options do not change the results. (The span forms of the batches below
// are inline, but only pass their spans on to the pointer forms.)
#pragma once

#include <complex>
#include <cstddef>
#if __cplusplus >= 202002L
#include <span>
#endif

#include "airy/fault.h"
#include "airy/values.h"

// Everything declared here is the library's interface, exported from a
// shared build; what src/ declares stays inside it.
#pragma GCC visibility push(default)

namespace airy {

// Ai, Ai', Bi, Bi' one at a time.
double airy_ai(double x) noexcept;
double airy_ai(double x, Status& status) noexcept;
std::complex<double> airy_ai(std::complex<double> z) noexcept;
std::complex<double> airy_ai(std::complex<double> z, Status& status) noexcept;

double airy_ai_prime(double x) noexcept;
double airy_ai_prime(double x, Status& status) noexcept;
std::complex<double> airy_ai_prime(std::complex<double> z) noexcept;
std::complex<double> airy_ai_prime(std::complex<double> z,
                                   Status& status) noexcept;

double airy_bi(double x) noexcept;
double airy_bi(double x, Status& status) noexcept;
std::complex<double> airy_bi(std::complex<double> z) noexcept;
std::complex<double> airy_bi(std::complex<double> z, Status& status) noexcept;

double airy_bi_prime(double x) noexcept;
double airy_bi_prime(double x, Status& status) noexcept;
std::complex<double> airy_bi_prime(std::complex<double> z) noexcept;
std::complex<double> airy_bi_prime(std::complex<double> z,
                                   Status& status) noexcept;

// All four at once, the same values as the single calls. With a Status the
// fault is kOverflow if any value overflowed, else kUnderflow if any
// underflowed.
AiryValues<double> airy_all(double x) noexcept;
AiryValues<double> airy_all(double x, Status& status) noexcept;
AiryValues<std::complex<double>> airy_all(std::complex<double> z) noexcept;
AiryValues<std::complex<double>> airy_all(std::complex<double> z,
                                          Status& status) noexcept;

// The scaled forms.
double airy_ai_scaled(double x) noexcept;
double airy_ai_scaled(double x, Status& status) noexcept;
std::complex<double> airy_ai_scaled(std::complex<double> z) noexcept;
std::complex<double> airy_ai_scaled(std::complex<double> z,
                                    Status& status) noexcept;

double airy_ai_prime_scaled(double x) noexcept;
double airy_ai_prime_scaled(double x, Status& status) noexcept;
std::complex<double> airy_ai_prime_scaled(std::complex<double> z) noexcept;
std::complex<double> airy_ai_prime_scaled(std::complex<double> z,
                                          Status& status) noexcept;

double airy_bi_scaled(double x) noexcept;
double airy_bi_scaled(double x, Status& status) noexcept;
std::complex<double> airy_bi_scaled(std::complex<double> z) noexcept;
std::complex<double> airy_bi_scaled(std::complex<double> z,
                                    Status& status) noexcept;

double airy_bi_prime_scaled(double x) noexcept;
double airy_bi_prime_scaled(double x, Status& status) noexcept;
std::complex<double> airy_bi_prime_scaled(std::complex<double> z) noexcept;
std::complex<double> airy_bi_prime_scaled(std::complex<double> z,
                                          Status& status) noexcept;

AiryValues<double> airy_all_scaled(double x) noexcept;
AiryValues<double> airy_all_scaled(double x, Status& status) noexcept;
AiryValues<std::complex<double>> airy_all_scaled(
    std::complex<double> z) noexcept;
AiryValues<std::complex<double>> airy_all_scaled(std::complex<double> z,
                                                 Status& status) noexcept;

// The s-th negative zero (s = 1 is the one nearest 0) of Ai, Ai', Bi, Bi':
// a_s, a'_s, b_s, b'_s, for 1 <= s <= 2^31 - 1. Another s throws
// Error(Fault::kRootNumber), or with a Status returns NaN.
double airy_ai_zero(long long s);
double airy_ai_zero(long long s, Status& status) noexcept;
double airy_ai_prime_zero(long long s);
double airy_ai_prime_zero(long long s, Status& status) noexcept;
double airy_bi_zero(long long s);
double airy_bi_zero(long long s, Status& status) noexcept;
double airy_bi_prime_zero(long long s);
double airy_bi_prime_zero(long long s, Status& status) noexcept;

// A zero with the value there of the companion function that does not
// vanish: Ai'(a_s), Ai(a'_s), Bi'(b_s), Bi(b'_s).
struct AiryZero {
  double zero;
  double value;
};
// {a_s, Ai'(a_s)}
AiryZero airy_ai_zero_with_derivative(long long s);
AiryZero airy_ai_zero_with_derivative(long long s, Status& status) noexcept;
// {a'_s, Ai(a'_s)}
AiryZero airy_ai_prime_zero_with_value(long long s);
AiryZero airy_ai_prime_zero_with_value(long long s, Status& status) noexcept;
// {b_s, Bi'(b_s)}
AiryZero airy_bi_zero_with_derivative(long long s);
AiryZero airy_bi_zero_with_derivative(long long s, Status& status) noexcept;
// {b'_s, Bi(b'_s)}
AiryZero airy_bi_prime_zero_with_value(long long s);
AiryZero airy_bi_prime_zero_with_value(long long s, Status& status) noexcept;

// Batches: every function above over arrays, each value and each Status
// those of the single call at the same argument, to the bit, whichever
// thread and whichever vector lane computes it.
//
// What a batch met, counted over its points: how many had each fault (the
// one its single call's Status would carry) and the first of them, or
// kNoPoint. A batch resets it on entry.
struct BatchStatus {
  static constexpr std::size_t kNoPoint = static_cast<std::size_t>(-1);
  std::size_t overflow = 0;
  std::size_t underflow = 0;
  std::size_t invalid = 0;
  std::size_t root_number = 0;
  std::size_t first_overflow = kNoPoint;
  std::size_t first_underflow = kNoPoint;
  std::size_t first_invalid = kNoPoint;
  std::size_t first_root_number = kNoPoint;

  AIRY_NODISCARD bool ok() const noexcept {
    return overflow == 0 && underflow == 0 && invalid == 0 && root_number == 0;
  }
};

// The pointer forms (for C++17 as well): out[i] = f(x[i]) for i < count.
//   - out_count (every output's count) must equal count, and statuses_count
//     too when statuses are given (statuses != nullptr or statuses_count !=
//     0), or std::length_error is thrown before anything is written; a null
//     array with a nonzero count throws std::invalid_argument;
//   - status, when given, is filled in as above; statuses[i], when given,
//     is what the single call's Status would be at x[i];
//   - threads: the points are dealt out in runs to that many threads, the
//     calling thread one of them (0: as many as the machine has cores;
//     small batches take fewer), and the call returns when all are done;
//     the values and statuses do not depend on it;
//   - out may be the argument array itself (not a part overlapping it).
// The functions never throw for a fault; the zeros without either status
// throw Error(Fault::kRootNumber) for an invalid s before writing anything,
// as their single calls do.
//
// (The macros' types are whole arguments, never parts of an expression.)
// NOLINTBEGIN(bugprone-macro-parentheses)
#define AIRY_BATCH_POINTERS(Name, In, Out)                                   \
  void Name(const In* x, std::size_t count, Out* out, std::size_t out_count, \
            BatchStatus* status = nullptr, Status* statuses = nullptr,       \
            std::size_t statuses_count = 0, unsigned threads = 1);
#define AIRY_BATCH_ALL_POINTERS(Name, T)                                   \
  void Name(const T* x, std::size_t count, T* ai, std::size_t ai_count,    \
            T* ai_prime, std::size_t ai_prime_count, T* bi,                \
            std::size_t bi_count, T* bi_prime, std::size_t bi_prime_count, \
            BatchStatus* status = nullptr, Status* statuses = nullptr,     \
            std::size_t statuses_count = 0, unsigned threads = 1);
#define AIRY_BATCH_FAMILY_POINTERS(T)             \
  AIRY_BATCH_POINTERS(airy_ai, T, T)              \
  AIRY_BATCH_POINTERS(airy_ai_prime, T, T)        \
  AIRY_BATCH_POINTERS(airy_bi, T, T)              \
  AIRY_BATCH_POINTERS(airy_bi_prime, T, T)        \
  AIRY_BATCH_ALL_POINTERS(airy_all, T)            \
  AIRY_BATCH_POINTERS(airy_ai_scaled, T, T)       \
  AIRY_BATCH_POINTERS(airy_ai_prime_scaled, T, T) \
  AIRY_BATCH_POINTERS(airy_bi_scaled, T, T)       \
  AIRY_BATCH_POINTERS(airy_bi_prime_scaled, T, T) \
  AIRY_BATCH_ALL_POINTERS(airy_all_scaled, T)

AIRY_BATCH_FAMILY_POINTERS(double)
AIRY_BATCH_FAMILY_POINTERS(std::complex<double>)
AIRY_BATCH_POINTERS(airy_ai_zero, long long, double)
AIRY_BATCH_POINTERS(airy_ai_prime_zero, long long, double)
AIRY_BATCH_POINTERS(airy_bi_zero, long long, double)
AIRY_BATCH_POINTERS(airy_bi_prime_zero, long long, double)

#undef AIRY_BATCH_FAMILY_POINTERS
#undef AIRY_BATCH_ALL_POINTERS
#undef AIRY_BATCH_POINTERS
// NOLINTEND(bugprone-macro-parentheses)

// The instruction set the batches run on, by name: on x86-64 "AVX3"
// (AVX-512), "AVX2", "SSE4", "SSSE3" or "SCALAR", the widest the processor
// has. The environment variable AIRY_VECTOR_TARGET, read before the first
// batch, names a narrower one to take instead (in any case, and for the
// baseline SCALAR or EMU128, Highway's name for it in a build with
// clang++; where the processor lacks it, the widest it has below): the
// values do not depend on it, and so it lets each be checked against the
// single calls. The limit is set in Highway's choice for the whole
// process. The single calls do not depend on it.
AIRY_NODISCARD const char* vector_target() noexcept;

#if __cplusplus >= 202002L
// The span forms, C++20: f(x, out), f(x, out, status),
// f(x, out, status, statuses), and each with `unsigned threads` last; for
// airy_all and airy_all_scaled four output spans in the order Ai, Ai', Bi,
// Bi'. They pass the spans on to the pointer forms, so the same rules hold.
// NOLINTBEGIN(bugprone-macro-parentheses)
#define AIRY_BATCH_SPANS(Name, In, Out)                                        \
  inline void Name(std::span<const In> x, std::span<Out> out,                  \
                   unsigned threads = 1) {                                     \
    Name(x.data(), x.size(), out.data(), out.size(), nullptr, nullptr, 0,      \
         threads);                                                             \
  }                                                                            \
  inline void Name(std::span<const In> x, std::span<Out> out,                  \
                   BatchStatus& status, unsigned threads = 1) {                \
    Name(x.data(), x.size(), out.data(), out.size(), &status, nullptr, 0,      \
         threads);                                                             \
  }                                                                            \
  inline void Name(std::span<const In> x, std::span<Out> out,                  \
                   BatchStatus& status, std::span<Status> statuses,            \
                   unsigned threads = 1) {                                     \
    Name(x.data(), x.size(), out.data(), out.size(), &status, statuses.data(), \
         statuses.size(), threads);                                            \
  }
#define AIRY_BATCH_ALL_SPANS(Name, T)                                          \
  inline void Name(std::span<const T> x, std::span<T> ai,                      \
                   std::span<T> ai_prime, std::span<T> bi,                     \
                   std::span<T> bi_prime, unsigned threads = 1) {              \
    Name(x.data(), x.size(), ai.data(), ai.size(), ai_prime.data(),            \
         ai_prime.size(), bi.data(), bi.size(), bi_prime.data(),               \
         bi_prime.size(), nullptr, nullptr, 0, threads);                       \
  }                                                                            \
  inline void Name(std::span<const T> x, std::span<T> ai,                      \
                   std::span<T> ai_prime, std::span<T> bi,                     \
                   std::span<T> bi_prime, BatchStatus& status,                 \
                   unsigned threads = 1) {                                     \
    Name(x.data(), x.size(), ai.data(), ai.size(), ai_prime.data(),            \
         ai_prime.size(), bi.data(), bi.size(), bi_prime.data(),               \
         bi_prime.size(), &status, nullptr, 0, threads);                       \
  }                                                                            \
  inline void Name(std::span<const T> x, std::span<T> ai,                      \
                   std::span<T> ai_prime, std::span<T> bi,                     \
                   std::span<T> bi_prime, BatchStatus& status,                 \
                   std::span<Status> statuses, unsigned threads = 1) {         \
    Name(x.data(), x.size(), ai.data(), ai.size(), ai_prime.data(),            \
         ai_prime.size(), bi.data(), bi.size(), bi_prime.data(),               \
         bi_prime.size(), &status, statuses.data(), statuses.size(), threads); \
  }
#define AIRY_BATCH_FAMILY_SPANS(T)             \
  AIRY_BATCH_SPANS(airy_ai, T, T)              \
  AIRY_BATCH_SPANS(airy_ai_prime, T, T)        \
  AIRY_BATCH_SPANS(airy_bi, T, T)              \
  AIRY_BATCH_SPANS(airy_bi_prime, T, T)        \
  AIRY_BATCH_ALL_SPANS(airy_all, T)            \
  AIRY_BATCH_SPANS(airy_ai_scaled, T, T)       \
  AIRY_BATCH_SPANS(airy_ai_prime_scaled, T, T) \
  AIRY_BATCH_SPANS(airy_bi_scaled, T, T)       \
  AIRY_BATCH_SPANS(airy_bi_prime_scaled, T, T) \
  AIRY_BATCH_ALL_SPANS(airy_all_scaled, T)

AIRY_BATCH_FAMILY_SPANS(double)
AIRY_BATCH_FAMILY_SPANS(std::complex<double>)
AIRY_BATCH_SPANS(airy_ai_zero, long long, double)
AIRY_BATCH_SPANS(airy_ai_prime_zero, long long, double)
AIRY_BATCH_SPANS(airy_bi_zero, long long, double)
AIRY_BATCH_SPANS(airy_bi_prime_zero, long long, double)

#undef AIRY_BATCH_FAMILY_SPANS
#undef AIRY_BATCH_ALL_SPANS
#undef AIRY_BATCH_SPANS
// NOLINTEND(bugprone-macro-parentheses)
#endif

}  // namespace airy

#pragma GCC visibility pop
