// The accurate family's batches: the checks of the arrays, the split over
// threads and the statuses; the values come from detail::Many (real.cpp,
// complex.cpp) and the zeros' single calls.
#include <algorithm>
#include <atomic>
#include <complex>
#include <cstddef>
#include <initializer_list>
#include <stdexcept>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

#include "accurate/forms.h"
#include "accurate/lanes.h"
#include "accurate/report.h"
#include "airy/airy.h"

namespace airy {
namespace {

using accurate::detail::Reset;

// Checked before anything is written.
void CheckArrays(
    std::size_t count, const void* in,
    std::initializer_list<std::pair<const void*, std::size_t>> outs,
    const Status* statuses, std::size_t statuses_count) {
  for (const auto& [data, size] : outs) {
    if (size != count) {
      throw std::length_error(
          "airy: a batch needs as many values as arguments");
    }
    if (count != 0 && data == nullptr) {
      throw std::invalid_argument("airy: a batch's output array is null");
    }
  }
  if ((statuses != nullptr || statuses_count != 0) && statuses_count != count) {
    throw std::length_error(
        "airy: a batch needs as many statuses as arguments");
  }
  if (count != 0 &&
      (in == nullptr || (statuses_count != 0 && statuses == nullptr))) {
    throw std::invalid_argument("airy: a batch's input array is null");
  }
}

void Tally(BatchStatus& status, Fault fault, std::size_t i) {
  std::size_t* count = nullptr;
  std::size_t* first = nullptr;
  switch (fault) {
    case Fault::kNone:
      return;
    case Fault::kOverflow:
      count = &status.overflow;
      first = &status.first_overflow;
      break;
    case Fault::kUnderflow:
      count = &status.underflow;
      first = &status.first_underflow;
      break;
    case Fault::kRootNumber:
      count = &status.root_number;
      first = &status.first_root_number;
      break;
    default:
      count = &status.invalid;
      first = &status.first_invalid;
      break;
  }
  if (*count == 0) *first = i;
  ++*count;
}

// Adds a later run's counts; its first points come after this one's.
void Merge(BatchStatus& into, const BatchStatus& run) {
  const auto add = [](std::size_t& count, std::size_t& first,
                      std::size_t run_count, std::size_t run_first) {
    if (count == 0 && run_count != 0) first = run_first;
    count += run_count;
  };
  add(into.overflow, into.first_overflow, run.overflow, run.first_overflow);
  add(into.underflow, into.first_underflow, run.underflow, run.first_underflow);
  add(into.invalid, into.first_invalid, run.invalid, run.first_invalid);
  add(into.root_number, into.first_root_number, run.root_number,
      run.first_root_number);
}

// The faults of a run are gathered this many at a time: as many points as
// the real batches take sorted at once (node_order.h).
constexpr std::size_t kFaultBlock = 16384;
// Fewer points than this per thread are not worth a thread.
constexpr std::size_t kPointsPerThread = 2048;

// Runs work(first, last, status) over [0, count) on `threads` threads, the
// calling thread one of them, and merges the statuses in the order of the
// points. The points are dealt out in runs from a shared counter rather
// than in one share per thread, so that a thread the system slows down
// (another program on its core) takes fewer runs instead of holding up the
// batch; each run has its own status, merged at the end.
template <class Work>
BatchStatus Split(std::size_t count, unsigned threads, Work work) {
  if (threads == 0) threads = std::max(1u, std::thread::hardware_concurrency());
  const std::size_t useful = std::max<std::size_t>(1, count / kPointsPerThread);
  const std::size_t workers = std::min<std::size_t>(threads, useful);
  if (workers == 1) {
    BatchStatus total;
    work(0, count, total);
    return total;
  }
  // Some dozens of runs per thread, each long enough that taking it from
  // the counter costs nothing beside it.
  const std::size_t run =
      std::max<std::size_t>(kPointsPerThread / 2, count / (workers * 32));
  const std::size_t runs = (count + run - 1) / run;
  std::vector<BatchStatus> statuses(runs);
  std::atomic<std::size_t> next{0};
  const auto take_runs = [&] {
    for (;;) {
      const std::size_t r = next.fetch_add(1, std::memory_order_relaxed);
      if (r >= runs) return;
      work(r * run, std::min(count, (r + 1) * run), statuses[r]);
    }
  };
  {
    std::vector<std::jthread> helpers;
    helpers.reserve(workers - 1);
    for (std::size_t w = 1; w < workers; ++w) {
      try {
        helpers.emplace_back(take_runs);
      } catch (const std::system_error&) {
        break;  // no more threads to be had: the others do the rest
      }
    }
    take_runs();
  }
  BatchStatus total;
  for (const BatchStatus& s : statuses) Merge(total, s);
  return total;
}

// The faults of [first, last) into the run's status and the points'
// statuses.
void Record(const Fault* faults, std::size_t first, std::size_t last,
            BatchStatus& run, Status* statuses) {
  // Most runs have no fault: one pass over the bytes tells.
  unsigned any = 0;
  for (std::size_t i = 0; i < last - first; ++i) {
    any |= static_cast<unsigned char>(faults[i]);
  }
  static_assert(static_cast<unsigned char>(Fault::kNone) == 0);
  if (any == 0 && statuses == nullptr) return;
  for (std::size_t i = first; i < last; ++i) {
    const Fault fault = faults[i - first];
    Tally(run, fault, i);
    if (statuses != nullptr) {
      Reset(&statuses[i]);
      statuses[i].fault = fault;
    }
  }
}

template <class T>
void Values(const T* x, std::size_t count, T* const out[4], int j, bool scaled,
            BatchStatus* status, Status* statuses, unsigned threads) {
  const bool report = status != nullptr || statuses != nullptr;
  const BatchStatus total = Split(
      count, threads,
      [&](std::size_t first, std::size_t last, BatchStatus& run) {
        Fault faults[kFaultBlock];
        for (std::size_t at = first; at < last; at += kFaultBlock) {
          const std::size_t end = std::min(last, at + kFaultBlock);
          T* const shifted[4] = {out[0] + at, j < 0 ? out[1] + at : nullptr,
                                 j < 0 ? out[2] + at : nullptr,
                                 j < 0 ? out[3] + at : nullptr};
          accurate::detail::Many(x + at, end - at, j, scaled, shifted,
                                 report ? faults : nullptr);
          if (report) Record(faults, at, end, run, statuses);
        }
      });
  if (status != nullptr) *status = total;
}

template <class T>
void One(const T* x, std::size_t count, T* out, std::size_t out_count, int j,
         bool scaled, BatchStatus* status, Status* statuses,
         std::size_t statuses_count, unsigned threads) {
  CheckArrays(count, x, {{out, out_count}}, statuses, statuses_count);
  T* const outs[4] = {out, nullptr, nullptr, nullptr};
  Values(x, count, outs, j, scaled, status, statuses, threads);
}

template <class T>
void All(const T* x, std::size_t count, T* ai, std::size_t ai_count,
         T* ai_prime, std::size_t ai_prime_count, T* bi, std::size_t bi_count,
         T* bi_prime, std::size_t bi_prime_count, bool scaled,
         BatchStatus* status, Status* statuses, std::size_t statuses_count,
         unsigned threads) {
  CheckArrays(count, x,
              {{ai, ai_count},
               {ai_prime, ai_prime_count},
               {bi, bi_count},
               {bi_prime, bi_prime_count}},
              statuses, statuses_count);
  T* const outs[4] = {ai, ai_prime, bi, bi_prime};
  Values(x, count, outs, -1, scaled, status, statuses, threads);
}

void Zeros(int kind, const long long* s, std::size_t count, double* out,
           std::size_t out_count, BatchStatus* status, Status* statuses,
           std::size_t statuses_count, unsigned threads) {
  CheckArrays(count, s, {{out, out_count}}, statuses, statuses_count);
  if (status == nullptr && statuses == nullptr) {
    // The throwing form, as the single calls: nothing written on a fault.
    if (!accurate::detail::ValidRootNumbers(s, count)) {
      throw Error(Fault::kRootNumber);
    }
  }
  const auto run_zeros = [&](std::size_t first, std::size_t last,
                             BatchStatus& run) {
    const std::size_t others =
        accurate::detail::ZerosMany(kind, s + first, last - first, out + first);
    // Nothing to record where nobody asks, or where every root number is
    // valid and only the batch's status is asked for.
    if (statuses == nullptr && (status == nullptr || others == 0)) return;
    for (std::size_t i = first; i < last; ++i) {
      const Fault fault = accurate::detail::ValidRootNumber(s[i])
                              ? Fault::kNone
                              : Fault::kRootNumber;
      Tally(run, fault, i);
      if (statuses != nullptr) {
        Reset(&statuses[i]);
        statuses[i].fault = fault;
      }
    }
  };
  const BatchStatus total = Split(count, threads, run_zeros);
  if (status != nullptr) *status = total;
}

}  // namespace

// The types are whole arguments, never parts of an expression.
// NOLINTBEGIN(bugprone-macro-parentheses)
#define AIRY_BATCH_ONE(Name, T, j, scaled)                                     \
  void Name(const T* x, std::size_t count, T* out, std::size_t out_count,      \
            BatchStatus* status, Status* statuses, std::size_t statuses_count, \
            unsigned threads) {                                                \
    One(x, count, out, out_count, j, scaled, status, statuses, statuses_count, \
        threads);                                                              \
  }
#define AIRY_BATCH_ALL(Name, T, scaled)                                        \
  void Name(const T* x, std::size_t count, T* ai, std::size_t ai_count,        \
            T* ai_prime, std::size_t ai_prime_count, T* bi,                    \
            std::size_t bi_count, T* bi_prime, std::size_t bi_prime_count,     \
            BatchStatus* status, Status* statuses, std::size_t statuses_count, \
            unsigned threads) {                                                \
    All(x, count, ai, ai_count, ai_prime, ai_prime_count, bi, bi_count,        \
        bi_prime, bi_prime_count, scaled, status, statuses, statuses_count,    \
        threads);                                                              \
  }
#define AIRY_BATCH_FAMILY(T)                       \
  AIRY_BATCH_ONE(airy_ai, T, 0, false)             \
  AIRY_BATCH_ONE(airy_ai_prime, T, 1, false)       \
  AIRY_BATCH_ONE(airy_bi, T, 2, false)             \
  AIRY_BATCH_ONE(airy_bi_prime, T, 3, false)       \
  AIRY_BATCH_ALL(airy_all, T, false)               \
  AIRY_BATCH_ONE(airy_ai_scaled, T, 0, true)       \
  AIRY_BATCH_ONE(airy_ai_prime_scaled, T, 1, true) \
  AIRY_BATCH_ONE(airy_bi_scaled, T, 2, true)       \
  AIRY_BATCH_ONE(airy_bi_prime_scaled, T, 3, true) \
  AIRY_BATCH_ALL(airy_all_scaled, T, true)

AIRY_BATCH_FAMILY(double)
AIRY_BATCH_FAMILY(std::complex<double>)

#undef AIRY_BATCH_FAMILY
#undef AIRY_BATCH_ALL
#undef AIRY_BATCH_ONE
// NOLINTEND(bugprone-macro-parentheses)

#define AIRY_BATCH_ZERO(Name, kind)                                         \
  void Name(const long long* s, std::size_t count, double* out,             \
            std::size_t out_count, BatchStatus* status, Status* statuses,   \
            std::size_t statuses_count, unsigned threads) {                 \
    Zeros(kind, s, count, out, out_count, status, statuses, statuses_count, \
          threads);                                                         \
  }

AIRY_BATCH_ZERO(airy_ai_zero, 0)
AIRY_BATCH_ZERO(airy_ai_prime_zero, 1)
AIRY_BATCH_ZERO(airy_bi_zero, 2)
AIRY_BATCH_ZERO(airy_bi_prime_zero, 3)

#undef AIRY_BATCH_ZERO

const char* vector_target() noexcept { return accurate::detail::LaneTarget(); }

}  // namespace airy
