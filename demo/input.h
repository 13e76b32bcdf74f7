// The console's readers: a complex number, a real and an integer, each after
// skipping white space. A failed read puts the input into a failed state that
// nothing clears: every later read fails at once, consumes nothing and leaves
// its target as it was. The character that ends a number stays unread.
#pragma once

#include <cstdint>
#include <cstdio>

#include "airy/classic.h"

struct Input {
  std::FILE* file;
  std::FILE* tied;  // flushed before every read, so a prompt shows first
  bool failed = false;
};

// One of "x", "(u)" or "(u,v)", with white space allowed before each real and
// before each of the three punctuation characters.
bool ReadComplex(Input& in, airy::classic::Complex& z);

// [+-]digits[.digits][(e|E)[+-]digits], with at least one mantissa digit,
// read as the double nearest its decimal value, in bounded memory whatever
// its length. A value too large for a double fails; one too small becomes the
// nearest subnormal or a zero of its sign.
bool ReadReal(Input& in, double& x);

// [+-] then decimal digits, "0x"/"0X" and hexadecimal digits, or "0" and
// octal digits; "0" before any other character is 0 and leaves it unread.
// A value outside -32768 ... 32767 fails rather than wrapping.
bool ReadInteger(Input& in, std::int16_t& s);
