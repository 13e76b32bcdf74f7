// Which instance of the kernels runs: Highway's choice from what the
// processor has, limited by the environment (lanes.h's kTargetVariable).
#undef HWY_TARGET_INCLUDE
#define HWY_TARGET_INCLUDE "accurate/lanes/target.cpp"
#include "hwy/foreach_target.h"  // IWYU pragma: keep
// foreach_target.h first: it includes this file again once per target.
#include <cctype>
#include <cstdint>
#include <cstdlib>

#include "accurate/lanes.h"
#include "accurate/lanes/dispatch.h"
#include "hwy/highway.h"

HWY_BEFORE_NAMESPACE();
namespace airy::accurate::detail::HWY_NAMESPACE {

// Highway's baseline is SCALAR in a build with g++ and EMU128 (the same
// lane-by-lane arithmetic, as 128-bit vectors) in one with clang++: one
// name for both, so that a caller's name works with either build.
const char* LaneTargetT() {
  return HWY_TARGET == HWY_EMU128 ? "SCALAR" : hwy::TargetName(HWY_TARGET);
}

}  // namespace airy::accurate::detail::HWY_NAMESPACE
HWY_AFTER_NAMESPACE();

#if HWY_ONCE
namespace airy::accurate::detail {

namespace {

bool SameName(const char* a, const char* b) {
  for (; *a != '\0' && *b != '\0'; ++a, ++b) {
    if (std::toupper(static_cast<unsigned char>(*a)) !=
        std::toupper(static_cast<unsigned char>(*b))) {
      return false;
    }
  }
  return *a == *b;
}

}  // namespace

// The environment's limit, set once before the first kernel runs. Highway
// keeps its choice for the whole process, so the limit holds for every
// other user of Highway in it too.
void LimitTargetsOnce() {
  static const bool limited = [] {
    const std::int64_t wider = TargetsWiderThan(std::getenv(kTargetVariable));
    if (wider != 0) hwy::DisableTargets(wider);
    return true;
  }();
  static_cast<void>(limited);
}

std::int64_t TargetsWiderThan(const char* name) {
  if (name == nullptr) return 0;
  // The baseline answers to SCALAR and EMU128 in either build (LaneTargetT).
  const bool baseline = SameName(name, "SCALAR") || SameName(name, "EMU128");
  for (std::int64_t targets = HWY_TARGETS; targets != 0;
       targets &= targets - 1) {
    // Highway numbers its targets from the widest up, one bit each.
    const std::int64_t target = targets & -targets;
    const bool is_baseline = target == HWY_SCALAR || target == HWY_EMU128;
    if (baseline ? is_baseline : SameName(hwy::TargetName(target), name)) {
      return target - 1;
    }
  }
  return 0;
}

HWY_EXPORT(LaneTargetT);

const char* LaneTarget() { return AIRY_DISPATCH(LaneTargetT)(); }

}  // namespace airy::accurate::detail
#endif
