// The accurate family's functions as plain function pointers, so that an
// earlier version (renamed airy_before, see bench/CMakeLists.txt) and this
// one are called the same way in bench/accurate_compare.cpp.
#pragma once

#include <complex>

struct AccurateForms {
  // Ai, Ai', Bi, Bi', then the scaled four.
  std::complex<double> (*complex_one[8])(std::complex<double>);
  void (*complex_all[2])(std::complex<double>, std::complex<double>* out);
  double (*real_one[8])(double);
  void (*real_all[2])(double, double* out);
  // a_s, a'_s, b_s, b'_s.
  double (*zero[4])(long long);
};
