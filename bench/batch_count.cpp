// One batch of airy_batch_bench's points, for counting its instructions
// under callgrind (tools/batch_instructions.py), where the machine's
// unsteady speed does not reach:
//
//   airy_batch_count REGION FUNCTION REPETITIONS
//
// REGION and FUNCTION as in airy_batch_bench's "REGION/FUNCTION/batch".
// The batch runs once to warm up, then REPETITIONS times inside Measured,
// the only function whose instructions the script has callgrind collect.
#include <algorithm>
#include <cmath>
#include <complex>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <span>
#include <string>
#include <vector>

#include "airy/airy.h"
#include "regions.h"

namespace {

// Turns the three arguments into one batch run: main picks the point set by region name, Run looks
// the function up by name, sizes the outputs and warms up, and Measured repeats the batch. The
// element type, double or std::complex<double>, follows from which Points overload the region
// selects.
constexpr std::size_t kPoints = 10000;

template <class T>
using Batch = void (*)(const std::vector<T>&, std::vector<T>*);

// Expands only where a type T is in scope. The lambda captures nothing, so it converts to the
// plain pointer Batch<T>, and #name makes the table key: ai gives "ai" and airy::airy_ai.
#define AIRY_COUNT_ONE(name)                                         \
  {                                                                  \
#name, [](const std::vector<T>& x, std::vector<T>* out) {          \
     airy::airy_##name(std::span<const T>(x), std::span<T>(out[0])); \
   } \
  }
// Fills out[0] to out[3], so out must point to four vectors, each already sized to x.
#define AIRY_COUNT_ALL(name)                                          \
  {                                                                   \
#name, [](const std::vector<T>& x, std::vector<T>* out) {           \
     airy::airy_##name(std::span<const T>(x), std::span<T>(out[0]),   \
                       std::span<T>(out[1]), std::span<T>(out[2]),    \
                       std::span<T>(out[3]));                         \
   } \
  }

// Returns null for a name not in the table; the match is exact and case-sensitive.
template <class T>
Batch<T> BatchNamed(const char* name) {
  struct Named {
    const char* name;
    Batch<T> batch;
  };
  static const Named kBatches[] = {
      AIRY_COUNT_ONE(ai),
      AIRY_COUNT_ONE(ai_prime),
      AIRY_COUNT_ONE(bi),
      AIRY_COUNT_ONE(bi_prime),
      AIRY_COUNT_ALL(all),
      AIRY_COUNT_ONE(ai_scaled),
      AIRY_COUNT_ONE(ai_prime_scaled),
      AIRY_COUNT_ONE(bi_scaled),
      AIRY_COUNT_ONE(bi_prime_scaled),
      AIRY_COUNT_ALL(all_scaled),
  };
  for (const Named& n : kBatches) {
    if (std::strcmp(n.name, name) == 0) return n.batch;
  }
  return nullptr;
}

// Kept out of line so that it remains a function of its own for callgrind to select.
template <class T>
[[gnu::noinline]] double Measured(Batch<T> batch, const std::vector<T>& pts,
                                  std::vector<T>* out, int repetitions) {
  double sum = 0;
  for (int r = 0; r < repetitions; ++r) {
    batch(pts, out);
    // Reading a result each round, and printing the sum later, keeps the outputs in use. The index
    // wraps: with 10000 points, round 10000 reads element 0 again.
    sum += std::abs(out[0][static_cast<std::size_t>(r) % pts.size()]);
  }
  return sum;
}

template <class T>
int Run(const std::vector<T>& pts, const char* function, int repetitions) {
  const Batch<T> batch = BatchNamed<T>(function);
  if (batch == nullptr) {
    std::fprintf(stderr, "no function %s\n", function);
    return 2;
  }
  // All four are sized even for a function that fills one, and before Measured, so no allocation
  // is counted.
  std::vector<T> out[4];
  for (auto& o : out) o.resize(pts.size());
  batch(pts, out);
  std::printf("%g\n", Measured(batch, pts, out, repetitions));
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: %s REGION FUNCTION REPETITIONS\n", argv[0]);
    return 2;
  }
  const std::string region = argv[1];
  // Text that is not a number gives 0; then only the warm-up runs and the printed sum is 0.
  const int repetitions = std::atoi(argv[3]);
  for (const auto& r : airy_bench::kComplexRegions) {
    // Complex names carry no prefix in the table, so "6-10" is asked for as "complex 6-10"; real
    // names already begin with "real".
    if (region == std::string("complex ") + r.name) {
      return Run(airy_bench::Points(r, kPoints), argv[2], repetitions);
    }
  }
  for (const auto& r : airy_bench::kRealRegions) {
    std::vector<double> x = airy_bench::Points(r, kPoints);
    if (region == r.name) return Run(x, argv[2], repetitions);
    // The same points in ascending order, as in "real 0..10 in order", so only the order differs
    // from the plain region.
    if (region == std::string(r.name) + " in order") {
      std::sort(x.begin(), x.end());
      return Run(x, argv[2], repetitions);
    }
  }
  std::fprintf(stderr, "no region %s\n", argv[1]);
  return 2;
}
