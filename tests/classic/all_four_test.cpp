// The all-four call and the batches: the same bits, faults and
// substitutions as the single functions called one after another.
#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <limits>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include "airy/classic.h"
#include "tests/classic/support.h"

namespace {

using airy::AiryValues;
using airy::Fault;
using airy::Status;

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// The context must be a std::string that outlives the call. Appending each name keeps the order of
// the substitutions as well as their number, so two logs are equal only if the callback saw the
// same sequence, such as "exp exp ".
void Record(airy::Substitution substitution, void* context) {
  *static_cast<std::string*>(context) += airy::SubstitutionName(substitution);
  *static_cast<std::string*>(context) += ' ';
}

using Single = Complex (*)(Complex, Status&) noexcept;
// The pointer type picks, from each name's overloads, the one that takes a Complex and a Status.
// The order is that of the got arrays in the tests below, so index f means the same function in
// both; reorder them together.
const Single kFour[4] = {airy::classic::AiryAi, airy::classic::AiryAiPrime,
                         airy::classic::AiryBi, airy::classic::AiryBiPrime};

// Both parts must be NaN, which is how a value that was not finished is left. A result with just
// one NaN part does not count as unfinished.
bool IsNaN(const Complex& z) { return std::isnan(z.re) && std::isnan(z.im); }

// Points of every region: the series, just above |z| = 5, far out, outside
// the sector, the axes, zeros of either sign, near the rays, both sides of
// |z| = 100, and where the values leave the double range.
const Complex kPoints[] = {
    {0, 0},
    {-0.0, -0.0},
    {1, 0},
    {-1, 0},
    {-1, -0.0},
    {0.3, -2.2},
    {3, 4},
    {5, 1e-8},
    {5.01, 0.2},
    {-5.5, 1},
    {20, -30},
    {-40, 60},
    {-60, -0.5},
    {0, 99},
    {99.9, 4},
    {-100, 0},
    {100.1, 2},
    {-103, 1},
    {104, 0},
    {0, 150},
    {-1e3, 0},
    {1e3, 0},
    {200, 0},
    {150, 10},
    {1e6, 1e6},
    {1e12, 0},
    {kNaN, 0},
    {0, kNaN},
    {kInf, 0},
    {-kInf, 1},
    {-0.5, 0.8660254037844386},
    {-0.5, -0.8660254037844385},
    {-2.5, 4.330127018922193},
    {-50, -86.60254037844386},
};

// Builds the expected outcome by hand: single calls in the order Ai, Ai', Bi, Bi', each with a
// fresh Status, their counts summed and their logs joined, up to the first fault.
TEST(AiryAll, IsTheFourCallsOneAfterAnother) {
  for (const Complex& z : kPoints) {
    std::string all_log;
    Status all;
    all.on_substitution = Record;
    all.context = &all_log;
    const AiryValues<Complex> v = airy::classic::AiryAll(z, all);
    const Complex* got[4] = {&v.ai, &v.ai_prime, &v.bi, &v.bi_prime};

    std::string log;
    int exp_count = 0;
    int pow_count = 0;
    Fault fault = Fault::kNone;
    for (int f = 0; f < 4; ++f) {
      // After a stop the remaining functions are not called here, so nothing of theirs enters the
      // log or the sums. AiryAll must likewise leave their values NaN and report no substitutions
      // from them.
      if (fault != Fault::kNone) {
        EXPECT_TRUE(IsNaN(*got[f])) << Show(z) << " function " << f;
        continue;
      }
      Status one;
      one.on_substitution = Record;
      one.context = &log;
      const Complex value = kFour[f](z, one);
      // Counts are added whether or not the call stopped, because it may have substituted first:
      // at z = 1000 Bi adds 2 and Bi' adds 1 before it overflows, which makes 3.
      exp_count += one.exp_substitutions;
      pow_count += one.pow_substitutions;
      fault = one.fault;
      if (one.ok()) {
        EXPECT_TRUE(Same(*got[f], value)) << Show(z) << " function " << f;
      } else {
        EXPECT_TRUE(IsNaN(*got[f])) << Show(z) << " function " << f;
      }
    }
    EXPECT_EQ(all.fault, fault) << Show(z);
    EXPECT_EQ(all.exp_substitutions, exp_count) << Show(z);
    EXPECT_EQ(all.pow_substitutions, pow_count) << Show(z);
    EXPECT_EQ(all_log, log) << Show(z);
  }
}

// Here nothing is summed: each function's value, fault, counts and log are held against a separate
// single call, until one stops.
TEST(AiryAll, WithAStatusPerFunctionIsEachFunctionsOwnCall) {
  for (const Complex& z : kPoints) {
    AiryValues<std::string> logs;
    AiryValues<Status> statuses;
    statuses.ai.on_substitution = Record;
    statuses.ai.context = &logs.ai;
    statuses.ai_prime.on_substitution = Record;
    statuses.ai_prime.context = &logs.ai_prime;
    statuses.bi.on_substitution = Record;
    statuses.bi.context = &logs.bi;
    statuses.bi_prime.on_substitution = Record;
    statuses.bi_prime.context = &logs.bi_prime;
    // Counts left from an earlier call are cleared on entry.
    statuses.bi.exp_substitutions = 7;
    const AiryValues<Complex> v = airy::classic::AiryAll(z, statuses);
    const Complex* got[4] = {&v.ai, &v.ai_prime, &v.bi, &v.bi_prime};
    const Status* status[4] = {&statuses.ai, &statuses.ai_prime, &statuses.bi,
                               &statuses.bi_prime};
    const std::string* log[4] = {&logs.ai, &logs.ai_prime, &logs.bi,
                                 &logs.bi_prime};
    bool stopped = false;
    for (int f = 0; f < 4; ++f) {
      if (stopped) {
        EXPECT_TRUE(IsNaN(*got[f])) << Show(z) << " function " << f;
        // The functions after a stop report no fault of their own, so a caller has to look at the
        // earlier statuses to learn why these values are NaN.
        EXPECT_TRUE(status[f]->ok()) << Show(z) << " function " << f;
        // At z = 1e12 Ai already overflows, so Bi comes through here, and the 7 planted in its
        // count must be 0 although Bi substituted nothing.
        EXPECT_EQ(status[f]->exp_substitutions, 0) << Show(z);
        EXPECT_EQ(status[f]->pow_substitutions, 0) << Show(z);
        EXPECT_EQ(*log[f], "") << Show(z) << " function " << f;
        continue;
      }
      std::string own_log;
      Status own;
      own.on_substitution = Record;
      own.context = &own_log;
      const Complex value = kFour[f](z, own);
      EXPECT_TRUE(Same(*got[f], value) || (IsNaN(value) && IsNaN(*got[f])))
          << Show(z) << " function " << f;
      EXPECT_EQ(status[f]->fault, own.fault) << Show(z) << " function " << f;
      EXPECT_EQ(status[f]->exp_substitutions, own.exp_substitutions)
          << Show(z) << " function " << f;
      EXPECT_EQ(status[f]->pow_substitutions, own.pow_substitutions)
          << Show(z) << " function " << f;
      EXPECT_EQ(*log[f], own_log) << Show(z) << " function " << f;
      // Set after the comparisons, so the function that stops is still checked in full against its
      // own call and only those after it take the branch above.
      stopped = !own.ok();
    }
  }
}

// Where an evaluation stops, and what the values hold then.
struct StopCase {
  Complex z;
  // This is also the index of the first NaN value in the order Ai, Ai', Bi, Bi', and 4 when
  // nothing stops.
  int finished;  // values complete before the one that stopped
  Fault fault;
  int exp_substitutions;
};

const StopCase kStops[] = {
    // Bi grows past the double range: its exponentials go on with the
    // largest double twice, Bi' once and then overflows.
    {{1e3, 0}, 3, Fault::kOverflow, 3},
    {{200, 0}, 3, Fault::kOverflow, 3},
    // |z|^2 of the expansion's powers overflows at once in Ai.
    {{1e12, 0}, 0, Fault::kOverflow, 0},
    {{kInf, 0}, 0, Fault::kOverflow, 0},
    {{kNaN, 0}, 0, Fault::kInvalid, 0},
    // Large but finished, each function once near the largest double.
    {{0, 150}, 4, Fault::kNone, 4},
    {{-1e3, 0}, 4, Fault::kNone, 0},
};

TEST(AiryAll, KeepsTheValuesFinishedBeforeAStop) {
  for (const StopCase& c : kStops) {
    Status status;
    const AiryValues<Complex> v = airy::classic::AiryAll(c.z, status);
    const Complex* got[4] = {&v.ai, &v.ai_prime, &v.bi, &v.bi_prime};
    EXPECT_EQ(status.fault, c.fault) << Show(c.z);
    EXPECT_EQ(status.exp_substitutions, c.exp_substitutions) << Show(c.z);
    for (int f = 0; f < 4; ++f) {
      // Comparing two bools checks both directions: with finished = 3 the values 0 to 2 must not
      // be NaN and value 3 must be.
      EXPECT_EQ(IsNaN(*got[f]), f >= c.finished)
          << Show(c.z) << " function " << f;
    }
    if (c.fault == Fault::kNone) {
      EXPECT_NO_THROW(airy::classic::AiryAll(c.z)) << Show(c.z);
    } else {
      // A try block rather than EXPECT_THROW, because the fault carried by the exception is
      // checked as well as its type. Reaching ADD_FAILURE means that nothing was thrown.
      try {
        airy::classic::AiryAll(c.z);
        ADD_FAILURE() << "no throw at " << Show(c.z);
      } catch (const airy::Error& error) {
        EXPECT_EQ(error.fault(), c.fault) << Show(c.z);
      }
    }
  }
}

TEST(AiryAll, StdComplexFormsGiveTheSameBits) {
  for (const Complex& z : kPoints) {
    Status a;
    Status b;
    const AiryValues<Complex> v = airy::classic::AiryAll(z, a);
    const AiryValues<std::complex<double>> w =
        airy::classic::AiryAll(std::complex<double>(z.re, z.im), b);
    // Rebuilds a Complex from the two parts, so that Same can judge both forms by one measure,
    // signed zeros included.
    const auto same = [](const Complex& x, const std::complex<double>& y) {
      return Same(x, Complex(y.real(), y.imag()));
    };
    EXPECT_TRUE(same(v.ai, w.ai)) << Show(z);
    EXPECT_TRUE(same(v.ai_prime, w.ai_prime)) << Show(z);
    EXPECT_TRUE(same(v.bi, w.bi)) << Show(z);
    EXPECT_TRUE(same(v.bi_prime, w.bi_prime)) << Show(z);
    EXPECT_EQ(a.fault, b.fault);
    // The form without a Status throws on a fault, and nothing here catches it, so it is called
    // only where the first form finished.
    if (a.ok()) {
      const AiryValues<std::complex<double>> thrown =
          airy::classic::AiryAll(std::complex<double>(z.re, z.im));
      EXPECT_TRUE(same(v.bi_prime, thrown.bi_prime)) << Show(z);
    }
  }
}

// A grid over every region and the faulting points, for the batches.
std::vector<Complex> BatchPoints() {
  // The chosen points come first, faulting ones among them, so a batch meets stops between points
  // that finish.
  std::vector<Complex> points(std::begin(kPoints), std::end(kPoints));
  for (int i = 0; i < 400; ++i) {
    // One turn of a spiral: the radius goes from 0.05 to 0.05 + 0.3 * 399 = 119.75 and the angle
    // from about -pi to about pi. It passes |z| = 5 between i = 16 (4.85) and i = 17 (5.15), and
    // |z| = 100 between i = 333 (99.95) and i = 334 (100.25).
    const double r = 0.05 + 0.3 * i;
    const double a = -3.14159 + 0.0157 * i;
    points.emplace_back(r * std::cos(a), r * std::sin(a));
  }
  return points;
}

using Batch = void (*)(std::span<const Complex>, std::span<Complex>,
                       std::span<Status>, unsigned);
using StdBatchForm = void (*)(std::span<const std::complex<double>>,
                              std::span<std::complex<double>>,
                              std::span<Status>, unsigned);
// Each front end's batch over Complex, its single call, and its batch over
// std::complex<double>.
struct BatchCase {
  const char* name;
  Batch batch;
  Single single;
  StdBatchForm std_batch;
};
// The same name stands three times in a row because each field's pointer type picks a different
// overload of it. A new front end needs all three overloads to be listed here.
const BatchCase kBatches[] = {
    {"Ai", airy::classic::AiryAi, airy::classic::AiryAi, airy::classic::AiryAi},
    {"Ai'", airy::classic::AiryAiPrime, airy::classic::AiryAiPrime,
     airy::classic::AiryAiPrime},
    {"Bi", airy::classic::AiryBi, airy::classic::AiryBi, airy::classic::AiryBi},
    {"Bi'", airy::classic::AiryBiPrime, airy::classic::AiryBiPrime,
     airy::classic::AiryBiPrime},
    {"rotated Ai", airy::classic::AiryAiRotated, airy::classic::AiryAiRotated,
     airy::classic::AiryAiRotated},
    {"rotated Ai'", airy::classic::AiryAiPrimeRotated,
     airy::classic::AiryAiPrimeRotated, airy::classic::AiryAiPrimeRotated},
};

// The result for a point must not depend on the thread count or on its neighbours, so a fault at
// one point must leave the others as they would be alone.
TEST(Batch, EachPointIsItsSingleCall) {
  const std::vector<Complex> points = BatchPoints();
  for (const BatchCase& c : kBatches) {
    // The 434 points do not divide evenly among 5 threads. A count of 0 has to be accepted too and
    // give the same results.
    for (unsigned threads : {1u, 2u, 5u, 0u}) {
      std::vector<Complex> values(points.size());
      std::vector<Status> statuses(points.size());
      c.batch(points, values, statuses, threads);
      for (std::size_t i = 0; i < points.size(); ++i) {
        Status one;
        const Complex value = c.single(points[i], one);
        EXPECT_TRUE(Same(values[i], value) ||
                    (IsNaN(value) && IsNaN(values[i])))
            << c.name << " " << Show(points[i]) << " threads " << threads;
        EXPECT_EQ(statuses[i].fault, one.fault) << c.name << Show(points[i]);
        EXPECT_EQ(statuses[i].exp_substitutions, one.exp_substitutions)
            << c.name << Show(points[i]);
        EXPECT_EQ(statuses[i].pow_substitutions, one.pow_substitutions)
            << c.name << Show(points[i]);
      }
    }
  }
}

// One Status serves all four values of a point: it takes the first fault and the summed counts, as
// in the single AiryAll call used here as the reference.
TEST(Batch, AllFourIsTheAllFourCallAtEachPoint) {
  const std::vector<Complex> points = BatchPoints();
  for (unsigned threads : {1u, 3u, 8u}) {
    std::vector<AiryValues<Complex>> values(points.size());
    std::vector<Status> statuses(points.size());
    std::vector<std::string> logs(points.size());
    for (std::size_t i = 0; i < points.size(); ++i) {
      statuses[i].on_substitution = Record;
      // Each point has its own string, since callbacks for different points may run on different
      // threads. The batch must keep these hooks, and logs must not be resized while the addresses
      // are in use.
      statuses[i].context = &logs[i];
    }
    airy::classic::AiryAll(points, values, statuses, threads);
    for (std::size_t i = 0; i < points.size(); ++i) {
      std::string log;
      Status one;
      one.on_substitution = Record;
      one.context = &log;
      const AiryValues<Complex> v = airy::classic::AiryAll(points[i], one);
      const auto same = [](const Complex& a, const Complex& b) {
        return Same(a, b) || (IsNaN(a) && IsNaN(b));
      };
      EXPECT_TRUE(
          same(values[i].ai, v.ai) && same(values[i].ai_prime, v.ai_prime) &&
          same(values[i].bi, v.bi) && same(values[i].bi_prime, v.bi_prime))
          << Show(points[i]) << " threads " << threads;
      EXPECT_EQ(statuses[i].fault, one.fault) << Show(points[i]);
      EXPECT_EQ(statuses[i].exp_substitutions, one.exp_substitutions);
      EXPECT_EQ(logs[i], log) << Show(points[i]);
    }
  }
}

// The call without a thread count is compared with four threads by its values only: both calls
// share statuses, so the second overwrites what the first left there.
TEST(Batch, SerialFormIsOneThread) {
  const std::vector<Complex> points = BatchPoints();
  std::vector<Complex> serial(points.size());
  std::vector<Complex> threaded(points.size());
  std::vector<Status> statuses(points.size());
  airy::classic::AiryBi(points, serial, statuses);
  airy::classic::AiryBi(points, threaded, statuses, 4);
  for (std::size_t i = 0; i < points.size(); ++i) {
    EXPECT_TRUE(Same(serial[i], threaded[i]) ||
                (IsNaN(serial[i]) && IsNaN(threaded[i])))
        << Show(points[i]);
  }
}

TEST(Batch, RefusesSpansOfDifferentSizes) {
  std::vector<Complex> points(5);
  std::vector<Complex> values(4);
  std::vector<Status> statuses(5);
  std::vector<AiryValues<Complex>> all(5);
  std::vector<Status> few(3);
  // Each call has one span of the wrong length: 4 values for 5 points here, 3 statuses for 5
  // points further down.
  EXPECT_THROW(airy::classic::AiryAi(points, values, statuses),
               std::length_error);
  EXPECT_THROW(airy::classic::AiryAi(points, values, statuses, 4),
               std::length_error);
  EXPECT_THROW(airy::classic::AiryAll(points, all, few), std::length_error);
  EXPECT_THROW(airy::classic::AiryAll(points, all, few, 2), std::length_error);
}

TEST(Batch, TakesEmptyAndTinyBatchesOnManyThreads) {
  std::vector<Complex> none;
  std::vector<Status> no_status;
  // There is nothing to compare for an empty batch; the call just has to return without throwing.
  // The next one has 16 threads for a single point.
  airy::classic::AiryAiPrime(none, none, no_status, 8);
  std::vector<Complex> one = {{1, 1}};
  std::vector<Complex> value(1);
  std::vector<Status> status(1);
  airy::classic::AiryAiPrime(one, value, status, 16);
  Status single;
  EXPECT_TRUE(Same(value[0], airy::classic::AiryAiPrime(one[0], single)));
}

// The batches over std::complex<double>: each point what the Complex batch
// gives, and so its own single call.

std::vector<std::complex<double>> ToStd(const std::vector<Complex>& points) {
  std::vector<std::complex<double>> z;
  // Each number is made from its two parts without arithmetic, so the sign of a zero is kept.
  for (const Complex& p : points) z.emplace_back(p.re, p.im);
  return z;
}

// Compares what a call reports, not the callback and context, which the caller sets.
void ExpectSameStatus(const Status& a, const Status& b, const Complex& z) {
  EXPECT_EQ(a.fault, b.fault) << Show(z);
  EXPECT_EQ(a.exp_substitutions, b.exp_substitutions) << Show(z);
  EXPECT_EQ(a.pow_substitutions, b.pow_substitutions) << Show(z);
}

TEST(StdBatch, EachPointIsTheComplexBatchsToTheBit) {
  const std::vector<Complex> points = BatchPoints();
  const std::vector<std::complex<double>> z = ToStd(points);
  for (const BatchCase& c : kBatches) {
    for (unsigned threads : {1u, 3u}) {
      std::vector<Complex> want(points.size());
      std::vector<Status> want_statuses(points.size());
      c.batch(points, want, want_statuses, threads);
      std::vector<std::complex<double>> got(points.size());
      std::vector<Status> statuses(points.size());
      c.std_batch(z, got, statuses, threads);
      for (std::size_t i = 0; i < points.size(); ++i) {
        const Complex g(got[i].real(), got[i].imag());
        EXPECT_TRUE(Same(g, want[i]) || (IsNaN(g) && IsNaN(want[i])))
            << c.name << " " << Show(points[i]);
        ExpectSameStatus(statuses[i], want_statuses[i], points[i]);
      }
    }
  }
}

TEST(StdBatch, AllFourIsTheComplexBatchsToTheBit) {
  const std::vector<Complex> points = BatchPoints();
  const std::vector<std::complex<double>> z = ToStd(points);
  std::vector<AiryValues<Complex>> want(points.size());
  std::vector<Status> want_statuses(points.size());
  airy::classic::AiryAll(points, want, want_statuses, 2);
  std::vector<AiryValues<std::complex<double>>> got(points.size());
  std::vector<Status> statuses(points.size());
  airy::classic::AiryAll(std::span<const std::complex<double>>(z),
                         std::span<AiryValues<std::complex<double>>>(got),
                         statuses, 2);
  const auto same = [](const std::complex<double>& a, const Complex& b) {
    const Complex c(a.real(), a.imag());
    return Same(c, b) || (IsNaN(c) && IsNaN(b));
  };
  for (std::size_t i = 0; i < points.size(); ++i) {
    EXPECT_TRUE(same(got[i].ai, want[i].ai) &&
                same(got[i].ai_prime, want[i].ai_prime) &&
                same(got[i].bi, want[i].bi) &&
                same(got[i].bi_prime, want[i].bi_prime))
        << Show(points[i]);
    ExpectSameStatus(statuses[i], want_statuses[i], points[i]);
  }
}

// A size mismatch gives std::length_error and a null pointer with a count above zero gives
// std::invalid_argument, so a caller can tell the two apart.
TEST(StdBatch, RefusesArraysOfDifferentSizesOrMissing) {
  std::vector<std::complex<double>> points(5);
  // The 7s mark untouched elements: a refused call must throw before it writes any value, which
  // the loop below confirms.
  std::vector<std::complex<double>> values(4, {7.0, 7.0});
  std::vector<Status> statuses(5);
  EXPECT_THROW(
      airy::classic::AiryAi(std::span<const std::complex<double>>(points),
                            std::span<std::complex<double>>(values), statuses),
      std::length_error);
  for (const auto& v : values) EXPECT_EQ(v, std::complex<double>(7.0, 7.0));
  EXPECT_THROW(
      airy::classic::AiryBi(points.data(), 5, nullptr, 5, statuses.data(), 5),
      std::invalid_argument);
  // Null pointers are accepted when the count is 0. The cast gives the first one its element type,
  // which a bare nullptr lacks.
  airy::classic::AiryBi(static_cast<const std::complex<double>*>(nullptr), 0,
                        nullptr, 0, nullptr, 0);
}

}  // namespace
