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
#include "per_point.h"
#include "regions.h"

namespace {

using C = std::complex<double>;

// T is deduced from the point vector: std::complex<double> for the complex regions, double for the
// real ones. Each lambda takes a T, so the same body times the complex overloads in one
// instantiation and the real overloads in the other.
template <class T>
void RegisterAll(const std::string& region, const std::vector<T>& pts) {
  airy_bench::RegisterPerPoint(region + "/ai", pts,
                               [](T z) { return airy::airy_ai(z); });
  airy_bench::RegisterPerPoint(region + "/ai_prime", pts,
                               [](T z) { return airy::airy_ai_prime(z); });
  airy_bench::RegisterPerPoint(region + "/bi", pts,
                               [](T z) { return airy::airy_bi(z); });
  airy_bench::RegisterPerPoint(region + "/bi_prime", pts,
                               [](T z) { return airy::airy_bi_prime(z); });
  // One iteration yields all four values, so compare this time with the sum of the four single
  // calls above, not with one of them.
  airy_bench::RegisterPerPoint(region + "/all", pts,
                               [](T z) { return airy::airy_all(z); });
  airy_bench::RegisterPerPoint(region + "/ai_scaled", pts,
                               [](T z) { return airy::airy_ai_scaled(z); });
  airy_bench::RegisterPerPoint(region + "/all_scaled", pts,
                               [](T z) { return airy::airy_all_scaled(z); });
}

// All five benchmarks share one set of root numbers, so their times compare directly. The lambdas
// select the overload for a single root number; the bare names also cover the batch forms.
void RegisterZeros() {
  const std::vector<long long> s = airy_bench::RootNumbers(1024);
  airy_bench::RegisterPerPoint(
      "zeros s>=11/ai", s, [](long long k) { return airy::airy_ai_zero(k); });
  airy_bench::RegisterPerPoint("zeros s>=11/ai_prime", s, [](long long k) {
    return airy::airy_ai_prime_zero(k);
  });
  airy_bench::RegisterPerPoint(
      "zeros s>=11/bi", s, [](long long k) { return airy::airy_bi_zero(k); });
  airy_bench::RegisterPerPoint("zeros s>=11/bi_prime", s, [](long long k) {
    return airy::airy_bi_prime_zero(k);
  });
  airy_bench::RegisterPerPoint("zeros s>=11/with_value", s, [](long long k) {
    return airy::airy_ai_zero_with_derivative(k);
  });
}

}  // namespace

int main(int argc, char** argv) {
  for (const airy_bench::ComplexRegion& r : airy_bench::kComplexRegions) {
    // The "complex " prefix goes into the benchmark name, so a --benchmark_filter on it separates
    // these from the real regions, which are registered under their bare names.
    RegisterAll(std::string("complex ") + r.name, airy_bench::Points(r, 1024));
  }
  for (const airy_bench::RealRegion& r : airy_bench::kRealRegions) {
    RegisterAll(std::string(r.name), airy_bench::Points(r, 1024));
  }
  RegisterZeros();
  // Initialize takes the library's own flags out of argv. Registration has to be finished before
  // RunSpecifiedBenchmarks, which runs what is registered by then.
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
