// checkfac4encroach_test.cpp: subface encroachment on the right triangle
// (0,0,0), (6,0,0), (0,8,0), whose circumcircle has centre (3,4,0) and
// radius 5: the equatorial ball with the -T tolerance, the lens of -Dl, the
// sizes of -m, and the degenerate triangle.

#include <gtest/gtest.h>

#include <cmath>

#include "geometryfixture.h"

namespace {

struct triangle : geometryfixture {
  point a, b, c;
  explicit triangle(const std::string &switches) : geometryfixture(switches) {
    setup();
    a = addpoint(0, 0, 0);
    b = addpoint(6, 0, 0);
    c = addpoint(0, 8, 0);
  }
  // The result; CENTRE must come back as the circumcentre whatever it is.
  int test(double x, double y, double z, double *radius) {
    double p[3] = {x, y, z}, centre[3] = {-1, -1, -1};
    const int result = m.checkfac4encroach(a, b, c, p, centre, radius);
    EXPECT_NEAR(centre[0], 3, 1e-14);
    EXPECT_NEAR(centre[1], 4, 1e-14);
    EXPECT_NEAR(centre[2], 0, 1e-14);
    return result;
  }
};

const double R = 5.0;

}  // namespace

// Points on the axis at height h, and in the plane; a point within the
// relative tolerance of the sphere does not encroach.
TEST(checkfac4encroach, BallTestWithTolerance) {
  const struct { const char *name; const char *switches; double p[3]; int expected; } cases[] = {
      {"centre", "Q", {3, 4, 0}, 1},
      {"on the sphere", "Q", {3, 4, 5}, 0},
      {"inside within the tolerance", "Q", {3, 4, 5 * (1 - 2e-9)}, 0},
      {"inside beyond the tolerance", "Q", {3, 4, 5 * (1 - 2e-5)}, 1},
      {"the same point under -T1e-4", "QT1e-4", {3, 4, 5 * (1 - 2e-5)}, 0},
      {"outside", "Q", {3, 4, 5.5}, 0},
      {"in the plane, inside the circle, outside the triangle", "Q", {7.9, 4, 0}, 1},
      {"high above the triangle", "Q", {3, 4, 4}, 1},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    triangle t(c.switches);
    double radius = -7;
    EXPECT_EQ(t.test(c.p[0], c.p[1], c.p[2], &radius), c.expected);
    EXPECT_EQ(radius, c.expected ? R : -7);
  }
}

// The lens: a point at height h on the axis encroaches exactly when
// h <= sqrt(R^2 + k^2) - k with k = 0.985 R / sqrt 3, about 0.58 R, on
// either side of the plane; points of the plane inside the circle encroach.
TEST(checkfac4encroach, LensIsFlatterThanTheBall) {
  const double k = 0.985 * R / std::sqrt(3.0);
  const double hmax = std::sqrt(R * R + k * k) - k;
  ASSERT_NEAR(hmax / R, 0.58, 0.01);
  const struct { const char *name; double p[3]; int expected; } cases[] = {
      {"just below the lens top", {3, 4, hmax * (1 - 1e-9)}, 1},
      {"just above the lens top", {3, 4, hmax * (1 + 1e-9)}, 0},
      {"mirrored below the plane", {3, 4, -hmax * (1 - 1e-9)}, 1},
      {"mirrored beyond the lens", {3, 4, -hmax * (1 + 1e-9)}, 0},
      {"inside the ball, above the lens", {3, 4, 4}, 0},
      {"in the plane, inside the circle", {7.9, 4, 0}, 1},
      {"in the plane, outside the circle", {8.1, 4, 0}, 0},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    triangle t("QDl");
    double radius = -7;
    EXPECT_EQ(t.test(c.p[0], c.p[1], c.p[2], &radius), c.expected);
    EXPECT_EQ(radius, c.expected ? R : -7);
  }
}

// With -m the point (1, 1, 0.5) lies 0.5 above its projection (1, 1, 0),
// whose barycentric weights are 34/48 for a, 8/48 for b, 6/48 for c. After a
// size comparison the radius is not written, nor when a corner has no size.
TEST(checkfac4encroach, SizesDecideWithMetric) {
  const struct { const char *name; double sa, sb, sc; double p[3]; int expected; } cases[] = {
      {"size above the height", 0.6, 0.6, 0.6, {1, 1, 0.5}, 1},
      {"size below the height", 0.4, 0.4, 0.4, {1, 1, 0.5}, 0},
      {"weights: c's 6/48 gives 0.4625", 0.1, 0.1, 3.0, {1, 1, 0.5}, 0},
      {"weights: c's 6/48 gives 0.5125", 0.1, 0.1, 3.4, {1, 1, 0.5}, 1},
      {"weights: b's 8/48 gives 0.49", 0.3, 1.44, 0.3, {1, 1, 0.5}, 0},
      {"weights: b's 8/48 gives 0.51", 0.3, 1.56, 0.3, {1, 1, 0.5}, 1},
      {"projection outside the triangle", 100, 100, 100, {5, 4, 0.5}, 0},
      {"outside the ball", 100, 100, 100, {1, 1, 5}, 0},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    triangle t("Qm");
    t.m.pointmetric(t.a)[0] = c.sa;
    t.m.pointmetric(t.b)[0] = c.sb;
    t.m.pointmetric(t.c)[0] = c.sc;
    double radius = -7;
    EXPECT_EQ(t.test(c.p[0], c.p[1], c.p[2], &radius), c.expected);
    EXPECT_EQ(radius, -7);
  }
  triangle t("Qm");
  t.m.pointmetric(t.a)[0] = 100;
  t.m.pointmetric(t.b)[0] = 0;
  t.m.pointmetric(t.c)[0] = 100;
  double radius = -7;
  EXPECT_EQ(t.test(1, 1, 3, &radius), 1);
  EXPECT_EQ(radius, -7);
}

TEST(checkfac4encroachDeathTest, CollinearTriangleEndsWithCode2) {
  geometryfixture f;
  double a[3] = {0, 0, 0}, b[3] = {1, 1, 1}, c[3] = {3, 3, 3}, p[3] = {1, 0, 0};
  double centre[3], radius;
  EXPECT_EXIT(f.m.checkfac4encroach(a, b, c, p, centre, &radius), testing::ExitedWithCode(2), "");
}
