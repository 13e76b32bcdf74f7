// The accurate family's batches against its single calls, per value, on the
// same 10 000 points of each region (regions.h): "REGION/FUNCTION/single"
// loops over the single calls, "REGION/FUNCTION/batch" makes one batch call;
// the counter per_value is the time per point (per four values for `all`).
// "threads/FUNCTION/N" evaluates 10^6 points of the complex regions up to
// |z| = 1e4 on N threads, in wall-clock time. With GSL installed,
// "REGION/FUNCTION/gsl" times its functions on the same real points and
// root numbers.
//
// --points_out=FILE writes the complex regions' points for
// tools/bench_scipy.py. --ops prints instead the floating-point operations of
// the vectorised Taylor steps per value, counted by running the kernels' own
// source (src/accurate/taylor_steps.inc) on a lane type that counts.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <complex>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <span>
#include <string>
#include <vector>

#include "accurate/kernels.h"
#include "airy/airy.h"
#include "regions.h"

#ifdef AIRY_BENCH_HAVE_GSL
#include <gsl/gsl_errno.h>
#include <gsl/gsl_sf_airy.h>
#endif

namespace {

using C = std::complex<double>;
constexpr std::size_t kPoints = 10000;

void PerValue(benchmark::State& state, std::size_t n) {
  state.counters["per_value"] = benchmark::Counter(
      static_cast<double>(n), benchmark::Counter::kIsIterationInvariantRate |
                                  benchmark::Counter::kInvert);
}

template <class T, class U = T, class Single, class Batch>
void RegisterPair(const std::string& name, const std::vector<T>& pts,
                  Single single, Batch batch) {
  benchmark::RegisterBenchmark((name + "/single").c_str(),
                               [pts, single](benchmark::State& state) {
                                 for (auto _ : state) {
                                   for (const T& x : pts)
                                     benchmark::DoNotOptimize(single(x));
                                 }
                                 PerValue(state, pts.size());
                               });
  benchmark::RegisterBenchmark((name + "/batch").c_str(),
                               [pts, batch](benchmark::State& state) {
                                 std::vector<U> out[4];
                                 for (auto& o : out) o.resize(pts.size());
                                 for (auto _ : state) {
                                   batch(pts, out);
                                   benchmark::ClobberMemory();
                                 }
                                 PerValue(state, pts.size());
                               });
}

#define AIRY_BENCH_ONE(name)                                             \
  RegisterPair(                                                          \
      region + "/" #name, pts, [](T x) { return airy::airy_##name(x); }, \
      [](const std::vector<T>& x, std::vector<T>* out) {                 \
        airy::airy_##name(std::span<const T>(x), std::span<T>(out[0]));  \
      })
#define AIRY_BENCH_ALL(name)                                             \
  RegisterPair(                                                          \
      region + "/" #name, pts, [](T x) { return airy::airy_##name(x); }, \
      [](const std::vector<T>& x, std::vector<T>* out) {                 \
        airy::airy_##name(std::span<const T>(x), std::span<T>(out[0]),   \
                          std::span<T>(out[1]), std::span<T>(out[2]),    \
                          std::span<T>(out[3]));                         \
      })

template <class T>
void RegisterRegion(const std::string& region, const std::vector<T>& pts) {
  AIRY_BENCH_ONE(ai);
  AIRY_BENCH_ONE(ai_prime);
  AIRY_BENCH_ONE(bi);
  AIRY_BENCH_ONE(bi_prime);
  AIRY_BENCH_ALL(all);
  AIRY_BENCH_ONE(ai_scaled);
  AIRY_BENCH_ONE(ai_prime_scaled);
  AIRY_BENCH_ONE(bi_scaled);
  AIRY_BENCH_ONE(bi_prime_scaled);
  AIRY_BENCH_ALL(all_scaled);
}

#define AIRY_BENCH_ZERO(name)                                         \
  RegisterPair<long long, double>(                                    \
      "zeros s>=11/" #name, s,                                        \
      [](long long k) { return airy::airy_##name(k); },               \
      [](const std::vector<long long>& k, std::vector<double>* out) { \
        airy::airy_##name(std::span<const long long>(k),              \
                          std::span<double>(out[0]));                 \
      })

void RegisterZeros() {
  const std::vector<long long> s = airy_bench::RootNumbers(kPoints);
  AIRY_BENCH_ZERO(ai_zero);
  AIRY_BENCH_ZERO(ai_prime_zero);
  AIRY_BENCH_ZERO(bi_zero);
  AIRY_BENCH_ZERO(bi_prime_zero);
}

#ifdef AIRY_BENCH_HAVE_GSL
// GSL on the same real points and root numbers, "REGION/FUNCTION/gsl": it
// has no array form, so a loop of its calls at double precision (all four:
// its four functions in turn).
template <class T, class Call>
void RegisterGsl(const std::string& name, const std::vector<T>& pts,
                 Call call) {
  benchmark::RegisterBenchmark((name + "/gsl").c_str(),
                               [pts, call](benchmark::State& state) {
                                 gsl_set_error_handler_off();
                                 for (auto _ : state) {
                                   for (const T& x : pts) call(x);
                                 }
                                 PerValue(state, pts.size());
                               });
}

// One of GSL's functions at x, kept from the optimiser.
template <int (*kFunction)(double, gsl_mode_t, gsl_sf_result*)>
void Gsl(double x) {
  gsl_sf_result r;
  benchmark::DoNotOptimize(kFunction(x, GSL_PREC_DOUBLE, &r));
  benchmark::DoNotOptimize(r);
}

void RegisterGslRegion(const std::string& region,
                       const std::vector<double>& pts) {
  RegisterGsl(region + "/ai", pts, Gsl<gsl_sf_airy_Ai_e>);
  RegisterGsl(region + "/ai_prime", pts, Gsl<gsl_sf_airy_Ai_deriv_e>);
  RegisterGsl(region + "/bi", pts, Gsl<gsl_sf_airy_Bi_e>);
  RegisterGsl(region + "/bi_prime", pts, Gsl<gsl_sf_airy_Bi_deriv_e>);
  RegisterGsl(region + "/all", pts, [](double x) {
    Gsl<gsl_sf_airy_Ai_e>(x);
    Gsl<gsl_sf_airy_Ai_deriv_e>(x);
    Gsl<gsl_sf_airy_Bi_e>(x);
    Gsl<gsl_sf_airy_Bi_deriv_e>(x);
  });
}

#define AIRY_GSL_ZERO(name, function)                          \
  RegisterGsl("zeros s>=11/" #name, s, [](long long k) {       \
    gsl_sf_result r;                                           \
    benchmark::DoNotOptimize(                                  \
        gsl_sf_airy_##function(static_cast<unsigned>(k), &r)); \
    benchmark::DoNotOptimize(r);                               \
  })

void RegisterGslZeros() {
  const std::vector<long long> s = airy_bench::RootNumbers(kPoints);
  AIRY_GSL_ZERO(ai_zero, zero_Ai_e);
  AIRY_GSL_ZERO(ai_prime_zero, zero_Ai_deriv_e);
  AIRY_GSL_ZERO(bi_zero, zero_Bi_e);
  AIRY_GSL_ZERO(bi_prime_zero, zero_Bi_deriv_e);
}
#endif

void RegisterThreads() {
  std::vector<C> pts;
  constexpr std::size_t kMillion = 1000000;
  // The regions up to |z| = 1e4, those of the accuracy tables: beyond, a
  // point costs some microseconds and would set the time alone.
  std::size_t regions = 0;
  for (const auto& r : airy_bench::kComplexRegions)
    regions += r.rmax <= 1e4 ? 1 : 0;
  for (const auto& r : airy_bench::kComplexRegions) {
    if (r.rmax > 1e4) continue;
    const std::vector<C> some = airy_bench::Points(r, kMillion / regions + 1);
    pts.insert(pts.end(), some.begin(), some.end());
  }
  pts.resize(kMillion);
  for (unsigned threads : {1u, 2u, 4u, 8u}) {
    benchmark::RegisterBenchmark(
        ("threads/ai/" + std::to_string(threads)).c_str(),
        [pts, threads](benchmark::State& state) {
          std::vector<C> out(pts.size());
          for (auto _ : state) {
            airy::airy_ai(std::span<const C>(pts), std::span<C>(out), threads);
          }
          PerValue(state, pts.size());
        })
        ->UseRealTime()
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(
        ("threads/all/" + std::to_string(threads)).c_str(),
        [pts, threads](benchmark::State& state) {
          std::vector<C> out[4];
          for (auto& o : out) o.resize(pts.size());
          for (auto _ : state) {
            airy::airy_all(std::span<const C>(pts), out[0], out[1], out[2],
                           out[3], threads);
          }
          PerValue(state, pts.size());
        })
        ->UseRealTime()
        ->Unit(benchmark::kMillisecond);
  }
}

}  // namespace

// The operations of the vectorised kernels, counted on their own source
// through a lane type that counts each operation made on it: additions,
// subtractions and multiplications; divisions and square roots, which
// take the vector unit far longer; and the comparisons, blends and table
// gathers that are not arithmetic (a sign flip or a constant is none).
namespace airy::accurate::detail::counting {
namespace {

struct Ops {
  long long arithmetic = 0;
  long long divisions = 0;
  long long roots = 0;
  long long other = 0;
};
Ops ops;

struct Counted {
  double v;
};
Counted operator+(Counted a, Counted b) {
  ++ops.arithmetic;
  return {a.v + b.v};
}
Counted operator-(Counted a, Counted b) {
  ++ops.arithmetic;
  return {a.v - b.v};
}
Counted operator*(Counted a, Counted b) {
  ++ops.arithmetic;
  return {a.v * b.v};
}
Counted operator/(Counted a, Counted b) {
  ++ops.divisions;
  return {a.v / b.v};
}
Counted Sqrt(Counted a) {
  ++ops.roots;
  return {std::sqrt(a.v)};
}
Counted Neg(Counted a) { return {-a.v}; }
Counted Abs(Counted a) { return {std::fabs(a.v)}; }
Counted Splat(double x, Counted) { return {x}; }
bool Less(Counted a, Counted b) {
  ++ops.other;
  return a.v < b.v;
}
Counted Select(bool m, Counted a, Counted b) {
  ++ops.other;
  return m ? a : b;
}
bool Any(bool m) { return m; }
Counted TwoToT(Counted k) {
  ++ops.other;
  return {one_lane::TwoToT(k.v)};
}
Counted SinCosRow(Counted j, int field, Counted) {
  ++ops.other;
  return {one_lane::SinCosRow(j.v, field, 0.0)};
}
Counted ExpRow(Counted k, int field, Counted) {
  ++ops.other;
  return {one_lane::ExpRow(k.v, field, 0.0)};
}
struct CountedRows {};
Counted Field(const CountedRows&, int, Counted) { return {0.5}; }

constexpr int kRealTerms = 16;
// clang-format off
#include "accurate/lane_arithmetic.inc"
#include "accurate/elementary_lanes.inc"
#include "accurate/taylor_steps.inc"
#include "accurate/coefficients.inc"
#include "accurate/expansion_steps.inc"
// clang-format on

// kParts as in ComplexStepsT: 1 the values, 2 the derivatives, 3 both.
template <int kCount, int kTerms, int kParts = 3>
long long ComplexOps() {
  ops = {};
  const Counted node[kCount][8] = {};
  CT<Counted> out[kCount][2];
  ComplexStepsT<Counted, kCount, kTerms, kParts>({{0.5}, {0.5}}, {{0.1}, {0.1}},
                                                 node, out);
  return ops.arithmetic;
}

template <int kParts>
long long RealOps() {
  ops = {};
  Counted y{};
  Counted dy{};
  RealStep<Counted, kParts>(CountedRows{}, Counted{50.0}, Counted{0.01}, &y,
                            &dy);
  return ops.arithmetic;
}

// One point of the complex expansions, unscaled: its terms
// (ExpansionTermRun), its factors (ExpansionFactorRun's operations: the
// phase, e^-Re zeta, and e^Re zeta for Bi or beyond 2 pi / 3) and the
// values asked for (ExpansionProductRun), for a vector whose lanes are all
// on the point's side and take its number of terms.
Ops ExpansionOps(double x, double y, unsigned want, int* terms) {
  ops = {};
  const int parts = ((want & 5u) != 0 ? 1 : 0) | ((want & 10u) != 0 ? 2 : 0);
  const ExpansionTermsT<Counted> t =
      ExpansionTermsOf(Counted{x}, Counted{y}, parts, [&](Counted n) {
        *terms = static_cast<int>(n.v);
        return *terms;
      });
  const Counted zero{};
  const Counted one{1.0};
  ExpansionFactorsT<Counted> f{};
  bool redo = false;
  PhaseT(t.zeta.im, &f.phase.im, &f.phase.re, &redo);
  Counted down_k;
  f.ai_m = ExpSplitT(NegDD(t.zeta.re), &down_k);
  const bool far = Less(zero, t.far);
  TwoT<Counted> up_m = {one, zero};
  Counted up_k = zero;
  if ((want & 12u) != 0 || far) {
    up_m = ExpSplitT(t.zeta.re, &up_k);
    up_m = {Select(true, up_m.hi, one), Select(true, up_m.lo, zero)};
    up_k = Select(true, up_k, zero);
  }
  const SumScaleT<Counted> sum = SumScaleOf(f.ai_m, down_k, up_m, up_k);
  f.down_m = sum.a;
  f.up_m = sum.b;
  f.down_counts = sum.a_counts;
  f.up_counts = sum.b_counts;
  CT<Counted> out[4];
  ExpansionProductsOf(t, f, want, out);
  return ops;
}

}  // namespace
}  // namespace airy::accurate::detail::counting

namespace {

using airy::accurate::detail::counting::ComplexOps;
using airy::accurate::detail::counting::ExpansionOps;
using airy::accurate::detail::counting::RealOps;

void PrintExpansionOps() {
  std::printf(
      "complex expansion, operations per point (+-*, then / and sqrt, then "
      "comparisons, blends and gathers):\n");
  std::printf("|z|  side  function  terms  +-*  /  sqrt  other\n");
  const struct {
    const char* name;
    unsigned want;
  } functions[] = {
      {"Ai", 1u}, {"Ai'", 2u}, {"Bi", 4u}, {"Bi'", 8u}, {"all", 15u}};
  for (const double r : {20.0, 50.0, 100.0, 1000.0, 1e4}) {
    for (const double phase : {1.0, 2.5}) {
      const double x = r * std::cos(phase);
      const double y = r * std::sin(phase);
      for (const auto& f : functions) {
        int terms = 0;
        const airy::accurate::detail::counting::Ops o =
            ExpansionOps(x, y, f.want, &terms);
        std::printf("%g  %s  %s  %d  %lld  %lld  %lld  %lld\n", r,
                    phase > 2.0 ? "beyond 2pi/3" : "short of 2pi/3", f.name,
                    terms, o.arithmetic, o.divisions, o.roots, o.other);
      }
    }
  }
}

void PrintOps() {
  std::printf("complex Taylor step, operations per point:\n");
  std::printf("terms  Ai or Bi pair (value and derivative)  both pairs\n");
  std::printf("15  %lld  %lld\n", ComplexOps<1, 15>(), ComplexOps<2, 15>());
  std::printf("16  %lld  %lld\n", ComplexOps<1, 16>(), ComplexOps<2, 16>());
  std::printf("17  %lld  %lld\n", ComplexOps<1, 17>(), ComplexOps<2, 17>());
  std::printf("18  %lld  %lld\n", ComplexOps<1, 18>(), ComplexOps<2, 18>());
  std::printf("one function's batch: the value or the derivative alone\n");
  std::printf("terms  value  derivative\n");
  std::printf("15  %lld  %lld\n", ComplexOps<1, 15, 1>(),
              ComplexOps<1, 15, 2>());
  std::printf("16  %lld  %lld\n", ComplexOps<1, 16, 1>(),
              ComplexOps<1, 16, 2>());
  std::printf("17  %lld  %lld\n", ComplexOps<1, 17, 1>(),
              ComplexOps<1, 17, 2>());
  std::printf("18  %lld  %lld\n", ComplexOps<1, 18, 1>(),
              ComplexOps<1, 18, 2>());
  std::printf("real Taylor step, operations per point and row:\n");
  std::printf("value %lld  derivative %lld  both %lld\n", RealOps<1>(),
              RealOps<2>(), RealOps<3>());
  PrintExpansionOps();
}

}  // namespace

// The complex regions' points as tools/bench_scipy.py reads them: "REGION
// RE IM" per line, hexadecimal, the region by its index in kComplexRegions.
void WritePoints(const char* path) {
  std::FILE* f = std::fopen(path, "w");
  if (f == nullptr) return;
  int index = 0;
  for (const auto& r : airy_bench::kComplexRegions) {
    for (const C& z : airy_bench::Points(r, kPoints)) {
      std::fprintf(f, "%d %a %a\n", index, z.real(), z.imag());
    }
    ++index;
  }
  std::fclose(f);
}

int main(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--ops") == 0) {
      PrintOps();
      return 0;
    }
    if (std::strncmp(argv[i], "--points_out=", 13) == 0) {
      WritePoints(argv[i] + 13);
      return 0;
    }
  }
  for (const auto& r : airy_bench::kComplexRegions) {
    RegisterRegion(std::string("complex ") + r.name,
                   airy_bench::Points(r, kPoints));
  }
  for (const auto& r : airy_bench::kRealRegions) {
    RegisterRegion(std::string(r.name), airy_bench::Points(r, kPoints));
#ifdef AIRY_BENCH_HAVE_GSL
    RegisterGslRegion(std::string(r.name), airy_bench::Points(r, kPoints));
#endif
  }
  // The same points in increasing order, as from a grid: those of a vector
  // mostly share their node.
  for (const auto& r : airy_bench::kRealRegions) {
    if (std::fabs(r.lo) > 100 || std::fabs(r.hi) > 100) continue;
    std::vector<double> x = airy_bench::Points(r, kPoints);
    std::sort(x.begin(), x.end());
    RegisterRegion(std::string(r.name) + " in order", x);
  }
  RegisterZeros();
#ifdef AIRY_BENCH_HAVE_GSL
  RegisterGslZeros();
#endif
  RegisterThreads();
  benchmark::AddCustomContext("vector_target", airy::vector_target());
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
