// The batches against the single calls: every value and every Status to the
// bit, on points of every region and on both sides of every boundary where
// the method changes, at each instruction set the vector kernels have and
// this machine runs (each one forced in turn), at every length 0 to 17 and
// every start modulo a vector, on several threads and in place; and the
// errors a caller can make with the arrays.
#include <gtest/gtest.h>
#include <hwy/targets.h>

#include <cmath>
#include <complex>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <iterator>
#include <limits>
#include <random>
#include <span>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "accurate/lanes.h"
#include "airy/airy.h"
#include "tests/support/bits.h"

namespace {

using C = std::complex<double>;
using airy::BatchStatus;
using airy::Fault;
using airy::Status;

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kPi = 3.14159265358979323846;

// Both neighbours of x and x itself.
void AddAround(std::vector<double>& v, double x) {
  v.push_back(std::nextafter(x, -kInf));
  v.push_back(x);
  v.push_back(std::nextafter(x, kInf));
}

std::vector<double> RealPoints() {
  std::vector<double> v;
  std::mt19937_64 gen(1);
  const auto uniform = [&](double lo, double hi, int n) {
    std::uniform_real_distribution<double> d(lo, hi);
    for (int i = 0; i < n; ++i) v.push_back(d(gen));
  };
  const auto logarithmic = [&](double lo, double hi, double sign, int n) {
    std::uniform_real_distribution<double> d(std::log(lo), std::log(hi));
    for (int i = 0; i < n; ++i) v.push_back(sign * std::exp(d(gen)));
  };
  // The regions of the accuracy tables.
  uniform(-10, 10, 400);
  uniform(10, 105, 200);
  logarithmic(10, 1e4, -1, 200);
  logarithmic(1e4, 1e8, -1, 60);
  logarithmic(1e-3, 1e100, 1, 100);
  // Where the method changes: the Taylor steps end at |x| = 100, the scaled
  // forms take their own nodes from x = 2 and multiply by e^-+zeta below;
  // the nodes' midpoints (k + 1/2)/8, where the nearest node changes.
  for (double b : {100.0, -100.0, 2.0, 0x1p-1074, -0x1p-1074}) AddAround(v, b);
  for (int k = -800; k <= 800; k += 37) AddAround(v, (k + 0.5) / 8);
  // Next to zeros of Ai, Ai', Bi and Bi' (the first ones and ones near
  // -60), where a value is redone from the series about its zero or, a
  // little farther off, from a closer step.
  for (double z : {-2.338107410459767, -1.018792971647471, -1.173713222709128,
                   -2.294439682614123, -60.0508325586042, -59.84788837897058,
                   -59.84795817643467, -60.050763231945126}) {
    AddAround(v, z);
    for (double e : {1e-9, 1e-4, 0.01, 0.04, 0.1}) {
      v.push_back(z - e);
      v.push_back(z + e);
    }
  }
  // A grid in order, as from a range: the points of most vectors share
  // their node, next to the zeros too.
  for (int k = -12800; k < 12800; ++k) v.push_back(k / 128.0 + 1.0 / 3000);
  // Beyond -100, a run of whole blocks of the expansions alone, and the
  // zeros there (from the zero functions), where the first try of a value
  // is too close to call and it is taken again about its zero; the end of
  // those lanes at -2^32, where the phase is reduced in fixed point.
  logarithmic(100, 1e4, -1, 600);
  // (Ai's zeros pass -100 at s = 213).
  for (long long s = 214; s < 400000; s += s / 4) {
    for (double z : {airy::airy_ai_zero(s), airy::airy_ai_prime_zero(s),
                     airy::airy_bi_zero(s), airy::airy_bi_prime_zero(s)}) {
      AddAround(v, z);
      for (double e : {1e-9, 1e-6, 1e-3}) {
        v.push_back(z * (1 - e));
        v.push_back(z * (1 + e));
      }
    }
  }
  AddAround(v, -0x1p32);
  // Beyond 100 the expansions in the lanes, where Ai and Ai' underflow and
  // Bi and Bi' overflow, to 1e150, where the powers of x need a scaling.
  uniform(100, 110, 300);
  logarithmic(110, 1e150, 1, 300);
  AddAround(v, 1e150);
  // Overflow of Bi and Bi', underflow of Ai and Ai', infinite and NaN
  // arguments, a zero of each sign.
  for (double x : {104.0, 105.0, 110.0, 150.0, 1e300, -1e300, 1e17, -1e17,
                   -3e10, kInf, -kInf, kNaN, -kNaN, 0.0, -0.0}) {
    v.push_back(x);
  }
  return v;
}

// Points in no order crowded onto few nodes, as from sampling an interval,
// which the batches take sorted by node, each value put back in place;
// every fiftieth point is of another method, a fault, or next to a zero on
// x < 0, where a value is redone. 1.5 .. 3 holds the scaled forms' change
// of method at x = 2.
std::vector<double> CrowdedPoints() {
  const double others[] = {kNaN,
                           kInf,
                           -0.0,
                           150.0,
                           -200.0,
                           1e300,
                           2.0,
                           100.0,
                           0.0625,
                           120.0,
                           -kInf,
                           -2.338107410459767,
                           -2.338107410459766,
                           -1.018792971647471};
  std::vector<double> v;
  std::mt19937_64 gen(2);
  for (const auto& [lo, hi] :
       {std::pair{0.0, 10.0}, std::pair{-10.0, 0.0}, std::pair{1.5, 3.0}}) {
    std::uniform_real_distribution<double> d(lo, hi);
    for (std::size_t i = 0; i < 9000; ++i) {
      v.push_back(i % 50 == 7 ? others[(i / 50) % std::size(others)] : d(gen));
    }
  }
  return v;
}

void AddAround(std::vector<C>& v, C z) {
  for (double re : {std::nextafter(z.real(), -kInf), z.real(),
                    std::nextafter(z.real(), kInf)}) {
    for (double im : {std::nextafter(z.imag(), -kInf), z.imag(),
                      std::nextafter(z.imag(), kInf)}) {
      v.emplace_back(re, im);
    }
  }
}

std::vector<C> ComplexPoints() {
  std::vector<C> v;
  std::mt19937_64 gen(2);
  const auto polar = [&](double rmin, double rmax, double phmin, double phmax,
                         bool log, int n) {
    std::uniform_real_distribution<double> r(log ? std::log(rmin) : rmin,
                                             log ? std::log(rmax) : rmax);
    std::uniform_real_distribution<double> ph(phmin, phmax);
    for (int i = 0; i < n; ++i) {
      const double radius = log ? std::exp(r(gen)) : r(gen);
      v.push_back(std::polar(radius, ph(gen)));
    }
  };
  // The regions of the accuracy tables.
  polar(0, 2, -kPi, kPi, false, 300);
  polar(2, 5, -kPi, kPi, false, 300);
  polar(5, 6, -kPi, kPi, false, 150);
  polar(6, 10, -kPi, kPi, false, 300);
  // A run of whole blocks of the expansions alone, at any start.
  polar(10.5, 1e4, -kPi, kPi, true, 600);
  polar(9.9, 12, -kPi, kPi, false, 150);
  polar(12, 100, -kPi, kPi, true, 150);
  polar(100, 1e4, -kPi, kPi, true, 150);
  polar(1e4, 1e100, -2 * kPi / 3, 2 * kPi / 3, true, 60);
  for (double ray : {kPi / 3, 2 * kPi / 3, -kPi / 3, -2 * kPi / 3}) {
    polar(0.5, 1e3, ray, ray, true, 10);
  }
  std::uniform_real_distribution<double> re(-60, 60);
  std::uniform_real_distribution<double> tiny(-300, -1);
  for (int i = 0; i < 80; ++i) {
    v.emplace_back(re(gen), (i % 2 != 0 ? 1 : -1) * std::pow(10, tiny(gen)));
  }
  // Where the method changes: the Taylor steps end at |z| = 10 and take 15
  // to 18 terms by |z|^2 <= 4.5, 18, 50; the nearest node changes at the
  // midpoints (k + 1/2)/4 of each coordinate; the real axis goes to the
  // real code, the lower half-plane by conjugation.
  for (double r2 : {4.5, 18.0, 50.0, 100.0}) {
    const double r = std::sqrt(r2);
    for (double ph : {0.3, 1.1, 2.0, 2.9, -0.7, -2.5}) {
      AddAround(v, std::polar(r, ph));
    }
  }
  AddAround(v, C(0.0, 10.0));
  AddAround(v, C(-10.0, 0x1p-1074));
  // The scaled steps' lanes take zeta from the single call's code where
  // both parts are below 1e-100, and zeta0 = 0 at the origin's node.
  AddAround(v, C(1e-100, 1e-101));
  AddAround(v, C(-1e-101, 1e-100));
  AddAround(v, C(1e-100, 1e-100));
  AddAround(v, C(0.1, 0.05));
  AddAround(v, C(-0.124, 0.124));
  for (int k = -38; k <= 38; k += 5) {
    AddAround(v, C((k + 0.5) / 4, 1.25));
    AddAround(v, C(1.5, (k + 0.5) / 4));
  }
  // Zeros of both signs on and near the axis, overflow and underflow off it,
  // infinities and NaN in each part.
  for (double a :
       {0.0, -0.0, 3.0, -3.0, 110.0, -110.0, 1e300, kInf, -kInf, kNaN}) {
    for (double b :
         {0.0, -0.0, 0x1p-1074, 1.0, -1.0, 1e300, kInf, -kInf, kNaN}) {
      v.emplace_back(a, b);
    }
  }
  for (double ph : {0.1, 0.5, 1.0, 2.5, -1.0}) {
    v.push_back(std::polar(120.0, ph));
    v.push_back(std::polar(1e5, ph));
  }
  // Bi' = 1.1e308 - inf i: an overflow in one part only.
  v.emplace_back(111.7995977492111, 58.06303137718067);
  // The expansions' lanes: beyond 2 pi / 3 Ai has a second term; from 2^32
  // in either part zeta takes the wide path; the phase's reduction changes
  // at |Im zeta| = 2^22 pi / 2 and the exponential's at reduced arguments of
  // 0.3465 (Re zeta = k ln 2 + 0.34655 here), both left to the single call's
  // own code.
  for (double r : {11.0, 50.0, 3e4}) {
    const C z = std::polar(r, 2 * kPi / 3);
    AddAround(v, z);
    AddAround(v, std::conj(z));
  }
  for (double a : {0x1p32, -0x1p32}) {
    AddAround(v, C(a, 3e3));
    AddAround(v, C(3e3, std::fabs(a)));
  }
  polar(2e4, 4e9, -kPi, kPi, true, 60);
  // Where the values stay in range far out (Re zeta ~ 0 beside ph = +-pi/3
  // and +-pi) the phase is past 2^22 quadrants.
  for (double r : {1e5, 3e6, 1e9}) {
    const double off = 0.1 / (r * std::sqrt(r));
    for (double ph : {kPi / 3, -kPi / 3, kPi, -kPi}) {
      v.push_back(std::polar(r, ph + off));
      v.push_back(std::polar(r, ph - off));
    }
  }
  for (int k = 40; k < 2000; k += 97) {
    const C zeta(k * 0.6931471805599453 + 0.34655, 3.0 * k);
    v.push_back(std::pow(1.5 * zeta, 2.0 / 3.0));
    v.push_back(std::pow(1.5 * -zeta, 2.0 / 3.0));
  }
  return v;
}

// Complex points in no order, as from sampling a region, many to a node
// and many blocks of them: in |z| <= 2 and along the real axis, both half
// planes, and across |z| = 10, where half of them take the expansions.
// Every fiftieth point is of another method or a fault.
std::vector<C> CrowdedComplexPoints() {
  const C others[] = {{kNaN, 1.0},    {1.0, kInf},  {0.0, 0.0},   {-0.0, -0.0},
                      {1.5, 0.0},     {-3.0, -0.0}, {20.0, 5.0},  {1e5, -3e4},
                      {-9.0, 1e-300}, {0.0, -2.0},  {-kInf, 0.0}, {6.0, -8.0}};
  std::vector<C> v;
  std::mt19937_64 gen(3);
  std::uniform_real_distribution<double> u(-1.0, 1.0);
  std::uniform_real_distribution<double> ring(9.5, 10.5);
  std::uniform_real_distribution<double> phase(0.0, 6.283185307179586);
  const auto disk = [&] { return C(2 * u(gen), 2 * u(gen)); };
  const auto axis = [&] { return C(6 * u(gen), 0.5 * u(gen)); };
  const auto edge = [&] { return std::polar(ring(gen), phase(gen)); };
  for (const auto& point : {std::function<C()>(disk), std::function<C()>(axis),
                            std::function<C()>(edge)}) {
    for (std::size_t i = 0; i < 9000; ++i) {
      v.push_back(i % 50 == 7 ? others[(i / 50) % std::size(others)] : point());
    }
  }
  return v;
}

// The BatchStatus the faults of the single calls make.
BatchStatus Expected(const std::vector<Fault>& faults) {
  BatchStatus s;
  for (std::size_t i = 0; i < faults.size(); ++i) {
    std::size_t* count = nullptr;
    std::size_t* first = nullptr;
    switch (faults[i]) {
      case Fault::kNone:
        continue;
      case Fault::kOverflow:
        count = &s.overflow;
        first = &s.first_overflow;
        break;
      case Fault::kUnderflow:
        count = &s.underflow;
        first = &s.first_underflow;
        break;
      case Fault::kRootNumber:
        count = &s.root_number;
        first = &s.first_root_number;
        break;
      default:
        count = &s.invalid;
        first = &s.first_invalid;
    }
    if (*count == 0) *first = i;
    ++*count;
  }
  return s;
}

void ExpectSame(const BatchStatus& got, const BatchStatus& want) {
  EXPECT_EQ(got.overflow, want.overflow);
  EXPECT_EQ(got.underflow, want.underflow);
  EXPECT_EQ(got.invalid, want.invalid);
  EXPECT_EQ(got.root_number, want.root_number);
  EXPECT_EQ(got.first_overflow, want.first_overflow);
  EXPECT_EQ(got.first_underflow, want.first_underflow);
  EXPECT_EQ(got.first_invalid, want.first_invalid);
  EXPECT_EQ(got.first_root_number, want.first_root_number);
}

// A value function of the table: its single call and its batch, the latter
// through the pointer form and the span form.
template <class T>
struct Function {
  const char* name;
  T (*single)(T, Status&) noexcept;
  void (*pointers)(const T*, std::size_t, T*, std::size_t, BatchStatus*,
                   Status*, std::size_t, unsigned);
  void (*spans)(std::span<const T>, std::span<T>, BatchStatus&,
                std::span<Status>, unsigned);
};

// clang-format off
#define AIRY_TEST_FUNCTION(T, name)                                         \
  Function<T>{                                                              \
      #name, static_cast<T (*)(T, Status&) noexcept>(&airy::name),          \
      static_cast<void (*)(const T*, std::size_t, T*, std::size_t,          \
                           BatchStatus*, Status*, std::size_t, unsigned)>(  \
          &airy::name),                                                     \
      [](std::span<const T> args, std::span<T> out, BatchStatus& batch,     \
         std::span<Status> each, unsigned n) {                              \
        airy::name(args, out, batch, each, n);                              \
      }}
// clang-format on

#define AIRY_TEST_FUNCTIONS(T)                                                \
  {                                                                           \
    AIRY_TEST_FUNCTION(T, airy_ai), AIRY_TEST_FUNCTION(T, airy_ai_prime),     \
        AIRY_TEST_FUNCTION(T, airy_bi), AIRY_TEST_FUNCTION(T, airy_bi_prime), \
        AIRY_TEST_FUNCTION(T, airy_ai_scaled),                                \
        AIRY_TEST_FUNCTION(T, airy_ai_prime_scaled),                          \
        AIRY_TEST_FUNCTION(T, airy_bi_scaled),                                \
        AIRY_TEST_FUNCTION(T, airy_bi_prime_scaled)                           \
  }

const std::vector<Function<double>> kRealFunctions =
    AIRY_TEST_FUNCTIONS(double);
const std::vector<Function<C>> kComplexFunctions = AIRY_TEST_FUNCTIONS(C);

// The all-four calls.
template <class T>
struct AllFunction {
  const char* name;
  airy::AiryValues<T> (*single)(T, Status&) noexcept;
  void (*spans)(std::span<const T>, std::span<T>, std::span<T>, std::span<T>,
                std::span<T>, BatchStatus&, std::span<Status>, unsigned);
};

// clang-format off
#define AIRY_TEST_ALL(T, name)                                              \
  AllFunction<T>{                                                           \
      #name,                                                                \
      static_cast<airy::AiryValues<T> (*)(T, Status&) noexcept>(            \
          &airy::name),                                                     \
      [](std::span<const T> args, std::span<T> a, std::span<T> ap,          \
         std::span<T> b, std::span<T> bp, BatchStatus& batch,               \
         std::span<Status> each, unsigned n) {                              \
        airy::name(args, a, ap, b, bp, batch, each, n);                     \
      }}
// clang-format on

// The statuses a batch is given are filled in over whatever they held.
Status Dirty() {
  Status s;
  s.fault = Fault::kDivideByZero;
  s.exp_substitutions = 7;
  s.pow_substitutions = 3;
  return s;
}

void ExpectStatus(const Status& got, const Status& want, std::size_t i) {
  EXPECT_EQ(got.fault, want.fault) << "point " << i;
  EXPECT_EQ(got.exp_substitutions, want.exp_substitutions) << "point " << i;
  EXPECT_EQ(got.pow_substitutions, want.pow_substitutions) << "point " << i;
}

template <class T>
void CheckFunction(const Function<T>& f, const std::vector<T>& x,
                   unsigned threads) {
  SCOPED_TRACE(f.name);
  std::vector<T> out(x.size());
  std::vector<Status> statuses(x.size(), Dirty());
  BatchStatus status;
  status.invalid = 99;  // reset on entry
  f.spans(x, out, status, statuses, threads);
  std::vector<Fault> faults;
  int wrong = 0;
  for (std::size_t i = 0; i < x.size(); ++i) {
    Status one;
    const T want = f.single(x[i], one);
    if (!SameBits(out[i], want) && ++wrong <= 5) {
      ADD_FAILURE() << "point " << i << " " << x[i] << ": " << out[i]
                    << " instead of " << want;
    }
    ExpectStatus(statuses[i], one, i);
    faults.push_back(one.fault);
  }
  EXPECT_EQ(wrong, 0);
  ExpectSame(status, Expected(faults));
}

template <class T>
void CheckAll(const AllFunction<T>& f, const std::vector<T>& x,
              unsigned threads) {
  SCOPED_TRACE(f.name);
  std::vector<T> out[4];
  for (auto& o : out) o.resize(x.size());
  std::vector<Status> statuses(x.size(), Dirty());
  BatchStatus status;
  f.spans(x, out[0], out[1], out[2], out[3], status, statuses, threads);
  std::vector<Fault> faults;
  int wrong = 0;
  for (std::size_t i = 0; i < x.size(); ++i) {
    Status one;
    const airy::AiryValues<T> v = f.single(x[i], one);
    const T want[4] = {v.ai, v.ai_prime, v.bi, v.bi_prime};
    for (int j = 0; j < 4; ++j) {
      if (!SameBits(out[j][i], want[j]) && ++wrong <= 5) {
        ADD_FAILURE() << "point " << i << " " << x[i] << " value " << j << ": "
                      << out[j][i] << " instead of " << want[j];
      }
    }
    ExpectStatus(statuses[i], one, i);
    faults.push_back(one.fault);
  }
  EXPECT_EQ(wrong, 0);
  ExpectSame(status, Expected(faults));
}

// Every length 0 to 17 at every start modulo the widest vector, in an array
// whose neighbours must stay untouched; the points mix the Taylor steps'
// groups of terms with points of the other methods, so that partial vectors
// and vectors reaching into the next group both occur.
template <class T>
void CheckLengths(const Function<T>& f, const std::vector<T>& pool) {
  SCOPED_TRACE(f.name);
  const T sentinel = T(-12345.0);
  for (std::size_t start = 0; start < 8; ++start) {
    for (std::size_t n = 0; n <= 17; ++n) {
      std::vector<T> x(start + n + 3, T(0.5));
      std::vector<T> out(start + n + 3, sentinel);
      std::vector<Status> statuses(start + n + 3, Dirty());
      for (std::size_t i = 0; i < n; ++i) {
        x[start + i] = pool[(start * 31 + n * 7 + i * 13) % pool.size()];
      }
      BatchStatus status;
      f.pointers(x.data() + start, n, out.data() + start, n, &status,
                 statuses.data() + start, n, 1);
      std::vector<Fault> faults;
      for (std::size_t i = 0; i < out.size(); ++i) {
        if (i < start || i >= start + n) {
          EXPECT_TRUE(SameBits(out[i], sentinel)) << start << " " << n;
          EXPECT_EQ(statuses[i].fault, Fault::kDivideByZero);
          continue;
        }
        Status one;
        const T want = f.single(x[i], one);
        EXPECT_TRUE(SameBits(out[i], want))
            << "start " << start << " length " << n << " at " << x[i];
        ExpectStatus(statuses[i], one, i);
        faults.push_back(one.fault);
      }
      ExpectSame(status, Expected(faults));
    }
  }
}

// A pool for CheckLengths: Taylor points of each group of terms, both half
// planes, and points of the other methods.
std::vector<C> ComplexPool() {
  return {C(0.3, 0.2),    C(1.9, -0.4),   C(-3.0, 2.0),  C(2.5, -3.0),
          C(-5.5, 4.0),   C(6.0, -1.0),   C(-8.0, 5.0),  C(0.7, 9.9),
          C(11.0, 0.5),   C(-3.0, 0.0),   C(kNaN, 1.0),  C(-1.0, -0.0),
          C(120.0, 1.0),  C(4.0, 4.0),    C(-0.1, -0.1), C(7.0, 7.0),
          C(-30.0, 45.0), C(25.0, -80.0), C(-1e5, -3.0), C(0x1p33, 1.0)};
}

std::vector<double> RealPool() {
  return {0.3,  -4.2, 2.0,  2.5,   -99.0, 99.9,  101.0, -150.0,
          kNaN, 0.0,  -0.0, 110.0, 1.9,   -7.25, 50.0,  -0.001};
}

class BatchesAtTarget : public ::testing::TestWithParam<std::int64_t> {
 protected:
  void SetUp() override {
    hwy::SetSupportedTargetsForTest(GetParam());
    // The kernels run on the target forced, not on another; the baseline
    // goes by one name in every build.
    const bool baseline = (GetParam() & (HWY_SCALAR | HWY_EMU128)) != 0;
    ASSERT_STREQ(airy::accurate::detail::LaneTarget(),
                 baseline ? "SCALAR" : hwy::TargetName(GetParam()));
  }
  void TearDown() override { hwy::SetSupportedTargetsForTest(0); }
};

// Every real batch function against its single calls on x.
void CheckRealBatches(const std::vector<double>& x) {
  for (const auto& f : kRealFunctions) CheckFunction(f, x, 1);
  for (const auto& f : {AIRY_TEST_ALL(double, airy_all),
                        AIRY_TEST_ALL(double, airy_all_scaled)}) {
    CheckAll(f, x, 1);
  }
}

TEST_P(BatchesAtTarget, RealValuesAndStatusesAreTheSingleCalls) {
  CheckRealBatches(RealPoints());
}

TEST_P(BatchesAtTarget, CrowdedPointsInNoOrderAreTheSingleCalls) {
  CheckRealBatches(CrowdedPoints());
}

// Every complex batch function against its single calls on z.
void CheckComplexBatches(const std::vector<C>& z) {
  for (const auto& f : kComplexFunctions) CheckFunction(f, z, 1);
  for (const auto& f :
       {AIRY_TEST_ALL(C, airy_all), AIRY_TEST_ALL(C, airy_all_scaled)}) {
    CheckAll(f, z, 1);
  }
}

TEST_P(BatchesAtTarget, ComplexValuesAndStatusesAreTheSingleCalls) {
  CheckComplexBatches(ComplexPoints());
}

TEST_P(BatchesAtTarget, CrowdedComplexPointsInNoOrderAreTheSingleCalls) {
  CheckComplexBatches(CrowdedComplexPoints());
}

TEST_P(BatchesAtTarget, EveryLengthAndStart) {
  for (const auto& f : kRealFunctions) CheckLengths(f, RealPool());
  for (const auto& f : kComplexFunctions) CheckLengths(f, ComplexPool());
}

std::string TargetName(const ::testing::TestParamInfo<std::int64_t>& info) {
  return hwy::TargetName(info.param);
}

INSTANTIATE_TEST_SUITE_P(
    Targets, BatchesAtTarget,
    ::testing::ValuesIn(hwy::SupportedAndGeneratedTargets()), TargetName);

// Enough points that every thread count splits them.
template <class T>
std::vector<T> Many(const std::vector<T>& points, std::size_t n) {
  std::vector<T> v;
  for (std::size_t i = 0; i < n; ++i)
    v.push_back(points[(i * 7919) % points.size()]);
  return v;
}

TEST(Batches, ThreadsChangeNothing) {
  const std::vector<double> x = Many(RealPoints(), 12000);
  const std::vector<C> z = Many(ComplexPoints(), 12000);
  for (unsigned threads : {2u, 3u, 5u, 0u}) {
    SCOPED_TRACE(threads);
    CheckFunction(kRealFunctions[2], x, threads);
    CheckFunction(kComplexFunctions[0], z, threads);
    CheckFunction(kComplexFunctions[7], z, threads);
    CheckAll(AIRY_TEST_ALL(C, airy_all), z, threads);
  }
}

TEST(Batches, FirstFaultsFromLaterThreads) {
  // The faults only in the last runs: their first indices come from the
  // merge of the runs' statuses.
  std::vector<double> x(20000, 1.5);
  x[15000] = 120.0;  // Bi overflows
  x[19999] = kNaN;
  x[17000] = 120.0;
  std::vector<double> out(x.size());
  BatchStatus status;
  airy::airy_bi(std::span<const double>(x), std::span<double>(out), status, 4u);
  EXPECT_EQ(status.overflow, 2u);
  EXPECT_EQ(status.first_overflow, 15000u);
  EXPECT_EQ(status.invalid, 1u);
  EXPECT_EQ(status.first_invalid, 19999u);
  EXPECT_EQ(status.underflow, 0u);
  EXPECT_EQ(status.first_underflow, BatchStatus::kNoPoint);
  EXPECT_EQ(status.root_number, 0u);
}

TEST(Batches, InPlace) {
  std::vector<double> x = RealPoints();
  const std::vector<double> crowded = CrowdedPoints();
  x.insert(x.begin(), crowded.begin(), crowded.end());
  std::vector<C> z = ComplexPoints();
  const std::vector<C> crowded_z = CrowdedComplexPoints();
  z.insert(z.begin(), crowded_z.begin(), crowded_z.end());
  const std::vector<double> x0 = x;
  const std::vector<C> z0 = z;
  airy::airy_bi(std::span<const double>(x), std::span<double>(x));
  airy::airy_ai_scaled(std::span<const C>(z), std::span<C>(z));
  for (std::size_t i = 0; i < x.size(); ++i) {
    EXPECT_TRUE(SameBits(x[i], airy::airy_bi(x0[i]))) << x0[i];
  }
  for (std::size_t i = 0; i < z.size(); ++i) {
    EXPECT_TRUE(SameBits(z[i], airy::airy_ai_scaled(z0[i]))) << z0[i];
  }
}

TEST(Batches, TheFormsWithoutStatusGiveTheSameValues) {
  const std::vector<C> z = ComplexPoints();
  std::vector<C> out(z.size());
  std::vector<C> all[4];
  for (auto& o : all) o.resize(z.size());
  airy::airy_bi_prime(std::span<const C>(z), std::span<C>(out));
  airy::airy_all_scaled(std::span<const C>(z), all[0], all[1], all[2], all[3],
                        2u);
  for (std::size_t i = 0; i < z.size(); ++i) {
    EXPECT_TRUE(SameBits(out[i], airy::airy_bi_prime(z[i])));
    const auto v = airy::airy_all_scaled(z[i]);
    EXPECT_TRUE(SameBits(all[0][i], v.ai) && SameBits(all[1][i], v.ai_prime) &&
                SameBits(all[2][i], v.bi) && SameBits(all[3][i], v.bi_prime));
  }
  BatchStatus status;
  airy::airy_ai(std::span<const C>(z), std::span<C>(out), status);
  EXPECT_FALSE(status.ok());
}

TEST(Batches, MismatchedArraysThrowBeforeWriting) {
  const std::vector<double> x = {1.0, 2.0, 3.0};
  std::vector<double> out(2, 7.0);
  std::vector<double> right(3, 7.0);
  std::vector<Status> statuses(2, Dirty());
  BatchStatus status;
  EXPECT_THROW(
      airy::airy_ai(std::span<const double>(x), std::span<double>(out)),
      std::length_error);
  EXPECT_THROW(airy::airy_ai(std::span<const double>(x),
                             std::span<double>(right), status, statuses),
               std::length_error);
  std::vector<double> a(3, 7.0);
  std::vector<double> b(3, 7.0);
  std::vector<double> c(3, 7.0);
  EXPECT_THROW(airy::airy_all(std::span<const double>(x), a, b, c, out),
               std::length_error);
  EXPECT_THROW(airy::airy_ai(x.data(), 3, nullptr, 3), std::invalid_argument);
  EXPECT_THROW(airy::airy_ai(nullptr, 3, right.data(), 3),
               std::invalid_argument);
  EXPECT_THROW(airy::airy_ai(x.data(), 3, right.data(), 3, &status, nullptr, 3),
               std::invalid_argument);
  EXPECT_THROW(airy::airy_ai(x.data(), 3, right.data(), 3, &status, nullptr, 5),
               std::length_error);
  const std::vector<long long> s = {1, 2};
  EXPECT_THROW(airy::airy_ai_zero(std::span<const long long>(s),
                                  std::span<double>(right)),
               std::length_error);
  for (double v : out) EXPECT_EQ(v, 7.0);
  for (double v : right) EXPECT_EQ(v, 7.0);
  for (const auto* v : {&a, &b, &c}) {
    for (double w : *v) EXPECT_EQ(w, 7.0);
  }
  for (const Status& st : statuses) EXPECT_EQ(st.fault, Fault::kDivideByZero);
  // Empty batches need no arrays at all.
  airy::airy_ai(static_cast<const double*>(nullptr), 0, nullptr, 0);
}

// The zero functions over root numbers, valid and not.
struct ZeroFunction {
  const char* name;
  double (*single)(long long, Status&) noexcept;
  void (*spans)(std::span<const long long>, std::span<double>, BatchStatus&,
                std::span<Status>, unsigned);
  void (*throwing)(std::span<const long long>, std::span<double>, unsigned);
};

// clang-format off
#define AIRY_TEST_ZERO(name)                                                \
  ZeroFunction{                                                             \
      #name,                                                                \
      static_cast<double (*)(long long, Status&) noexcept>(&airy::name),    \
      [](std::span<const long long> roots, std::span<double> out,           \
         BatchStatus& batch, std::span<Status> each, unsigned n) {          \
        airy::name(roots, out, batch, each, n);                             \
      },                                                                    \
      [](std::span<const long long> roots, std::span<double> out,           \
         unsigned n) { airy::name(roots, out, n); }}
// clang-format on

TEST(Batches, Zeros) {
  std::vector<long long> s = {0, -1, 2147483648LL, 9223372036854775807LL};
  for (long long k = 1; k <= 40; ++k) s.push_back(k);
  for (long long k : {1000LL, 123456789LL, 2147483647LL}) s.push_back(k);
  std::vector<long long> valid(s.begin() + 4, s.end());
  for (const auto& f :
       {AIRY_TEST_ZERO(airy_ai_zero), AIRY_TEST_ZERO(airy_ai_prime_zero),
        AIRY_TEST_ZERO(airy_bi_zero), AIRY_TEST_ZERO(airy_bi_prime_zero)}) {
    SCOPED_TRACE(f.name);
    std::vector<double> out(s.size());
    std::vector<Status> statuses(s.size(), Dirty());
    BatchStatus status;
    f.spans(s, out, status, statuses, 2);
    std::vector<Fault> faults;
    for (std::size_t i = 0; i < s.size(); ++i) {
      Status one;
      EXPECT_TRUE(SameBits(out[i], f.single(s[i], one))) << s[i];
      ExpectStatus(statuses[i], one, i);
      faults.push_back(one.fault);
    }
    ExpectSame(status, Expected(faults));
    EXPECT_EQ(status.root_number, 4u);
    EXPECT_EQ(status.first_root_number, 0u);
    // Without a status an invalid root number throws, and nothing is
    // written.
    std::vector<double> untouched(s.size(), 7.0);
    try {
      f.throwing(s, untouched, 1);
      ADD_FAILURE() << "no throw";
    } catch (const airy::Error& e) {
      EXPECT_EQ(e.fault(), Fault::kRootNumber);
    }
    for (double v : untouched) EXPECT_EQ(v, 7.0);
    // A batch of one too.
    const std::vector<long long> zero_only = {0};
    std::vector<double> lone(1, 7.0);
    EXPECT_THROW(f.throwing(zero_only, lone, 1), airy::Error);
    EXPECT_EQ(lone[0], 7.0);
    std::vector<double> values(valid.size());
    f.throwing(valid, values, 1);
    for (std::size_t i = 0; i < valid.size(); ++i) {
      Status one;
      EXPECT_TRUE(SameBits(values[i], f.single(valid[i], one)));
    }
  }
}

// At each target, the zeros' lanes give the single calls' bits at every
// length and start, across the table's last root numbers.
TEST_P(BatchesAtTarget, ZerosAreTheSingleCalls) {
  std::vector<long long> s;
  for (long long k = 15; k <= 60; ++k) s.push_back(k);
  for (long long k : {99991LL, 123456789LL, 2147483647LL, 2147483646LL}) {
    s.push_back(k);
  }
  for (const auto& f :
       {AIRY_TEST_ZERO(airy_ai_zero), AIRY_TEST_ZERO(airy_ai_prime_zero),
        AIRY_TEST_ZERO(airy_bi_zero), AIRY_TEST_ZERO(airy_bi_prime_zero)}) {
    SCOPED_TRACE(f.name);
    for (std::size_t start = 0; start < 4; ++start) {
      for (std::size_t length = 0; length <= 17; ++length) {
        const std::span<const long long> roots(s.data() + start * 11, length);
        std::vector<double> out(length);
        f.throwing(roots, out, 1);
        for (std::size_t i = 0; i < length; ++i) {
          Status one;
          EXPECT_TRUE(SameBits(out[i], f.single(roots[i], one))) << roots[i];
        }
      }
    }
  }
}

}  // namespace
