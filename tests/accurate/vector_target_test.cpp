// The instruction set named in the environment: CTest runs this program once
// for each name (and for none, a lower-case one, the baseline's other name
// and one of no set), and it checks that the batches take the widest set
// the processor has at or below the one named, and still give the single
// calls' bits there.
#include <gtest/gtest.h>
#include <hwy/targets.h>

#include <cctype>
#include <complex>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <random>
#include <span>
#include <string>
#include <vector>

#include "airy/airy.h"
#include "tests/support/bits.h"

namespace {

using C = std::complex<double>;

std::string Upper(std::string s) {
  for (char& c : s) c = static_cast<char>(std::toupper(c));
  return s;
}

constexpr std::int64_t kBaseline = HWY_SCALAR | HWY_EMU128;

// Highway's bit of the set named (in any case), or 0. The baseline is
// Highway's SCALAR in one compiler's build and its EMU128 in the other's,
// and either name names it.
std::int64_t TargetNamed(const char* name) {
  if (name == nullptr) return 0;
  if (Upper(name) == "SCALAR" || Upper(name) == "EMU128") {
    const std::int64_t built = HWY_TARGETS & kBaseline;
    return built & -built;
  }
  for (std::int64_t t = HWY_TARGETS; t != 0; t &= t - 1) {
    const std::int64_t bit = t & -t;
    if (Upper(name) == hwy::TargetName(bit)) return bit;
  }
  return 0;
}

TEST(VectorTarget, IsTheWidestAtOrBelowTheOneNamed) {
  // Before the first batch, so that the limit is not yet set.
  const std::int64_t supported = hwy::SupportedTargets() & HWY_TARGETS;
  const std::int64_t named = TargetNamed(std::getenv("AIRY_VECTOR_TARGET"));
  // Highway's bits run from the widest set up.
  const std::int64_t allowed =
      named == 0 ? supported : supported & ~(named - 1);
  ASSERT_NE(allowed, 0);
  const std::int64_t chosen = allowed & -allowed;
  EXPECT_STREQ(airy::vector_target(),
               (chosen & kBaseline) != 0 ? "SCALAR" : hwy::TargetName(chosen));
}

TEST(VectorTarget, BatchesThereAreTheSingleCalls) {
  std::mt19937_64 gen(7);
  std::uniform_real_distribution<double> u(-12.0, 12.0);
  std::vector<double> x(301);
  std::vector<C> z(301);
  for (std::size_t i = 0; i < x.size(); ++i) {
    x[i] = u(gen);
    z[i] = C(u(gen), u(gen));
  }
  std::vector<double> y(x.size());
  std::vector<C> w(z.size());
  airy::airy_bi(std::span<const double>(x), std::span<double>(y));
  airy::airy_ai_prime(std::span<const C>(z), std::span<C>(w));
  for (std::size_t i = 0; i < x.size(); ++i) {
    EXPECT_TRUE(SameBits(y[i], airy::airy_bi(x[i]))) << x[i];
    EXPECT_TRUE(SameBits(w[i], airy::airy_ai_prime(z[i]))) << z[i];
  }
}

}  // namespace
