// orient4d_test.cpp: the lifted orientation test against exact rational
// arithmetic on generated near-degenerate and degenerate cases, the value
// each stage returns, and its indifference to -X and -X1.

#include <gtest/gtest.h>

#include <vector>

#include "predicates/exactoracle.h"
#include "predicates/predicates.h"

using exactoracle::sgn;

namespace {

struct lifted {
  double p[5][3];
  double h[5];
};

double liftof(const double *p) { return p[0] * p[0] + p[1] * p[1] + p[2] * p[2]; }

// The unit-corner layout with heights |p|^2, e's height stepped by -8..8 ulps
// and its coordinates by -2..2; and integer points with affine heights, e's
// height stepped.
std::vector<lifted> ulpsteps() {
  std::vector<lifted> out;
  const double base[5][3] = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, -1}, {0.5, 0.5, -0.5}};
  for (int s = -8; s <= 8; s++)
    for (int i = -2; i <= 2; i++)
      for (int j = -2; j <= 2; j++) {
        lifted c;
        for (int n = 0; n < 5; n++)
          for (int k = 0; k < 3; k++) c.p[n][k] = base[n][k];
        c.p[4][0] = exactoracle::ulps(0.5, i);
        c.p[4][1] = exactoracle::ulps(0.5, j);
        for (int n = 0; n < 5; n++) c.h[n] = liftof(c.p[n]);
        c.h[4] = exactoracle::ulps(c.h[4], s);
        out.push_back(c);
      }
  const double ints[5][3] = {{3, 1, 4}, {-1, 5, 9}, {2, -6, 5}, {3, 5, -8}, {9, 7, 9}};
  for (int s = -8; s <= 8; s++) {
    lifted c;
    for (int n = 0; n < 5; n++) {
      for (int k = 0; k < 3; k++) c.p[n][k] = ints[n][k] + 0.5;
      c.h[n] = 2 * c.p[n][0] - c.p[n][1] + 3 * c.p[n][2] + 1;
    }
    c.h[s & 3] = exactoracle::ulps(c.h[s & 3], s);
    out.push_back(c);
  }
  return out;
}

// Heights equal to x, an exact affine function, on coordinates of many
// magnitudes (D4 = 0, differences rounded); every other case has one
// height moved by an ulp.
std::vector<lifted> affinewide(int n, unsigned seed) {
  std::mt19937_64 g(seed);
  std::vector<lifted> out;
  for (int t = 0; t < n; t++) {
    lifted c;
    for (int i = 0; i < 5; i++) {
      for (int k = 0; k < 3; k++) c.p[i][k] = exactoracle::randmag(g, -20, 20);
      c.h[i] = c.p[i][0];
    }
    if (t % 2) c.h[g() % 5] = exactoracle::ulps(c.h[t % 5], (g() & 1) ? 1 : -1);
    out.push_back(c);
  }
  return out;
}

// Random points whose heights are a random affine function evaluated in
// floating point, with e's height moved by a few ulps.
std::vector<lifted> nearhyperplane(int n, unsigned seed) {
  std::mt19937_64 g(seed);
  std::uniform_real_distribution<double> u(-1, 1);
  std::vector<lifted> out;
  for (int t = 0; t < n; t++) {
    double scale = std::ldexp(1.0, (int)(g() % 21) - 10);
    double f[4] = {u(g), u(g), u(g), u(g) * scale};
    lifted c;
    for (int i = 0; i < 5; i++) {
      for (int k = 0; k < 3; k++) c.p[i][k] = u(g) * scale;
      c.h[i] = f[0] * c.p[i][0] + f[1] * c.p[i][1] + f[2] * c.p[i][2] + f[3];
    }
    c.h[4] = exactoracle::ulps(c.h[4], (int)(g() % 7) - 3);
    out.push_back(c);
  }
  return out;
}

void check(const lifted &c, int &zeros) {
  const double *p[5] = {c.p[0], c.p[1], c.p[2], c.p[3], c.p[4]};
  const double *h = c.h;
  mpq_class D = exactoracle::orient4d(p[0], p[1], p[2], p[3], p[4], h[0], h[1], h[2], h[3], h[4]);
  mpq_class dh[4];
  for (int i = 0; i < 4; i++) dh[i] = exactoracle::q(h[i]) - exactoracle::q(h[4]);
  mpq_class perm = exactoracle::spherepermanent(p, p[4], dh);
  double r = orient4d(p[0], p[1], p[2], p[3], p[4], h[0], h[1], h[2], h[3], h[4]);
  zeros += D == 0;
  ASSERT_EQ(sgn(r), sgn(D));
  EXPECT_TRUE(exactoracle::within(r, D, predicates::isperrboundA, perm));
  double ra = orient4dadapt(p[0], p[1], p[2], p[3], p[4], h[0], h[1], h[2], h[3], h[4], perm.get_d());
  EXPECT_EQ(sgn(ra), sgn(D));
  EXPECT_TRUE(exactoracle::within(ra, D, predicates::isperrboundB, perm));
  EXPECT_TRUE(exactoracle::largestcomponent(
      orient4dexact(p[0], p[1], p[2], p[3], p[4], h[0], h[1], h[2], h[3], h[4]), D));
  // An infinite permanent defeats every filter: the exact stage answers.
  EXPECT_TRUE(exactoracle::largestcomponent(
      orient4dadapt(p[0], p[1], p[2], p[3], p[4], h[0], h[1], h[2], h[3], h[4], HUGE_VAL), D));
}

TEST(orient4d, knownvalues) {
  exactinit(0, 0, 0, 1.0, 1.0, 1.0);
  const double a[3] = {0, 0, 0}, b[3] = {1, 0, 0}, c[3] = {0, 1, 0}, d[3] = {0, 0, -1};
  const double e[3] = {0.5, 0.5, -0.5};
  struct known {
    const char *name;
    double ha, hb, hc, hd, he;
    double value;
  };
  const known cases[] = {{"lifts", 0, 1, 1, 1, 0.75, 0.75},
                         {"e weighted 0.5", 0, 1, 1, 1, 0.25, 1.25},
                         {"e raised 0.5", 0, 1, 1, 1, 1.25, 0.25},
                         {"a lowered 1", -1, 1, 1, 1, 0.75, 1.25},
                         {"equal heights", 2, 2, 2, 2, 2, 0.0},
                         {"affine heights", 1, 3, 2, 2, 3, 0.0}};
  for (const known &k : cases) {
    SCOPED_TRACE(k.name);
    EXPECT_EQ(orient4d(a, b, c, d, e, k.ha, k.hb, k.hc, k.hd, k.he), k.value);
    EXPECT_EQ(orient4dexact(a, b, c, d, e, k.ha, k.hb, k.hc, k.hd, k.he), k.value);
  }
  EXPECT_EQ(orient4d(b, a, c, d, e, 1, 0, 1, 1, 0.75), -0.75);  // a, b swapped with heights
  // e equal to d with other heights: (dheight - eheight) * orient3d(a, b, c, d).
  EXPECT_EQ(orient4d(a, b, c, d, d, 0, 1, 1, 1, 0), 1.0);
  EXPECT_EQ(orient4d(a, b, c, d, d, 0, 1, 1, 1, 3), -2.0);
}

TEST(orient4d, exactongenerators) {
  exactinit(0, 0, 0, 1.0, 1.0, 1.0);  // no filter applies to orient4d
  struct family {
    const char *name;
    std::vector<lifted> cases;
    bool haszeros;
  };
  const family families[] = {{"ulp steps", ulpsteps(), true},
                             {"affine heights, wide", affinewide(6000, 21), true},
                             {"near hyperplane", nearhyperplane(8000, 22), false}};
  for (const family &f : families) {
    SCOPED_TRACE(f.name);
    int zeros = 0;
    for (const lifted &c : f.cases) {
      check(c, zeros);
      if (HasFatalFailure()) return;
    }
    if (f.haszeros) {
      EXPECT_GT(zeros, 0);
    }
  }
}

// -X and -X1 leave orient4d exact: on integer points with the affine heights
// x - 3 where e's height is moved off 0 by far less than half an ulp of every
// height difference, and on points far outside the extents.
TEST(orient4d, ignoresswitches) {
  const double pts[5][3] = {{1, 2, 2}, {2, -1, 2}, {-2, 2, 1}, {2, 2, -1}, {3, 0, 0}};
  double h[5];
  for (int i = 0; i < 5; i++) h[i] = pts[i][0] - 3;
  h[4] = std::ldexp(1.0, -58);
  int exact = sgn(exactoracle::orient4d(pts[0], pts[1], pts[2], pts[3], pts[4], h[0], h[1], h[2], h[3], h[4]));
  ASSERT_NE(exact, 0);
  std::vector<lifted> far = nearhyperplane(500, 23);
  for (int mode = 0; mode < 3; mode++) {
    exactinit(0, mode == 1, mode == 2, 1e-3, 1e-3, 1e-3);
    EXPECT_EQ(sgn(orient4d(pts[0], pts[1], pts[2], pts[3], pts[4], h[0], h[1], h[2], h[3], h[4])), exact);
    for (lifted &c : far) {
      const double *p[5] = {c.p[0], c.p[1], c.p[2], c.p[3], c.p[4]};
      EXPECT_EQ(sgn(orient4d(p[0], p[1], p[2], p[3], p[4], c.h[0], c.h[1], c.h[2], c.h[3], c.h[4])),
                sgn(exactoracle::orient4d(p[0], p[1], p[2], p[3], p[4], c.h[0], c.h[1], c.h[2], c.h[3], c.h[4])));
    }
  }
  exactinit(0, 0, 0, 1.0, 1.0, 1.0);
}

}  // namespace
