#include "demo/format.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

// The program works in the module's Complex.
using airy::classic::Complex;

namespace {

// Every double has a finite decimal expansion of at most 767 significant
// digits, and the C library prints it exactly: with this many digits the
// text is the exact value, so the rounding below sees the true digits and
// can round an exact half up instead of to even.
constexpr int kExactDigits = 770;

// Adds one unit at the last digit; returns true if the carry ran out of the
// first digit (9.99... became 10.00...).
bool RoundUp(std::string& digits) {
  for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
    if (*it != '9') {
      ++*it;
      return false;
    }
    *it = '0';
  }
  digits.front() = '1';  // 10.00...0 with one digit fewer after the point
  return true;
}

}  // namespace

std::string FormatReal(double x, int precision) {
  if (x == 0) return "0e+00";
  if (std::isnan(x)) return "nan";
  std::string text = std::signbit(x) ? "-" : "";
  if (std::isinf(x)) return text + "inf";

  char exact[kExactDigits + 16];
  std::snprintf(exact, sizeof exact, "%.*e", kExactDigits, std::fabs(x));
  // exact is "d.ddd...de[+-]XX": the leading digit, the point at [1].
  std::string digits(1, exact[0]);
  digits.append(exact + 2, static_cast<std::size_t>(precision));
  long exponent = std::strtol(exact + 3 + kExactDigits, nullptr, 10);
  if (exact[2 + precision] >= '5' && RoundUp(digits)) ++exponent;

  const std::size_t last = digits.find_last_not_of('0');
  text += digits[0];
  if (last != std::string::npos && last > 0) {
    text += '.';
    text.append(digits, 1, last);
  }
  char tail[32];
  std::snprintf(tail, sizeof tail, "e%c%02ld", exponent < 0 ? '-' : '+',
                std::labs(exponent));
  return text + tail;
}

std::string FormatComplex(const Complex& z, int precision) {
  std::string text(1, '(');
  text += FormatReal(z.re, precision);
  text += ", ";
  text += FormatReal(z.im, precision);
  text += ')';
  return text;
}
