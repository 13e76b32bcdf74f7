// The unchecked evaluation of a call: the points inside the sector it needs
// (its leaves), evaluated side by side, and where each value comes from.
#pragma once

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <span>

#include "classic/asymptotic.h"
#include "classic/front_ends.h"
#include "classic/method.h"
#include "classic/series.h"

namespace airy::classic::detail {

// The points inside the sector at which one call needs Ai, Ai' or both, for
// the unchecked evaluation: each is evaluated once, side by side with the
// others, by the series or the expansions.
// Sized per call, since every Complex starts as zero and larger tables
// would cost their clearing.
template <std::size_t kCapacity>
class Leaves {
 public:
  // The index of the point's leaf, shared with an earlier one at the same
  // point (the same bits, so the same values).
  std::size_t Add(const Complex& z, bool prime) {
    for (std::size_t i = 0; i < count_; ++i) {
      if (SameBits(leaves_[i].z, z)) {
        (prime ? leaves_[i].ai_prime : leaves_[i].ai) = true;
        return i;
      }
    }
    leaves_[count_] = {z, Abs(z), !prime, prime, {}, {}};
    return count_++;
  }

  void Evaluate() {
    std::array<SeriesPoint, kCapacity> series;
    std::array<std::size_t, kCapacity> series_leaf;
    std::size_t series_count = 0;
    std::array<ExpansionPoint, kCapacity> expansions;
    std::array<std::size_t, kCapacity> expansion_leaf;
    std::size_t expansion_count = 0;
    for (std::size_t i = 0; i < count_; ++i) {
      const Leaf& leaf = leaves_[i];
      if (leaf.modulus > kSeriesRadius) {
        expansion_leaf[expansion_count] = i;
        expansions[expansion_count++] = leaf;
      } else {
        series_leaf[series_count] = i;
        series[series_count++] = {leaf.z, leaf.ai, leaf.ai_prime, {}};
      }
    }
    for (std::size_t first = 0; first < series_count;
         first += kMaxSeriesPoints) {
      AirySeriesInterleaved(std::span(series).subspan(
          first, std::min(kMaxSeriesPoints, series_count - first)));
    }
    for (std::size_t first = 0; first < expansion_count;
         first += kMaxExpansionPoints) {
      AiryAsymptoticInterleaved(
          std::span(expansions)
              .subspan(first,
                       std::min(kMaxExpansionPoints, expansion_count - first)));
    }
    for (std::size_t j = 0; j < series_count; ++j) {
      Leaf& leaf = leaves_[series_leaf[j]];
      if (leaf.ai) leaf.value_ai = CombineSums(false, series[j].sums);
      if (leaf.ai_prime)
        leaf.value_ai_prime = CombineSums(true, series[j].sums);
    }
    for (std::size_t j = 0; j < expansion_count; ++j) {
      Leaf& leaf = leaves_[expansion_leaf[j]];
      leaf.value_ai = expansions[j].value_ai;
      leaf.value_ai_prime = expansions[j].value_ai_prime;
    }
  }

  [[nodiscard]] const Complex& Value(std::size_t i, bool prime) const {
    return prime ? leaves_[i].value_ai_prime : leaves_[i].value_ai;
  }

 private:
  // A leaf is what the expansions take: the point, its modulus, the
  // functions wanted and their values; the series fill the values too.
  using Leaf = ExpansionPoint;

  static bool SameBits(const Complex& a, const Complex& b) {
    return std::bit_cast<std::uint64_t>(a.re) ==
               std::bit_cast<std::uint64_t>(b.re) &&
           std::bit_cast<std::uint64_t>(a.im) ==
               std::bit_cast<std::uint64_t>(b.im);
  }

  std::array<Leaf, kCapacity> leaves_;
  std::size_t count_ = 0;
};

// Where one function's value at a point comes from: its own leaf, or the two
// leaves of the rotated arguments.
struct Plan {
  const FunctionMember* member;
  bool rotated;
  std::size_t first;
  std::size_t second;
};

// False where a rotated argument tests outside the sector once more (within
// rounding of the rays): the checked evaluation then takes the call, with
// the same values.
template <class LeafSet>
bool PlanValue(const FunctionMember& member, const Complex& z, LeafSet& leaves,
               Plan& plan) {
  if (!OutsideSector(z)) {
    plan = {&member, false, leaves.Add(z, member.prime), 0};
    return true;
  }
  const Complex w1 = Multiply<Unchecked>(z, member.omega);
  const Complex w2 = Multiply<Unchecked>(z, member.omega_squared);
  if (OutsideSector(w1) || OutsideSector(w2)) return false;
  plan = {&member, true, leaves.Add(w1, member.prime),
          leaves.Add(w2, member.prime)};
  return true;
}

// The value as Evaluate forms it: e^(-+i pi/3) times the rotated values.
template <class LeafSet>
Complex ValueOf(const Plan& plan, const LeafSet& leaves) {
  const bool prime = plan.member->prime;
  if (!plan.rotated) return leaves.Value(plan.first, prime);
  const Complex p1 = Multiply<Unchecked>(plan.member->factor_omega,
                                         leaves.Value(plan.first, prime));
  const Complex p2 = Multiply<Unchecked>(plan.member->factor_squared,
                                         leaves.Value(plan.second, prime));
  return Add<Unchecked>(p2, p1);
}

inline bool WithoutChecks(const Complex& z) {
  return Abs(z) <= kUncheckedRadius;
}

}  // namespace airy::classic::detail
