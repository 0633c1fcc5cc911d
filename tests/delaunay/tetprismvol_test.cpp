// tetprismvol_test.cpp: the lifted-prism volume. Each of its four terms is a
// lifted orientation in which a single height survives, so the sum is
// 6 V (ha + hb + hc + hd) with V the tetrahedron's volume.

#include <gtest/gtest.h>

#include <cmath>

#include "geometryfixture.h"

TEST(tetprismvol, IsSixVolumesTimesTheSumOfTheLifts) {
  geometryfixture f;
  double tets[][4][3] = {
      {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {0, 0, 0}},
      {{3, -1, 2}, {2, 2, 5}, {-1, 4, 0}, {1, 1, -3}},
      {{1, 2, 3}, {2, 2, 3}, {1, 3, 3}, {1, 2, 4}},
  };
  for (auto &t : tets) {
    double h = 0;
    for (auto &p : t) h += p[0] * p[0] + p[1] * p[1] + p[2] * p[2];
    const double sixv = std::fabs(f.m.orient3dfast(t[0], t[1], t[2], t[3]));
    EXPECT_DOUBLE_EQ(f.m.tetprismvol(t[0], t[1], t[2], t[3]), sixv * h);
    EXPECT_DOUBLE_EQ(f.m.tetprismvol(t[1], t[0], t[2], t[3]), sixv * h);  // either orientation
  }
  double flat[4][3] = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}};
  EXPECT_EQ(f.m.tetprismvol(flat[0], flat[1], flat[2], flat[3]), 0.0);
}
