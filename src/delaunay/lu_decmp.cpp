// lu_decmp.cpp: orvanemesh::lu_decmp() and lu_solve(), the small dense solver
// of the geometric constructions: Gaussian elimination with implicit row
// scaling and partial pivoting, rows addressed through a permutation.
// A system of order n (at most 4) sits at rows and columns N .. N + n - 1.
// Touches only its arguments.

#include <cmath>

#include "mesh/orvanemesh.h"

// Factors LU in place; false when the matrix is singular. A zero row is
// reported before any elimination; among equal pivot candidates the earlier
// row of the permutation wins.
bool orvanemesh::lu_decmp(double lu[4][4], int n, int *rowperm, double *permparity, int N) {
  double scale[4];
  *permparity = 1.0;
  for (int i = N; i < N + n; i++) {
    double biggest = 0.0;
    for (int j = N; j < N + n; j++) {
      double v = std::fabs(lu[i][j]);
      if (v > biggest) biggest = v;
    }
    if (biggest == 0.0) return false;
    scale[i] = 1.0 / biggest;
    rowperm[i] = i;
  }
  for (int k = N; k < N + n - 1; k++) {
    int pivotpos = k;
    double pivotsize = 0.0;
    for (int i = k; i < N + n; i++) {
      double v = std::fabs(lu[rowperm[i]][k]) * scale[rowperm[i]];
      if (v > pivotsize) {
        pivotsize = v;
        pivotpos = i;
      }
    }
    if (pivotsize == 0.0) return false;
    if (pivotpos != k) {
      int swap = rowperm[k];
      rowperm[k] = rowperm[pivotpos];
      rowperm[pivotpos] = swap;
      *permparity = -*permparity;
    }
    const int prow = rowperm[k];
    const double pivot = lu[prow][k];
    for (int i = k + 1; i < N + n; i++) {
      const int r = rowperm[i];
      const double m = lu[r][k] / pivot;
      lu[r][k] = m;
      if (m != 0.0) {
        for (int j = k + 1; j < N + n; j++) lu[r][j] -= m * lu[prow][j];
      }
    }
  }
  return lu[rowperm[N + n - 1]][N + n - 1] != 0.0;
}

// Solves with the factors of lu_decmp(); b[N .. N + n - 1] receives the solution.
void orvanemesh::lu_solve(double lu[4][4], int n, int *rowperm, double *b, int N) {
  double x[4];
  for (int i = N; i < N + n; i++) {
    double sum = b[rowperm[i]];
    for (int j = N; j < i; j++) sum -= lu[rowperm[i]][j] * x[j];
    x[i] = sum;
  }
  for (int i = N + n - 1; i >= N; i--) {
    double sum = x[i];
    for (int j = i + 1; j < N + n; j++) sum -= lu[rowperm[i]][j] * x[j];
    x[i] = sum / lu[rowperm[i]][i];
  }
  for (int i = N; i < N + n; i++) b[i] = x[i];
}
