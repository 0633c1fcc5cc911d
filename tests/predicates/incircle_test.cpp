// incircle_test.cpp: the in-circle test and its variants against exact
// rational arithmetic on near-cocircular and degenerate cases.

#include <gtest/gtest.h>

#include <vector>

#include "predicates/exactoracle.h"
#include "predicates/predicates.h"

using exactoracle::sgn;

namespace {

// Compares the in-circle routines with the exact determinant, in sign and in size. The generators
// fill a list of four-point cases on or very near a common circle or line, and check runs each
// case through the fast, adaptive, exact and slow variants. check also counts in fastwrong how
// often plain arithmetic gets the sign wrong, and the test requires that count to be positive,
// which shows that the cases are hard enough. exactinit comes first because the error bounds are
// read from its globals.
struct four {
  double p[4][2];
};

int fastwrong = 0;

// The sign is asserted first, and a mismatch leaves this function only, so the caller has to look
// for a fatal failure itself. The adaptive stage is called with the exact permanent rounded to
// double and is held to the tighter bound B.
void check(const four &c) {
  const double *a = c.p[0], *b = c.p[1], *cc = c.p[2], *d = c.p[3];
  mpq_class D = exactoracle::incircle(a, b, cc, d);
  mpq_class perm = exactoracle::incirclepermanent(a, b, cc, d);
  double r = incircle(a, b, cc, d);
  ASSERT_EQ(sgn(r), sgn(D));
  EXPECT_TRUE(exactoracle::within(r, D, predicates::iccerrboundA, perm));
  double ra = incircleadapt(a, b, cc, d, perm.get_d());
  EXPECT_EQ(sgn(ra), sgn(D));
  EXPECT_TRUE(exactoracle::within(ra, D, predicates::iccerrboundB, perm));
  EXPECT_TRUE(exactoracle::largestcomponent(incircleexact(a, b, cc, d), D));
  EXPECT_TRUE(exactoracle::largestcomponent(incircleslow(a, b, cc, d), D));
  // An infinite permanent defeats every filter: stage D answers.
  EXPECT_TRUE(exactoracle::largestcomponent(incircleadapt(a, b, cc, d, HUGE_VAL), D));
  fastwrong += sgn(incirclefast(a, b, cc, d)) != sgn(D);
}

TEST(incircle, knownvalues) {
  exactinit(0, 0, 0, 1.0, 1.0, 1.0);
  const double o[2] = {0, 0}, x[2] = {1, 0}, y[2] = {0, 1}, in[2] = {0.2, 0.2};
  // o, x, y run counterclockwise, so an inner point is positive: twice the area, 1, times 0.5 -
  // 0.18 gives 0.32.
  EXPECT_GT(incircle(o, x, y, in), 0.0);
  const double e[2] = {1, 0}, n[2] = {0, 1}, w[2] = {-1, 0}, s[2] = {0, -1};
  EXPECT_EQ(incircle(e, n, w, s), 0.0);
  EXPECT_EQ(incircleexact(e, n, w, s), 0.0);
  EXPECT_EQ(incircleslow(e, n, w, s), 0.0);
  EXPECT_EQ(incirclefast(e, n, w, s), 0.0);
  // The next double from -1 towards 0, just inside the circle. Swapping n and w in the second call
  // reverses the orientation and so the sign.
  const double justin[2] = {0, -1 + std::ldexp(1.0, -53)};
  EXPECT_GT(incircle(e, n, w, justin), 0.0);
  EXPECT_LT(incircle(e, w, n, justin), 0.0);
  // Outside by about 2^-161, decided by stage D with rounded differences.
  const double tiny[2] = {std::ldexp(1.0, -80), -1};
  // The squared distance exceeds 1 by 2^-160, and twice the triangle's area is 2, hence -2^-159.
  EXPECT_EQ(incircle(e, n, w, tiny), -std::ldexp(1.0, -159));
  EXPECT_EQ(incirclefast(e, n, w, tiny), 0.0);
  EXPECT_EQ(incircle(e, n, w, n), 0.0);
  // A third coordinate must be ignored, even one as large as 1e200.
  const double e3[3] = {1, 0, 5}, n3[3] = {0, 1, -2}, w3[3] = {-1, 0, 1e200};
  EXPECT_EQ(incircle(e3, n3, w3, justin), incircle(e, n, w, justin));
}

TEST(incircle, exactongenerators) {
  exactinit(0, 0, 0, 1.0, 1.0, 1.0);
  std::mt19937_64 g(41);
  std::uniform_real_distribution<double> u(-1, 1);
  std::vector<four> cases;
  // Circles of radius 1 about (0.5, 0.25) and of radius 5 about (3000, 0).
  const four bases[] = {{{{1.5, 0.25}, {0.5, 1.25}, {-0.5, 0.25}, {0.5, -0.75}}},
                        {{{3e3 + 3, 4}, {3e3 - 4, 3}, {3e3 + 0, -5}, {3e3 + 5, 0}}}};
  for (const four &b : bases) {  // d stepped by ulps around cocircular layouts
    for (int i = -6; i <= 6; i++)
      for (int j = -6; j <= 6; j++) {
        four c = b;
        c.p[3][0] = exactoracle::ulps(c.p[3][0], i);
        // A step from 0 would be subnormal and its products would underflow, so a zero y stays
        // put.
        if (c.p[3][1] != 0) c.p[3][1] = exactoracle::ulps(c.p[3][1], j);
        // Moves the stepped point through all four argument positions; i + j + 12 is never
        // negative.
        std::swap(c.p[3], c.p[(i + j + 12) % 4]);
        cases.push_back(c);
      }
  }
  for (int t = 0; t < 3000; t++) {  // on y = x (collinear, so 0) across magnitudes
    four c;
    for (auto &p : c.p) p[0] = p[1] = exactoracle::randmag(g, -30, 30);
    // Odd cases leave the line by one ulp, so their exact value need not be 0.
    if (t % 2) c.p[t % 4][1] = exactoracle::ulps(c.p[t % 4][1], (g() & 1) ? 1 : -1);
    cases.push_back(c);
  }
  for (int t = 0; t < 3000; t++) {  // on y = 3x with 20-bit mantissas: y exact, its tails no multiple of x's
    four c;
    for (auto &p : c.p) {
      // Tripling a 20-bit mantissa needs at most 22 bits, so p[1] below is exact and the points
      // stay collinear.
      p[0] = std::ldexp((double)((1 << 19) + (int)(g() % (1 << 19))) * ((g() & 1) ? 1 : -1), (int)(g() % 41) - 40);
      p[1] = 3 * p[0];
    }
    cases.push_back(c);
  }
  for (int t = 0; t < 4000; t++) {  // rounded onto a random circle, moved by ulps
    double scale = std::ldexp(1.0, (int)(g() % 41) - 20);
    double o[2] = {u(g) * scale, u(g) * scale}, r = (1.5 + u(g)) * scale;
    four c;
    for (auto &p : c.p) {
      double ang = 3.14159265358979 * u(g);
      p[0] = o[0] + r * std::cos(ang);
      p[1] = o[1] + r * std::sin(ang);
    }
    c.p[3][t % 2] = exactoracle::ulps(c.p[3][t % 2], (int)(g() % 7) - 3);
    cases.push_back(c);
  }
  // Radius-5 integer circle, (5, 0) moved off y = 0 by < half an ulp.
  const double ring[8][2] = {{3, 4}, {-3, 4}, {3, -4}, {-3, -4}, {4, 3}, {-4, 3}, {4, -3}, {-4, -3}};
  for (int t = 0; t < 40; t++) {
    four c;
    // Offsets 0, 3 and 6 are distinct modulo 8, so the three points differ.
    for (int i = 0; i < 3; i++) c.p[i][0] = ring[(t + 3 * i) % 8][0], c.p[i][1] = ring[(t + 3 * i) % 8][1];
    c.p[3][0] = 5;
    c.p[3][1] = std::ldexp((t & 1) ? 1.0 : -1.0, -56 - t % 5);
    if (exactoracle::incircle(c.p[0], c.p[1], c.p[2], c.p[3]) == 0) continue;
    // The smallest ring coordinate is 3, with half an ulp of 2^-52; a shift of 2^-56 or less
    // vanishes in the differences, and plain arithmetic sees (5, 0) itself.
    EXPECT_EQ(incirclefast(c.p[0], c.p[1], c.p[2], c.p[3]), 0.0);
    EXPECT_EQ(incirclefast(c.p[3], c.p[1], c.p[2], c.p[0]), 0.0);
    cases.push_back(c);
  }
  fastwrong = 0;
  for (const four &c : cases) {
    check(c);
    if (HasFatalFailure()) return;
  }
  EXPECT_GT(fastwrong, 0);
}

}  // namespace
