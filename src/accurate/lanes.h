// The Taylor steps, the expansions and the zeros of many points at once, on
// the widest vector unit the processor has (chosen at run time), with the
// bits of the single calls of taylor.cpp, expansions.cpp and zeros.cpp. The
// callers there lay out the tables; these locate the nodes and run the
// arithmetic. Every array but those said otherwise below is read and
// written in whole vectors: its length rounded up to kMaxLanes must be
// accessible, the points past the end of the batch any valid ones.
#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>

namespace airy::accurate::detail {

// The most doubles a vector of any target holds (AVX-512).
inline constexpr std::size_t kMaxLanes = 8;
// count rounded up to whole vectors of every target.
inline constexpr std::size_t WholeVectors(std::size_t count) {
  return (count + kMaxLanes - 1) / kMaxLanes * kMaxLanes;
}
// The Taylor coefficients of a real node beyond y0 and y1.
inline constexpr int kLaneRealTerms = 16;

// Steps of complex points z from their nearest nodes (j + i k) / per_unit
// (taylor_steps.inc's GridNodeOfT). Node (j, k) is entry row_start[k] + j
// of the table, `row` doubles each; its 8 fields (re hi, re lo, im hi, im
// lo of y0, then of y1) of the first solution start at 8 first, the second
// solution's follow at + 8. out[q * stride + i], q = (2 s + p) * 2 + c:
// solution s, value (p = 0) or derivative (p = 1), real (c = 0) or
// imaginary (c = 1) part.
struct ComplexLaneJob {
  const double* table;
  const double* row_start;
  double per_unit;
  double row;
  int first;
  const double* z_re;
  const double* z_im;
  std::size_t count;
  double* out;
  std::size_t stride;
};
// solutions: 1 or 2; terms: 15 to 18; parts: 1 the values only, 2 the
// derivatives only, 3 both (the rows of the part left out are not written).
void ComplexLanes(const ComplexLaneJob& job, int solutions, int terms,
                  int parts);

// The points (re[i], im[i]), i < count, grouped by r2 = re^2 + im^2, in
// order within each group: group g holds the points where r2 exceeds g of
// the increasing limits. Group g's coordinates go to sorted_re and
// sorted_im and their indices i to at from first[g] on; first[0] = 0 and
// first[4] = count. The three output arrays need room for count +
// kMaxLanes.
void GroupLanes(const double* re, const double* im, std::size_t count,
                const double (&limits)[3], double* sorted_re, double* sorted_im,
                double* at, std::size_t (&first)[5]);

// The factors of the scaled steps (elementary_lanes.inc's AiScaleOf and
// BiScaleOf) applied to the values ComplexLanes wrote (rows of `stride`
// doubles, solutions and first as there), at points z with their nodes
// (per_unit and row_start as there) and the nodes' zeta0 (NodeZetaOf's, re
// hi, re lo, im hi, im lo for each node in the table's order); the points
// where ZetaUnrefined(z) holds are left as they are, for the single step's
// code.
struct ScaleLaneJob {
  const double* z_re;
  const double* z_im;
  double per_unit;
  const double* row_start;
  const double* node_zeta;
  std::size_t count;
  double* values;
  std::size_t stride;
  int solutions;
  int first;  // 0: the first solution is Ai, 1: Bi
  int parts;  // as ComplexLanes wrote them
};
void ScaleLanes(const ScaleLaneJob& job);

// The nearest real nodes j / per_unit (a power of two) of count points x,
// for RealLanes: x0[i] = j / per_unit where at_node (else 0, for rows that
// do not take the node), d[i] = x[i] - j / per_unit (exact) and offset[i] =
// (j + first) stride. Writes count rounded up to kMaxLanes entries, those
// past count the first point's.
void RealNodeLanes(const double* x, std::size_t count, double per_unit,
                   double first, double stride, bool at_node, double* x0,
                   double* d, std::int64_t* offset);

// For ordering count points x by node: key[i] the nearest node j /
// per_unit at or below x[i] (a tie either way), counted from -reach, for
// |x[i]| <= reach, else none. Reads and writes count entries only.
void RealKeyLanes(const double* x, std::size_t count, double per_unit,
                  double reach, std::uint16_t none, std::uint16_t* key);

// Whether lo <= x[i] <= hi (|x[i]| where magnitudes) for every i < count
// (NaN is not). Reads count entries only.
bool AllWithinLanes(const double* x, std::size_t count, double lo, double hi,
                    bool magnitudes = false);
// Whether every x[i] is finite and not zero: values with no fault.
inline bool AllFiniteNonzeroLanes(const double* x, std::size_t count) {
  return AllWithinLanes(x, count, std::numeric_limits<double>::denorm_min(),
                        std::numeric_limits<double>::max(), true);
}

// Steps of real points from their rows: table + offset[i] is point i's
// node row (y0 hi, lo, y1 hi, lo, c_2 ... c_17), x0[i] the node, d[i] its
// step. parts: 1 writes the values to y, 2 the derivatives to dy, 3 both.
// near, unless null, receives for each point 1 where its value, 2 where
// its derivative, 3 where both lie next to a zero (taylor_steps.inc's
// NearAZeroT, on x < 0 only), 0 elsewhere; the count of those values is
// returned (the lanes past count included).
std::size_t RealLanes(const double* table, const std::int64_t* offset,
                      const double* x0, const double* d, std::size_t count,
                      int parts, double* y, double* dy, double* near);

// The values (derivative: the derivatives) of closer steps from the same
// rows (taylor_steps.inc's CloserStepT), to out.
void CloserLanes(const double* table, const std::int64_t* offset,
                 const double* x0, const double* d, std::size_t count,
                 bool derivative, double* out);

// The scaled forms at 0 < x < 2 from the same rows: each part of the step
// before its rounding times e^zeta (ai: Ai's row) or e^-zeta to
// double-double, rounded once, times its power of two.
void ScaledSmallLanes(const double* table, const std::int64_t* offset,
                      const double* x0, const double* d, std::size_t count,
                      int parts, bool ai, double* y, double* dy);

// The expansions' values, scaled or not, at many points with Im z > 0,
// 10 < |z| and |Re z|, Im z at most 2^32: row r of point i at
// rows[r * stride + i], the rows below. ExpansionTermLanes reads z and
// writes zeta, whether ph z > 2 pi / 3 (1 or 0), the terms and the
// values' real factor; ExpansionFactorLanes (unscaled) or
// ExpansionScaledFactorLanes writes the phase and the exponentials'
// mantissas (each to double-double, at the scale of the sum they enter)
// and the values' exponents, and marks the points whose phase the lanes
// leave to the single call's code; then ExpansionProductLanes or
// ExpansionScaledProductLanes writes the values before their powers of
// two. parts: 1 the values, 2 the derivatives, 3 both; want: bit j for
// value j (Ai, Ai', Bi, Bi'), only those formed.
inline constexpr int kRowX = 0;
inline constexpr int kRowY = 1;
inline constexpr int kRowZeta = 2;  // re hi, re lo, im hi, im lo
inline constexpr int kRowFar = 6;
// For p: base re, im, minus's small re, im, plus's small re, im.
inline constexpr int kRowTerms = 7;
inline constexpr int kRowScale = 19;  // the values' c / |q|^2: hi, lo
// cos hi, lo, sin hi, lo; then the terms' factors as hi, lo: Ai's m up to
// 2 pi / 3 (unscaled only), the e^-zeta terms' m, the e^zeta terms' m; then
// whether each of the last two counts.
inline constexpr int kRowFactors = 21;
inline constexpr int kRowOut = 33;        // for value j: re, im
inline constexpr int kRowExponents = 41;  // of Ai and Ai', of Bi and Bi'
inline constexpr int kRowRedo = 43;       // 1 where the phase needs the
                                          // single call's own path
// The scaled forms: Ai's factors beyond 2 pi / 3, laid out as kRowFactors
// (the phase of e^(2 zeta), unused, the m of 1 and of e^(2 zeta), whether
// they count).
inline constexpr int kRowAiFactors = 44;
inline constexpr int kExpansionRows = 56;
void ExpansionTermLanes(double* rows, std::size_t stride, std::size_t count,
                        int parts);
// zeta and ph z > 2 pi / 3 to cos and sin of Im zeta, and e^-+Re zeta as
// mantissas and exponents; bis: whether Bi or Bi' is wanted (else e^Re zeta
// is formed only beyond 2 pi / 3). Marks the points to redo.
void ExpansionFactorLanes(double* rows, std::size_t stride, std::size_t count,
                          bool bis);
void ExpansionProductLanes(double* rows, std::size_t stride, std::size_t count,
                           unsigned want);
// The same for the scaled forms: the factors (down: e^(-zeta - |Re zeta|),
// up: e^(zeta - |Re zeta|), and Ai's e^(2 zeta)) and the products. The
// scaled Ai and Ai' short of 2 pi / 3 take no factor: where nothing else
// is wanted, a vector on that side forms none and marks no point to redo.
void ExpansionScaledFactorLanes(double* rows, std::size_t stride,
                                std::size_t count, unsigned want);
void ExpansionScaledProductLanes(double* rows, std::size_t stride,
                                 std::size_t count, unsigned want);

// The real expansions on the negative axis (expansions.cpp's
// NegativeExpansionFirst) at count points x, -2^32 <= x < -100: value j to
// v[j][i] for bit j of want, and unsure[i] the bits of the wanted values
// that could be off by a quarter of their ulp, to be taken again next to
// their zeros.
void NegativeLanes(const double* x, std::size_t count, unsigned want,
                   double* const v[4], double* unsure);

// The real expansions on the positive axis (expansions.cpp's
// PositiveExpansion) at count points 100 < x <= 1e150, scaled or not:
// value j = v[j][i] 2^e[j][i] for bit j of want.
void PositiveLanes(const double* x, std::size_t count, unsigned want,
                   bool scaled, double* const v[4], double* const e[4]);

// The real zeros of kind 0 (Ai), 1 (Ai'), 2 (Bi) or 3 (Bi') past the table
// (zero_steps.inc) at root numbers s; out[i] is any where s[i] is not
// past the table or not valid, and the count of those is returned. Reads
// and writes count entries only.
std::size_t ZeroLanes(const std::int64_t* s, std::size_t count, int kind,
                      double* out);

// The values (derivative: the derivatives) next to the zeros on x < 0 of
// real_zero_steps.inc's NearZeroT, from the table rows of n rows, at count
// points x, read and written in whole vectors; far[i] is 1 where x[i] is
// too far from its zero for the series (v[i] is then any), else 0.
void NearZeroLanes(const double* rows, int n, double shift, bool derivative,
                   const double* x, std::size_t count, double* v, double* far);

// The name of the instruction set the ones above run on.
const char* LaneTarget();

// The environment variable that names the widest instruction set the
// kernels may take (by LaneTarget's names, in any case): one that the
// processor lacks leaves the widest it has below it, one that names no set
// built here leaves the widest of all. It is read once, before the first
// kernel runs.
inline constexpr char kTargetVariable[] = "AIRY_VECTOR_TARGET";

// Highway's bits of the instruction sets wider than the one named, 0 for a
// null name or one of no set built here.
std::int64_t TargetsWiderThan(const char* name);

}  // namespace airy::accurate::detail
