#include "demo/dialogue.h"

#include <cstdint>
#include <string>

#include "airy/airy.h"
#include "demo/format.h"
#include "demo/input.h"

namespace {

constexpr int kPrecision = 15;

void Write(std::FILE* out, const std::string& text) {
  std::fputs(text.c_str(), out);
}

// Every end of line flushes, so a run that ends abruptly has written all its
// finished lines and nothing of the line it was on.
void EndLine(std::FILE* out) {
  std::fputc('\n', out);
  std::fflush(out);
}

void Line(std::FILE* out, const std::string& text) {
  Write(out, text);
  EndLine(out);
}

}  // namespace

int RunDialogue(std::FILE* in_file, std::FILE* out) {
  Input in{in_file, out};
  Line(out, "Two simple tests to show use of some Airy functions:");
  EndLine(out);
  Line(out, "To find Ai(z), Bi(z), Ai'(z) and Bi'(z)");
  Write(out,
        "Enter a real number x or a complex number z in the form (u,v) : ");
  // A failed read leaves z at 0 and the input failed, so the root read below
  // fails too and the run ends with the message of the zero function.
  Complex z(0, 0);
  ReadComplex(in, z);

  // Each value is computed before its label is written, so anything the
  // evaluation writes, or a run that ends inside it, precedes the label.
  const Complex ai = AiryAi(z);
  Line(out, "Ai(z) = " + FormatComplex(ai, kPrecision));
  const Complex ai_prime = AiryAiPrime(z);
  Line(out, "Ai'(z)= " + FormatComplex(ai_prime, kPrecision));
  const Complex bi = AiryBi(z);
  Line(out, "Bi(z) = " + FormatComplex(bi, kPrecision));
  const Complex bi_prime = AiryBiPrime(z);
  Line(out, "Bi'(z)= " + FormatComplex(bi_prime, kPrecision));

  EndLine(out);
  EndLine(out);
  Line(out,
       "To find the sth (where s>0) root of the complex Airy function and its "
       "derivative");
  Write(out, "Enter an integer, root s of Ai and Ai' : ");
  std::int16_t s = 0;
  ReadInteger(in, s);
  EndLine(out);

  const double tau = AiryTau(s);
  Line(out, "AiTau(s) = " + FormatReal(tau, kPrecision));
  const double tau_prime = AiryTauPrime(s);
  Line(out, "AiTau'(s)= " + FormatReal(tau_prime, kPrecision));
  const Complex at_zero = AiryAi(Complex(-AiryTau(s), 0));
  Line(out, "Ai(-AiTau(s)) error= " + FormatComplex(at_zero, kPrecision));
  const Complex at_prime_zero = AiryAiPrime(Complex(-AiryTauPrime(s), 0));
  Line(out, "Ai'(-AiTauPrime(s)) error= " +
                FormatComplex(at_prime_zero, kPrecision));
  return 0;
}
