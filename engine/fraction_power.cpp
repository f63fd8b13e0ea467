#include "engine/fraction_power.h"

#include <bit>
#include <cstdint>

namespace velmora::vatix {

namespace {

// ln 2 in two parts: the first has its low 32 bits zero, so a multiple of it
// by an exponent of a double is exact.
constexpr double kLn2High = 6.93147180369123816490e-01;
constexpr double kLn2Low = 1.90821492927058770002e-10;
constexpr double kSqrtHalf = 0.70710678118654752440;
constexpr uint64_t kFractionBits = (uint64_t(1) << 52) - 1;

// 2^k for k from -1022 to 1023.
double PowerOfTwo(int k) { return std::bit_cast<double>(uint64_t(k + 1023) << 52); }

// ln m for m in [sqrt(1/2), sqrt(2)), as 2 atanh(s) with s = (m - 1) / (m + 1),
// |s| < 0.172: eleven terms of the series reach beyond double precision.
double LogNearOne(double m) {
  const double s = (m - 1) / (m + 1);
  const double s2 = s * s;
  double sum = 0;
  for (int k = 21; k >= 1; k -= 2) sum = sum * s2 + 1.0 / k;
  return 2 * s * sum;
}

// ln x for x > 0: e ln 2 + ln m with x = m 2^e.
double Log(double x) {
  int e = 0;
  if (x < PowerOfTwo(-1022)) {  // below the normal numbers: scaled into them
    x *= PowerOfTwo(54);
    e = -54;
  }
  const uint64_t bits = std::bit_cast<uint64_t>(x);
  e += int(bits >> 52) - 1023;
  double m = std::bit_cast<double>((bits & kFractionBits) | uint64_t(1023) << 52);  // [1, 2)
  if (m >= 2 * kSqrtHalf) {
    m /= 2;
    ++e;
  }
  return e * kLn2High + (e * kLn2Low + LogNearOne(m));
}

// e^y for y <= 0: e^r 2^k with y = k ln 2 + r, |r| <= ln 2 / 2, where 17
// terms of the series reach beyond double precision. Results below the
// normal numbers come out as 0.
double ExpNotAbove(double y) {
  const int k = -int(-y / (kLn2High + kLn2Low) + 0.5);
  if (k < -1022) return 0;
  const double r = (y - k * kLn2High) - k * kLn2Low;
  double sum = 1;
  for (int n = 17; n >= 1; --n) sum = 1 + r / n * sum;
  return sum * PowerOfTwo(k);
}

}  // namespace

double FractionPower(double x, double exponent) {
  return x <= 0 ? 0 : ExpNotAbove(exponent * Log(x));
}

}  // namespace velmora::vatix
