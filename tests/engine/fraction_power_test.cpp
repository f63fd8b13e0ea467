/*
 * Checks FractionPower against std::pow by relative error on seeded random fractions in [0, 1), on
 * edge values under several exponents, and at zero and the smallest subnormal, where the result
 * must be exactly zero.
 */
#include "engine/fraction_power.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

namespace velmora::vatix {
namespace {

// Within a relative error of the maths library's answer.
void ExpectNearPow(double x, double exponent, double error = 1e-14) {
  const double expected = std::pow(x, exponent);
  // The tolerance scales with the expected value, so where std::pow gives zero the result must be
  // exactly zero.
  EXPECT_NEAR(FractionPower(x, exponent), expected, error * expected)
      << "x = " << x << ", exponent = " << exponent;
}

TEST(FractionPowerTest, AgreesWithTheMathsLibrary) {
  // The draws of the random source, and the edges of the range.
  std::mt19937 random(11);
  // Each 32-bit draw times 2^-32 lies in [0, 1) on a grid of 2^-32, and the fixed seed gives the
  // same draws on every run.
  for (int i = 0; i < 100000; ++i) ExpectNearPow(std::ldexp(double(random()), -32), 1.15);
  const double edges[] = {std::ldexp(1.0, -32),
                          1 - std::ldexp(1.0, -32),
                          0.5,
                          0.70710678118654752440,
                          0.7071067811865476,
                          0.25,
                          1e-5,
                          0.9999999};
  for (const double x : edges) {
    for (const double exponent : {1.15, 0.5, 1.0, 3.0}) ExpectNearPow(x, exponent);
  }
}

TEST(FractionPowerTest, ZeroAndTheSmallestNumbers) {
  EXPECT_EQ(FractionPower(0, 1.15), 0);
  EXPECT_EQ(FractionPower(std::ldexp(1.0, -1074), 1.15), 0);
  EXPECT_EQ(FractionPower(std::ldexp(1.0, -1074), 1.0), 0);
  for (const double x : {1e-300, std::ldexp(1.0, -1074), std::ldexp(3.0, -1070)}) {
    ExpectNearPow(x, 0.5, 1e-12);
  }
}

}  // namespace
}  // namespace velmora::vatix
