// A user's program: reads the evaluator's requests ("z RE IM", "tau S") on
// standard input and writes the same answers as `airy_eval` (or, with
// --accurate, as `airy_eval --accurate`), as hexadecimal floating point,
// through the library's public face only. Every request is answered by
// several threads at once, in each of the forms a caller can pick, and all
// must agree.
#include <airy/airy.h>
#include <airy/classic.h>

#include <cmath>
#include <complex>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

namespace {

std::string Hex(double x) {
  char text[64];
  std::snprintf(text, sizeof text, "%a", x);
  return text;
}

std::string Hex(airy::classic::Complex z) {
  return Hex(z.re) + " " + Hex(z.im) + " ";
}

// The throwing form, with a fault written as the evaluator writes it.
template <class Function, class Argument>
auto Caught(Function function, Argument argument) {
  try {
    return function(argument);
  } catch (const airy::Error&) {
    return decltype(function(argument)){NAN, NAN};
  }
}

std::string AnswerZ(double re, double im) {
  const airy::classic::Complex z(re, im);
  std::string text;
  airy::Status status;
  const airy::classic::Complex reported[] = {
      airy::classic::AiryAi(z, status), airy::classic::AiryAiPrime(z, status),
      airy::classic::AiryBi(z, status), airy::classic::AiryBiPrime(z, status)};
  const std::complex<double> w(re, im);
  using Std = std::complex<double>;
  const Std standard[] = {
      Caught([](Std x) { return airy::classic::AiryAi(x); }, w),
      Caught([](Std x) { return airy::classic::AiryAiPrime(x); }, w),
      Caught([](Std x) { return airy::classic::AiryBi(x); }, w),
      Caught([](Std x) { return airy::classic::AiryBiPrime(x); }, w)};
  for (int i = 0; i < 4; ++i) {
    const airy::classic::Complex other(standard[i].real(), standard[i].imag());
    if (Hex(other) != Hex(reported[i])) return "forms disagree";
    text += Hex(reported[i]);
  }
  return text;
}

std::string AnswerTau(long long s) {
  airy::Status status;
  const double tau = airy::classic::AiryTau(s, status);
  const double tau_prime = airy::classic::AiryTauPrime(s, status);
  double thrown = NAN;
  try {
    thrown = airy::classic::AiryTau(s);
  } catch (const airy::Error& error) {
    if (error.fault() != airy::Fault::kRootNumber) return "wrong fault";
  }
  if (Hex(thrown) != Hex(tau)) return "forms disagree";
  return Hex(tau) + " " + Hex(tau_prime);
}

// The accurate family: the all-four call, each single function in both of
// its forms, which must agree with it.
std::string AnswerAccurate(double re, double im) {
  const std::complex<double> z(re, im);
  const airy::AiryValues<std::complex<double>> all = airy::airy_all(z);
  airy::Status status;
  const std::complex<double> single[] = {
      airy::airy_ai(z), airy::airy_ai_prime(z, status), airy::airy_bi(z),
      airy::airy_bi_prime(z, status)};
  const std::complex<double> four[] = {all.ai, all.ai_prime, all.bi,
                                       all.bi_prime};
  std::string text;
  for (int i = 0; i < 4; ++i) {
    const std::string one =
        Hex(airy::classic::Complex(single[i].real(), single[i].imag()));
    const std::string value =
        Hex(airy::classic::Complex(four[i].real(), four[i].imag()));
    if (one != value) return "forms disagree";
    text += value;
  }
  return text;
}

std::string AnswerAccurateTau(long long s) {
  airy::Status status;
  const double tau = -airy::airy_ai_zero(s, status);
  return Hex(tau) + " " + Hex(-airy::airy_ai_prime_zero(s, status));
}

bool accurate = false;

std::string Answer(const std::string& line) {
  double re = 0;
  double im = 0;
  long long s = 0;
  if (std::sscanf(line.c_str(), "z %lf %lf", &re, &im) == 2) {
    return accurate ? AnswerAccurate(re, im) : AnswerZ(re, im);
  }
  if (std::sscanf(line.c_str(), "tau %lld", &s) == 1) {
    return accurate ? AnswerAccurateTau(s) : AnswerTau(s);
  }
  return "?";
}

}  // namespace

// With --accurate, the accurate family answers, as `airy_eval --accurate`.
int main(int argc, char** argv) {
  accurate = argc > 1 && std::string(argv[1]) == "--accurate";
  std::vector<std::string> lines;
  char buffer[256];
  while (std::fgets(buffer, sizeof buffer, stdin) != nullptr) {
    lines.emplace_back(buffer);
  }
  constexpr int kThreads = 4;
  std::vector<std::vector<std::string>> answers(kThreads);
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&, t] {
      for (const std::string& line : lines) answers[t].push_back(Answer(line));
    });
  }
  for (std::thread& thread : threads) thread.join();
  for (int t = 1; t < kThreads; ++t) {
    if (answers[t] != answers[0]) {
      std::fprintf(stderr, "threads disagree\n");
      return 1;
    }
  }
  for (const std::string& answer : answers[0]) {
    std::printf("%s\n", answer.c_str());
  }
}
