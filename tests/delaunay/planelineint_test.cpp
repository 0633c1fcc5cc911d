// planelineint_test.cpp: intersections of a line with a plane and the
// closest points of two lines.

#include <gtest/gtest.h>

#include "geometryfixture.h"

TEST(planelineint, HitsThePlaneOrReportsParallel) {
  geometryfixture f;
  double a[3] = {0, 0, 1}, b[3] = {1, 0, 1}, c[3] = {0, 1, 1};
  double q1[3] = {0, 0, 0}, q2[3] = {1, 1, 2}, hit[3] = {9, 9, 9}, t = -1;
  f.m.planelineint(a, b, c, q1, q2, hit, &t);
  EXPECT_DOUBLE_EQ(t, 0.5);
  EXPECT_DOUBLE_EQ(hit[0], 0.5);
  EXPECT_DOUBLE_EQ(hit[1], 0.5);
  EXPECT_DOUBLE_EQ(hit[2], 1.0);
  // Beyond the segment q1-q2 the parameter leaves [0, 1].
  double r1[3] = {0, 0, 3}, r2[3] = {0, 0, 2};
  f.m.planelineint(a, b, c, r1, r2, hit, &t);
  EXPECT_DOUBLE_EQ(t, 2.0);
  EXPECT_DOUBLE_EQ(hit[2], 1.0);
  // Parallel: t = 0 and the hit is left alone.
  double s1[3] = {0, 0, 0}, s2[3] = {1, 2, 0}, untouched[3] = {9, 9, 9};
  f.m.planelineint(a, b, c, s1, s2, untouched, &t);
  EXPECT_EQ(t, 0.0);
  EXPECT_EQ(untouched[0], 9.0);
}

TEST(linelineint, FeetOfTheCommonPerpendicular) {
  geometryfixture f;
  double p1[3] = {0, 0, 0}, p2[3] = {2, 0, 0}, p3[3] = {1, -1, 3}, p4[3] = {1, 1, 3};
  double f1[3], f2[3], s, t;
  ASSERT_EQ(f.m.linelineint(p1, p2, p3, p4, f1, f2, &s, &t), 1);
  EXPECT_DOUBLE_EQ(s, 0.5);
  EXPECT_DOUBLE_EQ(t, 0.5);
  EXPECT_DOUBLE_EQ(f1[0], 1.0);
  EXPECT_DOUBLE_EQ(f2[2], 3.0);

  // General skew lines: the connecting vector is perpendicular to both.
  double q1[3] = {0.3, -1.2, 0.7}, q2[3] = {2.1, 0.4, -1.5}, q3[3] = {-1, 2, 2}, q4[3] = {0.5, -0.5, 1};
  ASSERT_EQ(f.m.linelineint(q1, q2, q3, q4, f1, f2, &s, &t), 1);
  double w[3], d1[3], d2[3];
  for (int i = 0; i < 3; i++) {
    w[i] = f2[i] - f1[i];
    d1[i] = q2[i] - q1[i];
    d2[i] = q4[i] - q3[i];
    EXPECT_NEAR(f1[i], q1[i] + s * d1[i], 1e-14);
    EXPECT_NEAR(f2[i], q3[i] + t * d2[i], 1e-14);
  }
  EXPECT_NEAR(w[0] * d1[0] + w[1] * d1[1] + w[2] * d1[2], 0.0, 1e-13);
  EXPECT_NEAR(w[0] * d2[0] + w[1] * d2[1] + w[2] * d2[2], 0.0, 1e-13);

  // Parallel, nearly parallel within the tolerance, and a degenerate line.
  double r3[3] = {0, 1, 0}, r4[3] = {4, 1, 0}, r5[3] = {4, 1, 1e-9};
  EXPECT_EQ(f.m.linelineint(p1, p2, r3, r4, f1, f2, &s, &t), 0);
  EXPECT_EQ(f.m.linelineint(p1, p2, r3, r5, f1, f2, &s, &t), 0);
  EXPECT_EQ(f.m.linelineint(p1, p1, r3, r4, f1, f2, &s, &t), 0);
}
