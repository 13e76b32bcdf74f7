// The Taylor steps of many points at once, on the widest vector unit the
// processor has (chosen at run time), with the bits of the one-lane steps
// of taylor.cpp. The callers (taylor.cpp) locate the nodes; these only run
// the arithmetic. Every array is read and written in whole vectors: its
// length rounded up to kMaxLanes must be accessible, the points past the
// end of the batch any valid ones.
#pragma once

#include <cstddef>
#include <cstdint>

namespace airy::accurate::detail {

// The most doubles a vector of any target holds (AVX-512).
inline constexpr std::size_t kMaxLanes = 8;
// The Taylor coefficients of a real node beyond y0 and y1.
inline constexpr int kLaneRealTerms = 16;

// Steps of complex points from their nodes. table + offset[i] is the first
// of the 8 fields (re hi, re lo, im hi, im lo of y0, then of y1) of the
// first solution at point i's node, the second solution's follow at + 8.
// out[q * stride + i], q = (2 s + p) * 2 + c: solution s, value (p = 0) or
// derivative (p = 1), real (c = 0) or imaginary (c = 1) part.
struct ComplexLaneJob {
  const double* table;
  const std::int64_t* offset;
  const double* z0_re;
  const double* z0_im;
  const double* d_re;
  const double* d_im;
  std::size_t count;
  double* out;
  std::size_t stride;
};
// solutions: 1 or 2; terms: 15 to 18.
void ComplexLanes(const ComplexLaneJob& job, int solutions, int terms);

// Steps of real points from their rows: table + offset[i] is point i's
// node row (y0 hi, lo, y1 hi, lo, c_2 ... c_17), x0[i] the node, d[i] its
// step. parts: 1 writes the values to y, 2 the derivatives to dy, 3 both.
void RealLanes(const double* table, const std::int64_t* offset,
               const double* x0, const double* d, std::size_t count, int parts,
               double* y, double* dy);

// The name of the instruction set the two above run on.
const char* LaneTarget();

}  // namespace airy::accurate::detail
