// checkseg4encroach_test.cpp: segment encroachment on hand-computed cases:
// the diametral ball without sizes, and with -m the size interpolated at the
// point's projection.

#include <gtest/gtest.h>

#include "geometryfixture.h"

// The segment (0,0,0)-(2,0,0); its diametral ball has centre (1,0,0) and
// radius 1.
TEST(checkseg4encroach, StrictlyInsideTheDiametralBallEncroaches) {
  geometryfixture f;
  double a[3] = {0, 0, 0}, b[3] = {2, 0, 0};
  const struct { const char *name; double p[3]; int expected; } cases[] = {
      {"right angle at the point", {1, 1, 0}, 0},
      {"just inside", {1, 0.999, 0}, 1},
      {"just outside", {1.5, 0, 0.867}, 0},
      {"inside, off the bisector", {1.5, 0, 0.866}, 1},
      {"midpoint", {1, 0, 0}, 1},
      {"an end point", {0, 0, 0}, 0},
      {"on the line beyond an end", {3, 0, 0}, 0},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    double p[3] = {c.p[0], c.p[1], c.p[2]};
    EXPECT_EQ(f.m.checkseg4encroach(a, b, p), c.expected);
    EXPECT_EQ(f.m.checkseg4encroach(b, a, p), c.expected);
  }
}

// With -m the point (1, 0.5, 0) lies 0.5 from the segment, over the
// midpoint, where the size is the mean of the end sizes. Without a size at
// an end the ball alone decides.
TEST(checkseg4encroach, SizesDecideWithMetric) {
  geometryfixture f("Qm");
  f.setup();
  point a = f.addpoint(0, 0, 0), b = f.addpoint(2, 0, 0), p = f.addpoint(1, 0.5, 0);
  point out = f.addpoint(1, 1.5, 0);
  const struct { const char *name; double sa, sb; point q; int expected; } cases[] = {
      {"size above the distance", 0.25, 1.0, p, 1},
      {"size equal to the distance", 0.25, 0.75, p, 0},
      {"size below the distance", 0.2, 0.6, p, 0},
      {"no size at one end", 0.0, 0.1, p, 1},
      {"negative size at one end", 0.1, -1.0, p, 1},
      {"outside the ball whatever the size", 10.0, 10.0, out, 0},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    f.m.pointmetric(a)[0] = c.sa;
    f.m.pointmetric(b)[0] = c.sb;
    EXPECT_EQ(f.m.checkseg4encroach(a, b, c.q), c.expected);
  }
  // The interpolation runs from the first end: sizes 0.9 at a and 0.1 at b
  // give 0.7 at a quarter of the way, above the distance 0.6.
  point quarter = f.addpoint(0.5, 0, 0.6);
  f.m.pointmetric(a)[0] = 0.9;
  f.m.pointmetric(b)[0] = 0.1;
  EXPECT_EQ(f.m.checkseg4encroach(a, b, quarter), 1);
  EXPECT_EQ(f.m.checkseg4encroach(b, a, quarter), 1);
  f.m.pointmetric(a)[0] = 0.1;
  f.m.pointmetric(b)[0] = 0.9;
  EXPECT_EQ(f.m.checkseg4encroach(a, b, quarter), 0);
}
