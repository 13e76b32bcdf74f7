// Batches of points in no order, taken sorted by node. A vector of points
// at different nodes gathers its table rows lane by lane, and on points in
// no order that is a large part of a step's time; where its points share a
// node, the row is loaded once for all of them. So a chunk whose points
// crowd onto few nodes, in no order, is taken sorted by node (a counting
// sort) and its values put back in place; a value does not depend on the
// points beside it, so no bit changes. The nodes are RealNodeKeys'; the
// real batches give their own test of a sample. (The complex batches do not
// sort: their steps' gathers are a smaller part of a value's time, and a
// sort of their points cost as much as the shared loads saved.)
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>

#include "accurate/kernels.h"
#include "airy/fault.h"

namespace airy::accurate::detail {

inline constexpr std::size_t kSortedChunk = 16384;
static_assert(kSortedChunk <= 65535, "the order is kept in 16 bits");
// Sorting pays where a node has this many of the chunk's points on average,
// and for chunks of at least so many points: below, the counts would cost
// more than they can save.
inline constexpr std::size_t kPointsPerNode = 12;
inline constexpr std::size_t kSortFrom = 1024;
// The points looked at first to see whether a chunk is worth sorting.
inline constexpr std::size_t kSample = 64;

// Whether half of the first points or more are at the node of the one
// before (key: theirs, kSample of them): points in order, whose vectors
// share their nodes already.
inline bool FirstInOrder(const std::uint16_t* key) {
  std::size_t same = 0;
  for (std::size_t i = 1; i < kSample; ++i) {
    same += key[i] == key[i - 1] ? 1 : 0;
  }
  return 2 * same >= kSample;
}

// A sorted chunk's room: the points' nodes, their order, the points.
struct SortScratch {
  std::uint16_t key[kSortedChunk];
  std::uint16_t order[kSortedChunk];
  double sorted[kSortedChunk];
};

// The order of x[0 .. count) by their nodes key[i] (kRealNodeKeys: at no
// node) into order, and the points in that order into sorted, or false
// where it would not pay: too few points a node, or points already in
// order.
inline bool NodeOrder(const double* x, std::size_t count,
                      const std::uint16_t* key, std::uint16_t* order,
                      double* sorted) {
  constexpr int none = kRealNodeKeys;
  std::uint16_t first[none + 1] = {};
  std::size_t same = 0;
  for (std::size_t i = 0; i < count; ++i) {
    ++first[key[i]];
    same += i > 0 && key[i] == key[i - 1] ? 1 : 0;
  }
  std::size_t nodes = 0;
  for (int k = 0; k < none; ++k) nodes += first[k] != 0 ? 1 : 0;
  const std::size_t at_nodes = count - first[none];
  if (at_nodes < kPointsPerNode * nodes || 2 * same >= at_nodes) return false;
  // first[k]: where the points of key k start.
  std::size_t sum = 0;
  for (int k = 0; k <= none; ++k) {
    const std::size_t n = first[k];
    first[k] = static_cast<std::uint16_t>(sum);
    sum += n;
  }
  for (std::size_t i = 0; i < count; ++i) {
    const std::size_t at = first[key[i]]++;
    order[at] = static_cast<std::uint16_t>(i);
    sorted[at] = x[i];
  }
  return true;
}

// blocks(points, n, to, faults) on the points sorted[k] = x[order[k]] in
// turn, kBatchBlock at a time, each value and fault put back at its point
// (rows: 1 for one function, 4 for all four).
template <class Blocks>
void SortedBlocks(const double* sorted, std::size_t count,
                  const std::uint16_t* order, int rows, double* const out[4],
                  Fault* faults, const Blocks& blocks) {
  // Most points have no fault: only the others are put back one by one.
  if (faults != nullptr) std::fill(faults, faults + count, Fault::kNone);
  double values[4][kBatchBlock];
  double* const to[4] = {values[0], values[1], values[2], values[3]};
  for (std::size_t start = 0; start < count; start += kBatchBlock) {
    const std::size_t n = std::min(kBatchBlock, count - start);
    Fault block_faults[kBatchBlock];
    blocks(sorted + start, n, to, faults != nullptr ? block_faults : nullptr);
    const std::uint16_t* at = order + start;
    for (int r = 0; r < rows; ++r) {
      for (std::size_t i = 0; i < n; ++i) out[r][at[i]] = to[r][i];
    }
    if (faults == nullptr) continue;
    for (std::size_t i = 0; i < n; ++i) {
      if (block_faults[i] != Fault::kNone) faults[at[i]] = block_faults[i];
    }
  }
}

// The points in chunks of kSortedChunk: blocks(points, n, to, faults) on
// each chunk as it comes, or sorted by node where rules_out(points, n)
// does not rule that out and the counts say it pays.
template <class RulesOut, class Blocks>
void SortedChunks(const double* x, std::size_t count, int rows,
                  double* const out[4], Fault* faults,
                  const RulesOut& rules_out, const Blocks& blocks) {
  std::unique_ptr<SortScratch> scratch;
  for (std::size_t start = 0; start < count; start += kSortedChunk) {
    const std::size_t n = std::min(kSortedChunk, count - start);
    double* const to[4] = {out[0] + start, rows > 1 ? out[1] + start : nullptr,
                           rows > 1 ? out[2] + start : nullptr,
                           rows > 1 ? out[3] + start : nullptr};
    Fault* const f = faults != nullptr ? faults + start : nullptr;
    if (n >= kSortFrom && !rules_out(x + start, n)) {
      // Too large for the stack; without the memory, the points go as
      // they come.
      if (scratch == nullptr) scratch.reset(new (std::nothrow) SortScratch);
      if (scratch != nullptr) {
        RealNodeKeys(x + start, n, scratch->key);
        // A copy first, as NodeOrder makes it: out may be x itself.
        if (NodeOrder(x + start, n, scratch->key, scratch->order,
                      scratch->sorted)) {
          SortedBlocks(scratch->sorted, n, scratch->order, rows, to, f, blocks);
          continue;
        }
      }
    }
    blocks(x + start, n, to, f);
  }
}

}  // namespace airy::accurate::detail
