#include "airy/series.h"

#include <array>

namespace airy::detail {
namespace {

constexpr double kTermFloor = 1e-15;

// Where a sum starts: its first term is also the power the passes multiply.
enum class Start { kOne, kZ, kHalfZSquared };

// What tells the four sums apart. Pass k multiplies the numerator product by
// 3k + numerator_offset and the factorial by the three factors from
// 3k + denominator_offset on; the factorial starts at the factorial of the
// first term's degree.
struct SeriesMember {
  Start start;
  long double factorial;
  int numerator_offset;
  int denominator_offset;
};

// In the order of AirySeries.
constexpr std::array<SeriesMember, 4> kMembers = {{
    {Start::kOne, 1, -2, -2},         // f
    {Start::kZ, 1, -1, -1},           // g
    {Start::kHalfZSquared, 2, 1, 0},  // f'
    {Start::kOne, 1, -1, -2},         // g'
}};

// The first term and the power it starts from.
struct StartValues {
  Complex sum;
  Complex power;
};

StartValues StartOf(Start start, const Complex& z) {
  switch (start) {
    case Start::kOne:
      return {Complex(1, 0), Complex(1, 0)};
    case Start::kZ:
      return {z, z};
    case Start::kHalfZSquared: {
      const Complex square = z * z;
      return {square / 2, square};
    }
  }
  return {};
}

}  // namespace

// The numerator and factorial products are carried in extended precision
// and every term is formed from them afresh, never from the previous term,
// so no ratio error accumulates over the passes.
AirySeriesResult AirySeriesSum(AirySeries series, const Complex& z) {
  const SeriesMember& member = kMembers[static_cast<std::size_t>(series)];
  auto [sum, power] = StartOf(member.start, z);
  long double numerator = 1;
  long double factorial = member.factorial;
  for (int k = 1;; ++k) {
    numerator *= 3 * k + member.numerator_offset;
    // Three products by z, never one by z^3: each rounds, and the method's
    // values are those of this order.
    for (int step = 0; step < 3; ++step) {
      power *= z;
      factorial *= 3 * k + member.denominator_offset + step;
    }
    const Complex term =
        RoundToDouble(numerator) * power / RoundToDouble(factorial);
    sum += term;
    if (!(Abs(term) > kTermFloor)) return {sum, k};
  }
}

Complex AirySeriesF(const Complex& z) {
  return AirySeriesSum(AirySeries::kF, z).sum;
}

Complex AirySeriesG(const Complex& z) {
  return AirySeriesSum(AirySeries::kG, z).sum;
}

Complex AirySeriesFPrime(const Complex& z) {
  return AirySeriesSum(AirySeries::kFPrime, z).sum;
}

Complex AirySeriesGPrime(const Complex& z) {
  return AirySeriesSum(AirySeries::kGPrime, z).sum;
}

}  // namespace airy::detail
