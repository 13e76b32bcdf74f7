// The console's text of a real and of a complex number.
#pragma once

#include <string>

#include "airy/classic.h"

// x in scientific notation with `precision` digits after the point, rounded
// to nearest with an exact half rounded up, then without trailing zeros or a
// bare point: 1.5e+00, 1e+00, -2.5e-01, 1e-300. A zero of either sign is
// 0e+00. The exponent has at least two digits.
std::string FormatReal(double x, int precision);

// "(" real ", " imaginary ")".
std::string FormatComplex(const airy::classic::Complex& z, int precision);
