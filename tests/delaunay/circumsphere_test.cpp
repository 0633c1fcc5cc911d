// circumsphere_test.cpp: spheres and circles through points, orthogonal
// spheres of weighted points, and the in-circle test of coplanar points.

#include <gtest/gtest.h>

#include <cmath>

#include "geometryfixture.h"

TEST(circumsphere, KnownSpheresAndCircles) {
  geometryfixture f;
  double o[3] = {0, 0, 0}, x[3] = {1, 0, 0}, y[3] = {0, 1, 0}, z[3] = {0, 0, 1};
  double p[3] = {3, -1, 2}, q[3] = {2, 2, 5}, r[3] = {-1, 4, 0}, s[3] = {1, 1, -3};
  double c[3], rad;
  ASSERT_TRUE(f.m.circumsphere(o, x, y, z, c, &rad));
  EXPECT_NEAR(c[0], 0.5, 1e-15);
  EXPECT_NEAR(c[1], 0.5, 1e-15);
  EXPECT_NEAR(c[2], 0.5, 1e-15);
  EXPECT_NEAR(rad, std::sqrt(3.0) / 2, 1e-15);

  // A general tetrahedron: the centre is equidistant from all corners, and
  // the closed form agrees.
  ASSERT_TRUE(f.m.circumsphere(p, q, r, s, c, &rad));
  for (const double *v : {p, q, r, s}) EXPECT_NEAR(dist3(c, v), rad, 1e-12);
  double c2[3], rad2;
  f.m.tetcircumcenter(p, q, r, s, c2, &rad2);
  for (int i = 0; i < 3; i++) EXPECT_NEAR(c2[i], c[i], 1e-12);
  EXPECT_NEAR(rad2, rad, 1e-12);

  // The circle of a tilted triangle has its centre in the triangle's plane.
  ASSERT_TRUE(f.m.circumsphere(p, q, r, nullptr, c, &rad));
  for (const double *v : {p, q, r}) EXPECT_NEAR(dist3(c, v), rad, 1e-12);
  double n[3];
  f.m.facenormal(p, q, r, n, 1, nullptr);
  EXPECT_NEAR((c[0] - p[0]) * n[0] + (c[1] - p[1]) * n[1] + (c[2] - p[2]) * n[2], 0.0, 1e-12);

  // Each output may be left out.
  EXPECT_TRUE(f.m.circumsphere(o, x, y, z, nullptr, nullptr));
}

TEST(circumsphere, DegeneratePointsFailAndLeaveTheCentre) {
  geometryfixture f;
  double a[3] = {0, 0, 0}, b[3] = {1, 1, 1}, c[3] = {2, 2, 2}, d[3] = {1, 0, 0};
  double e[3] = {0, 1, 0}, g[3] = {1, 1, 0};
  double centre[3] = {7, 7, 7}, rad = 5;
  EXPECT_FALSE(f.m.circumsphere(a, b, c, nullptr, centre, &rad));  // collinear
  EXPECT_EQ(rad, 0.0);
  EXPECT_EQ(centre[0], 7.0);
  rad = 5;
  EXPECT_FALSE(f.m.circumsphere(a, d, e, g, centre, &rad));  // coplanar
  EXPECT_EQ(rad, 0.0);
  EXPECT_EQ(centre[2], 7.0);
  rad = 5;
  EXPECT_FALSE(f.m.orthosphere(a, d, e, g, 0, 1, 2, 3, centre, &rad));
  EXPECT_EQ(rad, 0.0);
  EXPECT_EQ(centre[1], 7.0);
}

TEST(orthosphere, IsOrthogonalToTheWeightedPoints) {
  geometryfixture f;
  double p[4][3] = {{3, -1, 2}, {2, 2, 5}, {-1, 4, 0}, {1, 1, -3}};
  auto lift = [](const double *v) { return v[0] * v[0] + v[1] * v[1] + v[2] * v[2]; };
  // Heights |p|^2 give the circumsphere.
  double c[3], rad, cs[3], rads;
  ASSERT_TRUE(f.m.orthosphere(p[0], p[1], p[2], p[3], lift(p[0]), lift(p[1]), lift(p[2]),
                              lift(p[3]), c, &rad));
  ASSERT_TRUE(f.m.circumsphere(p[0], p[1], p[2], p[3], cs, &rads));
  for (int i = 0; i < 3; i++) EXPECT_NEAR(c[i], cs[i], 1e-12);
  EXPECT_NEAR(rad, rads, 1e-12);
  // Other heights: |p - c|^2 - r^2 = |p|^2 - h(p) for every point.
  const double h[4] = {lift(p[0]) - 1.5, lift(p[1]) - 0.25, lift(p[2]) - 2, lift(p[3])};
  ASSERT_TRUE(f.m.orthosphere(p[0], p[1], p[2], p[3], h[0], h[1], h[2], h[3], c, &rad));
  for (int i = 0; i < 4; i++) {
    const double d = dist3(p[i], c);
    EXPECT_NEAR(d * d - rad * rad, lift(p[i]) - h[i], 1e-10) << i;
  }
}

TEST(incircle3d, SignsTiesAndDegenerateCircles) {
  geometryfixture f;  // tolerance 1e-8
  // A circle of radius 5 about (1, 2, 3) in the plane x + y + z = 6, tilted.
  const double u[3] = {1 / std::sqrt(2.0), -1 / std::sqrt(2.0), 0};
  const double v[3] = {1 / std::sqrt(6.0), 1 / std::sqrt(6.0), -2 / std::sqrt(6.0)};
  auto oncircle = [&](double angle, double radius, double *out) {
    for (int i = 0; i < 3; i++) {
      out[i] = (i + 1) + radius * (std::cos(angle) * u[i] + std::sin(angle) * v[i]);
    }
  };
  double a[3], b[3], c[3], d[3];
  oncircle(0.1, 5, a);
  oncircle(2.0, 5, b);
  oncircle(1.0, 5, c);  // close to the chord a-b
  struct Case {
    const char *name;
    double radius;  // of the fourth point about the centre
    int sign;
  };
  const Case cases[] = {
      {"inside", 4.0, -1},
      {"outside", 6.0, 1},
      {"on the circle", 5.0, 0},
      {"outside within the tolerance", 5.0 * (1 + 1e-10), 0},
      {"inside within the tolerance", 5.0 * (1 - 1e-10), 0},
      {"outside beyond the tolerance", 5.0 * (1 + 1e-6), 1},
  };
  for (const Case &k : cases) {
    SCOPED_TRACE(k.name);
    // Across the edge a-b from c: a larger triangle (the circle is then taken
    // through a, b, d and c tested) and a smaller one.
    for (double angle : {4.2, 6.2}) {
      oncircle(angle, k.radius, d);
      const double r = f.m.incircle3d(a, b, c, d);
      EXPECT_EQ((r > 0) - (r < 0), k.sign) << angle;
    }
  }
  // Both triangles degenerate.
  double p[3] = {0, 0, 0}, q[3] = {1, 1, 0}, s[3] = {2, 2, 0}, t[3] = {3, 3, 0};
  EXPECT_EQ(f.m.incircle3d(p, q, s, t), 0.0);
}

TEST(incircle3d, CircleThatCannotBeComputedGivesZero) {
  geometryfixture f;
  // (pb - pa) x (pc - pa) rounds to 0 while the normal from the two shortest
  // edges does not: the triangle passes the area test but its circle has no
  // solution.
  const double third = 1.0 / 3.0;
  double pa[3] = {0, 0, 0}, pb[3] = {1, third, 0}, pc[3] = {3, 1, 0}, pd[3] = {2, 2 * third, 0};
  double centre[3] = {0, 0, 0}, rad = 1;
  ASSERT_FALSE(f.m.circumsphere(pa, pb, pc, nullptr, centre, &rad));
  double n[3];
  f.m.facenormal(pa, pb, pc, n, 1, nullptr);
  ASSERT_NE(n[2], 0.0);
  const double r = f.m.incircle3d(pa, pb, pc, pd);
  EXPECT_EQ(r, 0.0);
}
