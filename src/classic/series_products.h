// The numerator and factorial products of the four Maclaurin sums, which do
// not depend on z: built once, by the compiler, with the same extended
// recurrence a sum would run, and kept with the doubles each pass rounds
// them to. series_products_test rebuilds them at run time and compares bits.
#pragma once

#include <array>
#include <cstddef>

namespace airy::classic::detail {

// Passes the tables cover. (3k + 2)! stays below the largest double up to
// k = 56 (170!), so every rounded entry exists; a sum over |z| <= 5 stops
// after at most 22 passes.
inline constexpr int kTabledPasses = 56;

// Pass k multiplies the numerator product by 3k + numerator_offset and the
// factorial by the three factors from 3k + denominator_offset on; the
// factorial starts at the factorial of the first term's degree.
struct SeriesRecurrence {
  long double first_factorial;
  int numerator_offset;
  int denominator_offset;
};

// In the order of AirySeries (series.h): f, g, f', g'.
inline constexpr std::array<SeriesRecurrence, 4> kSeriesRecurrences = {{
    {1, -2, -2},  // f:  1 4 7 ... (3k-2),  (3k)!
    {1, -1, -1},  // g:  2 5 8 ... (3k-1),  (3k+1)!
    {2, 1, 0},    // f': 4 7 10 ... (3k+1), (3k+2)!
    {1, -1, -2},  // g': 2 5 8 ... (3k-1),  (3k)!
}};

// Entry k - 1 holds the products after pass k: extended, as the sums carry
// them, and rounded to double, as each term uses them.
struct SeriesProducts {
  std::array<long double, kTabledPasses> numerator;
  std::array<long double, kTabledPasses> factorial;
  std::array<double, kTabledPasses> numerator_double;
  std::array<double, kTabledPasses> factorial_double;
};

constexpr SeriesProducts BuildSeriesProducts(const SeriesRecurrence& member) {
  SeriesProducts products{};
  long double numerator = 1;
  long double factorial = member.first_factorial;
  for (int k = 1; k <= kTabledPasses; ++k) {
    numerator *= 3 * k + member.numerator_offset;
    for (int step = 0; step < 3; ++step) {
      factorial *= 3 * k + member.denominator_offset + step;
    }
    const auto i = static_cast<std::size_t>(k - 1);
    products.numerator[i] = numerator;
    products.factorial[i] = factorial;
    products.numerator_double[i] = static_cast<double>(numerator);
    products.factorial_double[i] = static_cast<double>(factorial);
  }
  return products;
}

inline constexpr std::array<SeriesProducts, 4> kSeriesProducts = {
    BuildSeriesProducts(kSeriesRecurrences[0]),
    BuildSeriesProducts(kSeriesRecurrences[1]),
    BuildSeriesProducts(kSeriesRecurrences[2]),
    BuildSeriesProducts(kSeriesRecurrences[3]),
};

}  // namespace airy::classic::detail
