// exactoracle.h: exact rational reference values of the predicate
// determinants (GMP), and small helpers that build near-degenerate cases.
// Test-only.
#pragma once

#include <gmpxx.h>

#include <cmath>

namespace exactoracle {

inline mpq_class q(double x) { return mpq_class(x); }

inline int sgn(const mpq_class &v) { return ::sgn(v); }
inline int sgn(double v) { return (v > 0) - (v < 0); }

// det[a-d; b-d; c-d]
inline mpq_class orient3d(const double *a, const double *b, const double *c, const double *d) {
  mpq_class m[3][3];
  const double *r[3] = {a, b, c};
  for (int i = 0; i < 3; i++)
    for (int j = 0; j < 3; j++) m[i][j] = q(r[i][j]) - q(d[j]);
  return m[0][0] * (m[1][1] * m[2][2] - m[1][2] * m[2][1]) -
         m[0][1] * (m[1][0] * m[2][2] - m[1][2] * m[2][0]) +
         m[0][2] * (m[1][0] * m[2][1] - m[1][1] * m[2][0]);
}

// 4x4 determinant by cofactors along the last column.
inline mpq_class det4(mpq_class m[4][4]) {
  auto det3 = [&](int skip) -> mpq_class {
    int r[3], k = 0;
    for (int i = 0; i < 4; i++)
      if (i != skip) r[k++] = i;
    const mpq_class *x = m[r[0]], *y = m[r[1]], *z = m[r[2]];
    return x[0] * (y[1] * z[2] - y[2] * z[1]) - x[1] * (y[0] * z[2] - y[2] * z[0]) +
           x[2] * (y[0] * z[1] - y[1] * z[0]);
  };
  mpq_class s = 0;
  for (int i = 0; i < 4; i++) {
    mpq_class t = m[i][3] * det3(i);
    // sign of cofactor (i, 3): (-1)^(i+3)
    if ((i + 3) % 2) s -= t; else s += t;
  }
  return s;
}

// det[(p-e, h(p)-h(e))] for p = a, b, c, d
inline mpq_class orient4d(const double *a, const double *b, const double *c, const double *d,
                          const double *e, double ah, double bh, double ch, double dh, double eh) {
  mpq_class m[4][4];
  const double *r[4] = {a, b, c, d};
  const double h[4] = {ah, bh, ch, dh};
  for (int i = 0; i < 4; i++) {
    for (int j = 0; j < 3; j++) m[i][j] = q(r[i][j]) - q(e[j]);
    m[i][3] = q(h[i]) - q(eh);
  }
  return det4(m);
}

// det[(p-e, |p-e|^2)] for p = a, b, c, d
inline mpq_class insphere(const double *a, const double *b, const double *c, const double *d,
                          const double *e) {
  mpq_class m[4][4];
  const double *r[4] = {a, b, c, d};
  for (int i = 0; i < 4; i++) {
    m[i][3] = 0;
    for (int j = 0; j < 3; j++) {
      m[i][j] = q(r[i][j]) - q(e[j]);
      m[i][3] += m[i][j] * m[i][j];
    }
  }
  return det4(m);
}

// (a-c) x (b-c) in the plane
inline mpq_class orient2d(const double *a, const double *b, const double *c) {
  return (q(a[0]) - q(c[0])) * (q(b[1]) - q(c[1])) - (q(a[1]) - q(c[1])) * (q(b[0]) - q(c[0]));
}

// det[(p-d, |p-d|^2)] for p = a, b, c in the plane
inline mpq_class incircle(const double *a, const double *b, const double *c, const double *d) {
  mpq_class m[3][3];
  const double *r[3] = {a, b, c};
  for (int i = 0; i < 3; i++) {
    m[i][0] = q(r[i][0]) - q(d[0]);
    m[i][1] = q(r[i][1]) - q(d[1]);
    m[i][2] = m[i][0] * m[i][0] + m[i][1] * m[i][1];
  }
  return m[0][0] * (m[1][1] * m[2][2] - m[1][2] * m[2][1]) -
         m[0][1] * (m[1][0] * m[2][2] - m[1][2] * m[2][0]) +
         m[0][2] * (m[1][0] * m[2][1] - m[1][1] * m[2][0]);
}

}  // namespace exactoracle
