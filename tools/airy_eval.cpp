// Reads requests from standard input, one a line, and writes the module's
// values as hexadecimal floating-point text, one line per request:
//   "z RE IM"  ->  Ai, Ai', Bi, Bi' at RE + i IM (eight numbers)
//   "tau S"    ->  AiryTau(S), AiryTauPrime(S)
// The accuracy tools feed it points and compare with high-precision values.
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "airy/airy.h"

int main() {
  char line[256];
  while (std::fgets(line, sizeof line, stdin) != nullptr) {
    double re = 0;
    double im = 0;
    int s = 0;
    if (std::sscanf(line, "z %lf %lf", &re, &im) == 2) {
      const Complex z(re, im);
      const Complex values[] = {AiryAi(z), AiryAiPrime(z), AiryBi(z),
                                AiryBiPrime(z)};
      for (const Complex& v : values) std::printf("%a %a ", v.re, v.im);
      std::printf("\n");
    } else if (std::sscanf(line, "tau %d", &s) == 1) {
      const auto root = static_cast<std::int16_t>(s);
      std::printf("%a %a\n", AiryTau(root), AiryTauPrime(root));
    } else {
      std::printf("?\n");
    }
  }
}
