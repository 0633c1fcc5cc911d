// projpt2face_test.cpp: projections onto planes and lines, distances to
// lines, triangle areas and angles at a corner.

#include <gtest/gtest.h>

#include <cmath>

#include "geometryfixture.h"

TEST(projpt2face, FootLiesInThePlaneBelowThePoint) {
  geometryfixture f;
  double a[3] = {1, 0, 0}, b[3] = {0, 2, 0}, c[3] = {0, 0, 3}, foot[3];
  double inplane[3] = {0.5, 0.5, 0.75};  // x + y/2 + z/3 = 1 exactly
  f.m.projpt2face(inplane, a, b, c, foot);
  for (int i = 0; i < 3; i++) EXPECT_EQ(foot[i], inplane[i]);
  double p[3] = {2, 3, -1};
  f.m.projpt2face(p, a, b, c, foot);
  EXPECT_NEAR(foot[0] + foot[1] / 2 + foot[2] / 3, 1.0, 1e-14);
  // p - foot is parallel to the plane's normal (1, 1/2, 1/3).
  const double n[3] = {1, 0.5, 1.0 / 3};
  const double d[3] = {p[0] - foot[0], p[1] - foot[1], p[2] - foot[2]};
  EXPECT_NEAR(d[1] * n[2] - d[2] * n[1], 0.0, 1e-14);
  EXPECT_NEAR(d[0] * n[1] - d[1] * n[0], 0.0, 1e-14);
}

TEST(projpt2edge, FootAndDistanceToALine) {
  geometryfixture f;
  double e1[3] = {1, 1, 1}, e2[3] = {3, 1, 1}, p[3] = {2.5, 4, 5}, foot[3];
  f.m.projpt2edge(p, e1, e2, foot);
  EXPECT_DOUBLE_EQ(foot[0], 2.5);
  EXPECT_DOUBLE_EQ(foot[1], 1.0);
  EXPECT_DOUBLE_EQ(foot[2], 1.0);
  EXPECT_DOUBLE_EQ(f.m.shortdistance(p, e1, e2), 5.0);
}

TEST(interiorangle, AnglesAndAreas) {
  geometryfixture f;
  double o[3] = {0, 0, 0}, x[3] = {2, 0, 0}, y[3] = {0, 3, 0}, d[3] = {1, -1, 0};
  double up[3] = {0, 0, 1}, down[3] = {0, 0, -1};
  EXPECT_DOUBLE_EQ(f.m.interiorangle(o, x, y, nullptr), orvanemesh::PI / 2);
  EXPECT_DOUBLE_EQ(f.m.interiorangle(o, x, d, nullptr), orvanemesh::PI / 4);
  // Around a normal the angle runs one way and may pass PI.
  const double a = f.m.interiorangle(o, x, y, up), b = f.m.interiorangle(o, x, y, down);
  EXPECT_DOUBLE_EQ(a + b, 2 * orvanemesh::PI);
  EXPECT_DOUBLE_EQ(std::min(a, b), orvanemesh::PI / 2);
  EXPECT_DOUBLE_EQ(f.m.triarea(o, x, y), 3.0);
}
