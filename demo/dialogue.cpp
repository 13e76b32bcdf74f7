#include "demo/dialogue.h"

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <string>

#include "airy/classic.h"
#include "demo/format.h"
#include "demo/input.h"

// The program works in the module's Complex.
using airy::classic::Complex;

namespace {

constexpr int kPrecision = 15;

RunEnd Stopped(const airy::Status& status) {
  return {RunEnd::Kind::kFault, status.fault, nullptr};
}

RunEnd Refused(const char* function) {
  return {RunEnd::Kind::kRootNumber, airy::Fault::kRootNumber, function};
}

using ComplexFunction = Complex (*)(Complex, airy::Status&) noexcept;

struct ValueLine {
  const char* label;
  ComplexFunction function;
};

const ValueLine kValueLines[] = {
    {"Ai(z) = ", airy::classic::AiryAi},
    {"Ai'(z)= ", airy::classic::AiryAiPrime},
    {"Bi(z) = ", airy::classic::AiryBi},
    {"Bi'(z)= ", airy::classic::AiryBiPrime},
};

}  // namespace

RunEnd RunDialogue(std::FILE* in_file, Output& out) {
  Input in{in_file, out.file};
  airy::Status status = ConsoleStatus();
  Line(out, "Two simple tests to show use of some Airy functions:");
  EndLine(out);
  Line(out, "To find Ai(z), Bi(z), Ai'(z) and Bi'(z)");
  Write(out,
        "Enter a real number x or a complex number z in the form (u,v) : ");
  // A failed read leaves z at 0 and the input failed, so the root read below
  // fails too and the run ends with the message of the zero function.
  Complex z(0, 0);
  ReadComplex(in, z);

  // The four values in one call where that changes nothing a user sees: no
  // fault and no substitution, so nothing is written to standard error
  // between the lines. Elsewhere each value is computed just before its
  // label is written, so what the evaluation writes, or a fault that ends
  // the run inside it, precedes the label.
  airy::Status quiet;
  const airy::AiryValues<Complex> all = airy::classic::AiryAll(z, quiet);
  if (quiet.ok() && quiet.exp_substitutions == 0 &&
      quiet.pow_substitutions == 0) {
    const Complex* values[] = {&all.ai, &all.ai_prime, &all.bi, &all.bi_prime};
    for (std::size_t i = 0; i < std::size(kValueLines); ++i) {
      Line(out, kValueLines[i].label + FormatComplex(*values[i], kPrecision));
    }
  } else {
    for (const ValueLine& line : kValueLines) {
      const Complex value = line.function(z, status);
      if (!status.ok()) return Stopped(status);
      Line(out, line.label + FormatComplex(value, kPrecision));
    }
  }

  EndLine(out);
  EndLine(out);
  Line(out,
       "To find the sth (where s>0) root of the complex Airy function and its "
       "derivative");
  Write(out, "Enter an integer, root s of Ai and Ai' : ");
  std::int16_t s = 0;
  ReadInteger(in, s);
  EndLine(out);

  // The zero functions are pure: the values in hand serve again below.
  const double tau = airy::classic::AiryTau(s, status);
  if (status.fault == airy::Fault::kRootNumber) return Refused("AiryTau");
  if (!status.ok()) return Stopped(status);
  Line(out, "AiTau(s) = " + FormatReal(tau, kPrecision));
  const double tau_prime = airy::classic::AiryTauPrime(s, status);
  if (status.fault == airy::Fault::kRootNumber) return Refused("AiryTauPrime");
  if (!status.ok()) return Stopped(status);
  Line(out, "AiTau'(s)= " + FormatReal(tau_prime, kPrecision));
  const Complex at_zero = airy::classic::AiryAi(Complex(-tau, 0), status);
  if (!status.ok()) return Stopped(status);
  Line(out, "Ai(-AiTau(s)) error= " + FormatComplex(at_zero, kPrecision));
  const Complex at_prime_zero =
      airy::classic::AiryAiPrime(Complex(-tau_prime, 0), status);
  if (!status.ok()) return Stopped(status);
  Line(out, "Ai'(-AiTauPrime(s)) error= " +
                FormatComplex(at_prime_zero, kPrecision));
  return {};
}
