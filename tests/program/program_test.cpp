// The built program, run as a user runs it: standard input from a fixture,
// standard output, standard error and the exit status compared exactly.
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <string>

#include "airy/classic.h"
#include "child_process.h"
#include "demo/format.h"

// The program works in the module's Complex.
using airy::classic::Complex;

namespace {

using ProgramRun = ChildRun;

ProgramRun RunDemo(const std::string& input) {
  return RunChild(AIRY_DEMO_PATH, input);
}

const std::string kHeading =
    "Two simple tests to show use of some Airy functions:\n"
    "\n"
    "To find Ai(z), Bi(z), Ai'(z) and Bi'(z)\n"
    "Enter a real number x or a complex number z in the form (u,v) : ";
const std::string kRootPrompt =
    "\n\nTo find the sth (where s>0) root of the complex Airy function and "
    "its derivative\n"
    "Enter an integer, root s of Ai and Ai' : \n";
const std::string kTauError =
    "Error in AiryTau, root number must be greater than 0\n";

// The values at z = 0: Ai(0) and Ai'(0) are the stored constants; Bi(0) and
// Bi'(0), formed from two rotated values each, are 6.2e-16 and 8.0e-16
// (relative) off the true 0.61492662744600073515 and 0.44828835735382635791
// (mpmath).
const std::string kValuesAtZero =
    "Ai(z) = (3.55028053887817e-01, 0e+00)\n"
    "Ai'(z)= (-2.58819403792807e-01, 0e+00)\n"
    "Bi(z) = (6.149266274460004e-01, 0e+00)\n"
    "Bi'(z)= (4.482883573538267e-01, 0e+00)\n";

// The first zeros, from the table; Ai and Ai' there are within 1e-15 of 0.
const std::string kFirstZeros =
    "AiTau(s) = 2.338107410459767e+00\n"
    "AiTau'(s)= 1.018792971647471e+00\n"
    "Ai(-AiTau(s)) error= (4.058033206341682e-16, 0e+00)\n"
    "Ai'(-AiTauPrime(s)) error= (-2.847385955490056e-16, 0e+00)\n";

TEST(Program, RunsTheWholeDialogue) {
  const ProgramRun run = RunDemo("0\n1\n");
  EXPECT_EQ(run.out, kHeading + kValuesAtZero + kRootPrompt + kFirstZeros);
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(run.status, 0);
}

// Inputs whose outputs are known without the module: z = 0 in every form,
// and the root number's forms, with the table's zeros or the message.
TEST(Program, ReadsEveryFormOfZAndTheRootNumber) {
  const struct {
    std::string input;
    std::string after;
    int status;
  } cases[] = {
      {"(0)\n1\n", kFirstZeros, 0},
      {"( 0 , -0 )\n1", kFirstZeros, 0},
      {"(0,\n0)\n+1\n", kFirstZeros, 0},
      {"0 1.9", kFirstZeros, 0},
      {"0\n0\n", kTauError, 255},
      {"0\n08\n", kTauError, 255},
      {"0\n-3\n", kTauError, 255},
      {"0\nabc\n", kTauError, 255},
      {"0\n", kTauError, 255},
      {"0", kTauError, 255},
      {"0\n65537\n", kTauError, 255},
      {"0\n0x\n", kTauError, 255},
      {"0,1\n", kTauError, 255},       // the comma stops the root read
      {"0x1\n", kTauError, 255},       // z = 0, then "x1" is no integer
      {"(0;1)\n1\n", kTauError, 255},  // failed: the root read fails too
      {"", kTauError, 255},
      {"inf\n1\n", kTauError, 255},
      {"1e999\n1\n", kTauError, 255},
  };
  for (const auto& c : cases) {
    const ProgramRun run = RunDemo(c.input);
    EXPECT_EQ(run.out, kHeading + kValuesAtZero + kRootPrompt + c.after)
        << '"' << c.input << '"';
    EXPECT_EQ(run.err, "") << '"' << c.input << '"';
    EXPECT_EQ(run.status, c.status) << '"' << c.input << '"';
  }
}

// The value lines for a z read in each form are the module's values at that
// z, in the console's format (both checked on their own elsewhere).
TEST(Program, WritesTheFourValuesOfTheZItRead) {
  const struct {
    const char* input;
    Complex z;
  } cases[] = {
      {"(1,-2)\n1\n", {1, -2}},   {"( 1 , -2 )\n1\n", {1, -2}},
      {"(1,\n-2)\n1\n", {1, -2}}, {"2.5 1", {2.5, 0}},
      {"(2.5) 1", {2.5, 0}},      {".5 1", {0.5, 0}},
      {"5. 1", {5, 0}},           {"1E+1 1", {10, 0}},
      {"-7.25\n1", {-7.25, 0}},   {"(-3,-4) 1", {-3, -4}},
  };
  for (const auto& c : cases) {
    const ProgramRun run = RunDemo(c.input);
    const std::string values =
        "Ai(z) = " + FormatComplex(AiryAi(c.z), 15) +
        "\nAi'(z)= " + FormatComplex(AiryAiPrime(c.z), 15) +
        "\nBi(z) = " + FormatComplex(AiryBi(c.z), 15) +
        "\nBi'(z)= " + FormatComplex(AiryBiPrime(c.z), 15) + "\n";
    EXPECT_EQ(run.out, kHeading + values + kRootPrompt + kFirstZeros)
        << c.input;
    EXPECT_EQ(run.status, 0) << c.input;
  }
}

TEST(Program, ShowsTheTableZerosForEveryRootNumberForm) {
  const struct {
    const char* input;
    const char* tau;
    const char* tau_prime;
  } cases[] = {
      {"0 2", "4.087949444130971e+00", "3.248197582179837e+00"},
      {"0 +5", "7.944133587120853e+00", "7.37217725504777e+00"},
      {"0 010", "1.100852430373326e+01", "1.052766039695741e+01"},
      {"0 3.7", "5.520559828095551e+00", "4.820099211178736e+00"},
      {"0 10", "1.282877675286576e+01", "1.238478837184575e+01"},
  };
  for (const auto& c : cases) {
    const ProgramRun run = RunDemo(c.input);
    const std::string expected = kHeading + kValuesAtZero + kRootPrompt +
                                 "AiTau(s) = " + c.tau +
                                 "\nAiTau'(s)= " + c.tau_prime + "\n";
    EXPECT_EQ(run.out.substr(0, expected.size()), expected) << c.input;
    EXPECT_EQ(run.status, 0) << c.input;
  }
}

// A run that fails inside the first evaluation has written nothing after
// the prompt: the value comes before its label.
TEST(Program, EndsWithTheFailureLinesBeforeTheLabel) {
  const struct {
    const char* input;
    const char* err;
  } cases[] = {
      {"1e12\n1\n",
       "Floating point error: Overflow.\nAbnormal program termination\n"},
      {"(1e11,1e11)\n1\n",
       "Floating point error: Domain.\nAbnormal program termination\n"},
  };
  for (const auto& c : cases) {
    const ProgramRun run = RunDemo(c.input);
    EXPECT_EQ(run.out, kHeading) << c.input;
    EXPECT_EQ(run.err, c.err) << c.input;
    EXPECT_EQ(run.status, 3) << c.input;
  }
}

TEST(Program, GoesOnAfterAnOverflowingExponential) {
  // z = 120 e^(2i): Re(-zeta) = 868, so e^(-zeta) overflows in Ai and Ai'.
  const ProgramRun run =
      RunDemo("(-49.93762099222283,109.11641412994468)\n1\n");
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.err.substr(0, 40),
            "exp: OVERFLOW error\nexp: OVERFLOW error\n");
  EXPECT_NE(run.out.find(kFirstZeros), std::string::npos);
  EXPECT_NE(run.out.find("Ai(z) = ("), std::string::npos);
}

// Waits until `fd` has delivered text ending in `prompt`, for at most ten
// seconds; the program has not been given its answer yet, so only a flush
// can have made the prompt visible.
bool AwaitPrompt(int fd, std::string& seen, const std::string& prompt) {
  const auto deadline =
      std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (seen.size() < prompt.size() ||
         seen.compare(seen.size() - prompt.size(), prompt.size(), prompt) !=
             0) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) return false;
    pollfd p{fd, POLLIN, 0};
    if (::poll(&p, 1, static_cast<int>(left.count())) <= 0) return false;
    char buffer[512];
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n <= 0) return false;
    seen.append(buffer, static_cast<std::size_t>(n));
  }
  return true;
}

TEST(Program, ShowsEachPromptThroughAPipeBeforeItWaits) {
  int to_child[2];
  int from_child[2];
  ASSERT_EQ(::pipe(to_child), 0);
  ASSERT_EQ(::pipe(from_child), 0);
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::dup2(to_child[0], STDIN_FILENO);
    ::dup2(from_child[1], STDOUT_FILENO);
    ::close(to_child[1]);
    ::close(from_child[0]);
    ::execl(AIRY_DEMO_PATH, AIRY_DEMO_PATH, static_cast<char*>(nullptr));
    ::_exit(127);
  }
  ::close(to_child[0]);
  ::close(from_child[1]);
  std::string seen;
  EXPECT_TRUE(AwaitPrompt(from_child[0], seen, kHeading));
  ASSERT_EQ(::write(to_child[1], "0\n", 2), 2);
  EXPECT_TRUE(AwaitPrompt(from_child[0], seen,
                          "Enter an integer, root s of Ai and Ai' : "));
  ASSERT_EQ(::write(to_child[1], "1\n", 2), 2);
  ::close(to_child[1]);
  seen += ReadAll(from_child[0]);
  ::close(from_child[0]);
  const int status = Reap(pid);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  EXPECT_EQ(seen, kHeading + kValuesAtZero + kRootPrompt + kFirstZeros);
}

TEST(Program, ShowsTheDialogueOnATerminal) {
  int master = -1;
  const pid_t pid = StartOnTerminal(AIRY_DEMO_PATH, &master);
  ASSERT_GE(pid, 0);
  // The terminal turns each "\n" into "\r\n" and echoes what is typed.
  const std::string prompt =
      "Enter a real number x or a complex number z in the form (u,v) : ";
  std::string seen;
  EXPECT_TRUE(AwaitPrompt(master, seen, prompt));
  ASSERT_EQ(::write(master, "0\n", 2), 2);
  EXPECT_TRUE(
      AwaitPrompt(master, seen, "Enter an integer, root s of Ai and Ai' : "));
  ASSERT_EQ(::write(master, "1\n", 2), 2);
  std::string rest;
  AwaitPrompt(master, rest, "error= (-2.847385955490056e-16, 0e+00)\r\n");
  seen += rest;
  const int status = Reap(pid);
  ::close(master);
  std::string screen;
  for (char c : seen) {
    if (c != '\r') screen += c;
  }
  // The echo of the typed "0" ends the prompt's line; the root number's echo
  // leaves an empty line before the zeros.
  const std::string first_lines = kHeading + "0\n" + kValuesAtZero;
  std::string root = kRootPrompt;
  root.insert(root.size() - 1, "1\n");
  EXPECT_EQ(screen, first_lines + root + kFirstZeros);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

}  // namespace
