// The vector instances of the real expansions (real_expansion_steps.inc)
// on both sides of the axis, compiled once per instruction set.
#undef HWY_TARGET_INCLUDE
// Evaluates the expansions straight from arrays of x, with one routine for negative and one for
// positive arguments. Both form the powers of |x|, choose a term count per lane, and store only
// the values whose bit is set in want. The negative side also reports which values its error bound
// cannot vouch for; the positive side returns the exponents of two separately.
#define HWY_TARGET_INCLUDE "accurate/lanes/real_expansions.cpp"
#include "hwy/foreach_target.h"  // IWYU pragma: keep
// foreach_target.h first: it includes this file again once per target.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <type_traits>

#include "accurate/kernels.h"
#include "accurate/lanes.h"
#include "accurate/lanes/dispatch.h"
#include "hwy/highway.h"

HWY_BEFORE_NAMESPACE();
namespace airy::accurate::detail::HWY_NAMESPACE {
namespace {

// In this order: each file uses the ones before it.
// clang-format off
#include "accurate/lanes/vectors.inc"
#include "accurate/lane_arithmetic.inc"
#include "accurate/elementary_lanes.inc"
#include "accurate/coefficients.inc"
#include "accurate/expansion_steps.inc"
#include "accurate/real_expansion_steps.inc"
// clang-format on

template <class T>
HWY_INLINE void NegativeAt(const double* x, std::size_t i, unsigned want,
                           double* const v[4], double* unsure) {
  const T zero{};
  const T most = Splat(kExpansionTerms, zero);
  // Pi / 4 as a pair, so that the subtraction from zeta stays in double-double: an absolute error
  // there would pass straight into the sine and cosine.
  const TwoT<T> pi_quarter = {Splat(kPiQuarter.hi, zero),
                              Splat(kPiQuarter.lo, zero)};
  const RealPowersT<T> pw = RealPowersOf(Neg(LoadAt(x + i, zero)));
  TwoT<T> s;
  TwoT<T> c;
  SinCosDDT(SubDD(pw.zeta, pi_quarter), &s, &c);
  const T terms = TermCountOf(pw.zeta.hi) + Splat(2.0, zero);
  // Two terms more than TermCountOf gives, but no more than kExpansionTerms: a count one below
  // that limit would become one above it and is cut back.
  const T n = Select(Less(most, terms), most, terms);
  T values[4] = {};
  T prefactor[2] = {};
  NegativeValuesT(pw, InverseOfT(pw.zeta, pw.w), s, c, n, LargestOf(n), want,
                  values, prefactor);
  const T bound = NegativeBoundT(PhaseBoundT(pw.zeta.hi), pw.w);
  T flags = zero;
  // Bit j is added when value j was asked for and is not sure, so values 0 and 2 unsure give 1 + 4
  // = 5, and 0 means that all are sure.
  for (int j = 0; j < 4; ++j) {
    if ((want & (1u << j)) == 0) continue;
    StoreAt(values[j], v[j] + i);
    flags = flags + Select(SureT(values[j], prefactor[j % 2], bound), zero,
                           Splat(static_cast<double>(1u << j), zero));
  }
  StoreAt(flags, unsure + i);
}

void NegativeRun(const double* x, std::size_t count, unsigned want,
                 double* const v[4], double* unsure) {
  // The lane argument serves only for its type, which selects T for the body.
  InPairs(count, [&](std::size_t i, auto lane) {
    NegativeAt<decltype(lane)>(x, i, want, v, unsure);
  });
}

template <class T>
HWY_INLINE void PositiveAt(const double* x, std::size_t i, unsigned want,
                           bool scaled, double* const v[4],
                           double* const e[4]) {
  const T zero{};
  const T one = Splat(1.0, zero);
  const RealPowersT<T> pw = RealPowersOf(LoadAt(x + i, zero));
  TwoT<T> down = {one, zero};
  TwoT<T> up = {one, zero};
  T k_down = zero;
  T k_up = zero;
  // Scaled values leave both factors at 1 and both exponents at 0; otherwise only the exponentials
  // that want calls for are computed.
  if (!scaled) {
    if ((want & kWantAis) != 0) {
      down = ExpSplitSeriesT(NegDD(pw.zeta), &k_down);
    }
    if ((want & kWantBis) != 0) up = ExpSplitSeriesT(pw.zeta, &k_up);
  }
  // Used as it comes: the two extra terms and their cap belong to the negative side.
  const T n = TermCountOf(pw.zeta.hi);
  T values[4] = {};
  PositiveValuesT(pw, down, up, n, LargestOf(n), want, values);
  for (int j = 0; j < 4; ++j) {
    if ((want & (1u << j)) == 0) continue;
    StoreAt(values[j], v[j] + i);
    // Values 0 and 1 go with the decaying exponential, 2 and 3 with the growing one. Scaled calls
    // store zeros here, so e[j] is filled for each value asked for.
    StoreAt(j < 2 ? k_down : k_up, e[j] + i);
  }
}

void PositiveRun(const double* x, std::size_t count, unsigned want, bool scaled,
                 double* const v[4], double* const e[4]) {
  InPairs(count, [&](std::size_t i, auto lane) {
    PositiveAt<decltype(lane)>(x, i, want, scaled, v, e);
  });
}

}  // namespace

void PositiveLanesT(const double* x, std::size_t count, unsigned want,
                    bool scaled, double* const v[4], double* const e[4]) {
  PositiveRun(x, count, want, scaled, v, e);
}

void NegativeLanesT(const double* x, std::size_t count, unsigned want,
                    double* const v[4], double* unsure) {
  NegativeRun(x, count, want, v, unsure);
}

}  // namespace airy::accurate::detail::HWY_NAMESPACE
HWY_AFTER_NAMESPACE();

#if HWY_ONCE
namespace airy::accurate::detail {

HWY_EXPORT(NegativeLanesT);
HWY_EXPORT(PositiveLanesT);

// Entries of v for values not asked for are not touched, but unsure is written in every case.
void NegativeLanes(const double* x, std::size_t count, unsigned want,
                   double* const v[4], double* unsure) {
  AIRY_DISPATCH(NegativeLanesT)(x, count, want, v, unsure);
}

void PositiveLanes(const double* x, std::size_t count, unsigned want,
                   bool scaled, double* const v[4], double* const e[4]) {
  AIRY_DISPATCH(PositiveLanesT)(x, count, want, scaled, v, e);
}

}  // namespace airy::accurate::detail
#endif
