// Time per value of each front end on fixed point sets, one per region of
// the method, and of the two zero functions. Never part of the tests: run
// build/bench/airy_bench.
#include <benchmark/benchmark.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

#include "airy/airy.h"

namespace {

using airy::Complex;

constexpr int kPointsPerRegion = 64;

// Points spread over a ring r_min <= |z| <= r_max and the angles
// [a_min, a_max]; fixed, so every run times the same work.
std::vector<Complex> Ring(double r_min, double r_max, double a_min,
                          double a_max) {
  std::vector<Complex> points;
  for (int i = 0; i < kPointsPerRegion; ++i) {
    const double t = (i + 0.5) / kPointsPerRegion;
    const double r = r_min + (r_max - r_min) * std::fmod(t * 7.31, 1.0);
    const double a = a_min + (a_max - a_min) * t;
    points.emplace_back(r * std::cos(a), r * std::sin(a));
  }
  return points;
}

const std::vector<Complex>& Region(int region) {
  static const std::array<std::vector<Complex>, 4> kRegions = {
      Ring(0.1, 5, -2.0, 2.0),   // series, inside the sector
      Ring(5.01, 6, -2.0, 2.0),  // just above |z| = 5
      Ring(20, 100, -2.0, 2.0),  // far
      Ring(0.5, 60, 2.2, 3.1),   // rotated first
  };
  return kRegions[static_cast<std::size_t>(region)];
}

using Reporting = Complex (*)(Complex, airy::Status&) noexcept;
using Throwing = Complex (*)(Complex);

// The reporting form, as the program calls it.
template <Reporting Function>
void BM_FrontEnd(benchmark::State& state) {
  const std::vector<Complex>& points = Region(static_cast<int>(state.range(0)));
  airy::Status status;
  for (auto _ : state) {
    for (const Complex& z : points) {
      benchmark::DoNotOptimize(Function(z, status));
    }
  }
  state.SetItemsProcessed(state.iterations() *
                          static_cast<std::int64_t>(points.size()));
}

// The throwing form: beside the reporting one, it shows what turning a
// fault into an exception costs where none happens.
template <Throwing Function>
void BM_FrontEndThrowing(benchmark::State& state) {
  const std::vector<Complex>& points = Region(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    for (const Complex& z : points) benchmark::DoNotOptimize(Function(z));
  }
  state.SetItemsProcessed(state.iterations() *
                          static_cast<std::int64_t>(points.size()));
}

// Root numbers first, first + 1, ..., first + count - 1.
template <double (*Function)(long long, airy::Status&) noexcept>
void BM_Zero(benchmark::State& state) {
  const auto first = state.range(0);
  const auto count = state.range(1);
  airy::Status status;
  for (auto _ : state) {
    for (long long s = first; s < first + count; ++s) {
      benchmark::DoNotOptimize(Function(s, status));
    }
  }
  state.SetItemsProcessed(state.iterations() * count);
}

// The table, the expansions just past it, and far out.
void RootRanges(benchmark::internal::Benchmark* b) {
  b->ArgNames({"from_s", "count"});
  b->Args({1, 10});
  b->Args({11, kPointsPerRegion});
  b->Args({30000, kPointsPerRegion});
}

void Regions(benchmark::internal::Benchmark* b) {
  b->ArgName("region");
  for (int region = 0; region < 4; ++region) b->Arg(region);
}

BENCHMARK(BM_FrontEnd<airy::AiryAi>)->Apply(Regions);
BENCHMARK(BM_FrontEnd<airy::AiryAiPrime>)->Apply(Regions);
BENCHMARK(BM_FrontEnd<airy::AiryBi>)->Apply(Regions);
BENCHMARK(BM_FrontEnd<airy::AiryBiPrime>)->Apply(Regions);
BENCHMARK(BM_FrontEnd<airy::AiryAiRotated>)->Apply(Regions);
BENCHMARK(BM_FrontEnd<airy::AiryAiPrimeRotated>)->Apply(Regions);
BENCHMARK(BM_FrontEndThrowing<airy::AiryAi>)->Apply(Regions);
BENCHMARK(BM_Zero<airy::AiryTau>)->Apply(RootRanges);
BENCHMARK(BM_Zero<airy::AiryTauPrime>)->Apply(RootRanges);

}  // namespace

BENCHMARK_MAIN();
