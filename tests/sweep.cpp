/*
 * Builds a grid of arguments over the complex plane and evaluates a function at one of them in a
 * forked child, so that a call which ends its process costs only that child. SweepPoints crosses a
 * list of moduli with the angles from SweptAngles and adds the axes. RunIsolated turns the child's
 * exit status and its captured stderr together into an Outcome, which OutcomeName makes printable.
 */
#include "sweep.h"

#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cfloat>
#include <cmath>
#include <cstring>
#include <numbers>

#include "airy/airy.h"
#include "fd_text.h"

namespace {

// Longer than any evaluation takes: a child still running then is hung.
constexpr unsigned kSecondsAllowed = 20;

// Gives 50 angles. Each of the four bases, under both signs, contributes itself and two neighbours
// on either side, 8 * 5 = 40; the five plain angles, under both signs, add 10. `below` and `above`
// walk apart one representable double at a time.
std::vector<double> SweptAngles() {
  const double pi = std::numbers::pi;
  std::vector<double> angles;
  for (double base : {0.0, pi / 3, 2 * pi / 3, pi}) {
    for (double sign : {1.0, -1.0}) {
      double below = sign * base;
      double above = sign * base;
      angles.push_back(below);
      for (int ulps = 1; ulps <= 2; ++ulps) {
        below = std::nextafter(below, -4.0);
        above = std::nextafter(above, 4.0);
        angles.push_back(below);
        angles.push_back(above);
      }
    }
  }
  for (double angle : {pi / 6, pi / 2, 5 * pi / 6, 2.2, 3.0}) {
    angles.push_back(angle);
    angles.push_back(-angle);
  }
  return angles;
}

// Strips the leading "exp: OVERFLOW error" and "pow: OVERFLOW error" lines
// (of equal length); returns whether there were any.
bool StripMessages(std::string& text) {
  const std::size_t length = std::strlen("exp: OVERFLOW error\n");
  bool any = false;
  while (text.rfind("exp: OVERFLOW error\n", 0) == 0 ||
         text.rfind("pow: OVERFLOW error\n", 0) == 0) {
    text.erase(0, length);
    any = true;
  }
  return any;
}

}  // namespace

const char* OutcomeName(Outcome outcome) {
  switch (outcome) {
    case Outcome::kValues:
      return "values";
    case Outcome::kMessage:
      return "exp message";
    case Outcome::kOverflow:
      return "Overflow";
    case Outcome::kDomain:
      return "Domain";
    case Outcome::kDivideByZero:
      return "Divide by 0";
    case Outcome::kWrong:
      break;
  }
  return "WRONG";
}

const std::vector<FrontEnd>& FrontEnds() {
  static const std::vector<FrontEnd> kFrontEnds = {
      {"Ai", AiryAi},
      {"Ai'", AiryAiPrime},
      {"Bi", AiryBi},
      {"Bi'", AiryBiPrime},
      {"rotated Ai", AiryAiRotated},
      {"rotated Ai'", AiryAiPrimeRotated},
  };
  return kFrontEnds;
}

std::vector<Complex> SweepPoints(int magnitudes) {
  const double lowest = std::log(4.9406564584124654e-324);
  const double highest = std::log(DBL_MAX);
  std::vector<double> moduli;
  for (int i = 0; i < magnitudes; ++i) {
    // A single magnitude would make the divisor zero, so t is 0 then.
    const double t = magnitudes == 1 ? 0 : i / (magnitudes - 1.0);
    moduli.push_back(std::exp(lowest + (highest - lowest) * t));
  }
  // exp(log(x)) need not return x, so both ends are set exactly. `magnitudes` must be at least 1,
  // or there is no element to set; for 1 both lines set the same element and DBL_MAX stays.
  moduli.front() = 4.9406564584124654e-324;
  moduli.back() = DBL_MAX;
  // Where the method changes: the series' radius, the exponential's limits
  // near 104, the phase limit near 6e10, the division's limit near 3.4e11,
  // and the squares' and the power's limits near 1.3e154 and 1.5e205.
  for (double r :
       {1e-300, DBL_MIN, 1e-10,   1.0,   5.0,    std::nextafter(5.0, 6.0),
        6.0,    20.0,    104.0,   105.0, 1e3,    1e6,
        1e10,   5e10,    7e10,    1e11,  3e11,   4e11,
        1e12,   1e100,   1.3e154, 1e200, 1.6e205}) {
    moduli.push_back(r);
  }
  std::vector<Complex> points;
  const std::vector<double> angles = SweptAngles();
  for (double r : moduli) {
    for (double angle : angles) {
      const long double lr = r;
      points.emplace_back(
          static_cast<double>(lr * std::cos(static_cast<long double>(angle))),
          static_cast<double>(lr * std::sin(static_cast<long double>(angle))));
    }
    // An angle cannot name every axis exactly: at the double nearest pi the sine is about 1.2e-16,
    // not 0. These eight points per modulus have an exact zero of either sign.
    for (double sign : {1.0, -1.0}) {
      for (double zero : {0.0, -0.0}) {
        points.emplace_back(sign * r, zero);
        points.emplace_back(zero, sign * r);
      }
    }
  }
  for (double re : {0.0, -0.0}) {
    for (double im : {0.0, -0.0}) points.emplace_back(re, im);
  }
  return points;
}

Outcome RunIsolated(Complex (*function)(Complex), const Complex& z,
                    std::string* detail) {
  const int err_fd = ::memfd_create("stderr", 0);
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::alarm(kSecondsAllowed);
    ::dup2(err_fd, STDERR_FILENO);
    const Complex value = function(z);
    // Status 0 or 1 carries the finiteness across the process boundary; _exit leaves the stdio
    // buffers copied from the parent unflushed.
    const bool finite = std::isfinite(value.re) && std::isfinite(value.im);
    ::_exit(finite ? 0 : 1);
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  std::string err = ReadFromStart(err_fd);
  ::close(err_fd);

  const std::string original = err;
  const bool messages = StripMessages(err);
  // Two exp lines with status 0 leave `err` empty and `messages` true, which is kMessage; the same
  // lines ahead of the Overflow ending with status 3 still match that ending below.
  if (WIFEXITED(status) && WEXITSTATUS(status) == 0 && err.empty()) {
    return messages ? Outcome::kMessage : Outcome::kValues;
  }
  if (WIFEXITED(status) && WEXITSTATUS(status) == 3) {
    const struct {
      const char* text;
      Outcome outcome;
    } endings[] = {
        {"Floating point error: Overflow.\nAbnormal program termination\n",
         Outcome::kOverflow},
        {"Floating point error: Domain.\nAbnormal program termination\n",
         Outcome::kDomain},
        {"Floating point error: Divide by 0.\nAbnormal program termination\n",
         Outcome::kDivideByZero},
    };
    for (const auto& ending : endings) {
      if (err == ending.text) return ending.outcome;
    }
  }
  // A child killed by the alarm lands here too. `status` is the raw wait status, so on Linux an
  // exit with 1 shows as 256; `original` still has the lines StripMessages removed.
  if (detail != nullptr) {
    *detail =
        "status " + std::to_string(status) + ", stderr \"" + original + "\"";
  }
  return Outcome::kWrong;
}
