// orient2d_test.cpp: the planar orientation test and its variants against
// exact rational arithmetic on near-collinear and collinear cases.

#include <gtest/gtest.h>

#include <vector>

#include "predicates/exactoracle.h"
#include "predicates/predicates.h"

using exactoracle::sgn;

namespace {

struct tri {
  double p[3][3];  // the third coordinate is never read
};

int fastwrong = 0;

void check(const tri &c) {
  const double *a = c.p[0], *b = c.p[1], *cc = c.p[2];
  mpq_class D = exactoracle::orient2d(a, b, cc);
  mpq_class perm = exactoracle::orient2dpermanent(a, b, cc);
  double r = orient2d(a, b, cc);
  ASSERT_EQ(sgn(r), sgn(D));
  EXPECT_TRUE(exactoracle::within(r, D, predicates::ccwerrboundA, perm));
  if (perm != 0) {
    double ra = orient2dadapt(a, b, cc, perm.get_d());
    EXPECT_EQ(sgn(ra), sgn(D));
    EXPECT_TRUE(exactoracle::within(ra, D, predicates::ccwerrboundB, perm));
  }
  EXPECT_TRUE(exactoracle::largestcomponent(orient2dexact(a, b, cc), D));
  // An infinite permanent defeats every filter: stage D answers.
  EXPECT_TRUE(exactoracle::largestcomponent(orient2dadapt(a, b, cc, HUGE_VAL), D));
  EXPECT_TRUE(exactoracle::largestcomponent(orient2dslow(a, b, cc), D));
  fastwrong += sgn(orient2dfast(a, b, cc)) != sgn(D);
}

TEST(orient2d, knownvalues) {
  exactinit(0, 0, 0, 1.0, 1.0, 1.0);
  const double o[3] = {0, 0, 7}, x[3] = {1, 0, -3}, y[3] = {0, 1, 1e300};
  EXPECT_EQ(orient2d(o, x, y), 1.0);
  EXPECT_EQ(orient2d(o, y, x), -1.0);
  EXPECT_EQ(orient2d(x, y, o), 1.0);  // cyclic order; the terms cannot cancel
  EXPECT_EQ(orient2dexact(o, x, y), 1.0);
  EXPECT_EQ(orient2dslow(o, x, y), 1.0);
  EXPECT_EQ(orient2dfast(o, x, y), 1.0);
  const double p1[2] = {1, 1}, p2[2] = {2, 2};
  EXPECT_EQ(orient2d(o, p1, p2), 0.0);
  EXPECT_EQ(orient2d(p1, p1, x), 0.0);
}

// a = (0.5 + i 2^-53, 0.5 + j 2^-53) against (12, 12), (24, 24): the sign of
// j - i, which plain arithmetic mostly misses.
TEST(orient2d, ulpgrid) {
  exactinit(0, 0, 0, 1.0, 1.0, 1.0);
  const double b[2] = {12, 12}, c[2] = {24, 24};
  int plainwrong = 0;
  for (int i = -8; i <= 8; i++)
    for (int j = -8; j <= 8; j++) {
      const double a[2] = {0.5 + i * std::ldexp(1.0, -53), 0.5 + j * std::ldexp(1.0, -53)};
      EXPECT_EQ(sgn(orient2d(a, b, c)), sgn(j - i));
      plainwrong += sgn(orient2dfast(a, b, c)) != sgn(j - i);
    }
  EXPECT_GT(plainwrong, 144);
}

TEST(orient2d, exactongenerators) {
  exactinit(0, 0, 0, 1.0, 1.0, 1.0);
  std::mt19937_64 g(31);
  std::uniform_real_distribution<double> u(-1, 1), w(0, 1);
  std::vector<tri> cases;
  for (int t = 0; t < 4000; t++) {  // on y = x across magnitudes, half moved by an ulp
    tri c;
    for (auto &p : c.p) p[0] = p[1] = exactoracle::randmag(g, -40, 40);
    if (t % 2) c.p[t % 3][1] = exactoracle::ulps(c.p[t % 3][1], (g() & 1) ? 1 : -1);
    cases.push_back(c);
  }
  for (int t = 0; t < 4000; t++) {  // on y = 3x with 20-bit mantissas: y exact, its tails no multiple of x's
    tri c;
    for (auto &p : c.p) {
      p[0] = std::ldexp((double)((1 << 19) + (int)(g() % (1 << 19))) * ((g() & 1) ? 1 : -1), (int)(g() % 51) - 45);
      p[1] = 3 * p[0];
    }
    cases.push_back(c);
  }
  for (int t = 0; t < 4000; t++) {  // rounded onto a random line, moved by ulps
    double scale = std::ldexp(1.0, (int)(g() % 41) - 20);
    tri c;
    for (int i = 0; i < 2; i++) c.p[i][0] = u(g) * scale, c.p[i][1] = u(g) * scale;
    double s = w(g);
    for (int k = 0; k < 2; k++) c.p[2][k] = c.p[0][k] + s * (c.p[1][k] - c.p[0][k]);
    c.p[2][t % 2] = exactoracle::ulps(c.p[2][t % 2], (int)(g() % 7) - 3);
    cases.push_back(c);
  }
  for (int t = 0; t < 200; t++) {  // integer collinear, one point moved by < half an ulp
    tri c;
    int slope = 1 + (int)(g() % 5);
    for (int i = 0; i < 3; i++) {
      double x = i == 2 ? 0.0 : 1.0 + (double)(g() % 30);
      c.p[i][0] = x;
      c.p[i][1] = slope * x;
    }
    c.p[2][0] = std::ldexp((g() & 1) ? 1.0 : -1.0, -58);
    if (exactoracle::orient2d(c.p[0], c.p[1], c.p[2]) == 0) continue;
    EXPECT_EQ(orient2dfast(c.p[0], c.p[1], c.p[2]), 0.0);
    EXPECT_EQ(orient2dfast(c.p[2], c.p[0], c.p[1]), 0.0);
    cases.push_back(c);
  }
  fastwrong = 0;
  for (const tri &c : cases) {
    check(c);
    if (HasFatalFailure()) return;
  }
  EXPECT_GT(fastwrong, 0);
}

// -X and -X1 do not reach the planar tests.
TEST(orient2d, ignoresswitches) {
  const double a[2] = {0.5 + std::ldexp(1.0, -52), 0.5}, b[2] = {12, 12}, c[2] = {24, 24};
  for (int mode = 0; mode < 3; mode++) {
    exactinit(0, mode == 1, mode == 2, 1.0, 1.0, 1.0);
    EXPECT_EQ(sgn(orient2d(a, b, c)), -1);
  }
  exactinit(0, 0, 0, 1.0, 1.0, 1.0);
}

}  // namespace
