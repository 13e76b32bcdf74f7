// The point sets the accurate family's benchmarks time: the regions of
// airy_accurate_bench, in one place so that the batches and the single calls
// are timed on the same points. Each set is drawn from a fixed seed, uniform
// in |z| and ph z (real: uniform in x); the first n points of a larger set
// are those of the smaller one.
#pragma once

#include <complex>
#include <cstddef>
#include <random>
#include <vector>

namespace airy_bench {

constexpr double kPi = 3.14159265358979323846;

struct ComplexRegion {
  const char* name;
  double rmin, rmax, phmin, phmax;
};

inline constexpr ComplexRegion kComplexRegions[] = {
    {"series r<=2", 0.0, 2.0, -kPi, kPi},
    {"just above 5", 5.0, 6.0, -kPi, kPi},
    {"6-10", 6.0, 10.0, -kPi, kPi},
    {"far 20-100", 20.0, 100.0, -kPi, kPi},
    {"rotated 10-100 ph>2pi/3", 10.0, 100.0, 2 * kPi / 3, kPi},
    {"far 100-1e4", 100.0, 1e4, -kPi, kPi},
    // Past |Re z|, |Im z| = 2^32 zeta is carried in fixed point.
    {"wide 1e10-2e10", 1e10, 2e10, -kPi, kPi},
    {"wide 1e100-2e100", 1e100, 2e100, -kPi, kPi},
    {"wide 1e300-1.7e308", 1e300, 1.7e308, -kPi, kPi},
};

struct RealRegion {
  const char* name;
  double lo, hi;
};

inline constexpr RealRegion kRealRegions[] = {
    {"real 0..10", 0, 10},
    {"real 10..100", 10, 100},
    {"real -10..0", -10, 0},
    {"real -100..-10", -100, -10},
    {"real -1e4..-100", -1e4, -100},
    {"real -2e10..-1e10", -2e10, -1e10},
    {"real -2e300..-1e300", -2e300, -1e300},
};

inline std::vector<std::complex<double>> Points(const ComplexRegion& r,
                                                std::size_t n) {
  std::mt19937_64 gen(42);
  std::uniform_real_distribution<double> rad(r.rmin, r.rmax);
  std::uniform_real_distribution<double> ph(r.phmin, r.phmax);
  std::vector<std::complex<double>> pts(n);
  for (std::complex<double>& z : pts) {
    // Two statements: the order of the draws is fixed.
    const double radius = rad(gen);
    z = std::polar(radius, ph(gen));
  }
  return pts;
}

inline std::vector<double> Points(const RealRegion& r, std::size_t n) {
  std::mt19937_64 gen(43);
  std::uniform_real_distribution<double> d(r.lo, r.hi);
  std::vector<double> pts(n);
  for (double& x : pts) x = d(gen);
  return pts;
}

// Root numbers s >= 11, uniform up to the largest.
inline std::vector<long long> RootNumbers(std::size_t n) {
  std::mt19937_64 gen(44);
  std::uniform_int_distribution<long long> d(11, 2147483647LL);
  std::vector<long long> s(n);
  for (long long& v : s) v = d(gen);
  return s;
}

}  // namespace airy_bench
