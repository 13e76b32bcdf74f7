// Reads requests from standard input, one a line, and writes the values, one
// line per request, as hexadecimal floating-point text or, with --decimal, as
// the 17 significant digits that give back the same double. The accuracy
// tools feed it points and compare with high-precision values; --help says
// what it reads.
#include <complex>
#include <cstdio>
#include <cstring>

#include "airy/airy.h"
#if defined(AIRY_EVAL_MODULE)
#include "airy/classic.h"
#endif

namespace {

constexpr const char* kUsage =
    "usage: airy_eval [--accurate] [--decimal] < requests\n"
    "Evaluates one request a line from standard input and writes its values\n"
    "on a line of their own, as hexadecimal floating point; '?' answers a\n"
    "line it does not understand, nan a value whose evaluation stopped at a\n"
    "fault.\n"
    "\n"
    "  (default)    the classic module, where it is built: 'z RE IM' gives\n"
    "               Ai, Ai', Bi, Bi' at\n"
    "               RE + i IM (eight numbers), 'tau S' the magnitudes of the\n"
    "               S-th zeros of Ai and Ai'\n"
    "  --accurate   the accurate family: 'z RE IM' and 'tau S' as above,\n"
    "               'zs RE IM' the scaled forms, 'x X' and 'xs X' the real\n"
    "               overloads, 'zero S' a_s Ai'(a_s) a'_s Ai(a'_s) b_s\n"
    "               Bi'(b_s) b'_s Bi(b'_s)\n"
    "  --decimal    decimal (%.17g) instead of hexadecimal output\n"
    "  --help       this text\n";

struct Options {
  bool accurate = false;
  bool decimal = false;
};

// A number and the space after it; the last of a "tau" line has none.
void Print(const Options& options, double x, const char* after = " ") {
  std::printf(options.decimal ? "%.17g%s" : "%a%s", x, after);
}

void Print(const Options& options, std::complex<double> z) {
  Print(options, z.real());
  Print(options, z.imag());
}

// T is double or std::complex<double>; overload resolution on `value` picks the matching Print, so
// a real argument gives four numbers and a complex one eight.
template <class T>
void Print(const Options& options, const airy::AiryValues<T>& v) {
  for (const T& value : {v.ai, v.ai_prime, v.bi, v.bi_prime}) {
    Print(options, value);
  }
}

#if defined(AIRY_EVAL_MODULE)
// Answers a request from the classic module, or returns false with nothing printed when neither
// form matches. Nothing reads `status`, so the printed values are all that tells the caller how an
// evaluation went.
bool Module(const Options& options, const char* line) {
  double re = 0;
  double im = 0;
  long long s = 0;
  airy::Status status;
  // sscanf returns the number of conversions made, so "z 1" yields 1 and is refused, while text
  // after the second number is ignored.
  if (std::sscanf(line, "z %lf %lf", &re, &im) == 2) {
    const airy::classic::Complex z(re, im);
    const airy::classic::Complex values[] = {
        airy::classic::AiryAi(z, status), airy::classic::AiryAiPrime(z, status),
        airy::classic::AiryBi(z, status),
        airy::classic::AiryBiPrime(z, status)};
    for (const airy::classic::Complex& v : values) {
      Print(options, v.re);
      Print(options, v.im);
    }
  } else if (std::sscanf(line, "tau %lld", &s) == 1) {
    Print(options, airy::classic::AiryTau(s, status));
    Print(options, airy::classic::AiryTauPrime(s, status), "");
  } else {
    return false;
  }
  return true;
}
#else
// Built without the module (no 80-bit long double on this target).
bool Module(const Options&, const char*) { return false; }
#endif

// Keeps Module's contract for the accurate family. The formats cannot be mistaken for one another:
// for "zs 1 2" the first one matches the z, finds no number at the s and returns 0. A failed match
// may leave a value in `a`, but the branch that succeeds has written each variable it uses.
bool Accurate(const Options& options, const char* line) {
  double a = 0;
  double b = 0;
  long long s = 0;
  airy::Status status;
  if (std::sscanf(line, "z %lf %lf", &a, &b) == 2) {
    Print(options, airy::airy_all(std::complex<double>(a, b)));
  } else if (std::sscanf(line, "zs %lf %lf", &a, &b) == 2) {
    Print(options, airy::airy_all_scaled(std::complex<double>(a, b)));
  } else if (std::sscanf(line, "xs %lf", &a) == 1) {
    Print(options, airy::airy_all_scaled(a));
  } else if (std::sscanf(line, "x %lf", &a) == 1) {
    Print(options, airy::airy_all(a));
  } else if (std::sscanf(line, "tau %lld", &s) == 1) {
    // The zeros of Ai and Ai' are negative, and the minus sign turns them into the magnitudes the
    // classic module gives: "tau 1" prints about 2.338 first, for the zero near -2.338.
    Print(options, -airy::airy_ai_zero(s, status));
    Print(options, -airy::airy_ai_prime_zero(s, status), "");
  } else if (std::sscanf(line, "zero %lld", &s) == 1) {
    // A braced list is evaluated left to right, so the pairs come out in the order kUsage gives.
    for (const airy::AiryZero& zero :
         {airy::airy_ai_zero_with_derivative(s, status),
          airy::airy_ai_prime_zero_with_value(s, status),
          airy::airy_bi_zero_with_derivative(s, status),
          airy::airy_bi_prime_zero_with_value(s, status)}) {
      Print(options, zero.zero);
      Print(options, zero.value);
    }
  } else {
    return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  // Arguments are taken left to right, and --help or an unknown word ends the run before any
  // request is read.
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--accurate") == 0) {
      options.accurate = true;
    } else if (std::strcmp(argv[i], "--decimal") == 0) {
      options.decimal = true;
    } else if (std::strcmp(argv[i], "--help") == 0 ||
               std::strcmp(argv[i], "-h") == 0) {
      std::fputs(kUsage, stdout);
      return 0;
    } else {
      std::fprintf(stderr, "airy_eval: unknown option '%s'\n%s", argv[i],
                   kUsage);
      return 2;
    }
  }
  // A request and its newline must fit in 255 characters; a longer line arrives in pieces, each
  // answered as a request of its own.
  char line[256];
  while (std::fgets(line, sizeof line, stdin) != nullptr) {
    const bool answered =
        options.accurate ? Accurate(options, line) : Module(options, line);
    // The newline is written either way, which keeps output lines in step with requests; a blank
    // line gets '?' too. In a build without the module every request does, unless --accurate is
    // given.
    if (!answered) std::printf("?");
    std::printf("\n");
  }
}
