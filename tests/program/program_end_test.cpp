// How a run of the program ends when something goes wrong on the way: a
// fault after some lines were written, and output that cannot be written.
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

#include "airy/classic.h"
#include "child_process.h"
#include "demo/format.h"

namespace {

const std::string kHeading =
    "Two simple tests to show use of some Airy functions:\n"
    "\n"
    "To find Ai(z), Bi(z), Ai'(z) and Bi'(z)\n"
    "Enter a real number x or a complex number z in the form (u,v) : ";
const std::string kOverflowLines =
    "Floating point error: Overflow.\nAbnormal program termination\n";

// z = 1000: Ai, Ai' and Bi are finite, Bi' overflows. The finished lines
// stay; the stopped one has not even its label. Near the sector's edges
// e^(-zeta) overflows: once for each rotated argument of Bi, and once in Bi'
// before its prefactor leaves the double range. The three values are the
// module's own, checked at such z by the reference tests.
TEST(ProgramEnd, KeepsTheFinishedLinesOfARunStoppedByAFault) {
  const ChildRun run = RunChild(AIRY_DEMO_PATH, "1e3\n1\n");
  const airy::classic::Complex z(1000, 0);
  EXPECT_EQ(
      run.out,
      kHeading + "Ai(z) = " + FormatComplex(airy::classic::AiryAi(z), 15) +
          "\nAi'(z)= " + FormatComplex(airy::classic::AiryAiPrime(z), 15) +
          "\nBi(z) = " + FormatComplex(airy::classic::AiryBi(z), 15) + "\n");
  EXPECT_EQ(run.err,
            "exp: OVERFLOW error\nexp: OVERFLOW error\n"
            "exp: OVERFLOW error\n" +
                kOverflowLines);
  EXPECT_EQ(run.status, 3);
}

// On a terminal every write shows at once, so a label written before its
// value would show even though the run stopped: the value comes first.
TEST(ProgramEnd, ShowsNoLabelOfTheStoppedLineOnATerminal) {
  int master = -1;
  const pid_t pid = StartOnTerminal(AIRY_DEMO_PATH, &master);
  ASSERT_GE(pid, 0);
  ASSERT_EQ(::write(master, "1e3\n", 4), 4);
  std::string screen;
  for (;;) {
    pollfd p{master, POLLIN, 0};
    if (::poll(&p, 1, 10000) <= 0) break;
    char buffer[512];
    const ssize_t n = ::read(master, buffer, sizeof buffer);
    if (n <= 0) break;  // the child has gone and the terminal with it
    screen.append(buffer, static_cast<std::size_t>(n));
  }
  const int status = Reap(pid);
  ::close(master);
  EXPECT_NE(screen.find("Bi(z) = ("), std::string::npos) << screen;
  EXPECT_EQ(screen.find("Bi'(z)="), std::string::npos) << screen;
  EXPECT_NE(screen.find("Floating point error: Overflow."), std::string::npos);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 3);
}

// Output that cannot be written is a failure of the run, not a success: the
// program says why on standard error and ends with a status of its own,
// after whatever else the run had to say there.
TEST(ProgramEnd, ReportsOutputThatCouldNotBeWritten) {
  const std::string full =
      "airy_demo: cannot write standard output: No space left on device\n";
  const std::string closed =
      "airy_demo: cannot write standard output: Bad file descriptor\n";
  const struct {
    const char* input;
    ChildOutput output;
    std::string err;
  } cases[] = {
      {"0\n1\n", ChildOutput::kFullDisk, full},
      {"0\n0\n", ChildOutput::kFullDisk, full},  // the root-number message too
      {"1e12\n1\n", ChildOutput::kFullDisk, kOverflowLines + full},
      {"0\n1\n", ChildOutput::kClosed, closed},
  };
  for (const auto& c : cases) {
    const ChildRun run = RunChild(AIRY_DEMO_PATH, c.input, c.output);
    EXPECT_EQ(run.err, c.err) << c.input;
    EXPECT_EQ(run.status, 74) << c.input;
  }
}

}  // namespace
