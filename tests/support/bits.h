// Equality to the bit, the one comparison every bit-for-bit test makes: +0
// and -0 differ, as do two NaNs of different payloads.
#pragma once

#include <bit>
#include <complex>
#include <cstdint>

inline bool SameBits(double a, double b) {
  return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
}

inline bool SameBits(std::complex<double> a, std::complex<double> b) {
  return SameBits(a.real(), b.real()) && SameBits(a.imag(), b.imag());
}
