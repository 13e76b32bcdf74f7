// The inner loops of the ufuncs: read an argument of the array's type, widen
// it to what the library takes, call the library, narrow each result to the
// output's type. No arithmetic happens here beyond those conversions, so the
// values are the library's to the bit in double and complex128, and the
// library's rounded once in float32 and complex64.
//
// Floating-point errors reach NumPy the way np.exp's do: NumPy clears the
// processor's exception flags before a loop and reads them after it. The
// library's own intermediate operations may raise flags that say nothing
// about the result (an exponential that underflows in a term that does not
// matter, a test for overflow), so a loop puts the flags back as it found
// them and then raises exactly those that the Statuses reported, and those
// of narrowing a double to a float.
#pragma once

#define PY_SSIZE_T_CLEAN
#include <Python.h>
#define NPY_NO_DEPRECATED_API NPY_1_7_API_VERSION
#include <numpy/ndarraytypes.h>
#include <numpy/npy_math.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cfenv>
#include <climits>
#include <cmath>
#include <complex>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>
#include <type_traits>

#include "library.h"

namespace airy_python {

using Cd = std::complex<double>;
using Cf = std::complex<float>;

// The module's substitutions of the largest double for an overflowed
// exponential or power, over the whole process. Loops add their counts once
// per call, not per point.
inline std::atomic<long long> exp_substitutions{0};
inline std::atomic<long long> pow_substitutions{0};

// What the points of one loop call reported, as NumPy's flags.
struct Flags {
  bool overflow = false;
  bool underflow = false;
  bool invalid = false;
  bool divide = false;
  long long exp_substitutions = 0;
  long long pow_substitutions = 0;

  void Add(Fault fault) {
    switch (fault) {
      case Fault::kNone:
        break;
      case Fault::kOverflow:
        overflow = true;
        break;
      case Fault::kUnderflow:
        underflow = true;
        break;
      case Fault::kDivideByZero:
        divide = true;
        break;
      case Fault::kInvalid:
      case Fault::kRootNumber:
        invalid = true;
        break;
    }
  }
};

// Saves the processor's flags on entry; on exit restores them and raises
// those collected.
class FlagScope {
 public:
  FlagScope() { std::fegetexceptflag(&saved_, FE_ALL_EXCEPT); }
  FlagScope(const FlagScope&) = delete;
  FlagScope& operator=(const FlagScope&) = delete;
  ~FlagScope() {
    std::fesetexceptflag(&saved_, FE_ALL_EXCEPT);
    if (flags.overflow) npy_set_floatstatus_overflow();
    if (flags.underflow) npy_set_floatstatus_underflow();
    if (flags.invalid) npy_set_floatstatus_invalid();
    if (flags.divide) npy_set_floatstatus_divbyzero();
    if (flags.exp_substitutions != 0) {
      exp_substitutions.fetch_add(flags.exp_substitutions,
                                  std::memory_order_relaxed);
    }
    if (flags.pow_substitutions != 0) {
      pow_substitutions.fetch_add(flags.pow_substitutions,
                                  std::memory_order_relaxed);
    }
  }

  Flags flags;

 private:
  std::fexcept_t saved_{};
};

inline bool IsNan(double x) { return std::isnan(x); }
inline bool IsNan(Cd z) { return std::isnan(z.real()) || std::isnan(z.imag()); }
inline bool IsNan(long long) { return false; }

// A NaN argument gives NaN quietly, as it does in np.exp; the library calls
// it invalid.
template <class Arg>
void Note(Flags& flags, const Status& status, Arg arg) {
  if (status.fault == Fault::kInvalid && IsNan(arg)) return;
  flags.Add(status.fault);
}

// The argument as the library takes it. Root numbers beyond long long are
// out of every range: -1 is, too, and gives the same fault.
template <class Arg, class In>
Arg Widen(In in) {
  if constexpr (std::is_same_v<Arg, long long>) {
    if constexpr (std::is_same_v<In, std::uint64_t>) {
      return in > static_cast<std::uint64_t>(LLONG_MAX)
                 ? -1
                 : static_cast<long long>(in);
    } else {
      return static_cast<long long>(in);
    }
  } else if constexpr (std::is_same_v<In, Cf>) {
    return Arg(Cd(in));
  } else if constexpr (std::is_same_v<In, Cd>) {
    return in;
  } else {
    return Arg(static_cast<double>(in));
  }
}

// One rounding to float, with the flags of np.float32(x): overflow where a
// finite value becomes infinite, underflow where a nonzero one becomes 0.
inline float ToFloat(double x, Flags& flags) {
  const float y = static_cast<float>(x);
  if (std::isinf(y) && std::isfinite(x)) flags.overflow = true;
  if (y == 0 && x != 0) flags.underflow = true;
  return y;
}

template <class Out, class Result>
Out Narrow(Result r, Flags& flags) {
  if constexpr (std::is_same_v<Out, Result>) {
    return r;
  } else if constexpr (std::is_same_v<Out, float>) {
    return ToFloat(r, flags);
  } else if constexpr (std::is_same_v<Out, Cf>) {
    return Cf(ToFloat(r.real(), flags), ToFloat(r.imag(), flags));
  } else {
    static_assert(std::is_same_v<Out, Cd>);
    return Cd(r);
  }
}

template <class T>
T Load(const char* p) {
  T v;
  std::memcpy(&v, p, sizeof v);
  return v;
}

template <class T>
void Store(char* p, T v) {
  std::memcpy(p, &v, sizeof v);
}

// The points a loop hands to a batch call at a time.
inline constexpr std::size_t kBlock = 256;

// Below this many points a loop goes point by point.
inline constexpr npy_intp kFewPoints = 16;

// The points kBlock at a time through F::Block.
template <class In, class Arg, class Out, class F, class Result>
void BlockLoop(char** args, npy_intp n, const npy_intp* steps, Flags& flags) {
  constexpr std::size_t kOutputs = F::kOutputs;
  const char* in = args[0];
  std::array<char*, kOutputs> out;
  for (std::size_t j = 0; j < kOutputs; ++j) out[j] = args[j + 1];
  std::array<Arg, kBlock> block;
  std::array<std::array<Result, kBlock>, kOutputs> values;
  std::array<Result*, kOutputs> to;
  for (std::size_t j = 0; j < kOutputs; ++j) to[j] = values[j].data();
  for (npy_intp start = 0; start < n; start += static_cast<npy_intp>(kBlock)) {
    const auto m = static_cast<std::size_t>(
        std::min<npy_intp>(static_cast<npy_intp>(kBlock), n - start));
    for (std::size_t i = 0; i < m; ++i) {
      block[i] = Widen<Arg>(Load<In>(in));
      in += steps[0];
    }
    F::Block(block.data(), m, to, flags);
    for (std::size_t i = 0; i < m; ++i) {
      for (std::size_t j = 0; j < kOutputs; ++j) {
        Store(out[j], Narrow<Out>(values[j][i], flags));
        out[j] += steps[j + 1];
      }
    }
  }
}

// The loop NumPy calls: F::Eval(arg, flags) returns the F::kOutputs values
// at one point; where F has Block(args, n, outputs, flags), the points go
// to it kBlock at a time (the library's batches run the vector lanes).
// NumPy's threads are released around it for all but the smallest arrays;
// nothing here touches Python.
template <class In, class Arg, class Out, class F>
void Loop(char** args, const npy_intp* dimensions, const npy_intp* steps,
          void* /*data*/) {
  constexpr std::size_t kOutputs = F::kOutputs;
  const npy_intp n = dimensions[0];
  FlagScope scope;
  const char* in = args[0];
  std::array<char*, kOutputs> out;
  for (std::size_t j = 0; j < kOutputs; ++j) out[j] = args[j + 1];
  using Result = typename decltype(F::Eval(Arg{}, scope.flags))::value_type;
  if constexpr (requires(const Arg* a, std::array<Result*, kOutputs> o,
                         Flags& f) { F::Block(a, kBlock, o, f); }) {
    // A few points cost less one by one than through a block's arrays.
    if (n >= kFewPoints) {
      BlockLoop<In, Arg, Out, F, Result>(args, n, steps, scope.flags);
      return;
    }
  }
  for (npy_intp i = 0; i < n; ++i) {
    const Arg arg = Widen<Arg>(Load<In>(in));
    const auto values = F::Eval(arg, scope.flags);
    for (std::size_t j = 0; j < kOutputs; ++j) {
      Store(out[j], Narrow<Out>(values[j], scope.flags));
      out[j] += steps[j + 1];
    }
    in += steps[0];
  }
}

}  // namespace airy_python
