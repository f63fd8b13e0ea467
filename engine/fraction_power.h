// A power of a fraction, computed here rather than by the maths library,
// which the plugin would otherwise load for this one call.
#pragma once

namespace velmora::vatix {

// x raised to exponent, for x in [0, 1) and exponent > 0. The relative
// error is below 1e-14 for x from 2^-32 on (the random draws' smallest step)
// and grows with |ln x| to 1e-12 for the smallest numbers; results below
// 2^-1022 are 0.
double FractionPower(double x, double exponent);

}  // namespace velmora::vatix
