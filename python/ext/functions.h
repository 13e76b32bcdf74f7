// What each ufunc evaluates at one point: the library call, and how its
// Status becomes NumPy's flags. Used by the loops of loops.h.
#pragma once

#include <array>
#include <complex>
#include <limits>

#include "library.h"
#include "loops.h"

namespace airy_python {

inline constexpr double kNan = std::numeric_limits<double>::quiet_NaN();

// A block of points through the library's batch form, each point's Status
// noted as the single call's would be.
template <class Arg, class Result, class Batch>
void BatchOne(const Arg* z, std::size_t n, Result* out, Flags& flags,
              Batch batch) {
  std::array<Status, kBlock> statuses;
  batch(z, n, out, n, nullptr, statuses.data(), n, 1u);
  for (std::size_t i = 0; i < n; ++i) Note(flags, statuses[i], z[i]);
}

// One value of the accurate family, real or complex by the argument.
#define AIRY_PYTHON_SINGLE(Name, call)                                        \
  struct Name {                                                               \
    static constexpr int kOutputs = 1;                                        \
    template <class C>                                                        \
    static std::array<C, 1> Eval(C z, Flags& flags) {                         \
      Status status;                                                          \
      const C value = accurate::call(z, status);                              \
      Note(flags, status, z);                                                 \
      return {value};                                                         \
    }                                                                         \
    template <class C>                                                        \
    static void Block(const C* z, std::size_t n, std::array<C*, 1> out,       \
                      Flags& flags) {                                         \
      BatchOne(z, n, out[0], flags, [](auto... a) { accurate::call(a...); }); \
    }                                                                         \
  };

AIRY_PYTHON_SINGLE(Ai, airy_ai)
AIRY_PYTHON_SINGLE(AiPrime, airy_ai_prime)
AIRY_PYTHON_SINGLE(Bi, airy_bi)
AIRY_PYTHON_SINGLE(BiPrime, airy_bi_prime)
AIRY_PYTHON_SINGLE(BiScaled, airy_bi_scaled)
AIRY_PYTHON_SINGLE(BiPrimeScaled, airy_bi_prime_scaled)
AIRY_PYTHON_SINGLE(AiScaledAnywhere, airy_ai_scaled)
AIRY_PYTHON_SINGLE(AiPrimeScaledAnywhere, airy_ai_prime_scaled)

#undef AIRY_PYTHON_SINGLE

// NaN with the invalid flag, as np.sqrt(-1.0) gives it.
inline double BelowZero(Flags& flags) {
  flags.invalid = true;
  return kNan;
}

// e^zeta Ai and e^zeta Ai' on the real axis, where zeta = (2/3) x^(3/2) is
// real only for x >= 0: SciPy's airye gives NaN below, and so do these.
// (The library's real overloads scale by |e^zeta| = 1 there instead.)
// Complex arguments give e^zeta Ai(x) everywhere.
template <class Anywhere>
struct ScaledAi : Anywhere {
  using Anywhere::Eval;
  static std::array<double, 1> Eval(double x, Flags& flags) {
    if (x < 0) return {BelowZero(flags)};
    return Anywhere::Eval(x, flags);
  }
  template <class C>
  static void Block(const C* z, std::size_t n, std::array<C*, 1> out,
                    Flags& flags) {
    Anywhere::Block(z, n, out, flags);
    if constexpr (std::is_same_v<C, double>) {
      for (std::size_t i = 0; i < n; ++i) {
        if (z[i] < 0) out[0][i] = BelowZero(flags);
      }
    }
  }
};

struct AiScaled : ScaledAi<AiScaledAnywhere> {};
struct AiPrimeScaled : ScaledAi<AiPrimeScaledAnywhere> {};

// The four at once. The all-four call's Status names one fault for the four;
// where there is one, the single calls (the same values) say which flags
// each value raises, so that Ai(200) = 0 raises underflow beside the
// overflow of Bi(200).
template <bool kScaled>
struct All {
  static constexpr int kOutputs = 4;

  template <class C>
  static std::array<C, 4> Eval(C z, Flags& flags) {
    Status status;
    const AiryValues<C> v = kScaled ? accurate::airy_all_scaled(z, status)
                                    : accurate::airy_all(z, status);
    std::array<C, 4> values = {v.ai, v.ai_prime, v.bi, v.bi_prime};
    if (status.fault != Fault::kNone) {
      if constexpr (kScaled) {
        AiScaled::Eval(z, flags);
        AiPrimeScaled::Eval(z, flags);
        BiScaled::Eval(z, flags);
        BiPrimeScaled::Eval(z, flags);
      } else {
        Ai::Eval(z, flags);
        AiPrime::Eval(z, flags);
        Bi::Eval(z, flags);
        BiPrime::Eval(z, flags);
      }
    }
    if constexpr (kScaled && std::is_same_v<C, double>) {
      // As AiScaled and AiPrimeScaled give them.
      if (z < 0) values[0] = values[1] = BelowZero(flags);
    }
    return values;
  }

  // The same through the batch form: a point with a fault is evaluated
  // again by Eval for its flags.
  template <class C>
  static void Block(const C* z, std::size_t n, std::array<C*, 4> out,
                    Flags& flags) {
    std::array<Status, kBlock> statuses;
    if constexpr (kScaled) {
      accurate::airy_all_scaled(z, n, out[0], n, out[1], n, out[2], n, out[3],
                                n, nullptr, statuses.data(), n, 1u);
    } else {
      accurate::airy_all(z, n, out[0], n, out[1], n, out[2], n, out[3], n,
                         nullptr, statuses.data(), n, 1u);
    }
    for (std::size_t i = 0; i < n; ++i) {
      bool again = statuses[i].fault != Fault::kNone;
      if constexpr (kScaled && std::is_same_v<C, double>) again |= z[i] < 0;
      if (again) {
        const std::array<C, 4> v = Eval(z[i], flags);
        for (int j = 0; j < 4; ++j) out[j][i] = v[j];
      }
    }
  }
};

// The s-th zero, s = 1 ... 2^31 - 1; another s is NaN and invalid.
#define AIRY_PYTHON_ZERO(Name, call)                                          \
  struct Name {                                                               \
    static constexpr int kOutputs = 1;                                        \
    static std::array<double, 1> Eval(long long s, Flags& flags) {            \
      Status status;                                                          \
      const double value = accurate::call(s, status);                         \
      Note(flags, status, s);                                                 \
      return {value};                                                         \
    }                                                                         \
    static void Block(const long long* s, std::size_t n,                      \
                      std::array<double*, 1> out, Flags& flags) {             \
      BatchOne(s, n, out[0], flags, [](auto... a) { accurate::call(a...); }); \
    }                                                                         \
  };

AIRY_PYTHON_ZERO(AiZero, airy_ai_zero)
AIRY_PYTHON_ZERO(AiPrimeZero, airy_ai_prime_zero)
AIRY_PYTHON_ZERO(BiZero, airy_bi_zero)
AIRY_PYTHON_ZERO(BiPrimeZero, airy_bi_prime_zero)

#undef AIRY_PYTHON_ZERO

#if AIRY_PYTHON_HAS_CLASSIC
// The module. Its faults stop an evaluation with NaN; its substitutions of
// the largest double are counted, never printed.
inline void NoteClassic(Flags& flags, const Status& status, Cd z) {
  Note(flags, status, z);
  flags.exp_substitutions += status.exp_substitutions;
  flags.pow_substitutions += status.pow_substitutions;
}

#define AIRY_PYTHON_CLASSIC(Name, call)                 \
  struct Name {                                         \
    static constexpr int kOutputs = 1;                  \
    static std::array<Cd, 1> Eval(Cd z, Flags& flags) { \
      Status status;                                    \
      const Cd value = classic::call(z, status);        \
      NoteClassic(flags, status, z);                    \
      return {value};                                   \
    }                                                   \
  };

AIRY_PYTHON_CLASSIC(ClassicAi, AiryAi)
AIRY_PYTHON_CLASSIC(ClassicAiPrime, AiryAiPrime)
AIRY_PYTHON_CLASSIC(ClassicBi, AiryBi)
AIRY_PYTHON_CLASSIC(ClassicBiPrime, AiryBiPrime)
AIRY_PYTHON_CLASSIC(ClassicAiRotated, AiryAiRotated)
AIRY_PYTHON_CLASSIC(ClassicAiPrimeRotated, AiryAiPrimeRotated)

#undef AIRY_PYTHON_CLASSIC

// The module's four at once: a fault stops the four there, the values before
// it complete, the one that stopped and those after it NaN.
struct ClassicAll {
  static constexpr int kOutputs = 4;
  static std::array<Cd, 4> Eval(Cd z, Flags& flags) {
    Status status;
    const AiryValues<Cd> v = classic::AiryAll(z, status);
    NoteClassic(flags, status, z);
    return {v.ai, v.ai_prime, v.bi, v.bi_prime};
  }
};

#define AIRY_PYTHON_TAU(Name, call)                                \
  struct Name {                                                    \
    static constexpr int kOutputs = 1;                             \
    static std::array<double, 1> Eval(long long s, Flags& flags) { \
      Status status;                                               \
      const double value = classic::call(s, status);               \
      Note(flags, status, s);                                      \
      return {value};                                              \
    }                                                              \
  };

AIRY_PYTHON_TAU(ClassicTau, AiryTau)
AIRY_PYTHON_TAU(ClassicTauPrime, AiryTauPrime)

#undef AIRY_PYTHON_TAU
#endif  // AIRY_PYTHON_HAS_CLASSIC

}  // namespace airy_python
