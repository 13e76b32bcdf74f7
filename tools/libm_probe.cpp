// Prints the C library's exp, sin, cos, atan2 and cbrt of fixed arguments
// as %a text. tools/check_portable.sh runs it with and without the
// GLIBC_TUNABLES setting that masks the library's FMA variants: different
// output shows that the setting takes effect on this machine, so that the
// accurate family's unchanged bits under it mean something.
#include <cmath>
#include <cstdio>
#include <random>

int main() {
  std::mt19937_64 gen(11);
  std::uniform_real_distribution<double> d(-20.0, 20.0);
  for (int i = 0; i < 20000; ++i) {
    const double x = d(gen);
    const double y = d(gen);
    std::printf("%a %a %a %a %a\n", std::exp(x), std::sin(x), std::cos(x),
                std::atan2(y, x), std::cbrt(x));
  }
  return 0;
}
