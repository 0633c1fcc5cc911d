// facenormal_test.cpp: triangle normals from the two shortest edges, the
// edge left out on length ties, the mean edge length, and the plain
// orientation determinant.

#include <gmpxx.h>
#include <gtest/gtest.h>

#include <cmath>

#include "geometryfixture.h"

static void cross(const double *u, const double *v, double *n) {
  n[0] = u[1] * v[2] - u[2] * v[1];
  n[1] = u[2] * v[0] - u[0] * v[2];
  n[2] = u[0] * v[1] - u[1] * v[0];
}

TEST(facenormal, EqualsTheCrossProductOnIntegerTriangles) {
  geometryfixture f;
  // Integer coordinates make every form exact, so each must give
  // (pb - pa) x (pc - pa), whichever edge is left out.
  double tri[][3][3] = {
      {{0, 0, 0}, {4, 0, 0}, {0, 3, 0}},    // longest edge b-c
      {{0, 0, 0}, {1, 0, 0}, {5, 1, 2}},    // longest c-a
      {{2, 1, 0}, {-3, 4, 1}, {1, 2, 6}},   // general
      {{0, 0, 0}, {2, 0, 0}, {1, 5, 0}},    // isosceles: c-a and b-c tie
      {{0, 0, 0}, {6, 0, 0}, {3, 1, 0}},    // a-b longest, the others tie
  };
  for (auto &t : tri) {
    double ab[3], ac[3], want[3], n[3], n0[3], mean;
    for (int i = 0; i < 3; i++) {
      ab[i] = t[1][i] - t[0][i];
      ac[i] = t[2][i] - t[0][i];
    }
    cross(ab, ac, want);
    f.m.facenormal(t[0], t[1], t[2], n, 1, &mean);
    f.m.facenormal(t[0], t[1], t[2], n0, 0, nullptr);
    for (int i = 0; i < 3; i++) {
      EXPECT_EQ(n[i], want[i]);
      EXPECT_EQ(n0[i], want[i]);
    }
    const double l = (dist3(t[0], t[1]) + dist3(t[1], t[2]) + dist3(t[2], t[0])) / 3;
    EXPECT_NEAR(mean, l, 1e-14);
  }
}

TEST(facenormal, LengthTiesLeaveOutTheEdgeTheRuleNames) {
  geometryfixture f;
  // Edges e1 = pa - pc, e2 = pb - pa, e3 = pc - pb. Coordinates are tenths,
  // chosen so that two squared lengths tie after rounding while the three
  // cyclic cross products differ in their last bits.
  struct Case {
    const char *name;
    int a[3], b[3], c[3];
    int left;  // the edge expected to be left out
  };
  const Case cases[] = {
      {"|e1| = |e3| > |e2|", {11, 7, 0}, {0, -2, 0}, {10, -3, 11}, 1},
      {"|e2| = |e3| > |e1|", {-11, 5, 0}, {7, -4, 0}, {-9, 6, 7}, 2},
      {"|e1| = |e2| > |e3|", {-6, 8, 0}, {1, -3, 0}, {-1, 0, -9}, 2},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    double a[3], b[3], p[3], e[4][3], want[3], other[3], n[3];
    for (int i = 0; i < 3; i++) {
      a[i] = c.a[i] * 0.1;
      b[i] = c.b[i] * 0.1;
      p[i] = c.c[i] * 0.1;
      e[1][i] = a[i] - p[i];
      e[2][i] = b[i] - a[i];
      e[3][i] = p[i] - b[i];
    }
    if (c.left == 1) {
      cross(e[2], e[3], want);
      cross(e[3], e[1], other);
    } else {
      cross(e[3], e[1], want);
      cross(e[2], e[3], other);
    }
    ASSERT_TRUE(want[0] != other[0] || want[1] != other[1] || want[2] != other[2]);
    f.m.facenormal(a, b, p, n, 1, nullptr);
    for (int i = 0; i < 3; i++) EXPECT_EQ(n[i], want[i]) << i;
  }
}

TEST(orient3dfast, MatchesTheExactDeterminantOnIntegers) {
  geometryfixture f;
  double p[][3] = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {3, -2, 5}, {-4, 1, 2}};
  for (int i = 0; i < 6; i++) {
    for (int j = 0; j < 6; j++) {
      const double *a = p[i], *b = p[j], *c = p[(i + j + 1) % 6], *d = p[(2 * i + j + 3) % 6];
      mpq_class m[3][3];
      for (int k = 0; k < 3; k++) {
        m[0][k] = a[k] - d[k];
        m[1][k] = b[k] - d[k];
        m[2][k] = c[k] - d[k];
      }
      mpq_class det = m[0][0] * (m[1][1] * m[2][2] - m[1][2] * m[2][1]) -
                      m[0][1] * (m[1][0] * m[2][2] - m[1][2] * m[2][0]) +
                      m[0][2] * (m[1][0] * m[2][1] - m[1][1] * m[2][0]);
      EXPECT_EQ(f.m.orient3dfast(const_cast<double *>(a), const_cast<double *>(b),
                                 const_cast<double *>(c), const_cast<double *>(d)),
                det.get_d());
    }
  }
  // Positive when d lies below the counter-clockwise plane a, b, c.
  EXPECT_GT(f.m.orient3dfast(p[1], p[2], p[3], p[0]), 0.0);
}
