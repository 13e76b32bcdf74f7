// Real arguments: Taylor steps from the nodes for |x| <= 100 (for the scaled
// forms on 2 <= x <= 100 from nodes of the scaled functions), the expansions
// beyond, in real arithmetic so that the values are real and the cost stays
// that of a few dozen operations.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>
#include <new>

#include "accurate/forms.h"
#include "accurate/kernels.h"
#include "accurate/lanes.h"
#include "accurate/node_order.h"
#include "accurate/report.h"
#include "airy/airy.h"

namespace airy::accurate::detail {

namespace {

// The scaled forms for 0 < x < 2 from the unscaled steps: each value before
// its rounding times e^-+zeta to double-double, rounded once, so that the
// scaled values stay as faithful as the unscaled ones.
void ScaleTaylor(double x, unsigned want, double v[4], int e[4]) {
  DD t[4];
  TaylorRealUnrounded(x, want, t);
  const DD zeta = RealZeta(x);
  const RealExpDD up = ExpSplitDD(zeta);
  const RealExpDD down = ExpSplitDD(Neg(zeta));
  for (int j = 0; j < 4; ++j) {
    if (!Wants(want, 1u << j)) continue;
    const RealExpDD& f = j < 2 ? up : down;
    const DD p = Mul(t[j], f.m);
    v[j] = p.hi + p.lo;
    e[j] = f.k;
  }
}

}  // namespace

void RealValues(double x, unsigned want, bool scaled, double v[4], int e[4]) {
  constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
  constexpr double kInf = std::numeric_limits<double>::infinity();
  for (int j = 0; j < 4; ++j) {
    v[j] = 0.0;
    e[j] = 0;
  }
  if (!std::isfinite(x)) {
    for (int j = 0; j < 4; ++j) v[j] = kNaN;
    if (std::isnan(x)) return;
    if (x > 0) {
      // The scaled values follow x^(-+1/4).
      v[0] = 0.0;
      v[1] = scaled ? -kInf : -0.0;
      v[2] = scaled ? 0.0 : kInf;
      v[3] = kInf;
    } else {
      // Decaying oscillations for Ai and Bi; Ai' and Bi' grow and have no
      // limit.
      v[0] = 0.0;
      v[2] = 0.0;
    }
    return;
  }
  if (x > 100.0) {
    PositiveExpansion(x, want, scaled, v, e);
    return;
  }
  if (x < -100.0) {
    NegativeExpansion(x, want, v);
    return;
  }
  if (scaled && x >= kScaledNodesFrom) {
    TaylorScaledReal(x, want, v);
    return;
  }
  if (scaled && x > 0) {
    ScaleTaylor(x, want, v, e);
    return;
  }
  TaylorReal(x, want, v);
}

double One(double x, int j, bool scaled, Status* status) {
  double v[4];
  int e[4];
  RealValues(x, 1u << j, scaled, v, e);
  const double r = Ldexp(v[j], e[j]);
  if (status != nullptr) Report(x, r, status);
  return r;
}

AiryValues<double> All(double x, bool scaled, Status* status) {
  double v[4];
  int e[4];
  RealValues(x, 15u, scaled, v, e);
  const AiryValues<double> r = {Ldexp(v[0], e[0]), Ldexp(v[1], e[1]),
                                Ldexp(v[2], e[2]), Ldexp(v[3], e[3])};
  if (status != nullptr) {
    ReportAll(x, {r.ai, r.ai_prime, r.bi, r.bi_prime}, status);
  }
  return r;
}

namespace {

// The values of a block of points as the lanes write them, value j of
// point k at y[j][k], with the room they need.
struct LaneValues {
  alignas(64) double y[4][kLanePadded];
  double* const out[4] = {y[0], y[1], y[2], y[3]};
};

// Whether every one of the points takes the plain Taylor steps: |x| <= 100,
// and for the scaled forms x <= 0.
bool AllPlainSteps(const double* x, std::size_t count, bool scaled) {
  return AllWithinLanes(x, count, -100.0, scaled ? 0.0 : 100.0);
}

// The values of a block of finite points as the lanes gave them whole
// (value k of point i at values.y[k][i]) to the caller's arrays, with their
// faults; the faults are read from the rows, not from the caller's arrays,
// which may be one and the same.
void PutBlock(const LaneValues& values, std::size_t count, int j,
              double* const out[4], std::size_t start, Fault* faults) {
  const unsigned want = j < 0 ? 15u : 1u << j;
  for (int k = 0; k < 4; ++k) {
    if (!Wants(want, 1u << k)) continue;
    double* o = out[j < 0 ? k : 0] + start;
    for (std::size_t i = 0; i < count; ++i) o[i] = values.y[k][i];
  }
  if (faults == nullptr) return;
  // Values finite and not zero have no fault, as most blocks' are.
  bool fine = true;
  for (int k = 0; k < 4 && fine; ++k) {
    fine = !Wants(want, 1u << k) || AllFiniteNonzeroLanes(values.y[k], count);
  }
  if (fine) {
    std::fill(faults + start, faults + start + count, Fault::kNone);
    return;
  }
  for (std::size_t i = 0; i < count; ++i) {
    Fault fault = Fault::kNone;
    for (int k = 0; k < 4; ++k) {
      if (Wants(want, 1u << k)) {
        fault = Worse(fault, FaultOf(true, values.y[k][i], 0.0));
      }
    }
    faults[start + i] = fault;
  }
}

// The points of a block that all take one kernel's steps, which give the
// values whole (no power of two apart), straight to the caller's arrays:
// without the sorting out into kernels that LaneBlock does.
using StepsKernel = void (*)(const double*, std::size_t, unsigned,
                             double* const[4]);
void OneKernel(StepsKernel kernel, const double* x, std::size_t count, int j,
               double* const out[4], std::size_t start, Fault* faults) {
  LaneValues lanes;
  kernel(x, count, j < 0 ? 15u : 1u << j, lanes.out);
  PutBlock(lanes, count, j, out, start, faults);
}

// Whether LaneBlock takes x from the scaled forms' own nodes.
bool FromScaledNodes(double x, bool scaled) {
  return scaled && x >= kScaledNodesFrom;
}

// Whether every point takes the scaled forms' own nodes, up to x = 100.
bool AllFromScaledNodes(const double* x, std::size_t count) {
  return AllWithinLanes(x, count, kScaledNodesFrom, 100.0);
}

// Whether every point takes the scaled forms' steps near 0: 0 < x below
// the scaled nodes.
bool AllScaledSmall(const double* x, std::size_t count) {
  return AllWithinLanes(x, count, std::numeric_limits<double>::denorm_min(),
                        std::nextafter(kScaledNodesFrom, 0.0));
}

// The kernel that every one of the points takes, if there is one.
StepsKernel KernelOfAll(const double* x, std::size_t count, bool scaled) {
  if (AllPlainSteps(x, count, scaled)) return TaylorRealMany;
  if (!scaled) return nullptr;
  if (AllFromScaledNodes(x, count)) return TaylorScaledRealMany;
  if (AllScaledSmall(x, count)) return TaylorScaledSmallMany;
  return nullptr;
}

// Whether x goes to the lanes' blocks: |x| <= 100.
bool InLanes(double x) { return std::fabs(x) <= 100.0; }

bool AllInLanes(const double* x, std::size_t count) {
  return AllWithinLanes(x, count, -100.0, 100.0);
}

// Rows of `values` for the values wanted, null for the others.
struct WantedRows {
  double* row[4];
  WantedRows(LaneValues& values, unsigned want) {
    for (int j = 0; j < 4; ++j) {
      row[j] = Wants(want, 1u << j) ? values.y[j] : nullptr;
    }
  }
};

// Points that InLanes by their kernels, value j of point i to rows[j][i]
// where wanted: the lanes give the values whole (the scaled forms below 2,
// each times its exponential before its rounding, with their powers of two
// multiplied out).
void LaneBlock(const double* x, std::size_t count, unsigned want, bool scaled,
               double* const rows[4]) {
  double steps_x[kBatchBlock];
  std::size_t steps_at[kBatchBlock];
  double nodes_x[kBatchBlock];
  std::size_t nodes_at[kBatchBlock];
  double small_x[kBatchBlock];
  std::size_t small_at[kBatchBlock];
  std::size_t steps = 0;
  std::size_t nodes = 0;
  std::size_t small = 0;
  for (std::size_t i = 0; i < count; ++i) {
    const double xi = x[i];
    if (FromScaledNodes(xi, scaled)) {
      nodes_x[nodes] = xi;
      nodes_at[nodes++] = i;
    } else if (scaled && xi > 0) {
      small_x[small] = xi;
      small_at[small++] = i;
    } else {
      steps_x[steps] = xi;
      steps_at[steps++] = i;
    }
  }
  LaneValues lanes;
  const auto put = [&](const std::size_t* at, std::size_t n) {
    for (int j = 0; j < 4; ++j) {
      if (!Wants(want, 1u << j)) continue;
      for (std::size_t k = 0; k < n; ++k) rows[j][at[k]] = lanes.y[j][k];
    }
  };
  TaylorRealMany(steps_x, steps, want, lanes.out);
  put(steps_at, steps);
  TaylorScaledRealMany(nodes_x, nodes, want, lanes.out);
  put(nodes_at, nodes);
  TaylorScaledSmallMany(small_x, small, want, lanes.out);
  put(small_at, small);
}

}  // namespace

void RealValuesMany(const double* x, std::size_t count, unsigned want,
                    bool scaled, double (*v)[4], int (*e)[4]) {
  double lane_x[kBatchBlock];
  std::size_t lane_at[kBatchBlock];
  std::size_t lanes = 0;
  double far_x[kBatchBlock];
  std::size_t far_at[kBatchBlock];
  std::size_t far = 0;
  double up_x[kBatchBlock];
  std::size_t up_at[kBatchBlock];
  std::size_t up = 0;
  for (std::size_t i = 0; i < count; ++i) {
    for (int j = 0; j < 4; ++j) {
      v[i][j] = 0.0;
      e[i][j] = 0;
    }
    if (InLanes(x[i])) {
      lane_x[lanes] = x[i];
      lane_at[lanes++] = i;
    } else if (InNegativeLanes(x[i])) {
      far_x[far] = x[i];
      far_at[far++] = i;
    } else if (InPositiveLanes(x[i])) {
      up_x[up] = x[i];
      up_at[up++] = i;
    } else {
      RealValues(x[i], want, scaled, v[i], e[i]);
    }
  }
  LaneValues values;
  const WantedRows rows(values, want);
  const auto put = [&](const std::size_t* at, std::size_t n) {
    for (int j = 0; j < 4; ++j) {
      if (rows.row[j] == nullptr) continue;
      for (std::size_t k = 0; k < n; ++k) v[at[k]][j] = rows.row[j][k];
    }
  };
  LaneBlock(lane_x, lanes, want, scaled, rows.row);
  put(lane_at, lanes);
  // The negative axis' expansions are the same scaled or not.
  NegativeExpansionMany(far_x, far, want, rows.row);
  put(far_at, far);
  PositiveExpansionMany(up_x, up, want, scaled, up_at, v, e);
}

namespace {

// The points in blocks as they come: value j of point i (all four where
// j < 0) to out[j][i], its fault to faults[i] when asked.
void Blocks(const double* x, std::size_t count, int j, bool scaled,
            double* const out[4], Fault* faults) {
  const unsigned want = j < 0 ? 15u : 1u << j;
  for (std::size_t start = 0; start < count; start += kBatchBlock) {
    const std::size_t n = std::min(kBatchBlock, count - start);
    // A copy first: out may be x itself.
    double block[kBatchBlock];
    for (std::size_t i = 0; i < n; ++i) block[i] = x[start + i];
    if (const StepsKernel kernel = KernelOfAll(block, n, scaled)) {
      OneKernel(kernel, block, n, j, out, start, faults);
      continue;
    }
    const bool steps = AllInLanes(block, n);
    if (steps || std::all_of(block, block + n, InNegativeLanes)) {
      LaneValues values;
      const WantedRows rows(values, want);
      if (steps) {
        LaneBlock(block, n, want, scaled, rows.row);
      } else {
        NegativeExpansionMany(block, n, want, rows.row);
      }
      PutBlock(values, n, j, out, start, faults);
      continue;
    }
    double v[kBatchBlock][4];
    int e[kBatchBlock][4];
    RealValuesMany(block, n, want, scaled, v, e);
    for (std::size_t i = 0; i < n; ++i) {
      const bool finite = std::isfinite(block[i]);
      if (j >= 0) {
        const double r = Ldexp(v[i][j], e[i][j]);
        out[0][start + i] = r;
        if (faults != nullptr) faults[start + i] = FaultOf(finite, r, 0.0);
        continue;
      }
      Fault fault = Fault::kNone;
      for (int k = 0; k < 4; ++k) {
        const double r = Ldexp(v[i][k], e[i][k]);
        out[k][start + i] = r;
        fault = Worse(fault, FaultOf(finite, r, 0.0));
      }
      if (faults != nullptr) faults[start + i] = fault;
    }
  }
}

// Whether a sample spread over the chunk rules sorting out: its middle three
// quarters at nodes too far apart for the chunk's points to crowd there,
// or its first points in order. The middle, so that a few points far off
// do not decide.
bool SampleRulesOut(const double* x, std::size_t count) {
  double sample[kSample];
  std::uint16_t key[kSample];
  for (std::size_t i = 0; i < kSample; ++i) sample[i] = x[i * count / kSample];
  RealNodeKeys(sample, kSample, key);
  std::sort(key, key + kSample);
  const std::size_t spread = key[kSample - kSample / 8 - 1] - key[kSample / 8];
  if (count < kPointsPerNode * (spread + 1)) return true;
  RealNodeKeys(x, kSample, key);
  return FirstInOrder(key);
}

}  // namespace

void Many(const double* x, std::size_t count, int j, bool scaled,
          double* const out[4], Fault* faults) {
  SortedChunks(x, count, j < 0 ? 4 : 1, out, faults, SampleRulesOut,
               [&](const double* points, std::size_t n, double* const to[4],
                   Fault* f) { Blocks(points, n, j, scaled, to, f); });
}

}  // namespace airy::accurate::detail
