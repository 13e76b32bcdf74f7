// zeta = (2/3) z^(3/2) for arguments too large for double-double: past
// |z| ~ 4e9 the rounding of a double-double zeta, |zeta| 2^-105, is no longer
// small against the 2^-53 to which the phase e^(i Im zeta) and the factor
// e^(Re zeta) must be known, and where Re zeta or Im zeta comes out of a
// cancellation (near ph z = pi/3 and 2 pi/3) their error follows |zeta|,
// not their own size. Here zeta is carried in fixed point with as many
// 32-bit words as the size of z needs (up to 53 for the largest doubles,
// where |zeta| ~ 2^1536), and its parts are reduced modulo pi/2 with a 4/(3
// pi) of the same length, the way a sine of 1e300 is reduced.
#pragma once

#include "accurate/double_double.h"

namespace airy::accurate::detail {

// An angle quadrant pi/2 + r, |r| <= pi/4, r to about 2^-100 absolute.
struct ReducedAngle {
  DD r;
  int quadrant;  // modulo 4
};

struct WideZeta {
  DD re;      // Re zeta to 2^-70 absolute while finite; +-inf beyond the range
  double im;  // Im zeta rounded (+-inf beyond the range)
  ReducedAngle im_angle;  // Im zeta modulo 2 pi
};

// zeta for z = x + iy, y >= 0, finite, max(|x|, y) >= 1.
WideZeta WideZetaOf(double x, double y);

// zeta = (2/3) x^(3/2) modulo 2 pi for x >= 1, as WideZetaOf(x, 0) would
// give it for Re zeta: the phase of the negative axis, which needs no more.
ReducedAngle WideAxisAngle(double x);

// (2/3) x^(3/2) - pi/4 for x >= 1, modulo 2 pi, to about 2^-120 absolute
// and, near a multiple of pi/2, to about 2^-104 of itself: the phase of the
// negative axis next to a zero, where a value is the difference of nearly
// equal parts.
ReducedAngle NegativeAxisPhase(double x);

// sin and cos of a + offset for |offset| <= pi/4.
void SinCos(const ReducedAngle& a, DD offset, double* s, double* c);
// The same to double-double.
void SinCos(const ReducedAngle& a, DD offset, DD* s, DD* c);

}  // namespace airy::accurate::detail
