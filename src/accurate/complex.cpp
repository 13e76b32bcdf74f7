// Complex arguments. The lower half-plane is the conjugate of the
// upper, so conj(z) gives conj values bit for bit; the real axis goes through
// the real code, which keeps real values real and makes the sign of a zero
// imaginary part irrelevant to Ai and Bi. Off the axis, Taylor steps from the
// nodes serve |z| <= 10 and the expansions the rest; values there are combined
// from terms times e^(-+zeta), each split into a mantissa and a power of two
// so that neither the scaled nor the unscaled forms overflow on the way.
#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>

#include "accurate/forms.h"
#include "accurate/kernels.h"
#include "accurate/lanes.h"
#include "accurate/report.h"
#include "airy/airy.h"

namespace airy::accurate::detail {

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// Infinite arguments: the limits that exist, NaN for the others.
void InfiniteValues(std::complex<double> z, bool scaled,
                    std::complex<double> out[4]) {
  const double phase = Atan2(z.imag(), z.real());
  const double limit = scaled ? 2.0943951023931953 : 1.0471975511965976;
  const bool decays = std::fabs(phase) < limit;
  out[0] = decays ? std::complex<double>(0.0, 0.0)
                  : std::complex<double>(kNaN, kNaN);
  out[1] = decays && !scaled ? std::complex<double>(-0.0, 0.0)
                             : std::complex<double>(kNaN, kNaN);
  out[2] = std::complex<double>(kNaN, kNaN);
  out[3] = std::complex<double>(kNaN, kNaN);
}

// Im z == 0: the real values, and for the scaled Ai, Ai' on x < 0 the
// factor e^zeta = e^(-+i (2/3)|x|^(3/2)) for Im z = +-0.
void AxisValues(std::complex<double> z, unsigned want, bool scaled,
                std::complex<double> out[4]) {
  double v[4];
  int e[4];
  const double x = z.real();
  RealValues(x, want, scaled, v, e);
  const double zero = std::copysign(0.0, z.imag());
  for (int j = 0; j < 4; ++j)
    out[j] = std::complex<double>(Ldexp(v[j], e[j]), zero);
  if (scaled && x < 0 && std::isfinite(x) && Wants(want, kWantAis)) {
    // The factor to double-double, so that each part of the product is
    // rounded once.
    DD s;
    DD c;
    if (-x > kWideFrom) {
      SinCos(WideAxisAngle(-x), DD{0.0, 0.0}, &s, &c);
    } else {
      SinCosDD(RealZeta(-x), &s, &c);
    }
    if (std::signbit(z.imag())) s = Neg(s);
    for (int j = 0; j < 2; ++j) {
      const double r = out[j].real();
      const DD re = Mul(c, r);
      const DD im = Mul(s, r);
      // A phase that underflowed to zero: the zero's sign from the product
      // alone, which the double-double sums would lose.
      const double imag = s.hi == 0.0 ? -(r * s.hi) : -(im.hi + im.lo);
      out[j] = std::complex<double>(re.hi + re.lo, imag);
    }
  }
}

// Im z > 0, |z| <= 10.
void TaylorValues(std::complex<double> z, unsigned want, bool scaled,
                  std::complex<double> out[4]) {
  if (scaled) {
    TaylorComplexScaled(z, want, out);
  } else {
    TaylorComplex(z, want, out);
  }
}

void UpperValues(std::complex<double> z, unsigned want, bool scaled,
                 std::complex<double> out[4]) {
  if (z.real() * z.real() + z.imag() * z.imag() <= 100.0) {
    TaylorValues(z, want, scaled, out);
  } else {
    ExpansionValues(z, want, scaled, out);
  }
}

void ComplexValues(std::complex<double> z, unsigned want, bool scaled,
                   std::complex<double> out[4]) {
  for (int j = 0; j < 4; ++j) out[j] = std::complex<double>(kNaN, kNaN);
  if (std::isnan(z.real()) || std::isnan(z.imag())) return;
  if (std::isinf(z.real()) || std::isinf(z.imag())) {
    if (z.imag() == 0.0) {
      AxisValues(z, want, scaled, out);
    } else {
      InfiniteValues(std::complex<double>(z.real(), std::fabs(z.imag())),
                     scaled, out);
      if (std::signbit(z.imag())) {
        for (int j = 0; j < 4; ++j) out[j] = std::conj(out[j]);
      }
    }
    return;
  }
  if (z.imag() == 0.0) {
    AxisValues(z, want, scaled, out);
    return;
  }
  if (z.imag() > 0) {
    UpperValues(z, want, scaled, out);
    return;
  }
  UpperValues(std::conj(z), want, scaled, out);
  for (int j = 0; j < 4; ++j) out[j] = std::conj(out[j]);
}

constexpr std::array<std::size_t, kBatchBlock> Identity() {
  std::array<std::size_t, kBatchBlock> a{};
  for (std::size_t k = 0; k < a.size(); ++k) a[k] = k;
  return a;
}
constexpr std::array<std::size_t, kBatchBlock> kIdentity = Identity();

// Whether all the points take the Taylor steps off the axis (finite, Im z
// nonzero, |z| <= 10); their upper half-plane points into re and im and
// the sign bits that conjugation flips into flip either way.
bool AllTaylor(const std::complex<double>* z, std::size_t count, double* re,
               double* im, std::uint64_t* flip) {
  bool all = true;
  for (std::size_t i = 0; i < count; ++i) {
    const double x = z[i].real();
    const double y = z[i].imag();
    // Infinite or NaN coordinates fail the test too.
    all &= y != 0.0 && x * x + y * y <= 100.0;
    flip[i] = static_cast<std::uint64_t>(y < 0) << 63;
    re[i] = x;
    im[i] = FlipSign(y, flip[i]);
  }
  return all;
}

// Whether all the points take the expansions off the axis (finite, Im z
// nonzero, |z| > 10), from the planes that AllTaylor wrote.
bool AllExpansions(const double* re, const double* im, std::size_t count) {
  bool all = true;
  for (std::size_t i = 0; i < count; ++i) {
    const double x = re[i];
    const double y = im[i];
    all &= y != 0.0 && std::isfinite(x) && std::isfinite(y) &&
           !(x * x + y * y <= 100.0);
  }
  return all;
}

// ComplexValues at count <= kBatchBlock points, value j of point i to
// out[j][i] where wanted (out[j] null where not): the points of the Taylor
// steps gathered for the lanes, the others one by one.
void ComplexValuesMany(const std::complex<double>* z, std::size_t count,
                       unsigned want, bool scaled,
                       std::complex<double>* const out[4]) {
  const auto put = [&](std::size_t i, const std::complex<double> v[4]) {
    for (int j = 0; j < 4; ++j) {
      if (Wants(want, 1u << j)) out[j][i] = v[j];
    }
  };
  // The expansions' points, the upper half's; the Taylor steps' in two
  // planes for the lanes.
  Scratch<std::complex<double>, kBatchBlock> upper_room;
  std::complex<double>* upper = upper_room.get();
  alignas(64) double taylor_re[kLanePadded];
  alignas(64) double taylor_im[kLanePadded];
  std::size_t at[kBatchBlock];
  // The sign bit that conjugation flips, for the points of the lower half.
  std::uint64_t flip[kBatchBlock];
  // The Taylor points from the front of the scratch arrays, the expansions'
  // from the back.
  std::size_t taylor = 0;
  std::size_t outer = count;
  // The real axis through the real batches, as AxisValues takes it (but for
  // the scaled Ai and Ai' on x < 0, whose phase AxisValues adds).
  double axis_x[kBatchBlock];
  std::size_t axis_at[kBatchBlock];
  std::size_t axis = 0;
  for (std::size_t i = 0; i < count; ++i) {
    const std::complex<double> zi = z[i];
    if (!std::isfinite(zi.real()) || !std::isfinite(zi.imag()) ||
        (zi.imag() == 0.0 && scaled && zi.real() < 0)) {
      std::complex<double> v[4];
      ComplexValues(zi, want, scaled, v);
      put(i, v);
      continue;
    }
    if (zi.imag() == 0.0) {
      axis_x[axis] = zi.real();
      axis_at[axis++] = i;
      continue;
    }
    const bool inside = zi.real() * zi.real() + zi.imag() * zi.imag() <= 100.0;
    const std::size_t k = inside ? taylor++ : --outer;
    flip[k] = static_cast<std::uint64_t>(zi.imag() < 0) << 63;
    const double im = FlipSign(zi.imag(), flip[k]);
    upper[k] = std::complex<double>(zi.real(), im);
    taylor_re[k] = zi.real();
    taylor_im[k] = im;
    at[k] = i;
  }
  double axis_v[kBatchBlock][4];
  int axis_e[kBatchBlock][4];
  if (axis > 0) RealValuesMany(axis_x, axis, want, scaled, axis_v, axis_e);
  for (std::size_t k = 0; k < axis; ++k) {
    const std::size_t i = axis_at[k];
    const double zero = std::copysign(0.0, z[i].imag());
    std::complex<double> v[4];
    for (int j = 0; j < 4; ++j) {
      v[j] = std::complex<double>(Ldexp(axis_v[k][j], axis_e[k][j]), zero);
    }
    put(i, v);
  }
  const ComplexDestination to = {out, at, flip};
  if (taylor > 0) {
    PadLanes(taylor_re, taylor);
    PadLanes(taylor_im, taylor);
    TaylorComplexMany(taylor_re, taylor_im, taylor, want, scaled, to);
  }
  ExpansionValuesMany(upper + outer, count - outer, want, scaled,
                      ComplexDestination{out, at + outer, flip + outer});
}

// Whether the values of a block, rows[k][i] for the rows not null, are all
// finite with both parts nonzero, so that none has a fault, as in most
// blocks: one test over their parts in the lanes.
bool NoFaults(std::complex<double>* const rows[4], std::size_t count) {
  for (int k = 0; k < 4; ++k) {
    if (rows[k] == nullptr) continue;
    // std::complex<double> is an array of its two parts.
    const double* parts = reinterpret_cast<const double*>(rows[k]);
    if (!AllFiniteNonzeroLanes(parts, 2 * count)) return false;
  }
  return true;
}

}  // namespace

std::complex<double> One(std::complex<double> z, int j, bool scaled,
                         Status* status) {
  std::complex<double> out[4];
  ComplexValues(z, 1u << j, scaled, out);
  if (status != nullptr) Report(z, out[j], status);
  return out[j];
}

AiryValues<std::complex<double>> All(std::complex<double> z, bool scaled,
                                     Status* status) {
  std::complex<double> out[4];
  ComplexValues(z, 15u, scaled, out);
  if (status != nullptr) ReportAll(z, {out[0], out[1], out[2], out[3]}, status);
  return {out[0], out[1], out[2], out[3]};
}

void Many(const std::complex<double>* z, std::size_t count, int j, bool scaled,
          std::complex<double>* const out[4], Fault* faults) {
  const unsigned want = j < 0 ? 15u : 1u << j;
  // The values of a block, value k in row k: the faults are read from
  // there, not from the caller's arrays, which may be one and the same.
  Scratch<std::complex<double>, 4 * kBatchBlock> rows_room;
  std::complex<double>* rows[4] = {};
  for (int k = 0; k < 4; ++k) {
    if (Wants(want, 1u << k)) {
      rows[k] = rows_room.get() + static_cast<std::size_t>(k) * kBatchBlock;
    }
  }
  for (std::size_t start = 0; start < count; start += kBatchBlock) {
    const std::size_t n = std::min(kBatchBlock, count - start);
    // A block of Taylor points straight to the lanes; its arguments are
    // read before anything is written, so out may be z itself.
    alignas(64) double re[kLanePadded];
    alignas(64) double im[kLanePadded];
    std::uint64_t flip[kBatchBlock];
    const bool taylor = AllTaylor(z + start, n, re, im, flip);
    Scratch<std::complex<double>, kBatchBlock> block_room;
    std::complex<double>* block = block_room.get();
    if (taylor) {
      PadLanes(re, n);
      PadLanes(im, n);
      TaylorComplexMany(re, im, n, want, scaled,
                        ComplexDestination{rows, kIdentity.data(), flip});
    } else if (AllExpansions(re, im, n)) {
      // Their upper half-plane points, in order (ComplexValuesMany passes
      // them in reverse; each point's values depend on it alone).
      for (std::size_t i = 0; i < n; ++i) block[i] = {re[i], im[i]};
      ExpansionValuesMany(block, n, want, scaled,
                          ComplexDestination{rows, kIdentity.data(), flip});
    } else {
      // A copy first: out may be z itself.
      std::memcpy(block, z + start, n * sizeof *block);
      ComplexValuesMany(block, n, want, scaled, rows);
    }
    for (int k = 0; k < 4; ++k) {
      if (rows[k] == nullptr) continue;
      std::memcpy(out[j < 0 ? k : 0] + start, rows[k], n * sizeof *rows[k]);
    }
    if (faults == nullptr) continue;
    if (NoFaults(rows, n)) {
      std::fill(faults + start, faults + start + n, Fault::kNone);
      continue;
    }
    for (std::size_t i = 0; i < n; ++i) {
      const bool finite = taylor || Finite(block[i]);
      Fault fault = Fault::kNone;
      for (int k = 0; k < 4; ++k) {
        if (rows[k] == nullptr) continue;
        const std::complex<double> r = rows[k][i];
        fault = Worse(fault, FaultOf(finite, r.real(), r.imag()));
      }
      faults[start + i] = fault;
    }
  }
}

}  // namespace airy::accurate::detail
