// qualityint.h: the bins and number formats of the quality report
// (qualitystatistics.cpp), kept here so that their boundaries can be tested
// on their own. Pure functions.
#pragma once

#include <cmath>
#include <cstdio>
#include <cstring>

// Upper bounds of the aspect-ratio bins; the last entry is no bound.
inline constexpr double aspectbounds[12] = {1.5, 2, 2.5, 3, 4, 6, 10, 15, 25, 50, 100, 0};
enum { ASPECTBINS = 12, ANGLEBINS = 18 };

inline int aspectbin(double ratio) {
  for (int k = 0; k < ASPECTBINS - 1; k++) {
    if (ratio <= aspectbounds[k]) return k;
  }
  return ASPECTBINS - 1;
}

// Degrees to the 18 dihedral bins: 5-degree bins below 10 and from 170 to
// 175, one bin for 80 to 110, 10-degree bins elsewhere.
inline int dihedralbin(double angle) {
  if (angle < 5.0) return 0;
  if (angle < 10.0) return 1;
  if (angle >= 80.0 && angle < 110.0) return 9;
  if (angle >= 170.0 && angle < 175.0) return 16;
  if (angle >= 175.0) return 17;
  const int t = static_cast<int>(angle / 10.0);
  return angle < 80.0 ? t + 1 : t - 1;
}

// Degrees to the 18 face-angle bins of 10 degrees; 180 joins the last, and
// rounding just below 0 joins the first.
inline int faceanglebin(double angle) {
  int bin = static_cast<int>(std::floor(angle / 10.0));
  if (bin < 0) bin = 0;
  if (bin > ANGLEBINS - 1) bin = ANGLEBINS - 1;
  return bin;
}

// The first eight characters of X printed with all its digits.
inline void cutdigits(double x, char out[9]) {
  char full[32];
  snprintf(full, sizeof full, "%.17g", x);
  size_t n = strlen(full);
  if (n > 8) n = 8;
  memcpy(out, full, n);
  out[n] = '\0';
}
