#pragma once

#include <cmath>

// Rounding to the nearest integer with halves going to the even neighbour,
// the rounding of every pixel and size computation of the program.
inline int RoundHalfEven(double value) { return int(std::nearbyint(value)); }
