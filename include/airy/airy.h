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
// Nothing in this header is computed inline: a caller's floating-point
// options do not change the results.
#pragma once

#include <complex>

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

}  // namespace airy

#pragma GCC visibility pop
