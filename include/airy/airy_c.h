/* The accurate family for C and for every language that calls C (Fortran's
 * bind(C), Julia's ccall, Rust, R, Python's ctypes): the same values, to the
 * bit, as airy/airy.h gives C++.
 *
 * Names: airy_<function>_r takes a real argument, airy_<function>_z a complex
 * one, airy_<function>_n a root number. airy_complex has the layout of C99's
 * double _Complex and of std::complex<double>: two doubles, the real part
 * first.
 *
 * Faults: every function takes a last `airy_fault *fault`, which may be
 * NULL. It is set to AIRY_OK, or to AIRY_OVERFLOW when a result overflowed to
 * +-infinity, AIRY_UNDERFLOW when a nonzero result underflowed to +-0,
 * AIRY_INVALID when the argument was NaN or the function has no limit at an
 * infinite argument (the result is then NaN), AIRY_ROOT_NUMBER for a root
 * number outside 1 ... 2^31 - 1 (the result is then NaN). Nothing is kept
 * between calls and nothing is written anywhere else: every function is safe
 * to call from any number of threads at once.
 *
 * Scaled forms, zeta = (2/3) z^(3/2): e^zeta Ai, e^zeta Ai',
 * e^(-|Re zeta|) Bi, e^(-|Re zeta|) Bi'. Zeros are the negative numbers
 * a_s, a'_s, b_s, b'_s themselves (airy_ai_zero_n(3) = -5.52...).
 * Compiles as C99 or later and as C++. */
#ifndef AIRY_AIRY_C_H
#define AIRY_AIRY_C_H

#ifdef __cplusplus
extern "C" {
#endif

#if defined(__GNUC__)
#pragma GCC visibility push(default)
#endif

/* The same numbers as airy::Fault. */
typedef enum airy_fault {
  AIRY_OK = 0,
  AIRY_OVERFLOW = 1,
  AIRY_DIVIDE_BY_ZERO = 2,
  AIRY_INVALID = 3,
  AIRY_UNDERFLOW = 4,
  AIRY_ROOT_NUMBER = 5
} airy_fault;

typedef struct airy_complex {
  double re;
  double im;
} airy_complex;

/* Ai, Ai', Bi, Bi' at one point, as the all-four calls return them. */
typedef struct airy_values_r {
  double ai;
  double ai_prime;
  double bi;
  double bi_prime;
} airy_values_r;

typedef struct airy_values_z {
  airy_complex ai;
  airy_complex ai_prime;
  airy_complex bi;
  airy_complex bi_prime;
} airy_values_z;

/* "overflow", "underflow", "invalid operation", ... for messages. */
const char* airy_fault_name(airy_fault fault);

double airy_ai_r(double x, airy_fault* fault);
double airy_ai_prime_r(double x, airy_fault* fault);
double airy_bi_r(double x, airy_fault* fault);
double airy_bi_prime_r(double x, airy_fault* fault);
airy_complex airy_ai_z(airy_complex z, airy_fault* fault);
airy_complex airy_ai_prime_z(airy_complex z, airy_fault* fault);
airy_complex airy_bi_z(airy_complex z, airy_fault* fault);
airy_complex airy_bi_prime_z(airy_complex z, airy_fault* fault);

double airy_ai_scaled_r(double x, airy_fault* fault);
double airy_ai_prime_scaled_r(double x, airy_fault* fault);
double airy_bi_scaled_r(double x, airy_fault* fault);
double airy_bi_prime_scaled_r(double x, airy_fault* fault);
airy_complex airy_ai_scaled_z(airy_complex z, airy_fault* fault);
airy_complex airy_ai_prime_scaled_z(airy_complex z, airy_fault* fault);
airy_complex airy_bi_scaled_z(airy_complex z, airy_fault* fault);
airy_complex airy_bi_prime_scaled_z(airy_complex z, airy_fault* fault);

/* All four at once, the same values as the single calls; the fault is the
 * worst of the four (invalid, then overflow, then underflow). */
airy_values_r airy_all_r(double x, airy_fault* fault);
airy_values_z airy_all_z(airy_complex z, airy_fault* fault);
airy_values_r airy_all_scaled_r(double x, airy_fault* fault);
airy_values_z airy_all_scaled_z(airy_complex z, airy_fault* fault);

/* The s-th zero (s = 1 nearest 0) of Ai, Ai', Bi, Bi'. */
double airy_ai_zero_n(long long s, airy_fault* fault);
double airy_ai_prime_zero_n(long long s, airy_fault* fault);
double airy_bi_zero_n(long long s, airy_fault* fault);
double airy_bi_prime_zero_n(long long s, airy_fault* fault);

/* A zero with the value there of the function that does not vanish:
 * Ai'(a_s), Ai(a'_s), Bi'(b_s), Bi(b'_s), written to *value (not NULL). */
double airy_ai_zero_with_derivative_n(long long s, double* value,
                                      airy_fault* fault);
double airy_ai_prime_zero_with_value_n(long long s, double* value,
                                       airy_fault* fault);
double airy_bi_zero_with_derivative_n(long long s, double* value,
                                      airy_fault* fault);
double airy_bi_prime_zero_with_value_n(long long s, double* value,
                                       airy_fault* fault);

#if defined(__GNUC__)
#pragma GCC visibility pop
#endif

#ifdef __cplusplus
} /* extern "C" */
#endif

#endif /* AIRY_AIRY_C_H */
