/*
 * Builds complex test points across the whole range of double and sorts a front end's answer at
 * one point into an outcome. SweepPoints crosses its moduli with the angles of SweptAngles, then
 * adds exact axis points and signed zeros. Classify judges value and status together, so a finite
 * value with a fault, or NaN without one, counts as wrong.
 */
#include "sweep.h"

#include <cfloat>
#include <cmath>
#include <cstring>
#include <numbers>
#include <string>

namespace {

std::vector<double> SweptAngles() {
  const double pi = std::numbers::pi;
  std::vector<double> angles;
  for (double base : {0.0, pi / 3, 2 * pi / 3, pi}) {
    for (double sign : {1.0, -1.0}) {
      double below = sign * base;
      double above = sign * base;
      angles.push_back(below);
      for (int ulps = 1; ulps <= 2; ++ulps) {
        // The targets -4 and 4 lie outside [-pi, pi], so each step moves one ulp down or up even
        // from the bases at pi and -pi.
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

std::vector<Complex> SweepPoints(int magnitudes) {
  const double lowest = std::log(4.9406564584124654e-324);
  const double highest = std::log(DBL_MAX);
  std::vector<double> moduli;
  for (int i = 0; i < magnitudes; ++i) {
    // Spaces the moduli evenly in the logarithm: for magnitudes = 3, t is 0, 0.5, 1 and the middle
    // modulus is about 3e-8. A single magnitude would otherwise divide 0 by 0.
    const double t = magnitudes == 1 ? 0 : i / (magnitudes - 1.0);
    moduli.push_back(std::exp(lowest + (highest - lowest) * t));
  }
  // exp(log(x)) need not round back to x, so both ends are set exactly. This needs magnitudes >=
  // 1; at 1 both lines write the same element and DBL_MAX stays.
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
    // The cosine of the double nearest pi/2 is about 6e-17, not 0, so axis points with a zero of
    // either sign are added directly.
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

Outcome Classify(const FrontEnd& front_end, const Complex& z,
                 std::string* detail) {
  airy::Status status;
  const Complex value = front_end.function(z, status);
  const bool finite = std::isfinite(value.re) && std::isfinite(value.im);
  // Both parts must be NaN to count as a stop; one NaN beside a number ends as kWrong.
  const bool stopped = std::isnan(value.re) && std::isnan(value.im);
  if (status.ok() && finite) {
    const int substitutions =
        status.exp_substitutions + status.pow_substitutions;
    return substitutions > 0 ? Outcome::kMessage : Outcome::kValues;
  }
  if (stopped) {
    switch (status.fault) {
      case airy::Fault::kOverflow:
        return Outcome::kOverflow;
      case airy::Fault::kInvalid:
        return Outcome::kDomain;
      case airy::Fault::kDivideByZero:
        return Outcome::kDivideByZero;
      default:
        break;
    }
  }
  // Written only for kWrong; for other outcomes the caller's string keeps its old text.
  if (detail != nullptr) {
    *detail = "fault \"" + std::string(airy::FaultName(status.fault)) +
              "\", value " + Show(value);
  }
  return Outcome::kWrong;
}
