// Time per value of each front end, of the all-four call and of the batches
// on fixed point sets, one per region of the method, and of the two zero
// functions; the batch on 1, 2, ... threads up to the machine's cores. Never
// part of the tests: run build/bench/airy_bench, or tools/bench_compare.py
// for the table of ratios in docs/speed.md.
//
// Built with AIRY_BENCH_BEFORE (see bench/CMakeLists.txt) it also times an
// earlier version of the module, compiled into the namespace airy_before,
// on the same points in the same run; with GSL or Arb installed, their Airy
// functions too (GSL on the real region only, as it takes real arguments).
//
//   airy_bench --points_out=FILE  writes the point sets, one "region re im"
//                                 per line in hexadecimal floating point,
//                                 for tools/bench_scipy.py, and exits.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <complex>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "airy/airy.h"
#include "airy/classic.h"

#ifdef AIRY_BENCH_HAVE_GSL
#include <gsl/gsl_errno.h>
#include <gsl/gsl_sf_airy.h>
#endif
#ifdef AIRY_BENCH_HAVE_ARB
#include <acb_hypgeom.h>
#endif

#ifdef AIRY_BENCH_BEFORE
// The earlier module: one of its six functions over n points (re, im pairs),
// the loop inside, so the call costs nothing per point (before_shim.cpp).
extern "C" void AiryBeforeEvaluate(int function, const double* z, double* out,
                                   long n);
#endif

namespace {

using airy::classic::Complex;

constexpr int kPointsPerRegion = 64;
constexpr int kRegions = 5;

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

const char* const kRegionNames[kRegions] = {
    "series |z| <= 5", "just above |z| = 5", "far, 20 to 100", "rotated",
    "real, positive"};

const std::vector<Complex>& Region(int region) {
  static const std::array<std::vector<Complex>, kRegions> kSets = {
      Ring(0.1, 5, -2.0, 2.0),   // series, inside the sector
      Ring(5.01, 6, -2.0, 2.0),  // just above |z| = 5
      Ring(20, 100, -2.0, 2.0),  // far
      Ring(0.5, 60, 2.2, 3.1),   // rotated first
      Ring(0.1, 100, 0, 0),      // the positive real axis
  };
  return kSets[static_cast<std::size_t>(region)];
}

const std::vector<Complex>& RegionOf(const benchmark::State& state) {
  return Region(static_cast<int>(state.range(0)));
}

void CountPoints(benchmark::State& state, std::size_t points) {
  state.SetItemsProcessed(state.iterations() *
                          static_cast<std::int64_t>(points));
}

using Reporting = Complex (*)(Complex, airy::Status&) noexcept;
using Throwing = Complex (*)(Complex);

// The reporting form, as the program calls it.
template <Reporting Function>
void BM_FrontEnd(benchmark::State& state) {
  const std::vector<Complex>& points = RegionOf(state);
  airy::Status status;
  for (auto _ : state) {
    for (const Complex& z : points) {
      benchmark::DoNotOptimize(Function(z, status));
    }
  }
  CountPoints(state, points.size());
}

// The throwing form: beside the reporting one, it shows what turning a
// fault into an exception costs where none happens.
template <Throwing Function>
void BM_FrontEndThrowing(benchmark::State& state) {
  const std::vector<Complex>& points = RegionOf(state);
  for (auto _ : state) {
    for (const Complex& z : points) benchmark::DoNotOptimize(Function(z));
  }
  CountPoints(state, points.size());
}

// Ai, Ai', Bi and Bi' at once; an item is a point, all four values.
void BM_AllFour(benchmark::State& state) {
  const std::vector<Complex>& points = RegionOf(state);
  airy::Status status;
  for (auto _ : state) {
    for (const Complex& z : points) {
      benchmark::DoNotOptimize(airy::classic::AiryAll(z, status));
    }
  }
  CountPoints(state, points.size());
}

// The four single functions one after another, as a caller without the
// all-four call makes them; an item is a point, all four values.
void BM_FourSingles(benchmark::State& state) {
  const std::vector<Complex>& points = RegionOf(state);
  airy::Status status;
  for (auto _ : state) {
    for (const Complex& z : points) {
      benchmark::DoNotOptimize(airy::classic::AiryAi(z, status));
      benchmark::DoNotOptimize(airy::classic::AiryAiPrime(z, status));
      benchmark::DoNotOptimize(airy::classic::AiryBi(z, status));
      benchmark::DoNotOptimize(airy::classic::AiryBiPrime(z, status));
    }
  }
  CountPoints(state, points.size());
}

// The serial batches over a region's points.
template <void (*Batch)(std::span<const Complex>, std::span<Complex>,
                        std::span<airy::Status>)>
void BM_Batch(benchmark::State& state) {
  const std::vector<Complex>& points = RegionOf(state);
  std::vector<Complex> values(points.size());
  std::vector<airy::Status> statuses(points.size());
  for (auto _ : state) {
    Batch(points, values, statuses);
    benchmark::DoNotOptimize(values.data());
  }
  CountPoints(state, points.size());
}

void BM_BatchAllFour(benchmark::State& state) {
  const std::vector<Complex>& points = RegionOf(state);
  std::vector<airy::AiryValues<Complex>> values(points.size());
  std::vector<airy::Status> statuses(points.size());
  for (auto _ : state) {
    airy::classic::AiryAll(points, values, statuses);
    benchmark::DoNotOptimize(values.data());
  }
  CountPoints(state, points.size());
}

// A large batch of every region's points, repeated, on a number of threads:
// the all-four call, timed by the wall clock.
std::vector<Complex> LargeBatch() {
  std::vector<Complex> points;
  constexpr int kCopies = 96;
  for (int copy = 0; copy < kCopies; ++copy) {
    for (int region = 0; region < kRegions; ++region) {
      const std::vector<Complex>& set = Region(region);
      points.insert(points.end(), set.begin(), set.end());
    }
  }
  return points;
}

void BM_ParallelAllFour(benchmark::State& state) {
  static const std::vector<Complex> points = LargeBatch();
  const auto threads = static_cast<unsigned>(state.range(0));
  std::vector<airy::AiryValues<Complex>> values(points.size());
  std::vector<airy::Status> statuses(points.size());
  for (auto _ : state) {
    airy::classic::AiryAll(points, values, statuses, threads);
    benchmark::DoNotOptimize(values.data());
  }
  CountPoints(state, points.size());
}

void BM_ParallelAi(benchmark::State& state) {
  static const std::vector<Complex> points = LargeBatch();
  const auto threads = static_cast<unsigned>(state.range(0));
  std::vector<Complex> values(points.size());
  std::vector<airy::Status> statuses(points.size());
  for (auto _ : state) {
    airy::classic::AiryAi(points, values, statuses, threads);
    benchmark::DoNotOptimize(values.data());
  }
  CountPoints(state, points.size());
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
  for (int region = 0; region < kRegions; ++region) b->Arg(region);
}

void ThreadCounts(benchmark::internal::Benchmark* b) {
  b->ArgName("threads");
  const int cores =
      static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
  for (int threads = 1; threads < cores; threads *= 2) b->Arg(threads);
  b->Arg(cores);
  b->UseRealTime();
}

BENCHMARK(BM_FrontEnd<airy::classic::AiryAi>)->Apply(Regions);
BENCHMARK(BM_FrontEnd<airy::classic::AiryAiPrime>)->Apply(Regions);
BENCHMARK(BM_FrontEnd<airy::classic::AiryBi>)->Apply(Regions);
BENCHMARK(BM_FrontEnd<airy::classic::AiryBiPrime>)->Apply(Regions);
BENCHMARK(BM_FrontEnd<airy::classic::AiryAiRotated>)->Apply(Regions);
BENCHMARK(BM_FrontEnd<airy::classic::AiryAiPrimeRotated>)->Apply(Regions);
BENCHMARK(BM_FrontEndThrowing<airy::classic::AiryAi>)->Apply(Regions);
BENCHMARK(BM_AllFour)->Apply(Regions);
BENCHMARK(BM_FourSingles)->Apply(Regions);
BENCHMARK(BM_Batch<airy::classic::AiryAi>)->Apply(Regions);
BENCHMARK(BM_Batch<airy::classic::AiryBiPrime>)->Apply(Regions);
BENCHMARK(BM_BatchAllFour)->Apply(Regions);
BENCHMARK(BM_ParallelAllFour)->Apply(ThreadCounts);
BENCHMARK(BM_ParallelAi)->Apply(ThreadCounts);
// The accurate family on the same points: one value, and all four at once,
// complex everywhere and real on the real region.
template <std::complex<double> (*Function)(std::complex<double>)>
void BM_Accurate(benchmark::State& state) {
  const std::vector<Complex>& points = RegionOf(state);
  for (auto _ : state) {
    for (const Complex& z : points) {
      benchmark::DoNotOptimize(Function(std::complex<double>(z.re, z.im)));
    }
  }
  CountPoints(state, points.size());
}

void BM_AccurateAllFour(benchmark::State& state) {
  const std::vector<Complex>& points = RegionOf(state);
  for (auto _ : state) {
    for (const Complex& z : points) {
      benchmark::DoNotOptimize(
          airy::airy_all(std::complex<double>(z.re, z.im)));
    }
  }
  CountPoints(state, points.size());
}

template <double (*Function)(double)>
void BM_AccurateReal(benchmark::State& state) {
  const std::vector<Complex>& points = RegionOf(state);
  for (auto _ : state) {
    for (const Complex& z : points) benchmark::DoNotOptimize(Function(z.re));
  }
  CountPoints(state, points.size());
}

void BM_AccurateRealAllFour(benchmark::State& state) {
  const std::vector<Complex>& points = RegionOf(state);
  for (auto _ : state) {
    for (const Complex& z : points) {
      benchmark::DoNotOptimize(airy::airy_all(z.re));
    }
  }
  CountPoints(state, points.size());
}

BENCHMARK(BM_Accurate<airy::airy_ai>)->Apply(Regions);
BENCHMARK(BM_Accurate<airy::airy_bi_prime>)->Apply(Regions);
BENCHMARK(BM_AccurateAllFour)->Apply(Regions);
BENCHMARK(BM_AccurateReal<airy::airy_ai>)->Arg(4)->ArgName("region");
BENCHMARK(BM_AccurateReal<airy::airy_bi_prime>)->Arg(4)->ArgName("region");
BENCHMARK(BM_AccurateRealAllFour)->Arg(4)->ArgName("region");
BENCHMARK(BM_Zero<airy::classic::AiryTau>)->Apply(RootRanges);
BENCHMARK(BM_Zero<airy::classic::AiryTauPrime>)->Apply(RootRanges);

#ifdef AIRY_BENCH_BEFORE
// The earlier module's function `Function` (0 to 5: Ai, Ai', Bi, Bi',
// rotated Ai, rotated Ai') on the same points; -1 times all four in turn.
template <int Function>
void BM_Before(benchmark::State& state) {
  const std::vector<Complex>& points = RegionOf(state);
  std::vector<double> z;
  for (const Complex& p : points) {
    z.push_back(p.re);
    z.push_back(p.im);
  }
  std::vector<double> out(z.size());
  const auto n = static_cast<long>(points.size());
  for (auto _ : state) {
    if constexpr (Function < 0) {
      for (int f = 0; f < 4; ++f) {
        AiryBeforeEvaluate(f, z.data(), out.data(), n);
      }
    } else {
      AiryBeforeEvaluate(Function, z.data(), out.data(), n);
    }
    benchmark::DoNotOptimize(out.data());
  }
  CountPoints(state, points.size());
}
BENCHMARK(BM_Before<0>)->Name("BM_Before<AiryAi>")->Apply(Regions);
BENCHMARK(BM_Before<1>)->Name("BM_Before<AiryAiPrime>")->Apply(Regions);
BENCHMARK(BM_Before<2>)->Name("BM_Before<AiryBi>")->Apply(Regions);
BENCHMARK(BM_Before<3>)->Name("BM_Before<AiryBiPrime>")->Apply(Regions);
BENCHMARK(BM_Before<4>)->Name("BM_Before<AiryAiRotated>")->Apply(Regions);
BENCHMARK(BM_Before<5>)->Name("BM_Before<AiryAiPrimeRotated>")->Apply(Regions);
BENCHMARK(BM_Before<-1>)->Name("BM_Before<FourSingles>")->Apply(Regions);
#endif

#ifdef AIRY_BENCH_HAVE_GSL
// GSL's four functions on the real region, the one it can take; an item is
// a point, all four values.
void BM_GslAllFour(benchmark::State& state) {
  const std::vector<Complex>& points = Region(4);
  gsl_set_error_handler_off();
  for (auto _ : state) {
    for (const Complex& z : points) {
      gsl_sf_result r;
      benchmark::DoNotOptimize(gsl_sf_airy_Ai_e(z.re, GSL_PREC_DOUBLE, &r));
      benchmark::DoNotOptimize(
          gsl_sf_airy_Ai_deriv_e(z.re, GSL_PREC_DOUBLE, &r));
      benchmark::DoNotOptimize(gsl_sf_airy_Bi_e(z.re, GSL_PREC_DOUBLE, &r));
      benchmark::DoNotOptimize(
          gsl_sf_airy_Bi_deriv_e(z.re, GSL_PREC_DOUBLE, &r));
    }
  }
  CountPoints(state, points.size());
}
BENCHMARK(BM_GslAllFour)->Arg(4)->ArgName("region");
#endif

#ifdef AIRY_BENCH_HAVE_ARB
// Arb's four values at once at 53 bits, every region.
void BM_ArbAllFour(benchmark::State& state) {
  const std::vector<Complex>& points = RegionOf(state);
  acb_t z, ai, ai_prime, bi, bi_prime;
  acb_init(z);
  acb_init(ai);
  acb_init(ai_prime);
  acb_init(bi);
  acb_init(bi_prime);
  for (auto _ : state) {
    for (const Complex& p : points) {
      acb_set_d_d(z, p.re, p.im);
      acb_hypgeom_airy(ai, ai_prime, bi, bi_prime, z, 53);
    }
  }
  acb_clear(z);
  acb_clear(ai);
  acb_clear(ai_prime);
  acb_clear(bi);
  acb_clear(bi_prime);
  CountPoints(state, points.size());
}
BENCHMARK(BM_ArbAllFour)->Apply(Regions);
#endif

bool WritePoints(const char* path) {
  std::FILE* file = std::fopen(path, "w");
  if (file == nullptr) return false;
  for (int region = 0; region < kRegions; ++region) {
    for (const Complex& z : Region(region)) {
      std::fprintf(file, "%d %a %a\n", region, z.re, z.im);
    }
  }
  return std::fclose(file) == 0;
}

}  // namespace

int main(int argc, char** argv) {
  constexpr const char kPointsOut[] = "--points_out=";
  for (int i = 1; i < argc; ++i) {
    if (std::strncmp(argv[i], kPointsOut, sizeof kPointsOut - 1) == 0) {
      const bool written = WritePoints(argv[i] + sizeof kPointsOut - 1);
      if (!written) std::perror(argv[i]);
      return written ? 0 : 1;
    }
  }
  for (int region = 0; region < kRegions; ++region) {
    benchmark::AddCustomContext("region:" + std::to_string(region),
                                kRegionNames[region]);
  }
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
