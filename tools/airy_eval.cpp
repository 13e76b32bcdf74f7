// Reads requests from standard input, one a line, and writes the module's
// values as hexadecimal floating-point text, one line per request:
//   "z RE IM"  ->  Ai, Ai', Bi, Bi' at RE + i IM (eight numbers)
//   "tau S"    ->  AiryTau(S), AiryTauPrime(S)
// A value whose evaluation stopped at a fault is written as nan. The
// accuracy tools feed it points and compare with high-precision values.
#include <cstdio>
#include <cstring>

#include "airy/airy.h"

int main() {
  char line[256];
  while (std::fgets(line, sizeof line, stdin) != nullptr) {
    double re = 0;
    double im = 0;
    long long s = 0;
    airy::Status status;
    if (std::sscanf(line, "z %lf %lf", &re, &im) == 2) {
      const airy::Complex z(re, im);
      const airy::Complex values[] = {
          airy::AiryAi(z, status), airy::AiryAiPrime(z, status),
          airy::AiryBi(z, status), airy::AiryBiPrime(z, status)};
      for (const airy::Complex& v : values) std::printf("%a %a ", v.re, v.im);
      std::printf("\n");
    } else if (std::sscanf(line, "tau %lld", &s) == 1) {
      const double tau = airy::AiryTau(s, status);
      std::printf("%a %a\n", tau, airy::AiryTauPrime(s, status));
    } else {
      std::printf("?\n");
    }
  }
}
