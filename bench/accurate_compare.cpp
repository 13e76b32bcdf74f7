// The accurate family beside an earlier version of itself in one program:
// the same points as bench/accurate_bench.cpp, each benchmark registered
// for both ("before/..." and "after/..."), both called through the same
// kind of function pointer. Run with --benchmark_repetitions=N
// --benchmark_enable_random_interleaving=true on one core, so that the
// machine's other load falls on both alike (tools/accurate_speed_compare.py).
#include <benchmark/benchmark.h>

#include <cmath>
#include <complex>
#include <string>
#include <vector>

#include "airy/airy.h"
#include "bench/accurate_forms.h"
#include "bench/accurate_forms.inc"
#include "bench/per_point.h"
#include "bench/regions.h"

extern "C" const AccurateForms* AiryAccurateBeforeForms();

namespace {

using C = std::complex<double>;
// The regions of airy_accurate_bench up to |z| = 1e4 and its five real
// ones: beyond, a value takes microseconds and would swamp the comparison.
constexpr std::size_t kComparedComplexRegions = 6;
constexpr std::size_t kComparedRealRegions = 5;

const char* const kNames[8] = {"ai",        "ai_prime",       "bi",
                               "bi_prime",  "ai_scaled",      "ai_prime_scaled",
                               "bi_scaled", "bi_prime_scaled"};

void RegisterFor(const std::string& who, const AccurateForms& f) {
  for (std::size_t i = 0; i < kComparedComplexRegions; ++i) {
    const airy_bench::ComplexRegion& r = airy_bench::kComplexRegions[i];
    const std::string region = who + "/complex " + r.name + "/";
    const std::vector<C> pts = airy_bench::Points(r, 1024);
    for (int j : {0, 1, 2, 3, 4}) {
      airy_bench::RegisterPerPoint(region + kNames[j], pts, f.complex_one[j]);
    }
    for (int k = 0; k < 2; ++k) {
      auto all = f.complex_all[k];
      airy_bench::RegisterPerPoint(region + (k == 0 ? "all" : "all_scaled"),
                                   pts, [all](C z) {
                                     C out[4];
                                     all(z, out);
                                     return out[0] + out[1] + out[2] + out[3];
                                   });
    }
  }
  for (std::size_t i = 0; i < kComparedRealRegions; ++i) {
    const airy_bench::RealRegion& r = airy_bench::kRealRegions[i];
    const std::string region = who + "/" + r.name + "/";
    const std::vector<double> pts = airy_bench::Points(r, 1024);
    for (int j : {0, 1, 2, 3, 4})
      airy_bench::RegisterPerPoint(region + kNames[j], pts, f.real_one[j]);
    for (int k = 0; k < 2; ++k) {
      auto all = f.real_all[k];
      airy_bench::RegisterPerPoint(region + (k == 0 ? "all" : "all_scaled"),
                                   pts, [all](double x) {
                                     double out[4];
                                     all(x, out);
                                     return out[0] + out[1] + out[2] + out[3];
                                   });
    }
  }
  const std::vector<long long> s = airy_bench::RootNumbers(1024);
  const char* const kZeros[4] = {"ai", "ai_prime", "bi", "bi_prime"};
  for (int j = 0; j < 4; ++j) {
    airy_bench::RegisterPerPoint(who + "/zeros s>=11/" + kZeros[j], s,
                                 f.zero[j]);
  }
}

}  // namespace

int main(int argc, char** argv) {
  RegisterFor("before", *AiryAccurateBeforeForms());
  RegisterFor("after", kForms);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
