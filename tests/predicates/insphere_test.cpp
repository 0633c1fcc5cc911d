// insphere_test.cpp: the in-sphere test and its variants against exact
// rational arithmetic on generated near-degenerate and degenerate cases, the
// value each stage returns, and the effects of -X and -X1.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <vector>

#include "predicates/exactoracle.h"
#include "predicates/expansionint.h"
#include "predicates/predicates.h"

using exactoracle::sgn;

namespace {

struct five {
  double p[5][3];
};

// The integer points of the sphere of radius 3 about the origin with no zero
// coordinate, and one with two zeros.
std::vector<std::array<double, 3>> radius3() {
  std::vector<std::array<double, 3>> pts;
  const double v[3][3] = {{1, 2, 2}, {2, 1, 2}, {2, 2, 1}};
  for (const auto &b : v)
    for (int s = 0; s < 8; s++)
      pts.push_back({b[0] * (s & 1 ? -1 : 1), b[1] * (s & 2 ? -1 : 1), b[2] * (s & 4 ? -1 : 1)});
  return pts;
}

// e stepped by -3..3 ulps per coordinate around cospherical layouts moved off
// the origin (so no stepped coordinate is 0), with e in each argument position.
std::vector<five> ulpsteps() {
  const five bases[] = {
      {{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, -1}, {1, 1, 0}}},
      {{{1, 2, 2}, {2, -1, 2}, {-2, 2, 1}, {2, 2, -1}, {3, 0, 0}}},
      {{{1e5 + 1, 2, 2}, {1e5 + 2, -1, 2}, {1e5 - 2, 2, 1}, {1e5 + 2, 2, -1}, {1e5 + 0, 3, 0}}}};
  const double offset[3] = {0.5, 0.25, 0.125};
  std::vector<five> out;
  for (five b : bases) {
    for (auto &p : b.p)
      for (int k = 0; k < 3; k++) p[k] += offset[k];
    for (int i = -3; i <= 3; i++)
      for (int j = -3; j <= 3; j++)
        for (int k = -3; k <= 3; k++) {
          five c = b;
          c.p[4][0] = exactoracle::ulps(c.p[4][0], i);
          c.p[4][1] = exactoracle::ulps(c.p[4][1], j);
          c.p[4][2] = exactoracle::ulps(c.p[4][2], k);
          std::swap(c.p[4], c.p[(i + j + k + 15) % 5]);
          out.push_back(c);
        }
  }
  return out;
}

// Five points on z = x across many magnitudes (coplanar, so D = 0 while the
// differences round); every other case has one coordinate moved by an ulp.
std::vector<five> planezx(int n, unsigned seed) {
  std::mt19937_64 g(seed);
  std::vector<five> out;
  for (int t = 0; t < n; t++) {
    five c;
    for (auto &p : c.p) {
      p[0] = exactoracle::randmag(g, -20, 20);
      p[1] = exactoracle::randmag(g, -20, 20);
      p[2] = p[0];
    }
    if (t % 2) {
      double &x = c.p[g() % 5][g() % 3];
      x = exactoracle::ulps(x, (g() & 1) ? 1 : -1);
    }
    out.push_back(c);
  }
  return out;
}

// A fifth point rounded onto the sphere of four random points, then moved by
// a few ulps, at several scales.
std::vector<five> nearsphere(int n, unsigned seed) {
  std::mt19937_64 g(seed);
  std::uniform_real_distribution<double> u(-1, 1);
  std::vector<five> out;
  while ((int)out.size() < n) {
    double scale = std::ldexp(1.0, (int)(g() % 21) - 10);
    double o[3] = {u(g) * scale, u(g) * scale, u(g) * scale}, r = (1.5 + u(g)) * scale;
    five c;
    for (auto &p : c.p) {
      double v[3] = {u(g), u(g), u(g)};
      double len = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
      for (int k = 0; k < 3; k++) p[k] = o[k] + r * v[k] / len;
    }
    int k = (int)(g() % 3);
    c.p[4][k] = exactoracle::ulps(c.p[4][k], (int)(g() % 7) - 3);
    out.push_back(c);
  }
  return out;
}

// A nonzero answer of the double-double stage is its estimate of D, within
// 2^-98 permanent + resulterrbound |estimate| (the bound its test relies on).
bool ddwithinbound(double rd, const mpq_class &D, const mpq_class &perm) {
  if (rd == 0.0) return true;
  mpq_class bound =
      mpq_class(0x1p-98) * perm + mpq_class(predicates::resulterrbound) * abs(mpq_class(rd));
  return sgn(rd) == sgn(D) && abs(mpq_class(rd) - D) <= bound;
}

void check(const five &c, int &cases, int &zeros, int &fastwrong) {
  const double *p[5] = {c.p[0], c.p[1], c.p[2], c.p[3], c.p[4]};
  mpq_class D = exactoracle::insphere(p[0], p[1], p[2], p[3], p[4]);
  mpq_class perm = exactoracle::spherepermanent(p, p[4], nullptr);
  double r = insphere(p[0], p[1], p[2], p[3], p[4]);
  cases++;
  zeros += D == 0;
  ASSERT_EQ(sgn(r), sgn(D));
  EXPECT_TRUE(exactoracle::within(r, D, predicates::isperrboundA, perm));
  double ra = insphereadapt(p[0], p[1], p[2], p[3], p[4], perm.get_d());
  EXPECT_EQ(sgn(ra), sgn(D));
  EXPECT_TRUE(exactoracle::within(ra, D, predicates::isperrboundB, perm));
  EXPECT_TRUE(exactoracle::largestcomponent(insphereexact(p[0], p[1], p[2], p[3], p[4]), D));
  EXPECT_TRUE(exactoracle::largestcomponent(insphereslow(p[0], p[1], p[2], p[3], p[4]), D));
  // An infinite permanent defeats every filter: the exact stage answers.
  EXPECT_TRUE(exactoracle::largestcomponent(insphereadapt(p[0], p[1], p[2], p[3], p[4], HUGE_VAL), D));
  fastwrong += sgn(inspherefast(p[0], p[1], p[2], p[3], p[4])) != sgn(D);
  EXPECT_EQ(sgn(inspheresign(p[0], p[1], p[2], p[3], p[4])), sgn(D));
  EXPECT_EQ(sgn(inspheresignadapt(p[0], p[1], p[2], p[3], p[4], perm.get_d())), sgn(D));
  double rd = expansionint::insphereddsign(p[0], p[1], p[2], p[3], p[4], perm.get_d());
  EXPECT_TRUE(ddwithinbound(rd, D, perm));
}

TEST(insphere, knownvalues) {
  exactinit(0, 0, 0, 1.0, 1.0, 1.0);
  struct known {
    const char *name;
    double a[3], b[3], c[3], d[3], e[3];
    double value;
  };
  const known cases[] = {
      {"centre", {0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, -1}, {0.5, 0.5, -0.5}, 0.75},
      {"far outside", {0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, -1}, {5, 5, 5}, -70.0},
      {"on the sphere", {0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, -1}, {1, 1, 0}, 0.0},
      {"a and b swapped", {1, 0, 0}, {0, 0, 0}, {0, 1, 0}, {0, 0, -1}, {0.5, 0.5, -0.5}, -0.75},
      {"e equal to d", {0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, -1}, {0, 0, -1}, 0.0},
      {"five coplanar", {0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0.25, 0.5, 0}, {3, 4, 0}, 0.0}};
  for (const known &k : cases) {
    SCOPED_TRACE(k.name);
    EXPECT_EQ(insphere(k.a, k.b, k.c, k.d, k.e), k.value);
    EXPECT_EQ(insphereexact(k.a, k.b, k.c, k.d, k.e), k.value);
    EXPECT_EQ(insphereslow(k.a, k.b, k.c, k.d, k.e), k.value);
    EXPECT_EQ(inspherefast(k.a, k.b, k.c, k.d, k.e), k.value);
  }
}

TEST(insphere, exactongenerators) {
  const double extent = std::ldexp(1.0, 22);
  exactinit(0, 0, 0, extent, extent, extent);
  struct family {
    const char *name;
    std::vector<five> cases;
    bool haszeros;
  };
  const family families[] = {{"ulp steps", ulpsteps(), true},
                             {"plane z = x", planezx(6000, 11), true},
                             {"near sphere", nearsphere(8000, 12), false}};
  for (const family &f : families) {
    SCOPED_TRACE(f.name);
    int cases = 0, zeros = 0, fastwrong = 0;
    for (const five &c : f.cases) {
      check(c, cases, zeros, fastwrong);
      if (HasFatalFailure()) return;
    }
    if (f.haszeros) {
      EXPECT_GT(zeros, 0);
    }
    EXPECT_GT(fastwrong, 0);
  }
  exactinit(0, 0, 0, 1.0, 1.0, 1.0);
}

// Nearly cospherical sets for the sign entry, at scales 2^s (the double-double
// stage takes differences up to 2^150, the exact stages the rest):
//  - "normal moves": e at the origin on a sphere through four integer points
//    of the radius-3 sphere about (-3, 0, 0), then moved by 2^-k along the
//    normal (D / permanent about 2^-k, k in [20, 120]: the difference tails
//    carry the move past k = 53, the double-double bound sits near k = 98);
//  - "rounded caps": five unit vectors near one direction, each rounded onto
//    the unit sphere (D / permanent about 2^-53), some caps across the
//    coordinate planes so that the differences have tails;
//  - "big lattice": integer points of the radius-3 sphere times 1001, exact
//    ties past the integer shortcut, half of them with one nonzero
//    coordinate moved by one ulp.
// Every sign matches the exact one, every double-double answer lies within
// its bound, and that stage answers (nonzero) for nearly all of the moves it
// can resolve and the rounded caps.
TEST(insphere, signentryonnearties) {
  exactinit(0, 0, 1, 1.0, 1.0, 1.0);  // no static filter: the scales go far past any box
  std::vector<std::array<double, 3>> r3 = radius3();
  r3.push_back({0, 0, 3});
  r3.push_back({3, 0, 0});
  std::mt19937_64 g(31);
  std::uniform_real_distribution<double> u(-1, 1);
  const int scales[] = {0, 40, -40, 140, -140, 170, -170};
  for (int s : scales) {
    for (int fam = 0; fam < 3; fam++) {
      SCOPED_TRACE(::testing::Message() << "scale 2^" << s << ", family " << fam);
      int resolvable = 0, ddanswers = 0, zeros = 0;
      for (int t = 0; t < 1500; t++) {
        five c;
        bool shouldresolve = false;
        if (fam == 0) {
          std::shuffle(r3.begin(), r3.end(), g);
          const int k = 20 + (int)(g() % 101);
          for (int i = 0; i < 4; i++)
            for (int j = 0; j < 3; j++) c.p[i][j] = r3[i][j] - (j == 0 ? 3.0 : 0.0);
          // e = (-3, 0, 0) + 3 * (1, 0, 0) lies on the sphere; move it outward or inward.
          c.p[4][0] = std::ldexp((g() & 1) ? 1.0 : -1.0, -k);
          c.p[4][1] = c.p[4][2] = 0.0;
          shouldresolve = k <= 90;
        } else if (fam == 1) {
          double dir[3] = {u(g), u(g), u(g)};
          if (t % 3 == 0) dir[g() % 3] = 0.0;  // a cap across a coordinate plane
          const double spread = std::ldexp(1.0, -3 - (int)(g() % 10));
          for (auto &p : c.p) {
            double v[3];
            for (int j = 0; j < 3; j++) v[j] = dir[j] + spread * u(g);
            const double len = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
            for (int j = 0; j < 3; j++) p[j] = v[j] / len;
          }
          shouldresolve = true;
        } else {
          std::shuffle(r3.begin(), r3.end(), g);
          for (int i = 0; i < 5; i++)
            for (int j = 0; j < 3; j++) c.p[i][j] = 1001.0 * r3[i][j];
          double &x = c.p[g() % 5][g() % 3];
          // A 0 moved by an ulp would go subnormal, beyond what any stage promises.
          if (t % 2 && x != 0.0) x = exactoracle::ulps(x, (g() & 1) ? 1 : -1);
        }
        for (auto &p : c.p)
          for (double &x : p) x = std::ldexp(x, s);
        std::swap(c.p[4], c.p[g() % 5]);
        const double *p[5] = {c.p[0], c.p[1], c.p[2], c.p[3], c.p[4]};
        const mpq_class exactD = exactoracle::insphere(p[0], p[1], p[2], p[3], p[4]);
        const int D = sgn(exactD);
        zeros += D == 0;
        ASSERT_EQ(sgn(insphere(p[0], p[1], p[2], p[3], p[4])), D);
        ASSERT_EQ(sgn(inspheresign(p[0], p[1], p[2], p[3], p[4])), D);
        const mpq_class perm = exactoracle::spherepermanent(p, p[4], nullptr);
        const double rd = expansionint::insphereddsign(p[0], p[1], p[2], p[3], p[4], perm.get_d());
        ASSERT_TRUE(ddwithinbound(rd, exactD, perm));
        if (shouldresolve && D != 0 && s <= 140) {
          resolvable++;
          ddanswers += rd != 0.0;
        }
      }
      if (resolvable > 0) {
        EXPECT_GT(ddanswers, resolvable * 99 / 100);
      }
      if (fam == 2) {
        EXPECT_GT(zeros, 0);
      }
    }
  }
  exactinit(0, 0, 0, 1.0, 1.0, 1.0);
}

// One point of a small-integer cospherical layout moved off its zero
// coordinate by far less than half an ulp of every difference: plain
// arithmetic, and so -X, give exactly 0 in all 120 orders.
// Sets aimed at the double-double stage's bound, one generator per row:
//  - "tangent": four integer points of a sphere through the origin and e
//    solved onto it near the origin at 2^-k, so D / permanent runs down
//    past 2^-150 through the stage's threshold, with tails in every
//    difference;
//  - "mixed": four points near the origin on a sphere of radius about 2^140
//    touching it there, up to 2^-400 small, and in half the cases the fifth
//    at the far side;
//  - "cutoff": nearly cospherical points about the origin whose differences
//    lie on both sides of the stage's 2^150 limit, up to 2^210;
//  - "subnormal": small integers times 2^-1075 .. 2^-965, and points whose
//    x differences are above 1 and y and z ones below 2^-450, so that some
//    products underflow and others do not;
//  - "bigties": the 48 sign and order images of an integer point of norm up
//    to 2^51, moved by an integer offset up to 2^51 (exact ties whose
//    differences have tails), half of them with one coordinate moved an ulp;
//  - "tails": the radius-3 pattern shrunk by up to 2^-40 about a large value,
//    e moved off it by less than the heads resolve, so that differences with
//    equal heads carry tails of either sign.
// A double-double answer always has D's sign and lies within 2^-98 permanent
// + resulterrbound |answer| + 2^-1056 (1 + M^3), M the largest difference,
// even where products underflow; where no coordinate is outside 2^-150 ..
// 2^150 (nothing underflows in the exact stages) the sign entry's sign is D's.
TEST(insphere, signentryonadversarialsets) {
  exactinit(0, 0, 1, 1.0, 1.0, 1.0);
  std::vector<std::array<double, 3>> r3 = radius3();
  r3.push_back({0, 0, 3});
  r3.push_back({3, 0, 0});
  std::mt19937_64 g(57);
  std::uniform_real_distribution<double> u(-1, 1);
  auto onsphere = [&](double (*p)[3], const double *o, double r, int n) {
    for (int i = 0; i < n; i++) {
      double w[3] = {u(g), u(g), u(g)};
      const double len = std::sqrt(w[0] * w[0] + w[1] * w[1] + w[2] * w[2]);
      for (int k = 0; k < 3; k++) p[i][k] = o[k] + r * w[k] / len;
    }
  };
  const char *rows[] = {"tangent", "mixed", "cutoff", "subnormal", "bigties", "tails"};
  for (int row = 0; row < 6; row++) {
    SCOPED_TRACE(rows[row]);
    int ddanswers = 0, inrange = 0;
    for (int t = 0; t < 1500; t++) {
      five c;
      if (row == 0) {
        std::shuffle(r3.begin(), r3.end(), g);
        for (int i = 0; i < 4; i++)
          for (int j = 0; j < 3; j++) c.p[i][j] = r3[i][j] - (j == 0 ? 3.0 : 0.0);
        const int k = (int)(g() % 50);
        const double y = std::ldexp(u(g), -k), z = std::ldexp(u(g), -k);
        const long double q = (long double)y * y + (long double)z * z;
        c.p[4][0] = exactoracle::ulps((double)(sqrtl(9.0L - q) - 3.0L), (int)(g() % 5) - 2);
        c.p[4][1] = y, c.p[4][2] = z;
        const int s = (int)(g() % 260) - 130;
        for (auto &p : c.p)
          for (double &x : p) x = std::ldexp(x, s);
      } else if (row == 1) {
        const double R = std::ldexp(1.0 + u(g) / 4, 139);
        const int small = -(int)(g() % 400);
        for (auto &p : c.p) {
          p[1] = std::ldexp(u(g), small), p[2] = std::ldexp(u(g), small);
          p[0] = (p[1] * p[1] + p[2] * p[2]) / (2 * R);
        }
        if (t % 2) c.p[4][0] = 2 * R, c.p[4][2] = 0.0;
        double &x = c.p[g() % 5][g() % 3];
        x = exactoracle::ulps(x, (int)(g() % 3) - 1);
      } else if (row == 2) {
        const double o[3] = {0, 0, 0};
        const int e = t % 2 ? 148 + (int)(g() % 2) : 150 + (int)(g() % 60);
        onsphere(c.p, o, std::ldexp(1.0 + u(g) / 2, e), 5);
        double &x = c.p[4][g() % 3];
        x = exactoracle::ulps(x, (int)(g() % 5) - 2);
      } else if (row == 3) {
        if (t % 2) {
          const int e = -1075 + (int)(g() % 111);
          for (auto &p : c.p)
            for (double &x : p) x = std::ldexp(std::round(64 * u(g)), e);
        } else {
          const int e[3] = {(int)(g() % 100), -450 - (int)(g() % 150), -450 - (int)(g() % 150)};
          for (auto &p : c.p)
            for (int k = 0; k < 3; k++) p[k] = std::ldexp(u(g), e[k]);
        }
      } else if (row == 4) {
        long m[4];
        for (long &x : m) x = (long)(g() % (1L << 25));
        const long a = m[0] * m[0] + m[1] * m[1] - m[2] * m[2] - m[3] * m[3];
        const long b = 2 * (m[0] * m[3] + m[1] * m[2]), cc = 2 * (m[1] * m[3] - m[0] * m[2]);
        const long v[3] = {a, b, cc};
        double off[3];
        for (double &o : off) o = (double)((long)(g() % (1L << 52)) - (1L << 51));
        for (auto &p : c.p) {
          const int perm = (int)(g() % 6), sg = (int)(g() % 8);
          const int ord[6][3] = {{0, 1, 2}, {0, 2, 1}, {1, 0, 2}, {1, 2, 0}, {2, 0, 1}, {2, 1, 0}};
          for (int j = 0; j < 3; j++)
            p[j] = (double)(v[ord[perm][j]] * ((sg >> j) & 1 ? -1 : 1)) + off[j];
        }
        if (t % 2) {
          double &x = c.p[g() % 5][g() % 3];
          x = exactoracle::ulps(x, (g() & 1) ? 1 : -1);
        }
      } else {
        std::shuffle(r3.begin(), r3.end(), g);
        const double B = std::ldexp(1.0, 30 + (int)(g() % 30)), tiny = std::ldexp(1.0, -(int)(g() % 40));
        for (int i = 0; i < 5; i++)
          for (int j = 0; j < 3; j++) c.p[i][j] = B + r3[i][j] * tiny;
        for (int j = 0; j < 3; j++) c.p[4][j] += std::ldexp(u(g), -(int)(g() % 60));
      }
      std::swap(c.p[4], c.p[g() % 5]);
      const double *p[5] = {c.p[0], c.p[1], c.p[2], c.p[3], c.p[4]};
      const mpq_class D = exactoracle::insphere(p[0], p[1], p[2], p[3], p[4]);
      const mpq_class perm = exactoracle::spherepermanent(p, p[4], nullptr);
      double M = 0.0, lo = HUGE_VAL, hi = 0.0;
      for (int i = 0; i < 5; i++)
        for (int k = 0; k < 3; k++) {
          if (i < 4) M = std::max(M, std::fabs(p[i][k] - p[4][k]));
          if (p[i][k] != 0.0) lo = std::min(lo, std::fabs(p[i][k])), hi = std::max(hi, std::fabs(p[i][k]));
        }
      const predicates::sphereheads h(p[0], p[1], p[2], p[3], p[4]);
      auto lift = [](double x, double y, double z) { return x * x + y * y + z * z; };
      const double flperm = h.permanent(lift(h.aex, h.aey, h.aez), lift(h.bex, h.bey, h.bez),
                                        lift(h.cex, h.cey, h.cez), lift(h.dex, h.dey, h.dez));
      // The permanent insphere() hands on, and the exact one.
      for (double pm : {flperm, perm.get_d()}) {
        const double rd = expansionint::insphereddsign(p[0], p[1], p[2], p[3], p[4], pm);
        if (rd == 0.0) continue;
        ddanswers++;
        const mpq_class bound = mpq_class(0x1p-98) * perm + mpq_class(predicates::resulterrbound) * abs(mpq_class(rd)) +
                                mpq_class(0x1p-1056) * (1 + mpq_class(M) * M * M);
        ASSERT_EQ(sgn(rd), sgn(D));
        ASSERT_LE(abs(mpq_class(rd) - D), bound);
      }
      if (lo >= 0x1p-150 && hi <= 0x1p150) {
        inrange++;
        ASSERT_EQ(sgn(inspheresign(p[0], p[1], p[2], p[3], p[4])), sgn(D));
      }
    }
    EXPECT_GT(ddanswers, 0);
    if (row != 3) {
      EXPECT_GT(inrange, 0);
    }
  }
  // An infinite or NaN coordinate anywhere, before or after finite ones, leaves the sign
  // to the exact stages.
  for (double bad : {HUGE_VAL, -HUGE_VAL, (double)NAN}) {
    for (int i = 0; i < 15; i++) {
      double c[5][3] = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, -1}, {0.5, 0.5, -0.5}};
      c[i / 3][i % 3] = bad;
      if (i % 2) c[(i / 3 + 2) % 5][(i + 1) % 3] = (double)NAN;
      EXPECT_EQ(expansionint::insphereddsign(c[0], c[1], c[2], c[3], c[4], 1.0), 0.0) << i;
    }
  }
  exactinit(0, 0, 0, 1.0, 1.0, 1.0);
}

TEST(insphere, halfulpmovesandplainarithmetic) {
  std::vector<std::array<double, 3>> pts = radius3();
  std::mt19937_64 g(13);
  int layouts = 0;
  while (layouts < 6) {
    five c;
    std::shuffle(pts.begin(), pts.end(), g);
    for (int i = 0; i < 4; i++)
      for (int k = 0; k < 3; k++) c.p[i][k] = pts[i][k];
    c.p[4][0] = 3;
    c.p[4][1] = std::ldexp((g() & 1) ? 1.0 : -1.0, -56 - (int)(g() % 6));
    c.p[4][2] = 0;
    int base = sgn(exactoracle::insphere(c.p[0], c.p[1], c.p[2], c.p[3], c.p[4]));
    if (base == 0) continue;
    layouts++;
    int perm[5] = {0, 1, 2, 3, 4};
    do {
      const double *p[5];
      for (int i = 0; i < 5; i++) p[i] = c.p[perm[i]];
      ASSERT_EQ(inspherefast(p[0], p[1], p[2], p[3], p[4]), 0.0);
      exactinit(0, 0, 0, 8.0, 8.0, 8.0);
      EXPECT_EQ(sgn(insphere(p[0], p[1], p[2], p[3], p[4])), base * exactoracle::parity(perm, 5));
      exactinit(0, 1, 0, 8.0, 8.0, 8.0);
      EXPECT_EQ(insphere(p[0], p[1], p[2], p[3], p[4]), 0.0);
    } while (std::next_permutation(perm, perm + 5));
  }
  exactinit(0, 0, 0, 1.0, 1.0, 1.0);
}

// Nearly cospherical points far larger than the extents: the static filter
// returns some wrong signs, -X1 none.
TEST(insphere, staticfilter) {
  std::vector<five> beyond = nearsphere(1500, 14);
  int wrongon = 0;
  for (five &c : beyond) {
    for (auto &p : c.p)
      for (double &x : p) x = std::ldexp(x, 27);
    int exact = sgn(exactoracle::insphere(c.p[0], c.p[1], c.p[2], c.p[3], c.p[4]));
    exactinit(0, 0, 0, 1.0, 1.0, 1.0);
    wrongon += sgn(insphere(c.p[0], c.p[1], c.p[2], c.p[3], c.p[4])) != exact;
    exactinit(0, 0, 1, 1.0, 1.0, 1.0);
    EXPECT_EQ(sgn(insphere(c.p[0], c.p[1], c.p[2], c.p[3], c.p[4])), exact);
  }
  EXPECT_GT(wrongon, 0);
  exactinit(0, 0, 0, 1.0, 1.0, 1.0);
}

}  // namespace

// Integer points, as lattices give them: with every difference an integer of
// at most 512 the adaptive stage returns the exact value itself (many of them
// 0); past that bound, at a large offset and at half-integers it still gives
// the exact sign.
TEST(insphere, integerpointsattheexactlimit) {
  exactinit(0, 0, 0, 1.0, 1.0, 1.0);
  struct family {
    const char *name;
    std::vector<double> values;  // coordinates drawn from these
    double offset;               // added to every coordinate
    bool exactvalue;             // every difference is an integer of at most 512
  };
  const family families[] = {
      {"small lattice", {-2, -1, 0, 1, 2}, 0.0, true},
      {"differences of 512", {-256, -255, 0, 255, 256}, 0.0, true},
      {"far off the origin", {-3, 0, 1, 4}, 1099511627776.0, true},
      {"past the limit", {-257, -1, 0, 256, 257}, 0.0, false},
      {"half-integers", {-1.5, -0.5, 0.5, 1.5}, 0.0, false},
  };
  std::mt19937_64 g(27);
  for (const family &f : families) {
    SCOPED_TRACE(f.name);
    int zeros = 0;
    for (int t = 0; t < 4000; t++) {
      double c[5][3];
      for (auto &p : c)
        for (double &x : p) x = f.values[g() % f.values.size()] + f.offset;
      const double *p[5] = {c[0], c[1], c[2], c[3], c[4]};
      mpq_class D = exactoracle::insphere(p[0], p[1], p[2], p[3], p[4]);
      mpq_class perm = exactoracle::spherepermanent(p, p[4], nullptr);
      zeros += D == 0;
      ASSERT_EQ(sgn(insphere(p[0], p[1], p[2], p[3], p[4])), sgn(D));
      double ra = insphereadapt(p[0], p[1], p[2], p[3], p[4], perm.get_d());
      ASSERT_EQ(sgn(ra), sgn(D));
      if (f.exactvalue) {
        ASSERT_EQ(mpq_class(ra), D);
      }
    }
    EXPECT_GT(zeros, 0);
  }
}
