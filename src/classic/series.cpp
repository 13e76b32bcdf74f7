#include "classic/series.h"

#include "classic/series_products.h"

namespace airy::classic::detail {
namespace {

constexpr double kTermFloor = 1e-15;

// |t| > 1e-15, decided from the parts wherever that is certain: |t| is at
// least the larger part and at most the sum of the parts (the extended root
// of the extended sum of squares is within a few units of the 64th bit of
// the exact modulus, far inside the margin of 2^-40). Only between the two
// is the modulus formed, as the method forms it.
constexpr double kSurelyBelow = kTermFloor * (1 - 0x1p-40);

bool AboveFloor(const Complex& term) {
  const double re = std::fabs(term.re);
  const double im = std::fabs(term.im);
  if (re > kTermFloor || im > kTermFloor) return true;
  if (re + im < kSurelyBelow) return false;
  return Abs(term) > kTermFloor;
}

// Where a sum starts: its first term is also the power the passes multiply.
// f and g' start at 1, g at z, f' at z^2 / 2 from the power z^2.
enum class Chain { kOne, kZ, kZSquared };

constexpr std::array<Chain, 4> kChainOf = {Chain::kOne, Chain::kZ,
                                           Chain::kZSquared, Chain::kOne};

struct StartValues {
  Complex sum;
  Complex power;
};

template <class Rounding>
StartValues StartOf(AirySeries series, const Complex& z) {
  switch (kChainOf[static_cast<std::size_t>(series)]) {
    case Chain::kOne:
      return {Complex(1, 0), Complex(1, 0)};
    case Chain::kZ:
      return {z, z};
    case Chain::kZSquared: {
      const Complex square = Multiply<Rounding>(z, z);
      return {Divide<Rounding>(square, 2), square};
    }
  }
  return {};
}

// Pass k's term from the products after pass k, tabled or carried on.
template <class Rounding>
Complex Term(double numerator, const Complex& power, double factorial) {
  return Divide<Rounding>(Scale<Rounding>(numerator, power), factorial);
}

}  // namespace

// The numerator and factorial products are carried in extended precision
// and every term is formed from them afresh, never from the previous term,
// so no ratio error accumulates over the passes. For the first
// kTabledPasses passes they come from the table, which holds the same
// extended products; a sum far outside |z| <= 5 carries them on, and stops
// with an overflow when the factorial leaves the double range.
AirySeriesResult AirySeriesSum(AirySeries series, const Complex& z) {
  const auto index = static_cast<std::size_t>(series);
  const SeriesRecurrence& member = kSeriesRecurrences[index];
  const SeriesProducts& products = kSeriesProducts[index];
  auto [sum, power] = StartOf<Checked>(series, z);
  long double numerator = 1;
  long double factorial = member.first_factorial;
  for (int k = 1;; ++k) {
    const bool tabled = k <= kTabledPasses;
    if (tabled) {
      numerator = products.numerator[static_cast<std::size_t>(k - 1)];
      factorial = products.factorial[static_cast<std::size_t>(k - 1)];
    } else {
      numerator *= 3 * k + member.numerator_offset;
    }
    // Three products by z, never one by z^3: each rounds, and the method's
    // values are those of this order.
    for (int step = 0; step < 3; ++step) {
      power *= z;
      if (!tabled) factorial *= 3 * k + member.denominator_offset + step;
    }
    const Complex term = Term<Checked>(RoundToDouble(numerator), power,
                                       RoundToDouble(factorial));
    sum += term;
    if (!AboveFloor(term)) return {sum, k};
  }
}

namespace {

// The sums of N points side by side (see AirySeriesInterleaved). The chains
// of powers and the running sums are listed, each sum naming its chain.
template <std::size_t N>
void SumSideBySide(SeriesPoint* points) {
  struct RunningSum {
    AirySeries series;
    std::size_t chain;
    std::size_t point;
    bool running;
  };
  std::array<Complex, 3 * N> chain_z;
  std::array<Complex, 3 * N> power;
  std::array<RunningSum, 4 * N> sums;
  std::array<Complex, 4 * N> sum;
  std::size_t chain_count = 0;
  std::size_t sum_count = 0;
  for (std::size_t p = 0; p < N; ++p) {
    const Complex& z = points[p].z;
    // Chain::kOne, kZ and kZSquared of this point, where needed.
    std::array<std::size_t, 3> chain_of_kind{};
    const auto add_chain = [&](Chain kind, const Complex& start) {
      chain_of_kind[static_cast<std::size_t>(kind)] = chain_count;
      chain_z[chain_count] = z;
      power[chain_count++] = start;
    };
    const auto add_sum = [&](AirySeries series) {
      const StartValues start = StartOf<Unchecked>(series, z);
      const std::size_t chain = chain_of_kind[static_cast<std::size_t>(
          kChainOf[static_cast<std::size_t>(series)])];
      sum[sum_count] = start.sum;
      sums[sum_count++] = {series, chain, p, true};
    };
    add_chain(Chain::kOne, Complex(1, 0));
    if (points[p].ai) {
      add_chain(Chain::kZ, z);
      add_sum(AirySeries::kF);
      add_sum(AirySeries::kG);
    }
    if (points[p].ai_prime) {
      add_chain(Chain::kZSquared,
                StartOf<Unchecked>(AirySeries::kFPrime, z).power);
      add_sum(AirySeries::kFPrime);
      add_sum(AirySeries::kGPrime);
    }
  }

  std::size_t running = sum_count;
  for (int k = 1; running > 0; ++k) {
    if (k > kTabledPasses) {
      for (std::size_t s = 0; s < sum_count; ++s) {
        if (sums[s].running) {
          sum[s] = AirySeriesSum(sums[s].series, chain_z[sums[s].chain]).sum;
          sums[s].running = false;
        }
      }
      break;
    }
    // The three products by z of every chain, step by step across the
    // chains: each chain's own order is the method's.
    for (int step = 0; step < 3; ++step) {
      for (std::size_t c = 0; c < chain_count; ++c) {
        MultiplyInPlace<Unchecked>(power[c], chain_z[c]);
      }
    }
    const auto i = static_cast<std::size_t>(k - 1);
    for (std::size_t s = 0; s < sum_count; ++s) {
      if (!sums[s].running) continue;
      const SeriesProducts& products =
          kSeriesProducts[static_cast<std::size_t>(sums[s].series)];
      Complex term;
      AddScaledQuotient<Unchecked>(sum[s], products.numerator_double[i],
                                   power[sums[s].chain],
                                   products.factorial_double[i], term);
      if (!AboveFloor(term)) {
        sums[s].running = false;
        --running;
      }
    }
  }
  for (std::size_t s = 0; s < sum_count; ++s) {
    points[sums[s].point].sums[static_cast<std::size_t>(sums[s].series)] =
        sum[s];
  }
}

}  // namespace

// Within |z| <= 5 the largest power formed is below 5^70 < 1e49 and the
// largest rounded product below 170!, every term and sum stays below
// e^5 times the sum of the moduli of the terms, and no divisor is zero, so
// no value needs a check. Every term falls below 1e-15 well before the table
// ends (after at most 22 passes); a sum that would still run past it is
// summed again from the start, by AirySeriesSum, to the same bits.
void AirySeriesInterleaved(std::span<SeriesPoint> points) {
  for (; points.size() > kMaxSeriesPoints;
       points = points.subspan(kMaxSeriesPoints)) {
    SumSideBySide<kMaxSeriesPoints>(points.data());
  }
  switch (points.size()) {
    case 0:
      return;
    case 1:
      return SumSideBySide<1>(points.data());
    case 2:
      return SumSideBySide<2>(points.data());
    case 3:
      return SumSideBySide<3>(points.data());
    default:
      return SumSideBySide<4>(points.data());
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

}  // namespace airy::classic::detail
