// lu_decmp_test.cpp: the LU solver: solutions, the determinant identity
// det = parity x product of pivots (against exact rational arithmetic),
// pivot ties and singular systems.

#include <gmpxx.h>
#include <gtest/gtest.h>

#include <cstring>

#include "geometryfixture.h"

// The exact determinant of the n x n block at offset N of an integer matrix.
static mpq_class exactdet(double a[4][4], int n, int N) {
  // Every finite double is a rational number, so the copy into mpq_class and all the arithmetic
  // below are free of rounding.
  mpq_class m[4][4];
  for (int i = 0; i < n; i++)
    for (int j = 0; j < n; j++) m[i][j] = a[N + i][N + j];
  mpq_class det = 1;
  for (int k = 0; k < n; k++) {
    // Any nonzero pivot will do in exact arithmetic, so the first one is taken without comparing
    // sizes. A column with none left makes the determinant 0.
    int p = k;
    while (p < n && m[p][k] == 0) p++;
    if (p == n) return 0;
    if (p != k) {
      for (int j = 0; j < n; j++) std::swap(m[p][j], m[k][j]);
      // Each row exchange flips the sign: {{0, 1}, {1, 0}} needs one, leaves pivots 1 and 1, and
      // gives -1.
      det = -det;
    }
    det *= m[k][k];
    for (int i = k + 1; i < n; i++) {
      mpq_class f = m[i][k] / m[k][k];
      for (int j = k; j < n; j++) m[i][j] -= f * m[k][j];
    }
  }
  return det;
}

TEST(lu_decmp, SolvesAndFactorsWithTheDeterminantOfTheMatrix) {
  geometryfixture f;
  struct Case {
    const char *name;
    int n, N;
    double a[4][4];
  };
  const Case cases[] = {
      {"4x4 needing pivots", 4, 0, {{0, 2, 1, 3}, {4, -1, 0, 2}, {1, 1, 5, -2}, {3, 0, 2, 7}}},
      {"3x3 at offset 1", 3, 1, {{9, 9, 9, 9}, {9, 1e-3, 2, 1}, {9, 3, 1, 4}, {9, 2, 7, 1}}},
      {"badly scaled rows", 3, 0, {{1e6, 2e6, 1}, {1, 3, 4}, {2e-6, 1e-6, 5e-6}}},
      {"2x2", 2, 0, {{0, 1}, {1, 0}}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    double a[4][4], lu[4][4], b[4] = {1, -2, 3, 0.5}, x[4];
    // The factorization overwrites lu and the solve overwrites x, so a and b keep the originals
    // for the determinant and the residual.
    std::memcpy(a, c.a, sizeof a);
    std::memcpy(lu, c.a, sizeof lu);
    std::memcpy(x, b, sizeof x);
    int perm[4];
    double parity;
    ASSERT_TRUE(f.m.lu_decmp(lu, c.n, perm, &parity, c.N));
    double pivots = parity;
    // Rows are reached through perm: pivot k sits in row perm[k], with k counted from the offset
    // N.
    for (int k = c.N; k < c.N + c.n; k++) pivots *= lu[perm[k]][k];
    const double det = exactdet(a, c.n, c.N).get_d();
    EXPECT_NEAR(pivots, det, 1e-12 * std::fabs(det));
    f.m.lu_solve(lu, c.n, perm, x, c.N);
    for (int i = c.N; i < c.N + c.n; i++) {
      // The tolerance grows with the size of the terms summed in the row, so rows near 1e6 and
      // near 1e-6 are judged alike.
      double r = -b[i], scale = std::fabs(b[i]);
      for (int j = c.N; j < c.N + c.n; j++) {
        r += a[i][j] * x[j];
        scale += std::fabs(a[i][j] * x[j]);
      }
      EXPECT_NEAR(r, 0.0, 1e-13 * scale) << "row " << i;
    }
  }
}

TEST(lu_decmp, PivotTiesTakeTheEarlierRow) {
  geometryfixture f;
  struct Case {
    const char *name;
    double a[4][4];
    int perm0;
    double parity;
  };
  // Pivot candidates are compared after scaling each row by its largest entry.
  const Case cases[] = {
      {"scaled tie", {{1, 0}, {2, 1}}, 0, 1.0},
      {"exact tie", {{1, 1}, {1, -1}}, 0, 1.0},
      {"later row larger", {{1, 2}, {2, 1}}, 1, -1.0},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    double lu[4][4];
    std::memcpy(lu, c.a, sizeof lu);
    int perm[4];
    double parity;
    ASSERT_TRUE(f.m.lu_decmp(lu, 2, perm, &parity, 0));
    // In "scaled tie" the candidates are 1/1 and 2/2, so row 0 stays although 2 is larger; in
    // "later row larger" 1/2 loses to 2/2, and the one exchange makes the parity -1.
    EXPECT_EQ(perm[0], c.perm0);
    EXPECT_EQ(parity, c.parity);
  }
}

TEST(lu_decmp, SingularSystemsFail) {
  geometryfixture f;
  int perm[4];
  double parity;
  // A zero row fails before any elimination: the matrix is untouched.
  double zero[4][4] = {{2, 1, 0}, {0, 0, 0}, {1, 3, 4}};
  double copy[4][4];
  std::memcpy(copy, zero, sizeof copy);
  EXPECT_FALSE(f.m.lu_decmp(zero, 3, perm, &parity, 0));
  EXPECT_EQ(std::memcmp(zero, copy, sizeof copy), 0);
  double dependent[4][4] = {{1, 2, 3}, {2, 4, 6}, {0, 1, 1}};
  EXPECT_FALSE(f.m.lu_decmp(dependent, 3, perm, &parity, 0));
  // The third row is the sum of the first two, so the first two pivots are 1 and only the last, 2
  // - 1 - 1, is zero.
  double lastpivot[4][4] = {{1, 0, 1}, {0, 1, 1}, {1, 1, 2}};
  EXPECT_FALSE(f.m.lu_decmp(lastpivot, 3, perm, &parity, 0));
}
