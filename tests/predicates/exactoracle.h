// exactoracle.h: exact rational reference values of the predicate
// determinants (GMP), and small helpers that build near-degenerate cases.
// Test-only.
#pragma once

#include <gmpxx.h>

#include <cmath>
#include <random>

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

// ---- Exact permanents (the sums of absolute products the error bounds scale)

inline mpq_class orient3dpermanent(const double *a, const double *b, const double *c,
                                   const double *d) {
  mpq_class m[3][3];
  const double *r[3] = {a, b, c};
  for (int i = 0; i < 3; i++)
    for (int j = 0; j < 3; j++) m[i][j] = q(r[i][j]) - q(d[j]);
  auto ab = [&](int i, int j, int k) -> mpq_class {  // (|xj*yk| + |xk*yj|) * |zi|
    return (abs(m[j][0] * m[k][1]) + abs(m[k][0] * m[j][1])) * abs(m[i][2]);
  };
  return ab(0, 1, 2) + ab(1, 2, 0) + ab(2, 0, 1);
}

// For insphere (LIFT null: |p-e|^2) and orient4d (LIFT the height differences).
inline mpq_class spherepermanent(const double *const *p, const double *e, const mpq_class *lift) {
  mpq_class m[4][3], l[4];
  for (int i = 0; i < 4; i++) {
    l[i] = 0;
    for (int j = 0; j < 3; j++) {
      m[i][j] = q(p[i][j]) - q(e[j]);
      l[i] += m[i][j] * m[i][j];
    }
    if (lift) l[i] = abs(lift[i]);
  }
  auto pp = [&](int i, int j) -> mpq_class {
    return abs(m[i][0] * m[j][1]) + abs(m[j][0] * m[i][1]);
  };
  mpq_class total = 0;
  for (int i = 0; i < 4; i++) {
    int j = (i + 1) % 4, k = (i + 2) % 4, n = (i + 3) % 4;
    mpq_class pi = pp(k, n) * abs(m[j][2]) + pp(j, n) * abs(m[k][2]) + pp(j, k) * abs(m[n][2]);
    total += pi * l[i];
  }
  return total;
}

inline mpq_class orient2dpermanent(const double *a, const double *b, const double *c) {
  return abs((q(a[0]) - q(c[0])) * (q(b[1]) - q(c[1]))) +
         abs((q(a[1]) - q(c[1])) * (q(b[0]) - q(c[0])));
}

inline mpq_class incirclepermanent(const double *a, const double *b, const double *c,
                                   const double *d) {
  mpq_class x[3], y[3];
  const double *r[3] = {a, b, c};
  for (int i = 0; i < 3; i++) {
    x[i] = q(r[i][0]) - q(d[0]);
    y[i] = q(r[i][1]) - q(d[1]);
  }
  mpq_class total = 0;
  for (int i = 0; i < 3; i++) {
    int j = (i + 1) % 3, k = (i + 2) % 3;
    total += (abs(x[j] * y[k]) + abs(x[k] * y[j])) * (x[i] * x[i] + y[i] * y[i]);
  }
  return total;
}

// ---- Value contracts ---------------------------------------------------------

// |r - D| <= bound * permanent, with a hair of slack for the permanent being
// taken here from the exact differences rather than the rounded ones.
inline bool within(double r, const mpq_class &D, double bound, const mpq_class &permanent) {
  mpq_class diff = abs(q(r) - D);
  return diff <= q(bound) * permanent * (1 + mpq_class(1, 1 << 30));
}

// The largest component of an exact expansion: D's sign and within a factor two.
inline bool largestcomponent(double r, const mpq_class &D) {
  if (D == 0) return r == 0.0;
  mpq_class ar = abs(q(r)), ad = abs(D);
  return sgn(r) == sgn(D) && 2 * ar >= ad && ar <= 2 * ad;
}

// ---- Case generators ------------------------------------------------------

// x moved by k units in the last place.
inline double ulps(double x, int k) {
  for (; k > 0; k--) x = std::nextafter(x, HUGE_VAL);
  for (; k < 0; k++) x = std::nextafter(x, -HUGE_VAL);
  return x;
}

// A random double of magnitude about 2^e for e in [emin, emax], random sign.
inline double randmag(std::mt19937_64 &g, int emin, int emax) {
  std::uniform_int_distribution<int> ed(emin, emax);
  std::uniform_real_distribution<double> md(1.0, 2.0);
  double x = std::ldexp(md(g), ed(g));
  return (g() & 1) ? -x : x;
}

// Permutation parity of an index array.
inline int parity(const int *perm, int n) {
  int s = 1;
  for (int i = 0; i < n; i++)
    for (int j = i + 1; j < n; j++)
      if (perm[i] > perm[j]) s = -s;
  return s;
}

}  // namespace exactoracle
