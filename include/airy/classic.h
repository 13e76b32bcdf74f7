// The classic module: Airy functions of a complex argument by a fixed method
// (the power series for |z| <= 5, ten-term asymptotic expansions beyond,
// rotated into |arg z| <= 2 pi / 3), reproduced bit for bit, faults and
// substitutions included. It is what the console program shows.
//
// Which header to pick: this one only to reproduce the method's values,
// messages and faults exactly. For accuracy pick airy/airy.h, the accurate
// family: this method's error is that of its truncated expansions, up to
// about 4e-7 just above |z| = 5 and growing with |z| on the negative axis
// (docs/accuracy.md tabulates it out to where the method stops), and its
// Status stays clean while it does.
//
// Zeros: AiryTau(s) and AiryTauPrime(s) return the magnitudes tau_s > 0 and
// tau'_s > 0; the zeros themselves are -tau_s and -tau'_s.
//
// An overflow, a division by zero or an invalid operation stops an
// evaluation where it happens; the overloads with a Status report it there
// and return NaN, the others throw airy::Error (fault.h). An exponential or
// power whose result overflows goes on with the largest double: that
// substitution is not a fault (the Status stays ok() and counts
// it), but every value computed from it is meaningless, usually a huge
// finite number. Check exp_substitutions and pow_substitutions before
// trusting a value.
//
// Every function is pure: arguments by value, results by value, nothing
// kept between calls, nothing allocated, safe to call from any number of
// threads at once. Nothing here is inline: every value is computed where the
// library was compiled, so a caller's own compiler flags cannot change a bit
// of it. Compiles as C++17 or later; the batches over std::span need C++20.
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

namespace airy::classic {

// Not std::complex<double>: every operation of the module rounds each part
// once from 64-bit-significand intermediates, which std::complex does not,
// and its results would differ.
struct Complex {
  double re = 0;
  double im = 0;

  constexpr Complex() = default;
  constexpr Complex(double real, double imaginary) : re(real), im(imaginary) {}

  friend constexpr bool operator==(const Complex& a, const Complex& b) {
    return a.re == b.re && a.im == b.im;
  }
  friend constexpr bool operator!=(const Complex& a, const Complex& b) {
    return !(a == b);
  }
};

// Ai(z) and Ai'(z) anywhere in the plane: the series for |z| <= 5, the
// asymptotic expansions beyond, after a rotation by -+2 pi / 3 wherever
// |arg z| > 2 pi / 3.
Complex AiryAi(Complex z);
Complex AiryAi(Complex z, Status& status) noexcept;
Complex AiryAiPrime(Complex z);
Complex AiryAiPrime(Complex z, Status& status) noexcept;

// Bi(z) = e^(i pi/6) Ai(wz) + e^(-i pi/6) Ai(w^2 z) and
// Bi'(z) = e^(5i pi/6) Ai'(wz) + e^(-5i pi/6) Ai'(w^2 z), w = e^(2 pi i/3).
Complex AiryBi(Complex z);
Complex AiryBi(Complex z, Status& status) noexcept;
Complex AiryBiPrime(Complex z);
Complex AiryBiPrime(Complex z, Status& status) noexcept;

// 2 sqrt(pi) e^(i pi/6) Ai(wz), which equals sqrt(pi) (Bi(z) + i Ai(z)), and
// 2 sqrt(pi) e^(i pi/6) Ai'(wz).
Complex AiryAiRotated(Complex z);
Complex AiryAiRotated(Complex z, Status& status) noexcept;
Complex AiryAiPrimeRotated(Complex z);
Complex AiryAiPrimeRotated(Complex z, Status& status) noexcept;

// The same six for std::complex<double>, with the same values to the bit.
std::complex<double> AiryAi(std::complex<double> z);
std::complex<double> AiryAi(std::complex<double> z, Status& status) noexcept;
std::complex<double> AiryAiPrime(std::complex<double> z);
std::complex<double> AiryAiPrime(std::complex<double> z,
                                 Status& status) noexcept;
std::complex<double> AiryBi(std::complex<double> z);
std::complex<double> AiryBi(std::complex<double> z, Status& status) noexcept;
std::complex<double> AiryBiPrime(std::complex<double> z);
std::complex<double> AiryBiPrime(std::complex<double> z,
                                 Status& status) noexcept;
std::complex<double> AiryAiRotated(std::complex<double> z);
std::complex<double> AiryAiRotated(std::complex<double> z,
                                   Status& status) noexcept;
std::complex<double> AiryAiPrimeRotated(std::complex<double> z);
std::complex<double> AiryAiPrimeRotated(std::complex<double> z,
                                        Status& status) noexcept;

// Ai, Ai', Bi and Bi' at one z, each to the bit the value of its own
// function above, with less work than four calls: what the four share is
// computed once.
//
// Faults and substitutions are those of the four calls made one after
// another, in that order, counted together in the one Status (its counts
// are the sums of the four calls' counts; `on_substitution` is called in the
// same order). An evaluation that faults stops there, in the same function
// and with the same fault as its own call would, and the ones after it are
// not made: the values finished before it are complete and valid, the one
// that faulted and those after it are NaN in both parts. A finished value is
// never NaN, so the first NaN member tells which function stopped; the
// throwing form throws airy::Error instead and keeps nothing.
AiryValues<Complex> AiryAll(Complex z);
AiryValues<Complex> AiryAll(Complex z, Status& status) noexcept;
AiryValues<std::complex<double>> AiryAll(std::complex<double> z);
AiryValues<std::complex<double>> AiryAll(std::complex<double> z,
                                         Status& status) noexcept;

// The same with a Status per function, each reset on entry and then filled
// in exactly as that function's own call would fill it: its fault, its
// counts, and its own `on_substitution` called during its evaluation, the
// four in the order Ai, Ai', Bi, Bi'. After a fault the functions after the
// one that stopped are not evaluated: their values are NaN and their
// statuses stay as reset (no fault, no counts). A caller that writes each
// value as it comes, with the messages of its substitutions before it, can
// so write the same lines in the same order as with the four calls: buffer
// each function's messages through its own `context`, then for Ai, Ai', Bi
// and Bi' in turn write the messages, and the value if its status is ok or
// the fault if not, and stop there.
AiryValues<Complex> AiryAll(Complex z, AiryValues<Status>& statuses) noexcept;
AiryValues<std::complex<double>> AiryAll(std::complex<double> z,
                                         AiryValues<Status>& statuses) noexcept;

// Batches: values[i] and statuses[i] are what the call with a Status gives
// at z[i], to the bit, faults included; a fault at one point does not touch
// the others. The three spans must have the same size, or std::length_error
// is thrown before any point is evaluated. The forms with `threads` deal
// the points out to that many threads, the calling thread one of them (0:
// as many as the machine has cores), and return when all are done; which
// thread evaluates a point does not change its value or status. Each point's
// `on_substitution` is called on the thread evaluating the point.
#if __cplusplus >= 202002L
void AiryAi(std::span<const Complex> z, std::span<Complex> values,
            std::span<Status> statuses);
void AiryAi(std::span<const Complex> z, std::span<Complex> values,
            std::span<Status> statuses, unsigned threads);
void AiryAiPrime(std::span<const Complex> z, std::span<Complex> values,
                 std::span<Status> statuses);
void AiryAiPrime(std::span<const Complex> z, std::span<Complex> values,
                 std::span<Status> statuses, unsigned threads);
void AiryBi(std::span<const Complex> z, std::span<Complex> values,
            std::span<Status> statuses);
void AiryBi(std::span<const Complex> z, std::span<Complex> values,
            std::span<Status> statuses, unsigned threads);
void AiryBiPrime(std::span<const Complex> z, std::span<Complex> values,
                 std::span<Status> statuses);
void AiryBiPrime(std::span<const Complex> z, std::span<Complex> values,
                 std::span<Status> statuses, unsigned threads);
void AiryAiRotated(std::span<const Complex> z, std::span<Complex> values,
                   std::span<Status> statuses);
void AiryAiRotated(std::span<const Complex> z, std::span<Complex> values,
                   std::span<Status> statuses, unsigned threads);
void AiryAiPrimeRotated(std::span<const Complex> z, std::span<Complex> values,
                        std::span<Status> statuses);
void AiryAiPrimeRotated(std::span<const Complex> z, std::span<Complex> values,
                        std::span<Status> statuses, unsigned threads);
void AiryAll(std::span<const Complex> z, std::span<AiryValues<Complex>> values,
             std::span<Status> statuses);
void AiryAll(std::span<const Complex> z, std::span<AiryValues<Complex>> values,
             std::span<Status> statuses, unsigned threads);
#endif  // C++20

// The same batches over std::complex<double>, with the same values, statuses
// and rules; here the counts of the arrays must all equal count (or
// std::length_error), and an array that is null while count is not 0 throws
// std::invalid_argument. These pointer forms serve C++17; the span forms
// below only pass their spans on to them.
// NOLINTBEGIN(bugprone-macro-parentheses): types as whole arguments
#define AIRY_CLASSIC_STD_BATCH(Name, Value)                                  \
  void Name(const std::complex<double>* z, std::size_t count, Value* values, \
            std::size_t values_count, Status* statuses,                      \
            std::size_t statuses_count, unsigned threads = 1);
AIRY_CLASSIC_STD_BATCH(AiryAi, std::complex<double>)
AIRY_CLASSIC_STD_BATCH(AiryAiPrime, std::complex<double>)
AIRY_CLASSIC_STD_BATCH(AiryBi, std::complex<double>)
AIRY_CLASSIC_STD_BATCH(AiryBiPrime, std::complex<double>)
AIRY_CLASSIC_STD_BATCH(AiryAiRotated, std::complex<double>)
AIRY_CLASSIC_STD_BATCH(AiryAiPrimeRotated, std::complex<double>)
AIRY_CLASSIC_STD_BATCH(AiryAll, AiryValues<std::complex<double>>)
#undef AIRY_CLASSIC_STD_BATCH
// NOLINTEND(bugprone-macro-parentheses)

#if __cplusplus >= 202002L
// NOLINTBEGIN(bugprone-macro-parentheses)
#define AIRY_CLASSIC_STD_SPANS(Name, Value)                                 \
  inline void Name(std::span<const std::complex<double>> z,                 \
                   std::span<Value> values, std::span<Status> statuses,     \
                   unsigned threads = 1) {                                  \
    Name(z.data(), z.size(), values.data(), values.size(), statuses.data(), \
         statuses.size(), threads);                                         \
  }
AIRY_CLASSIC_STD_SPANS(AiryAi, std::complex<double>)
AIRY_CLASSIC_STD_SPANS(AiryAiPrime, std::complex<double>)
AIRY_CLASSIC_STD_SPANS(AiryBi, std::complex<double>)
AIRY_CLASSIC_STD_SPANS(AiryBiPrime, std::complex<double>)
AIRY_CLASSIC_STD_SPANS(AiryAiRotated, std::complex<double>)
AIRY_CLASSIC_STD_SPANS(AiryAiPrimeRotated, std::complex<double>)
AIRY_CLASSIC_STD_SPANS(AiryAll, AiryValues<std::complex<double>>)
#undef AIRY_CLASSIC_STD_SPANS
// NOLINTEND(bugprone-macro-parentheses)
#endif  // C++20

// The largest root number the zero functions take.
inline constexpr long long kMaxRootNumber = 32767;

// tau_s, the magnitude of the s-th zero of Ai on the negative real axis
// (s = 1 nearest the origin): a table entry for s <= 10, the asymptotic
// expansion of the zeros beyond. A root number outside 1 ... kMaxRootNumber
// is the fault kRootNumber: thrown as airy::Error, or reported with NaN.
double AiryTau(long long s);
double AiryTau(long long s, Status& status) noexcept;

// The same for the zeros of Ai'.
double AiryTauPrime(long long s);
double AiryTauPrime(long long s, Status& status) noexcept;

}  // namespace airy::classic

#pragma GCC visibility pop
