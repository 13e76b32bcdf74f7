// Evaluates the accurate family's own elementary functions for
// tools/basic_math_ulps.py. Reads requests from standard input, one a line,
// with arguments in any strtod format, and writes %a results:
//   "exp X"       ->  e^X
//   "sincos X"    ->  sin X, cos X (the kernel, |X| <= 0.8)
//   "sincosw X"   ->  sin X, cos X (with the reduction, |X| < 2^22 pi/2)
//   "cbrt X"      ->  the cube root of X
//   "atan2 Y X"   ->  atan2(Y, X)
//   "hypot X Y"   ->  sqrt(X^2 + Y^2)
//   "csqrt X Y"   ->  the principal sqrt(X + iY)
// With --time N, times N calls of each function on a fixed set of arguments
// and writes nanoseconds per call, for this code and for the C library, as
// throughput and as latency.
#include <math.h>

#include <chrono>
#include <cmath>
#include <complex>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "accurate/basic_math.h"

namespace {

namespace d = airy::accurate::detail;

bool Answer(const char* line) {
  char name[16];
  char a[64];
  char b[64];
  const int n = std::sscanf(line, "%15s %63s %63s", name, a, b);
  if (n < 2) return false;
  const double x = std::strtod(a, nullptr);
  const double y = n > 2 ? std::strtod(b, nullptr) : 0.0;
  const std::string f = name;
  if (f == "exp") {
    std::printf("%a\n", d::Exp(x));
  } else if (f == "sincos" || f == "sincosw") {
    double s;
    double c;
    if (f == "sincos") {
      d::SinCosKernel(x, &s, &c);
    } else {
      d::SinCos(x, &s, &c);
    }
    std::printf("%a %a\n", s, c);
  } else if (f == "cbrt") {
    std::printf("%a\n", d::Cbrt(x));
  } else if (f == "atan2") {
    std::printf("%a\n", d::Atan2(x, y));
  } else if (f == "hypot") {
    std::printf("%a\n", d::Hypot(x, y));
  } else if (f == "csqrt") {
    const std::complex<double> r = d::CSqrt({x, y});
    std::printf("%a %a\n", r.real(), r.imag());
  } else {
    return false;
  }
  return true;
}

// Nanoseconds per call: independent calls (throughput), or with each
// argument depending on the previous result (latency, the case of a
// function whose result the next operation waits for).
bool chained = false;

template <class F>
double NanosPerCall(const std::vector<double>& xs, long calls, F f) {
  double sink = 0.0;
  const auto start = std::chrono::steady_clock::now();
  for (long i = 0; i < calls; ++i) {
    const double x = xs[static_cast<std::size_t>(i) & 1023];
    sink = chained ? f(x + sink * 1e-300) : sink + f(x);
  }
  const auto stop = std::chrono::steady_clock::now();
  if (sink == 0.125) std::printf(" ");  // keeps the loop
  return std::chrono::duration<double, std::nano>(stop - start).count() /
         static_cast<double>(calls);
}

void Time(long calls) {
  std::mt19937_64 gen(7);
  auto points = [&](double lo, double hi) {
    std::uniform_real_distribution<double> u(lo, hi);
    std::vector<double> v(1024);
    for (double& x : v) x = u(gen);
    return v;
  };
  const std::vector<double> reduced = points(-0.35, 0.35);
  const std::vector<double> quarter = points(-0.785, 0.785);
  const std::vector<double> roots = points(1.0, 1e9);
  const std::vector<double> ratios = points(-4.0, 4.0);
  struct Row {
    const char* name;
    double own;
    double libm;
  };
  const Row rows[] = {
      {"exp, \\|x\\| <= 0.35",
       NanosPerCall(reduced, calls, [](double x) { return d::Exp(x); }),
       NanosPerCall(reduced, calls, [](double x) { return std::exp(x); })},
      {"sin and cos, \\|x\\| <= pi/4",
       NanosPerCall(quarter, calls,
                    [](double x) {
                      double s;
                      double c;
                      d::SinCosKernel(x, &s, &c);
                      return s + c;
                    }),
       NanosPerCall(quarter, calls,
                    [](double x) {
                      double s;
                      double c;
                      ::sincos(x, &s, &c);
                      return s + c;
                    })},
      {"cbrt, 1 <= x <= 1e9",
       NanosPerCall(roots, calls, [](double x) { return d::Cbrt(x); }),
       NanosPerCall(roots, calls, [](double x) { return std::cbrt(x); })},
      {"atan2(x, 1)",
       NanosPerCall(ratios, calls, [](double x) { return d::Atan2(x, 1.0); }),
       NanosPerCall(ratios, calls,
                    [](double x) { return std::atan2(x, 1.0); })},
      {"hypot(x, 1)",
       NanosPerCall(ratios, calls, [](double x) { return d::Hypot(x, 1.0); }),
       NanosPerCall(ratios, calls,
                    [](double x) { return std::hypot(x, 1.0); })},
  };
  std::printf("%s\n\n| function | own, ns | C library, ns |\n|---|---|---|\n",
              chained ? "latency (each argument waits for the last result)"
                      : "throughput (independent calls)");
  for (const Row& r : rows)
    std::printf("| %s | %.1f | %.1f |\n", r.name, r.own, r.libm);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 3 && std::strcmp(argv[1], "--time") == 0) {
    Time(std::atol(argv[2]));
    chained = true;
    std::printf("\n");
    Time(std::atol(argv[2]));
    return 0;
  }
  char line[256];
  while (std::fgets(line, sizeof line, stdin) != nullptr) {
    if (!Answer(line)) std::printf("?\n");
  }
  return 0;
}
