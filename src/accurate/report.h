// Filling in the caller's Status from an argument and the results.
#pragma once

#include <cmath>
#include <complex>
#include <initializer_list>

#include "airy/fault.h"

namespace airy::accurate::detail {

inline void Reset(Status* status) {
  status->fault = Fault::kNone;
  status->exp_substitutions = 0;
  status->pow_substitutions = 0;
}

// The fault one result stands for. Ai, Bi and their derivatives vanish only
// at irrational points, so an exact zero from a finite argument is an
// underflow; at infinite arguments zeros and infinities are the limits.
inline Fault FaultOf(bool finite_argument, double re, double im) {
  if (std::isnan(re) || std::isnan(im)) return Fault::kInvalid;
  if (!finite_argument) return Fault::kNone;
  if (std::isinf(re) || std::isinf(im)) return Fault::kOverflow;
  if (re == 0.0 && im == 0.0) return Fault::kUnderflow;
  return Fault::kNone;
}

inline Fault Worse(Fault a, Fault b) {
  auto rank = [](Fault f) {
    switch (f) {
      case Fault::kInvalid:
        return 3;
      case Fault::kOverflow:
        return 2;
      case Fault::kUnderflow:
        return 1;
      default:
        return 0;
    }
  };
  return rank(b) > rank(a) ? b : a;
}

inline void Report(double x, double r, Status* status) {
  Reset(status);
  status->fault = FaultOf(std::isfinite(x), r, 0.0);
}

inline void ReportAll(double x, std::initializer_list<double> r,
                      Status* status) {
  Reset(status);
  for (double v : r) {
    status->fault = Worse(status->fault, FaultOf(std::isfinite(x), v, 0.0));
  }
}

inline bool Finite(std::complex<double> z) {
  return std::isfinite(z.real()) && std::isfinite(z.imag());
}

inline void Report(std::complex<double> z, std::complex<double> r,
                   Status* status) {
  Reset(status);
  status->fault = FaultOf(Finite(z), r.real(), r.imag());
}

inline void ReportAll(std::complex<double> z,
                      std::initializer_list<std::complex<double>> r,
                      Status* status) {
  Reset(status);
  for (std::complex<double> v : r) {
    status->fault =
        Worse(status->fault, FaultOf(Finite(z), v.real(), v.imag()));
  }
}

}  // namespace airy::accurate::detail
