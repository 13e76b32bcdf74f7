// Identities that hold whatever the reference: the Wronskian, the connection
// formulas, conjugate symmetry, the signed-zero rule and the scale factors.
#include <gtest/gtest.h>

#include <cstring>
#include <numbers>
#include <vector>

#include "airy/airy.h"
#include "tests/accurate/cases.h"
#include "tests/support/bits.h"

namespace airy_test {
namespace {

using C = std::complex<double>;
constexpr double kU = 0x1p-53;

std::vector<C> Grid() {
  // Radii on both sides of the change of method at 10; phases off the rays
  // of Bi's complex zeros and off the zeros of Ai on the negative axis.
  std::vector<C> pts;
  for (double r : {0.3, 2.0, 5.0, 9.9, 10.1, 25.0, 60.0}) {
    for (double ph : {0.0, 0.7, 1.4, 2.1, 2.8, -0.4, -1.9, -2.9}) {
      pts.push_back(std::polar(r, ph));
    }
  }
  return pts;
}

TEST(AccurateIdentities, Wronskian) {
  for (C z : Grid()) {
    SCOPED_TRACE(testing::Message() << "z = " << z);
    const airy::AiryValues<C> v = airy::airy_all(z);
    const C w = v.ai * v.bi_prime - v.ai_prime * v.bi;
    const double size = std::abs(v.ai) * std::abs(v.bi_prime) +
                        std::abs(v.ai_prime) * std::abs(v.bi);
    EXPECT_LE(std::abs(w - std::numbers::inv_pi), 16 * kU * size);
  }
  for (double x : {-80.0, -10.2, -9.8, -3.0, 0.0, 1.0, 9.9, 10.1, 40.0}) {
    const airy::AiryValues<double> v = airy::airy_all(x);
    const double w = v.ai * v.bi_prime - v.ai_prime * v.bi;
    const double size =
        std::fabs(v.ai * v.bi_prime) + std::fabs(v.ai_prime * v.bi);
    EXPECT_LE(std::fabs(w - std::numbers::inv_pi), 8 * kU * size) << x;
  }
}

TEST(AccurateIdentities, ConnectionFormulas) {
  // Ai(z) + w Ai(wz) + w^2 Ai(w^2 z) = 0, its derivative, and Bi in terms of
  // Ai. The rounding of wz itself moves Ai by about |z|^(3/2) u.
  const C w = std::polar(1.0, 2 * std::numbers::pi / 3);
  const C w2 = std::conj(w);
  const C e = std::polar(1.0, std::numbers::pi / 6);
  for (C z : Grid()) {
    if (std::abs(z) > 20) continue;
    SCOPED_TRACE(testing::Message() << "z = " << z);
    const airy::AiryValues<C> a = airy::airy_all(z);
    const airy::AiryValues<C> b = airy::airy_all(w * z);
    const airy::AiryValues<C> c = airy::airy_all(w2 * z);
    const double tol = (8 + 4 * std::pow(std::abs(z), 1.5)) * kU;
    EXPECT_LE(std::abs(a.ai + w * b.ai + w2 * c.ai),
              tol * (std::abs(a.ai) + std::abs(b.ai) + std::abs(c.ai)));
    EXPECT_LE(std::abs(a.ai_prime + w2 * b.ai_prime + w * c.ai_prime),
              tol * (std::abs(a.ai_prime) + std::abs(b.ai_prime) +
                     std::abs(c.ai_prime)));
    EXPECT_LE(std::abs(a.bi - (e * b.ai + std::conj(e) * c.ai)),
              tol * (std::abs(a.bi) + std::abs(b.ai) + std::abs(c.ai)));
  }
}

TEST(AccurateIdentities, ConjugateArgumentsGiveConjugateValues) {
  std::vector<C> pts = Grid();
  // On the negative axis the scaled Ai's phase underflows to zero for tiny
  // |x|: the zero's sign too must follow the conjugate.
  for (C z :
       {C(-2, 1e-300), C(-20, 3), C(4.125, 0.125), C(1e3, 1e3), C(-1e4, 1.0),
        C(1e30, 1e30), C(-7e-304, 0.0), C(-1e-250, 0.0), C(-150.0, 0.0)}) {
    pts.push_back(z);
  }
  for (C z : pts) {
    SCOPED_TRACE(testing::Message() << "z = " << z);
    const airy::AiryValues<C> v = airy::airy_all(z);
    const airy::AiryValues<C> cv = airy::airy_all(std::conj(z));
    const airy::AiryValues<C> s = airy::airy_all_scaled(z);
    const airy::AiryValues<C> cs = airy::airy_all_scaled(std::conj(z));
    for (int j = 0; j < 4; ++j) {
      EXPECT_TRUE(SameBits(Get(cv, j), std::conj(Get(v, j)))) << j;
      EXPECT_TRUE(SameBits(Get(cs, j), std::conj(Get(s, j)))) << j;
    }
  }
}

TEST(AccurateIdentities, SignOfZeroImaginaryPartDoesNotMatter) {
  for (double x : {-30.0, -2.0, -0.5, 0.0, 1.5, 12.0}) {
    const airy::AiryValues<C> up = airy::airy_all(C(x, 0.0));
    const airy::AiryValues<C> down = airy::airy_all(C(x, -0.0));
    for (int j = 0; j < 4; ++j) {
      EXPECT_EQ(Get(up, j), Get(down, j)) << x << " " << j;
      EXPECT_EQ(Get(up, j).imag(), 0.0);
    }
  }
  // The scaled Ai is not entire: below the cut it is the conjugate.
  const C above = airy::airy_ai_scaled(C(-2.0, 0.0));
  const C below = airy::airy_ai_scaled(C(-2.0, -0.0));
  EXPECT_EQ(below, std::conj(above));
  EXPECT_NE(above.imag(), 0.0);
}

TEST(AccurateIdentities, ScaledAgainstUnscaled) {
  for (C z : Grid()) {
    if (std::abs(z) > 30) continue;
    SCOPED_TRACE(testing::Message() << "z = " << z);
    const C zeta = 2.0 / 3.0 * z * std::sqrt(z);
    const C fa = std::exp(zeta);
    const double fb = std::exp(-std::fabs(zeta.real()));
    const airy::AiryValues<C> v = airy::airy_all(z);
    const airy::AiryValues<C> s = airy::airy_all_scaled(z);
    // exp of a double zeta costs about |zeta| u on top of both errors.
    const double tol = 2e-15 + 4 * std::abs(zeta) * kU;
    EXPECT_LE(std::abs(s.ai - fa * v.ai), tol * std::abs(fa * v.ai));
    EXPECT_LE(std::abs(s.ai_prime - fa * v.ai_prime),
              tol * std::abs(fa * v.ai_prime));
    EXPECT_LE(std::abs(s.bi - fb * v.bi), tol * std::abs(fb * v.bi));
    EXPECT_LE(std::abs(s.bi_prime - fb * v.bi_prime),
              tol * std::abs(fb * v.bi_prime));
  }
}

}  // namespace
}  // namespace airy_test
