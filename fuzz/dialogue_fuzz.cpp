// The whole dialogue on arbitrary standard input: the program itself runs on
// each input, in a process of its own, as a user runs it. Checks
// the exit status and the shape of standard output and standard error. The
// readers also run here in the fuzzer's own process, so that their coverage
// steers the inputs.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <regex>
#include <string>

#include "child_process.h"
#include "demo/input.h"

// The program works in the module's Complex.
using airy::classic::Complex;

namespace {

[[noreturn]] void Fail(const char* what, const std::string& out,
                       const std::string& err) {
  std::fprintf(stderr, "%s\n--- stdout\n%s\n--- stderr\n%s\n", what,
               out.c_str(), err.c_str());
  std::abort();
}

const std::string kReal = R"(-?[0-9](\.[0-9]*[1-9])?e[+-][0-9]{2,3})";
const std::string kComplex = R"(\()" + kReal + ", " + kReal + R"(\))";

const std::string kHead =
    "Two simple tests to show use of some Airy functions:\n\n"
    "To find Ai\\(z\\), Bi\\(z\\), Ai'\\(z\\) and Bi'\\(z\\)\n"
    "Enter a real number x or a complex number z in the form \\(u,v\\) : ";
const std::string kValues =
    "Ai\\(z\\) = " + kComplex + "\nAi'\\(z\\)= " + kComplex +
    "\nBi\\(z\\) = " + kComplex + "\nBi'\\(z\\)= " + kComplex + "\n";
const std::string kRoot =
    "\n\nTo find the sth \\(where s>0\\) root of the complex Airy function "
    "and its derivative\nEnter an integer, root s of Ai and Ai' : \n";
const std::string kZeros =
    "AiTau\\(s\\) = " + kReal + "\nAiTau'\\(s\\)= " + kReal +
    "\nAi\\(-AiTau\\(s\\)\\) error= " + kComplex +
    "\nAi'\\(-AiTauPrime\\(s\\)\\) error= " + kComplex + "\n";

const std::regex kComplete(kHead + kValues + kRoot + kZeros);
const std::regex kRootError(kHead + kValues + kRoot +
                            "Error in AiryTau, root number must be greater "
                            "than 0\n");
// A floating-point failure ends the run at the end of some line.
const std::regex kCutShort(kHead + "(Ai\\(z\\) = " + kComplex +
                           "\n(Ai'\\(z\\)= " + kComplex +
                           "\n(Bi\\(z\\) = " + kComplex + "\n)?)?)?");
const std::regex kMessages("((exp|pow): OVERFLOW error\n)*");
const std::regex kFailure(
    "((exp|pow): OVERFLOW error\n)*Floating point error: "
    "(Overflow|Divide by 0|Domain)\\.\nAbnormal program termination\n");

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data,
                                      std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  if (std::FILE* file = fmemopen(const_cast<char*>(text.data()), size, "r")) {
    Input in{file, nullptr};
    Complex z(0, 0);
    std::int16_t s = 0;
    ReadComplex(in, z);
    ReadInteger(in, s);
    std::fclose(file);
  }

  const ChildRun run = RunChild(AIRY_DEMO_PATH, text);
  const std::string& out = run.out;
  const std::string& err = run.err;

  switch (run.status) {
    case -1:
      Fail("ended by a signal or hung", out, err);
    case 0:
      if (!std::regex_match(out, kComplete)) Fail("status 0", out, err);
      if (!std::regex_match(err, kMessages)) Fail("status 0", out, err);
      break;
    case 255:
      if (!std::regex_match(out, kRootError)) Fail("status 255", out, err);
      if (!std::regex_match(err, kMessages)) Fail("status 255", out, err);
      break;
    case 3:
      if (!std::regex_match(out, kCutShort)) Fail("status 3", out, err);
      if (!std::regex_match(err, kFailure)) Fail("status 3", out, err);
      break;
    default:
      Fail("unexpected status", out, err);
  }
  return 0;
}
