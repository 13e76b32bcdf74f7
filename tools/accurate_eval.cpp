// Evaluates the accurate Airy functions for the accuracy tools. Reads lines
//   z RE IM    -> Ai, Ai', Bi, Bi' at RE + i IM, each as re im
//   zs RE IM   -> the scaled forms
//   x X        -> Ai, Ai', Bi, Bi' at the real X
//   xs X       -> the scaled forms
//   zero S     -> a_s Ai'(a_s) a'_s Ai(a'_s) b_s Bi'(b_s) b'_s Bi(b'_s)
// (numbers in any form strtod reads) and prints one line of %a numbers per
// request, or "error" for a line it cannot read.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "airy/accurate.h"

namespace {

bool Number(const char*& p, double* out) {
  char* end = nullptr;
  *out = std::strtod(p, &end);
  if (end == p) return false;
  p = end;
  return true;
}

void Print(double v) { std::printf(" %a", v); }

void Line(const std::string& line) {
  const char* p = line.c_str();
  while (*p == ' ') ++p;
  const char* word = p;
  while (*p != '\0' && *p != ' ') ++p;
  const std::string w(word, static_cast<std::size_t>(p - word));
  double a = 0;
  double b = 0;
  if ((w == "z" || w == "zs") && Number(p, &a) && Number(p, &b)) {
    const std::complex<double> z(a, b);
    const auto v = w == "z" ? airy::airy_all(z) : airy::airy_all_scaled(z);
    for (auto c : {v.ai, v.ai_prime, v.bi, v.bi_prime}) {
      Print(c.real());
      Print(c.imag());
    }
  } else if ((w == "x" || w == "xs") && Number(p, &a)) {
    const auto v = w == "x" ? airy::airy_all(a) : airy::airy_all_scaled(a);
    for (double c : {v.ai, v.ai_prime, v.bi, v.bi_prime}) Print(c);
  } else if (w == "zero" && Number(p, &a)) {
    const auto s = static_cast<long long>(a);
    airy::Status status;
    for (auto z : {airy::airy_ai_zero_with_derivative(s, status),
                   airy::airy_ai_prime_zero_with_value(s, status),
                   airy::airy_bi_zero_with_derivative(s, status),
                   airy::airy_bi_prime_zero_with_value(s, status)}) {
      Print(z.zero);
      Print(z.value);
    }
  } else {
    std::printf("error");
  }
  std::printf("\n");
}

}  // namespace

int main() {
  char buf[512];
  while (std::fgets(buf, sizeof buf, stdin) != nullptr) {
    std::string line(buf);
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) {
      line.pop_back();
    }
    if (!line.empty()) Line(line);
  }
  return 0;
}
