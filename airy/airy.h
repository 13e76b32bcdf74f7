// Airy functions of a complex argument and the zeros of Ai and Ai' on the
// negative real axis. Every function is pure: arguments by value, results by
// value, nothing kept between calls, nothing allocated.
//
// An overflow, a division by zero or an invalid operation inside any of them
// ends the run with "Floating point error: ..." on standard error and exit
// status 3; an overflowing exponential writes "exp: OVERFLOW error" and goes
// on with the largest double.
#pragma once

#include <cstdint>

#include "airy/complex.h"

// Ai(z) and Ai'(z) anywhere in the plane: the series for |z| <= 5, the
// asymptotic expansions beyond, after a rotation by -+2 pi / 3 wherever
// |arg z| > 2 pi / 3.
Complex AiryAi(Complex z);
Complex AiryAiPrime(Complex z);

// Bi(z) = e^(i pi/6) Ai(wz) + e^(-i pi/6) Ai(w^2 z) and
// Bi'(z) = e^(5i pi/6) Ai'(wz) + e^(-5i pi/6) Ai'(w^2 z), w = e^(2 pi i/3).
Complex AiryBi(Complex z);
Complex AiryBiPrime(Complex z);

// 2 sqrt(pi) e^(i pi/6) Ai(wz), which equals sqrt(pi) (Bi(z) + i Ai(z)), and
// 2 sqrt(pi) e^(i pi/6) Ai'(wz).
Complex AiryAiRotated(Complex z);
Complex AiryAiPrimeRotated(Complex z);

// tau_s, the magnitude of the s-th zero of Ai on the negative real axis
// (s = 1 nearest the origin): a table entry for s <= 10, the asymptotic
// expansion of the zeros beyond. A root number below 1 writes "Error in
// AiryTau, root number must be greater than 0" on standard output and ends
// the program with exit status 255.
double AiryTau(std::int16_t s);

// The same for the zeros of Ai', with its own message.
double AiryTauPrime(std::int16_t s);
