// The readers on arbitrary bytes. The first byte picks the reader, the rest
// is the text. Checks that a read never crashes or reads outside the text,
// and that what a successful read consumed gives the same value through the
// C library's own conversions.
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "demo/input.h"

// The program works in the module's Complex.
using airy::classic::Complex;

namespace {

[[noreturn]] void Fail(const char* what, const std::string& text) {
  std::fprintf(stderr, "%s: \"%.200s\"\n", what, text.c_str());
  std::abort();
}

bool SameDouble(double a, double b) {
  return std::memcmp(&a, &b, sizeof a) == 0;
}

// The consumed text without the white space the reader skipped first.
std::string Consumed(const std::string& text, long end) {
  std::string consumed = text.substr(0, static_cast<std::size_t>(end));
  const std::size_t first = consumed.find_first_not_of(" \t\n\v\f\r");
  return first == std::string::npos ? "" : consumed.substr(first);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data,
                                      std::size_t size) {
  if (size < 2) return 0;
  std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
  std::FILE* file = fmemopen(text.data(), text.size(), "r");
  if (file == nullptr) return 0;
  Input in{file, nullptr};
  switch (data[0] % 3) {
    case 0: {
      Complex z(0, 0);
      ReadComplex(in, z);
      if (!std::isfinite(z.re) || !std::isfinite(z.im)) Fail("complex", text);
      break;
    }
    case 1: {
      double x = 0;
      if (ReadReal(in, x)) {
        const std::string consumed = Consumed(text, std::ftell(file));
        const double expected = std::strtod(consumed.c_str(), nullptr);
        if (!SameDouble(x, expected)) Fail("real", consumed);
      }
      break;
    }
    default: {
      std::int16_t s = 0;
      if (ReadInteger(in, s)) {
        const std::string consumed = Consumed(text, std::ftell(file));
        errno = 0;
        char* end = nullptr;
        const long expected = std::strtol(consumed.c_str(), &end, 0);
        if (errno != 0 || expected != s ||
            end != consumed.c_str() + consumed.size()) {
          Fail("integer", consumed);
        }
      }
      break;
    }
  }
  std::fclose(file);
  return 0;
}
