// The accurate family beside an earlier version of itself in one program:
// the same points as bench/accurate_bench.cpp, each benchmark registered
// for both ("before/..." and "after/..."), both called through the same
// kind of function pointer. Run with --benchmark_repetitions=N
// --benchmark_enable_random_interleaving=true on one core, so that the
// machine's other load falls on both alike (tools/accurate_speed_compare.py).
#include <benchmark/benchmark.h>

#include <cmath>
#include <complex>
#include <random>
#include <string>
#include <vector>

#include "airy/airy.h"
#include "bench/accurate_forms.h"
#include "bench/accurate_forms.inc"

extern "C" const AccurateForms* AiryAccurateBeforeForms();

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

const char* const kNames[8] = {"ai",        "ai_prime",       "bi",
                               "bi_prime",  "ai_scaled",      "ai_prime_scaled",
                               "bi_scaled", "bi_prime_scaled"};

void RegisterFor(const std::string& who, const AccurateForms& f) {
  for (const Region& r : kRegions) {
    const std::string region = who + "/complex " + r.name + "/";
    const std::vector<C> pts = ComplexPoints(r);
    for (int j : {0, 1, 2, 3, 4}) {
      Register(region + kNames[j], pts, f.complex_one[j]);
    }
    for (int k = 0; k < 2; ++k) {
      auto all = f.complex_all[k];
      Register(region + (k == 0 ? "all" : "all_scaled"), pts, [all](C z) {
        C out[4];
        all(z, out);
        return out[0] + out[1] + out[2] + out[3];
      });
    }
  }
  const std::pair<double, double> kReal[] = {
      {0, 10}, {10, 100}, {-10, 0}, {-100, -10}};
  for (const auto& [lo, hi] : kReal) {
    const std::string region = who + "/real " + std::to_string(int(lo)) + ".." +
                               std::to_string(int(hi)) + "/";
    const std::vector<double> pts = RealPoints(lo, hi);
    for (int j : {0, 1, 2, 3, 4})
      Register(region + kNames[j], pts, f.real_one[j]);
    for (int k = 0; k < 2; ++k) {
      auto all = f.real_all[k];
      Register(region + (k == 0 ? "all" : "all_scaled"), pts, [all](double x) {
        double out[4];
        all(x, out);
        return out[0] + out[1] + out[2] + out[3];
      });
    }
  }
  std::mt19937_64 gen(44);
  std::uniform_int_distribution<long long> d(11, 2147483647LL);
  std::vector<long long> s(1024);
  for (long long& v : s) v = d(gen);
  const char* const kZeros[4] = {"ai", "ai_prime", "bi", "bi_prime"};
  for (int j = 0; j < 4; ++j) {
    Register(who + "/zeros s>=11/" + kZeros[j], s, f.zero[j]);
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
