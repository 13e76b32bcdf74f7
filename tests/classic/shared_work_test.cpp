// The work the evaluations share or keep: the tabled products of the series,
// the constant factors computed once, the sector test decided from the
// parts, and the sums and expansions run side by side. Each is compared bit
// for bit with the method's own way of forming it.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

#include "classic/asymptotic.h"
#include "classic/front_ends.h"
#include "classic/series.h"
#include "classic/series_products.h"
#include "tests/classic/support.h"

namespace {

using namespace airy;
using namespace airy::classic;
using namespace airy::classic::detail;

bool SameExtended(long double a, long double b) {
  // The 80-bit format: 64-bit significand and 16-bit sign and exponent; the
  // padding bytes after them carry nothing.
  return std::memcmp(&a, &b, 10) == 0;
}

// The products of each sum as the method defines them, written out here
// rather than taken from the library: pass k multiplies the numerator
// product by n(k) and the factorial by three factors, in extended precision.
struct Recurrence {
  AirySeries series;
  long double first_factorial;
  long double (*numerator_factor)(int k);
  std::array<long double (*)(int k), 3> factorial_factors;
};

const Recurrence kRecurrences[] = {
    // f: 1 4 7 ... (3k-2) and (3k)!
    {AirySeries::kF,
     1,
     [](int k) { return 3.0L * k - 2; },
     {[](int k) { return 3.0L * k - 2; }, [](int k) { return 3.0L * k - 1; },
      [](int k) { return 3.0L * k; }}},
    // g: 2 5 8 ... (3k-1) and (3k+1)!
    {AirySeries::kG,
     1,
     [](int k) { return 3.0L * k - 1; },
     {[](int k) { return 3.0L * k - 1; }, [](int k) { return 3.0L * k; },
      [](int k) { return 3.0L * k + 1; }}},
    // f': 4 7 10 ... (3k+1) and (3k+2)!, the factorial starting at 2!
    {AirySeries::kFPrime,
     2,
     [](int k) { return 3.0L * k + 1; },
     {[](int k) { return 3.0L * k; }, [](int k) { return 3.0L * k + 1; },
      [](int k) { return 3.0L * k + 2; }}},
    // g': 2 5 8 ... (3k-1) and (3k)!
    {AirySeries::kGPrime,
     1,
     [](int k) { return 3.0L * k - 1; },
     {[](int k) { return 3.0L * k - 2; }, [](int k) { return 3.0L * k - 1; },
      [](int k) { return 3.0L * k; }}},
};

TEST(SeriesProducts, AreTheExtendedRecurrenceToTheBit) {
  for (const Recurrence& r : kRecurrences) {
    const SeriesProducts& table =
        kSeriesProducts[static_cast<std::size_t>(r.series)];
    // volatile: the recurrence runs here, on the processor, not in the
    // compiler that built the table.
    volatile long double numerator = 1;
    volatile long double factorial = r.first_factorial;
    for (int k = 1; k <= kTabledPasses; ++k) {
      numerator = numerator * r.numerator_factor(k);
      for (const auto& factor : r.factorial_factors) {
        factorial = factorial * factor(k);
      }
      const auto i = static_cast<std::size_t>(k - 1);
      const long double n = numerator;
      const long double d = factorial;
      EXPECT_TRUE(SameExtended(table.numerator[i], n))
          << "series " << static_cast<int>(r.series) << " k = " << k;
      EXPECT_TRUE(SameExtended(table.factorial[i], d))
          << "series " << static_cast<int>(r.series) << " k = " << k;
      EXPECT_TRUE(SameBits(table.numerator_double[i], static_cast<double>(n)))
          << "series " << static_cast<int>(r.series) << " k = " << k;
      EXPECT_TRUE(SameBits(table.factorial_double[i], static_cast<double>(d)))
          << "series " << static_cast<int>(r.series) << " k = " << k;
    }
  }
}

TEST(SeriesProducts, CoverTheLargestFactorialThatIsADouble) {
  // (3k+2)! of f' at the last tabled pass is 170!, the largest factorial
  // below the largest double; 171! is beyond it.
  const long double last =
      kSeriesProducts[static_cast<std::size_t>(AirySeries::kFPrime)]
          .factorial[kTabledPasses - 1];
  EXPECT_LT(last, std::numeric_limits<double>::max());
  EXPECT_GT(last * 171, std::numeric_limits<double>::max());
}

// The constant factors as the method forms them, at run time: the
// exponential of (0, theta) is (cos theta * 1, sin theta * 1), each rounded.
TEST(ConstantFactors, AreTheLibraryCallsAtRunTime) {
  struct Case {
    Complex ConstantFactors::*member;
    double theta;
  };
  const Case cases[] = {
      {&ConstantFactors::turn_up, 2.0943951023931953},
      {&ConstantFactors::turn_down, -2.0943951023931953},
      {&ConstantFactors::sixth_up, 0.5235987755982988},
      {&ConstantFactors::sixth_down, -0.5235987755982988},
      {&ConstantFactors::five_sixths_up, 2.6179938779914944},
      {&ConstantFactors::five_sixths_down, -2.6179938779914944},
  };
  const ConstantFactors& factors = Factors();
  for (const Case& c : cases) {
    volatile double theta = c.theta;
    const volatile double one = std::exp(0.0);
    const Complex expected(
        static_cast<double>(static_cast<long double>(std::cos(theta)) * one),
        static_cast<double>(static_cast<long double>(std::sin(theta)) * one));
    EXPECT_TRUE(Same(factors.*c.member, expected)) << c.theta;
  }
  volatile long double pi = 3.141592653589793;
  EXPECT_TRUE(
      SameBits(factors.two_root_pi, static_cast<double>(std::sqrt(pi) * 2)));
}

// The method's sector test, written out: |arg z| rounded to double against
// the stored bound, with arg 0 for a zero of either sign.
bool OutsideByArctangent(const Complex& z) {
  if (z.re == 0 && z.im == 0) return false;
  const long double arg = std::atan2(static_cast<long double>(z.im),
                                     static_cast<long double>(z.re));
  return std::fabs(static_cast<double>(arg)) > 2.0943951023931953;
}

TEST(SectorTest, DecidesAsTheRoundedArctangent) {
  std::vector<Complex> points = {
      {0, 0},
      {-0.0, 0},
      {0, -0.0},
      {-0.0, -0.0},
      {1, 0},
      {-1, 0},
      {-1, -0.0},
      {0, 1},
      {0, -1},
      {-1e-300, 1},
      {-1, 1e-300},
      {-1e300, 1.7e300},
      {-1e300, 1.8e300},
      {-4.9e-324, 4.9e-324},
      {-std::numeric_limits<double>::infinity(), 1},
      {-std::numeric_limits<double>::infinity(), 0},
      {std::numeric_limits<double>::infinity(), 1},
  };
  // Points on, and within rounding of, the rays arg z = +-2pi/3, where the
  // arctangent decides, and a little further off, where the parts do.
  const double bound = 2.0943951023931953;
  const double above = std::nextafter(bound, 4.0);
  for (double angle :
       {bound, above, std::nextafter(above, 4.0), std::nextafter(bound, 0.0),
        bound - 1e-9, bound + 1e-9, bound - 1e-7, bound + 1e-7}) {
    for (double r : {1e-300, 1e-8, 1.0, 5.0, 5.000000001, 100.0, 1e300}) {
      for (double sign : {1.0, -1.0}) {
        points.emplace_back(r * std::cos(angle), sign * r * std::sin(angle));
      }
    }
  }
  for (const Complex& z : points) {
    EXPECT_EQ(OutsideSector(z), OutsideByArctangent(z)) << Show(z);
  }
}

TEST(SectorTest, StopsAsInvalidForNaN) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  for (const Complex& z : {Complex(nan, 0), Complex(0, nan), Complex(1, nan),
                           Complex(-1, nan), Complex(nan, nan)}) {
    try {
      OutsideSector(z);
      ADD_FAILURE() << "no stop for " << Show(z);
    } catch (const Stop& stop) {
      EXPECT_EQ(stop.fault, Fault::kInvalid) << Show(z);
    }
  }
}

// Points for the side-by-side sums: inside |z| <= 5, the axes, zeros of
// either sign, the circle |z| = 5 itself.
const Complex kSeriesPoints[] = {
    {0, 0},     {-0.0, 0},  {0, -0.0},   {1, 0},      {-1, 0},   {0.5, 0.25},
    {3, 4},     {-3, -4},   {5, 0},      {0, -5},     {-2.5, 4}, {1e-10, 1e-9},
    {4.9, 1.0}, {-4.9, -1}, {2.2, -3.1}, {-0.7, 0.3},
};

TEST(SeriesSideBySide, GivesEachSumOfItsOwnToTheBit) {
  // Every point alone and in groups of up to four, and all in one call,
  // with every choice of the sums it needs.
  constexpr std::size_t kCount = std::size(kSeriesPoints);
  for (std::size_t group : {std::size_t{1}, std::size_t{2}, std::size_t{3},
                            kMaxSeriesPoints, kCount}) {
    for (std::size_t first = 0; first + group <= kCount; ++first) {
      for (int choice = 0; choice < 3; ++choice) {
        std::vector<SeriesPoint> points;
        for (std::size_t i = first; i < first + group; ++i) {
          const bool ai = choice != 1 || i % 2 == 0;
          const bool ai_prime = choice != 0 || i % 2 == 1;
          points.push_back({kSeriesPoints[i], ai, ai_prime, {}});
        }
        AirySeriesInterleaved(points);
        for (const SeriesPoint& p : points) {
          for (int s = 0; s < 4; ++s) {
            const bool wanted = s == 0 || s == 1 ? p.ai : p.ai_prime;
            if (!wanted) continue;
            const auto series = static_cast<AirySeries>(s);
            EXPECT_TRUE(Same(p.sums[static_cast<std::size_t>(s)],
                             AirySeriesSum(series, p.z).sum))
                << Show(p.z) << " series " << s;
          }
        }
      }
    }
  }
}

const Complex kExpansionPoints[] = {
    {6, 0},   {-3, 5},   {5.01, 0.1},  {20, -30}, {0, 100},    {-50, 86.6},
    {100, 0}, {7, -0.0}, {-5.2, -8.9}, {60, 70},  {33, 1e-12}, {99, -14},
};

TEST(ExpansionsSideBySide, GiveEachExpansionOfItsOwnToTheBit) {
  constexpr std::size_t kCount = std::size(kExpansionPoints);
  for (std::size_t group : {std::size_t{1}, std::size_t{2}, std::size_t{3},
                            kMaxExpansionPoints, kCount}) {
    for (std::size_t first = 0; first + group <= kCount; ++first) {
      for (int choice = 0; choice < 3; ++choice) {
        std::vector<ExpansionPoint> points;
        for (std::size_t i = first; i < first + group; ++i) {
          const Complex& z = kExpansionPoints[i];
          const bool ai = choice != 1 || i % 2 == 0;
          const bool ai_prime = choice != 0 || i % 2 == 1;
          points.push_back({z, Abs(z), ai, ai_prime, {}, {}});
        }
        AiryAsymptoticInterleaved(points);
        for (const ExpansionPoint& p : points) {
          Status status;
          if (p.ai) {
            EXPECT_TRUE(Same(p.value_ai, AiryAiAsymptotic(p.z, status)))
                << Show(p.z);
          }
          if (p.ai_prime) {
            EXPECT_TRUE(
                Same(p.value_ai_prime, AiryAiPrimeAsymptotic(p.z, status)))
                << Show(p.z);
          }
          EXPECT_TRUE(status.ok());
          EXPECT_EQ(status.exp_substitutions + status.pow_substitutions, 0);
        }
      }
    }
  }
}

}  // namespace
