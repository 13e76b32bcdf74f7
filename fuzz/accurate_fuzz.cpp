// The accurate family on arbitrary bit patterns: the first 16 bytes are the
// real and imaginary parts of z (bytes past the end read as zeros, so short
// inputs probe the real axis). Checks what needs no reference: no NaN and no
// kInvalid for a finite argument, f(conj z) = conj f(z) bit for bit, the
// four-value calls equal to the single ones, the real overloads equal to
// the complex ones on the axis, the Wronskian Ai Bi' - Ai' Bi = 1/pi and the
// scaled forms e^zeta Ai, e^(-|Re zeta|) Bi against the unscaled ones
// within the family's bounds.
#include <cmath>
#include <complex>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "airy/airy.h"

namespace {

using C = std::complex<double>;

// The error of a complex value, relative to max(|value|, S): a little
// above the tests' 2.5e-16 (tests/accurate/cases.h), which random points
// can pass by a few percent.
constexpr double kBound = 2.75e-16;

[[noreturn]] void Fail(const char* what, C z) {
  std::fprintf(stderr, "%s at z = %a + %a i\n", what, z.real(), z.imag());
  std::abort();
}

bool Same(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }
bool Same(C a, C b) {
  return Same(a.real(), b.real()) && Same(a.imag(), b.imag());
}

bool Finite(C v) { return std::isfinite(v.real()) && std::isfinite(v.imag()); }

struct Four {
  C v[4];
};

Four Unscaled(C z) {
  return {{airy::airy_ai(z), airy::airy_ai_prime(z), airy::airy_bi(z),
           airy::airy_bi_prime(z)}};
}

Four Scaled(C z) {
  return {{airy::airy_ai_scaled(z), airy::airy_ai_prime_scaled(z),
           airy::airy_bi_scaled(z), airy::airy_bi_prime_scaled(z)}};
}

Four FromAll(const airy::AiryValues<C>& a) {
  return {{a.ai, a.ai_prime, a.bi, a.bi_prime}};
}

void CheckForms(C z) {
  const bool finite = Finite(z);
  for (int scaled = 0; scaled < 2; ++scaled) {
    const Four single = scaled ? Scaled(z) : Unscaled(z);
    const Four conj = scaled ? Scaled(std::conj(z)) : Unscaled(std::conj(z));
    airy::Status status;
    const Four all = FromAll(scaled ? airy::airy_all_scaled(z, status)
                                    : airy::airy_all(z, status));
    for (int j = 0; j < 4; ++j) {
      if (!Same(all.v[j], single.v[j])) Fail("all-four differs", z);
      if (!Same(conj.v[j], std::conj(single.v[j])) &&
          !(std::isnan(z.real()) || std::isnan(z.imag()))) {
        Fail("conjugate symmetry", z);
      }
      if (finite &&
          (std::isnan(single.v[j].real()) || std::isnan(single.v[j].imag()))) {
        Fail("NaN for a finite argument", z);
      }
    }
    if (finite && status.fault == airy::Fault::kInvalid) {
      Fail("kInvalid for a finite argument", z);
    }
  }
}

void CheckReal(double x) {
  const double r[8] = {airy::airy_ai(x),        airy::airy_ai_prime(x),
                       airy::airy_bi(x),        airy::airy_bi_prime(x),
                       airy::airy_ai_scaled(x), airy::airy_ai_prime_scaled(x),
                       airy::airy_bi_scaled(x), airy::airy_bi_prime_scaled(x)};
  for (double im : {0.0, -0.0}) {
    const C z(x, im);
    const Four u = Unscaled(z);
    const Four s = Scaled(z);
    for (int j = 0; j < 4; ++j) {
      if (!Same(u.v[j].real(), r[j])) Fail("real and complex differ", z);
      // On x < 0 the complex scaled Ai, Ai' carry e^zeta, |e^zeta| = 1.
      if ((j >= 2 || !(x < 0)) && !Same(s.v[j].real(), r[4 + j])) {
        Fail("real and complex scaled forms differ", z);
      }
    }
    if (std::isfinite(x)) {
      for (double v : r) {
        if (std::isnan(v)) Fail("NaN for a finite real argument", z);
      }
    }
  }
}

// |f(w z)| + |f(w^2 z)| for w = e^(2 pi i / 3): the size of the terms of the
// connection formula, which the error measure is relative to.
double ConnectionSize(C z, int j) {
  const C w(-0.5, 0.8660254037844386);
  const C a = w * z;
  const C b = std::conj(w) * z;
  return j == 0 ? std::abs(airy::airy_ai(a)) + std::abs(airy::airy_ai(b))
                : std::abs(airy::airy_ai_prime(a)) +
                      std::abs(airy::airy_ai_prime(b));
}

void CheckIdentities(C z) {
  const double r = std::abs(z);
  // Rotating z by w in double moves zeta by |zeta| u: keep that negligible.
  if (!(r < 1e6) || z.imag() == 0) return;
  const Four u = Unscaled(z);
  for (const C& v : u.v) {
    // The products must stay inside the range.
    if (!Finite(v) || std::abs(v) < 1e-150 || std::abs(v) > 1e150) return;
  }
  const double s0 = ConnectionSize(z, 0);
  const double s1 = ConnectionSize(z, 1);
  const bool inside = std::fabs(std::arg(z)) < 2.0943951023931953;
  const double d[4] = {
      inside ? std::abs(u.v[0]) : std::fmax(std::abs(u.v[0]), s0),
      inside ? std::abs(u.v[1]) : std::fmax(std::abs(u.v[1]), s1),
      std::fmax(std::abs(u.v[2]), s0), std::fmax(std::abs(u.v[3]), s1)};
  // Ai Bi' - Ai' Bi = 1/pi; each value's error is at most kBound d[j], and
  // the products and the difference add a few roundings of their sizes.
  const C w = u.v[0] * u.v[3] - u.v[1] * u.v[2];
  const double size = std::abs(u.v[0] * u.v[3]) + std::abs(u.v[1] * u.v[2]);
  const double tol = 1.25 * kBound *
                         (d[0] * std::abs(u.v[3]) + d[3] * std::abs(u.v[0]) +
                          d[1] * std::abs(u.v[2]) + d[2] * std::abs(u.v[1])) +
                     6e-16 * size;
  if (!(std::abs(w - 0.3183098861837907) <= tol)) Fail("Wronskian", z);
  // The scaled forms: e^zeta Ai and e^(-|Re zeta|) Bi; zeta in double costs
  // |zeta| u more.
  const C zeta = (2.0 / 3.0) * z * std::sqrt(z);
  if (std::fabs(zeta.real()) > 700) return;
  const Four s = Scaled(z);
  const C fa = std::exp(zeta);
  const double fb = std::exp(-std::fabs(zeta.real()));
  const double extra = 4e-16 * (1.0 + std::abs(zeta));
  for (int j = 0; j < 4; ++j) {
    const C want = j < 2 ? fa * u.v[j] : fb * u.v[j];
    const double scale = j < 2 ? std::abs(fa) : fb;
    if (!(std::abs(s.v[j] - want) <= (2.5 * kBound + extra) * d[j] * scale)) {
      Fail("scaled and unscaled forms disagree", z);
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data,
                                      std::size_t size) {
  std::uint8_t bytes[16] = {};
  std::memcpy(bytes, data, size < 16 ? size : 16);
  double x;
  double y;
  std::memcpy(&x, bytes, 8);
  std::memcpy(&y, bytes + 8, 8);
  const C z(x, y);
  CheckForms(z);
  CheckReal(x);
  CheckIdentities(z);
  return 0;
}
