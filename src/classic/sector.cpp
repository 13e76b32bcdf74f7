// The method's sector test.
#include "classic/front_ends.h"
#include "classic/method.h"

namespace airy::classic::detail {
namespace {

// |arg z| > 2 pi / 3 for the argument rounded to double. Away from the rays
// the answer follows from the signs and from |Im z| against sqrt(3) |Re z|
// (tan(pi/3) = sqrt(3)) without the arctangent: a relative margin of 2^-30
// is far wider than the distance of the stored bound from 2 pi / 3 and than
// the rounding of either side. Near the rays, and for NaN, the rounded
// arctangent decides, as the method has it.
constexpr long double kSqrt3 = 1.7320508075688772935274463415058723669L;
constexpr long double kSurelyInside = kSqrt3 * (1 + 0x1p-30L);
constexpr long double kSurelyOutside = kSqrt3 * (1 - 0x1p-30L);

}  // namespace

bool OutsideSector(const Complex& z) {
  const long double height = std::fabs(static_cast<long double>(z.im));
  if (z.re >= 0 && height == height) return false;  // |arg z| <= pi/2
  if (z.re < 0) {
    const long double width = -static_cast<long double>(z.re);
    if (height > width * kSurelyInside) return false;
    if (height < width * kSurelyOutside) return true;
  }
  return std::fabs(RoundToDouble(Arg(z))) > kSectorBound;
}

}  // namespace airy::classic::detail
