// Time per value of the accurate Airy functions in each region, and of the
// zeros. Every iteration evaluates one point of a fixed set of 1024, so the
// reported time is the time per value (per four values for the all-four
// calls).
#include <benchmark/benchmark.h>

#include <cmath>
#include <complex>
#include <random>
#include <string>
#include <vector>

#include "airy/airy.h"

namespace {

using C = std::complex<double>;
constexpr double kPi = 3.14159265358979323846;

struct Region {
  const char* name;
  double rmin, rmax, phmin, phmax;
};

const Region kRegions[] = {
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

std::vector<C> ComplexPoints(const Region& r) {
  std::mt19937_64 gen(42);
  std::uniform_real_distribution<double> rad(r.rmin, r.rmax);
  std::uniform_real_distribution<double> ph(r.phmin, r.phmax);
  std::vector<C> pts(1024);
  for (C& z : pts) z = std::polar(rad(gen), ph(gen));
  return pts;
}

std::vector<double> RealPoints(double lo, double hi) {
  std::mt19937_64 gen(43);
  std::uniform_real_distribution<double> d(lo, hi);
  std::vector<double> pts(1024);
  for (double& x : pts) x = d(gen);
  return pts;
}

template <class T, class F>
void Register(const std::string& name, std::vector<T> pts, F f) {
  benchmark::RegisterBenchmark(
      name.c_str(), [pts = std::move(pts), f](benchmark::State& state) {
        std::size_t i = 0;
        for (auto _ : state) {
          benchmark::DoNotOptimize(f(pts[i]));
          i = (i + 1) & 1023;
        }
      });
}

template <class T>
void RegisterAll(const std::string& region, const std::vector<T>& pts) {
  Register(region + "/ai", pts, [](T z) { return airy::airy_ai(z); });
  Register(region + "/ai_prime", pts,
           [](T z) { return airy::airy_ai_prime(z); });
  Register(region + "/bi", pts, [](T z) { return airy::airy_bi(z); });
  Register(region + "/bi_prime", pts,
           [](T z) { return airy::airy_bi_prime(z); });
  Register(region + "/all", pts, [](T z) { return airy::airy_all(z); });
  Register(region + "/ai_scaled", pts,
           [](T z) { return airy::airy_ai_scaled(z); });
  Register(region + "/all_scaled", pts,
           [](T z) { return airy::airy_all_scaled(z); });
}

void RegisterZeros() {
  std::mt19937_64 gen(44);
  std::uniform_int_distribution<long long> d(11, 2147483647LL);
  std::vector<long long> s(1024);
  for (long long& v : s) v = d(gen);
  Register("zeros s>=11/ai", s,
           [](long long k) { return airy::airy_ai_zero(k); });
  Register("zeros s>=11/ai_prime", s,
           [](long long k) { return airy::airy_ai_prime_zero(k); });
  Register("zeros s>=11/bi", s,
           [](long long k) { return airy::airy_bi_zero(k); });
  Register("zeros s>=11/bi_prime", s,
           [](long long k) { return airy::airy_bi_prime_zero(k); });
  Register("zeros s>=11/with_value", s,
           [](long long k) { return airy::airy_ai_zero_with_derivative(k); });
}

}  // namespace

int main(int argc, char** argv) {
  for (const Region& r : kRegions) {
    RegisterAll(std::string("complex ") + r.name, ComplexPoints(r));
  }
  RegisterAll(std::string("real 0..10"), RealPoints(0, 10));
  RegisterAll(std::string("real 10..100"), RealPoints(10, 100));
  RegisterAll(std::string("real -10..0"), RealPoints(-10, 0));
  RegisterAll(std::string("real -100..-10"), RealPoints(-100, -10));
  RegisterAll(std::string("real -2e10..-1e10"), RealPoints(-2e10, -1e10));
  RegisterAll(std::string("real -2e300..-1e300"), RealPoints(-2e300, -1e300));
  RegisterZeros();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
