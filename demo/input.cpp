#include "demo/input.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

// The program works in the module's Complex.
using airy::classic::Complex;

namespace {

// Significant digits kept of a long mantissa. The decimal value of a point
// halfway between two doubles has at most 768 significant digits, so the
// first 800 and one sticky digit for the rest round exactly as all of them.
constexpr int kKeptDigits = 800;
// Counts of digits and written exponents saturate here, far beyond anything
// a double can hold and any input that can be read, so nothing overflows.
constexpr long long kCountCap = 100000000000000000;  // 1e17
// The power of ten handed to strtod: beyond it every mantissa of at most 801
// digits overflows or vanishes alike.
constexpr long long kExponentCap = 100000;

bool IsSpace(int c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' ||
         c == '\r';
}

bool IsDigit(int c) { return c >= '0' && c <= '9'; }

int HexValue(int c) {
  if (IsDigit(c)) return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

int Peek(Input& in) {
  const int c = std::getc(in.file);
  if (c != EOF) std::ungetc(c, in.file);
  return c;
}

void Advance(Input& in) { std::getc(in.file); }

bool Fail(Input& in) {
  in.failed = true;
  return false;
}

// What every read does first: nothing at all once the input has failed;
// otherwise flush the tied output and skip white space.
bool Start(Input& in) {
  if (in.failed) return false;
  if (in.tied != nullptr) std::fflush(in.tied);
  while (IsSpace(Peek(in))) Advance(in);
  return true;
}

bool ReadChar(Input& in, int& ch) {
  if (!Start(in)) return false;
  ch = std::getc(in.file);
  return ch != EOF || Fail(in);
}

// An optional "+" or "-"; true for "-".
bool ReadSign(Input& in) {
  const int c = Peek(in);
  if (c != '+' && c != '-') return false;
  Advance(in);
  return c == '-';
}

long long Clamped(long long value, long long cap) {
  return std::clamp(value, -cap, cap);
}

// A decimal mantissa as its leading significant digits, whether any digit
// was dropped that is not zero, and the power of ten of its point:
// the value is 0.digits x 10^point.
struct Mantissa {
  std::string digits;
  bool sticky = false;
  bool any_digit = false;
  long long point = 0;

  void Add(int c, bool fraction) {
    any_digit = true;
    if (digits.empty() && c == '0') {
      if (fraction) point = Clamped(point - 1, kCountCap);
      return;
    }
    if (!fraction) point = Clamped(point + 1, kCountCap);
    if (digits.size() < kKeptDigits) {
      digits += static_cast<char>(c);
    } else if (c != '0') {
      sticky = true;
    }
  }
};

// The optional exponent after the mantissa; false if an "e" has no digit.
bool ReadExponent(Input& in, long long& exponent) {
  exponent = 0;
  const int e = Peek(in);
  if (e != 'e' && e != 'E') return true;
  Advance(in);
  const bool negative = ReadSign(in);
  if (!IsDigit(Peek(in))) return false;
  for (int c = Peek(in); IsDigit(c); c = Peek(in)) {
    exponent = std::min(exponent * 10 + (c - '0'), kCountCap);
    Advance(in);
  }
  if (negative) exponent = -exponent;
  return true;
}

}  // namespace

bool ReadReal(Input& in, double& x) {
  if (!Start(in)) return false;
  const bool negative = ReadSign(in);
  Mantissa mantissa;
  for (int c = Peek(in); IsDigit(c); c = Peek(in)) {
    mantissa.Add(c, false);
    Advance(in);
  }
  if (Peek(in) == '.') {
    Advance(in);
    for (int c = Peek(in); IsDigit(c); c = Peek(in)) {
      mantissa.Add(c, true);
      Advance(in);
    }
  }
  if (!mantissa.any_digit) return Fail(in);
  long long exponent = 0;
  if (!ReadExponent(in, exponent)) return Fail(in);

  double magnitude = 0;
  if (!mantissa.digits.empty()) {
    // strtod rounds correctly; it sees at most a few hundred characters.
    const std::string text =
        "0." + mantissa.digits + (mantissa.sticky ? "1" : "") + "e" +
        std::to_string(Clamped(mantissa.point + exponent, kExponentCap));
    magnitude = std::strtod(text.c_str(), nullptr);
    if (std::isinf(magnitude)) return Fail(in);
  }
  x = negative ? -magnitude : magnitude;
  return true;
}

bool ReadComplex(Input& in, Complex& z) {
  double re = 0;
  double im = 0;
  int ch = 0;
  if (ReadChar(in, ch)) {
    if (ch == '(') {
      ReadReal(in, re);
      if (ReadChar(in, ch) && ch == ',') {
        ReadReal(in, im);
        ReadChar(in, ch);
      }
      if (!in.failed && ch != ')') Fail(in);
    } else {
      std::ungetc(ch, in.file);
      ReadReal(in, re);
    }
  }
  if (in.failed) return false;
  z = Complex(re, im);
  return true;
}

bool ReadInteger(Input& in, std::int16_t& s) {
  if (!Start(in)) return false;
  const bool negative = ReadSign(in);
  if (!IsDigit(Peek(in))) return Fail(in);
  int base = 10;
  if (Peek(in) == '0') {
    Advance(in);
    const int next = Peek(in);
    if (next == 'x' || next == 'X') {
      Advance(in);
      if (HexValue(Peek(in)) < 0) return Fail(in);
      base = 16;
    } else if (next >= '0' && next <= '7') {
      base = 8;
    } else {
      s = 0;
      return true;
    }
  }
  // Saturates once past the 16-bit range, so any number of digits is safe.
  constexpr long kBeyondRange = 32769;
  long magnitude = 0;
  for (int digit = HexValue(Peek(in)); digit >= 0 && digit < base;
       digit = HexValue(Peek(in))) {
    magnitude = std::min(magnitude * base + digit, kBeyondRange);
    Advance(in);
  }
  const long value = negative ? -magnitude : magnitude;
  if (value < -32768 || value > 32767) return Fail(in);
  s = static_cast<std::int16_t>(value);
  return true;
}
