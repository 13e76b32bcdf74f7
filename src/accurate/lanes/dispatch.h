// The one way the kernel files of this folder call their instances: every
// call passes the environment's limit on the targets first, so that it
// holds from the first kernel run (target.cpp).
#pragma once

namespace airy::accurate::detail {

// Disables, once for the process, the targets wider than the one named by
// kTargetVariable (lanes.h), if any.
void LimitTargetsOnce();

}  // namespace airy::accurate::detail

#define AIRY_DISPATCH(name) \
  (::airy::accurate::detail::LimitTargetsOnce(), HWY_DYNAMIC_DISPATCH(name))
