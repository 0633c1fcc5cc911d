// orient3d_test.cpp: the orientation test and its variants against exact
// rational arithmetic on generated near-degenerate and degenerate cases, the
// value each stage returns, and the effects of -X and -X1.

#include <gtest/gtest.h>

#include <vector>

#include "predicates/exactoracle.h"
#include "predicates/predicates.h"

using exactoracle::sgn;

namespace {

struct quad {
  double p[4][3];
};

// Points stepped by -4..4 ulps in each coordinate of d around exactly
// coplanar layouts, with d in each argument position.
std::vector<quad> ulpsteps() {
  const quad bases[] = {
      {{{12, 3, 12}, {24, 17, 24}, {-5, 30, -5}, {0.5, 0.5, 0.5}}},                 // z = x
      {{{3, 0, 0}, {0, 3, 0}, {0, 0, 3}, {1.5, 0.75, 0.75}}},                       // x+y+z = 3
      {{{1e6, 1, 1e6}, {1e6 + 7, 9, 1e6 + 7}, {1e6 - 3, 20, 1e6 - 3}, {1e6 + 0.25, 0.5, 1e6 + 0.25}}}};
  std::vector<quad> out;
  for (const quad &b : bases) {
    for (int i = -4; i <= 4; i++)
      for (int j = -4; j <= 4; j++)
        for (int k = -4; k <= 4; k++) {
          quad c = b;
          c.p[3][0] = exactoracle::ulps(c.p[3][0], i);
          c.p[3][1] = exactoracle::ulps(c.p[3][1], j);
          c.p[3][2] = exactoracle::ulps(c.p[3][2], k);
          int rot = (i + j + k + 12) % 4;  // put d in each position in turn
          std::swap(c.p[3], c.p[rot]);
          out.push_back(c);
        }
  }
  return out;
}

// Points on z = x whose coordinates span many magnitudes, so that their
// differences round; every other one has a coordinate moved by one ulp.
std::vector<quad> planezx(int n, unsigned seed) {
  std::mt19937_64 g(seed);
  std::vector<quad> out;
  for (int t = 0; t < n; t++) {
    quad c;
    for (auto &p : c.p) {
      p[0] = exactoracle::randmag(g, -30, 30);
      p[1] = exactoracle::randmag(g, -30, 30);
      p[2] = p[0];
    }
    if (t % 2) c.p[g() % 4][g() % 3] = exactoracle::ulps(c.p[t % 4][0], (g() & 1) ? 1 : -1);
    out.push_back(c);
  }
  return out;
}

// Points on z = x + y with 20-bit mantissas, so that z is exact while the
// differences round. Unlike z = x, the tails of z are no combination of the
// tails of x and y, so every product of three tails enters the exact value.
std::vector<quad> planezxy(int n, unsigned seed) {
  std::mt19937_64 g(seed);
  std::uniform_int_distribution<int> mant(1 << 19, (1 << 20) - 1), scale(-25, 25), near(-12, 12);
  std::vector<quad> out;
  for (int t = 0; t < n; t++) {
    quad c;
    for (auto &p : c.p) {
      int e = scale(g);
      p[0] = std::ldexp((g() & 1) ? mant(g) : -mant(g), e - 20);
      p[1] = std::ldexp((g() & 1) ? mant(g) : -mant(g), e + near(g) - 20);
      p[2] = p[0] + p[1];
    }
    out.push_back(c);
  }
  return out;
}

// Small-integer coplanar layouts with d's x moved off 0 by far less than half
// an ulp of every difference it enters: plain arithmetic sees the unmoved,
// coplanar points in every argument order. Returns the base layouts; the
// caller permutes them.
std::vector<quad> halfulp(int n, unsigned seed) {
  std::mt19937_64 g(seed);
  std::uniform_int_distribution<int> small(1, 20), coef(-3, 3);
  std::vector<quad> out;
  while ((int)out.size() < n) {
    int alpha = coef(g), beta = coef(g);
    if (alpha == 0) continue;
    quad c;
    for (int i = 0; i < 4; i++) {
      double x = i == 3 ? 0.0 : small(g) * ((g() & 1) ? 1 : -1), y = small(g);
      c.p[i][0] = x;
      c.p[i][1] = y;
      c.p[i][2] = alpha * x + beta * y;
    }
    double shift = std::ldexp(1.0, -56 - (int)(g() % 8));
    c.p[3][0] = (g() & 1) ? shift : -shift;
    if (exactoracle::orient3d(c.p[0], c.p[1], c.p[2], c.p[3]) == 0) continue;
    out.push_back(c);
  }
  return out;
}

// A fourth point rounded onto the plane of three random points, then moved
// by a few ulps; coordinates of several scales.
std::vector<quad> nearplane(int n, unsigned seed) {
  std::mt19937_64 g(seed);
  std::uniform_real_distribution<double> u(-1, 1), w(0, 1);
  std::vector<quad> out;
  for (int t = 0; t < n; t++) {
    double scale = std::ldexp(1.0, (int)(g() % 41) - 20);
    quad c;
    for (int i = 0; i < 3; i++)
      for (int k = 0; k < 3; k++) c.p[i][k] = u(g) * scale;
    double s = w(g), r = w(g);
    for (int k = 0; k < 3; k++)
      c.p[3][k] = c.p[0][k] + s * (c.p[1][k] - c.p[0][k]) + r * (c.p[2][k] - c.p[0][k]);
    c.p[3][t % 3] = exactoracle::ulps(c.p[3][t % 3], (int)(g() % 7) - 3);
    out.push_back(c);
  }
  return out;
}

struct tally {
  int cases = 0, fastwrong = 0, zeros = 0;
};

// Every routine's sign against the exact determinant, and the value contracts.
void check(const quad &c, tally &t) {
  const double *a = c.p[0], *b = c.p[1], *cc = c.p[2], *d = c.p[3];
  mpq_class D = exactoracle::orient3d(a, b, cc, d);
  mpq_class perm = exactoracle::orient3dpermanent(a, b, cc, d);
  double r = orient3d(a, b, cc, d);
  t.cases++;
  t.zeros += D == 0;
  ASSERT_EQ(sgn(r), sgn(D)) << a[0] << " " << d[0];
  EXPECT_TRUE(exactoracle::within(r, D, predicates::o3derrboundA, perm));
  double ra = orient3dadapt(a, b, cc, d, perm.get_d());
  EXPECT_EQ(sgn(ra), sgn(D));
  EXPECT_TRUE(exactoracle::within(ra, D, predicates::o3derrboundB, perm));
  EXPECT_TRUE(exactoracle::largestcomponent(orient3dexact(a, b, cc, d), D));
  EXPECT_TRUE(exactoracle::largestcomponent(orient3dslow(a, b, cc, d), D));
  // An infinite permanent defeats every filter of the adaptive routine, so it
  // returns its exact stage: the largest component of the exact value.
  EXPECT_TRUE(exactoracle::largestcomponent(orient3dadapt(a, b, cc, d, HUGE_VAL), D));
  t.fastwrong += sgn(orient3dfast(a, b, cc, d)) != sgn(D);
}

TEST(orient3d, knownvalues) {
  exactinit(0, 0, 0, 1.0, 1.0, 1.0);
  struct known {
    const char *name;
    double a[3], b[3], c[3], d[3];
    double value;
  };
  const known cases[] = {
      {"below", {0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, -1}, 1.0},
      {"swapped", {1, 0, 0}, {0, 0, 0}, {0, 1, 0}, {0, 0, -1}, -1.0},
      {"coplanar", {0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}, 0.0},
      {"equal", {2, 3, 4}, {2, 3, 4}, {2, 3, 4}, {2, 3, 4}, 0.0},
      {"on a line", {0, 0, 0}, {1, 1, 1}, {2, 2, 2}, {3, 3, 3}, 0.0},
  };
  for (const known &c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(orient3d(c.a, c.b, c.c, c.d), c.value);
    EXPECT_EQ(orient3dexact(c.a, c.b, c.c, c.d), c.value);
    EXPECT_EQ(orient3dslow(c.a, c.b, c.c, c.d), c.value);
    EXPECT_EQ(orient3dfast(c.a, c.b, c.c, c.d), c.value);
  }
}

TEST(orient3d, exactongenerators) {
  const double extent = std::ldexp(1.0, 33);  // covers every difference below
  exactinit(0, 0, 0, extent, extent, extent);
  struct family {
    const char *name;
    std::vector<quad> cases;
    bool haszeros;  // holds exactly degenerate cases
  };
  const family families[] = {{"ulp steps", ulpsteps(), true},
                             {"plane z = x", planezx(10000, 1), true},
                             {"plane z = x + y", planezxy(10000, 6), true},
                             {"near plane", nearplane(12000, 2), false}};
  for (const family &f : families) {
    SCOPED_TRACE(f.name);
    tally t;
    for (const quad &c : f.cases) {
      check(c, t);
      if (HasFatalFailure()) return;
    }
    if (f.haszeros) {
      EXPECT_GT(t.zeros, 0);
    }
    EXPECT_GT(t.fastwrong, 0);  // plain arithmetic gets some of them wrong
  }
  exactinit(0, 0, 0, 1.0, 1.0, 1.0);
}

// Plain arithmetic returns exactly 0 in all 24 argument orders, so -X does
// too, while the adaptive test finds the true sign.
TEST(orient3d, halfulpmovesandplainarithmetic) {
  for (const quad &c : halfulp(40, 3)) {
    int perm[4] = {0, 1, 2, 3};
    int base = sgn(exactoracle::orient3d(c.p[0], c.p[1], c.p[2], c.p[3]));
    do {
      const double *p[4];
      for (int i = 0; i < 4; i++) p[i] = c.p[perm[i]];
      int expected = base * exactoracle::parity(perm, 4);
      ASSERT_EQ(orient3dfast(p[0], p[1], p[2], p[3]), 0.0);
      exactinit(0, 0, 0, 40.0, 40.0, 200.0);
      EXPECT_EQ(sgn(orient3d(p[0], p[1], p[2], p[3])), expected);
      exactinit(0, 1, 0, 40.0, 40.0, 200.0);
      EXPECT_EQ(orient3d(p[0], p[1], p[2], p[3]), 0.0);
    } while (std::next_permutation(perm, perm + 4));
  }
  exactinit(0, 0, 0, 1.0, 1.0, 1.0);
}

// Within the extents the static filter changes no sign; far beyond them it
// can, and -X1 restores the exact answer.
TEST(orient3d, staticfilter) {
  std::vector<quad> inside = nearplane(3000, 4);
  for (quad &c : inside)
    for (auto &p : c.p)
      for (double &x : p) x = std::ldexp(x, -21);  // into [-0.5, 0.5]
  std::vector<quad> beyond = nearplane(3000, 5);
  for (quad &c : beyond)
    for (auto &p : c.p)
      for (double &x : p) x = std::ldexp(x, 40);
  int wrongon = 0;
  for (const quad &c : inside) {
    exactinit(0, 0, 0, 1.0, 1.0, 1.0);
    double on = orient3d(c.p[0], c.p[1], c.p[2], c.p[3]);
    exactinit(0, 0, 1, 1.0, 1.0, 1.0);
    EXPECT_EQ(sgn(on), sgn(orient3d(c.p[0], c.p[1], c.p[2], c.p[3])));
  }
  for (const quad &c : beyond) {
    int exact = sgn(exactoracle::orient3d(c.p[0], c.p[1], c.p[2], c.p[3]));
    exactinit(0, 0, 0, 1.0, 1.0, 1.0);
    wrongon += sgn(orient3d(c.p[0], c.p[1], c.p[2], c.p[3])) != exact;
    exactinit(0, 0, 1, 1.0, 1.0, 1.0);
    EXPECT_EQ(sgn(orient3d(c.p[0], c.p[1], c.p[2], c.p[3])), exact);
  }
  EXPECT_GT(wrongon, 0);
  exactinit(0, 0, 0, 1.0, 1.0, 1.0);
}

}  // namespace

// Integer points, as lattices give them: with every difference an integer of
// at most 65536 the adaptive stage returns the exact value itself (many of
// them 0); past that bound, at a large offset and at half-integers it still
// gives the exact sign.
TEST(orient3d, integerpointsattheexactlimit) {
  exactinit(0, 0, 0, 1.0, 1.0, 1.0);
  struct family {
    const char *name;
    std::vector<double> values;  // coordinates drawn from these
    double offset;               // added to every coordinate
    bool exactvalue;             // every difference is an integer of at most 65536
  };
  const family families[] = {
      {"small lattice", {-2, -1, 0, 1, 2}, 0.0, true},
      {"differences of 65536", {-32768, -32767, 0, 32767, 32768}, 0.0, true},
      {"far off the origin", {-3, 0, 1, 4}, 1099511627776.0, true},
      {"past the limit", {-32769, -1, 0, 32768, 32769}, 0.0, false},
      {"half-integers", {-1.5, -0.5, 0.5, 1.5}, 0.0, false},
  };
  std::mt19937_64 g(27);
  for (const family &f : families) {
    SCOPED_TRACE(f.name);
    int zeros = 0;
    for (int t = 0; t < 4000; t++) {
      double c[4][3];
      for (auto &p : c)
        for (double &x : p) x = f.values[g() % f.values.size()] + f.offset;
      mpq_class D = exactoracle::orient3d(c[0], c[1], c[2], c[3]);
      mpq_class perm = exactoracle::orient3dpermanent(c[0], c[1], c[2], c[3]);
      zeros += D == 0;
      ASSERT_EQ(sgn(orient3d(c[0], c[1], c[2], c[3])), sgn(D));
      double ra = orient3dadapt(c[0], c[1], c[2], c[3], perm.get_d());
      ASSERT_EQ(sgn(ra), sgn(D));
      if (f.exactvalue) {
        ASSERT_EQ(mpq_class(ra), D);
      }
    }
    EXPECT_GT(zeros, 0);
  }
}
