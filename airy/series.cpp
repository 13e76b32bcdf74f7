#include "airy/series.h"

namespace {

constexpr double kTermFloor = 1e-15;

// What tells the four sums apart. Pass k multiplies the numerator product by
// 3k + numerator_offset and the factorial by the three factors from
// 3k + denominator_offset on.
struct SeriesMember {
  Complex sum;
  Complex power;
  long double factorial;
  int numerator_offset;
  int denominator_offset;
};

SeriesMember Member(AirySeries series, const Complex& z) {
  switch (series) {
    case AirySeries::kF:
      return {Complex(1, 0), Complex(1, 0), 1, -2, -2};
    case AirySeries::kG:
      return {z, z, 1, -1, -1};
    case AirySeries::kFPrime: {
      const Complex square = z * z;
      return {square / 2, square, 2, 1, 0};
    }
    case AirySeries::kGPrime:
      break;
  }
  return {Complex(1, 0), Complex(1, 0), 1, -1, -2};
}

}  // namespace

// The numerator and factorial products are carried in extended precision
// and every term is formed from them afresh, never from the previous term,
// so no ratio error accumulates over the passes.
AirySeriesResult AirySeriesSum(AirySeries series, const Complex& z) {
  const SeriesMember member = Member(series, z);
  Complex sum = member.sum;
  Complex power = member.power;
  long double numerator = 1;
  long double factorial = member.factorial;
  for (int k = 1;; ++k) {
    numerator *= 3 * k + member.numerator_offset;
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
