// Reads requests from standard input, one a line, and writes the values as
// hexadecimal floating-point text, one line per request. The accuracy tools
// feed it points and compare with high-precision values.
//
// Without arguments, the module:
//   "z RE IM"  ->  Ai, Ai', Bi, Bi' at RE + i IM (eight numbers)
//   "tau S"    ->  AiryTau(S), AiryTauPrime(S)
// A value whose evaluation stopped at a fault is written as nan.
//
// With --accurate, the accurate family, in the same format for the same
// requests ("tau S" gives the magnitudes of the zeros a_s and a'_s), and:
//   "zs RE IM" ->  the scaled forms at RE + i IM (eight numbers)
//   "x X"      ->  Ai, Ai', Bi, Bi' at the real X
//   "xs X"     ->  the scaled forms at the real X
//   "zero S"   ->  a_s Ai'(a_s) a'_s Ai(a'_s) b_s Bi'(b_s) b'_s Bi(b'_s)
#include <complex>
#include <cstdio>
#include <cstring>

#include "airy/airy.h"
#include "airy/classic.h"

namespace {

void Print(double x) { std::printf("%a ", x); }

void Print(std::complex<double> z) {
  Print(z.real());
  Print(z.imag());
}

template <class T>
void Print(const airy::AiryValues<T>& v) {
  for (const T& value : {v.ai, v.ai_prime, v.bi, v.bi_prime}) Print(value);
}

bool Module(const char* line) {
  double re = 0;
  double im = 0;
  long long s = 0;
  airy::Status status;
  if (std::sscanf(line, "z %lf %lf", &re, &im) == 2) {
    const airy::classic::Complex z(re, im);
    const airy::classic::Complex values[] = {
        airy::classic::AiryAi(z, status), airy::classic::AiryAiPrime(z, status),
        airy::classic::AiryBi(z, status),
        airy::classic::AiryBiPrime(z, status)};
    for (const airy::classic::Complex& v : values)
      std::printf("%a %a ", v.re, v.im);
  } else if (std::sscanf(line, "tau %lld", &s) == 1) {
    const double tau = airy::classic::AiryTau(s, status);
    std::printf("%a %a", tau, airy::classic::AiryTauPrime(s, status));
  } else {
    return false;
  }
  return true;
}

bool Accurate(const char* line) {
  double a = 0;
  double b = 0;
  long long s = 0;
  airy::Status status;
  if (std::sscanf(line, "z %lf %lf", &a, &b) == 2) {
    Print(airy::airy_all(std::complex<double>(a, b)));
  } else if (std::sscanf(line, "zs %lf %lf", &a, &b) == 2) {
    Print(airy::airy_all_scaled(std::complex<double>(a, b)));
  } else if (std::sscanf(line, "xs %lf", &a) == 1) {
    Print(airy::airy_all_scaled(a));
  } else if (std::sscanf(line, "x %lf", &a) == 1) {
    Print(airy::airy_all(a));
  } else if (std::sscanf(line, "tau %lld", &s) == 1) {
    const double tau = -airy::airy_ai_zero(s, status);
    std::printf("%a %a", tau, -airy::airy_ai_prime_zero(s, status));
  } else if (std::sscanf(line, "zero %lld", &s) == 1) {
    for (const airy::AiryZero& zero :
         {airy::airy_ai_zero_with_derivative(s, status),
          airy::airy_ai_prime_zero_with_value(s, status),
          airy::airy_bi_zero_with_derivative(s, status),
          airy::airy_bi_prime_zero_with_value(s, status)}) {
      Print(zero.zero);
      Print(zero.value);
    }
  } else {
    return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  const bool accurate = argc > 1 && std::strcmp(argv[1], "--accurate") == 0;
  char line[256];
  while (std::fgets(line, sizeof line, stdin) != nullptr) {
    if (!(accurate ? Accurate(line) : Module(line))) std::printf("?");
    std::printf("\n");
  }
}
