// expansionint.h: the error-free primitives shared by the predicate files.
// Each computes a rounded result x and its exact error y (x + y is exact), one
// rounded operation per step in the order written; the build forbids fused
// multiply-add and reassociation, which would break every one of them.
// Private to src/predicates/.
#pragma once

#include "predicates/predicates.h"

namespace expansionint {

inline void fasttwosum(double a, double b, double &x, double &y) {  // needs |a| >= |b|
  x = a + b;
  double bvirt = x - a;
  y = b - bvirt;
}

inline void twosum(double a, double b, double &x, double &y) {
  x = a + b;
  double bvirt = x - a;
  double avirt = x - bvirt;
  double bround = b - bvirt;
  double around = a - avirt;
  y = around + bround;
}

inline double twodifftail(double a, double b, double x) {  // x = a - b, rounded
  double bvirt = a - x;
  double avirt = x + bvirt;
  double bround = bvirt - b;
  double around = a - avirt;
  return around + bround;
}

// Lattice input, the common degenerate case: every difference A[k] - B[k]
// of the three coordinates of N points A against B is an integer of
// magnitude at most LIMIT, and exact (zero tail). With LIMIT chosen so that
// every product and partial sum of a determinant of those differences stays
// an integer below 2^53, the determinant's rounded value is its exact value,
// which is also what the adaptive stages would return for it.
inline bool smallintegerdifferences(const double *const *a, int n, const double *b, double limit) {
  for (int p = 0; p < n; p++) {
    for (int k = 0; k < 3; k++) {
      double d = a[p][k] - b[k];
      if (!(d >= -limit && d <= limit)) return false;
      if (static_cast<double>(static_cast<int>(d)) != d || twodifftail(a[p][k], b[k], d) != 0.0) {
        return false;
      }
    }
  }
  return true;
}

inline void twodiff(double a, double b, double &x, double &y) {
  x = a - b;
  y = twodifftail(a, b, x);
}

inline void split(double a, double &ahi, double &alo) {
  double c = predicates::splitter * a;
  double abig = c - a;
  ahi = c - abig;
  alo = a - ahi;
}

inline void twoproductpresplit(double a, double b, double bhi, double blo, double &x, double &y) {
  x = a * b;
  double ahi, alo;
  split(a, ahi, alo);
  double err1 = x - ahi * bhi;
  double err2 = err1 - alo * bhi;
  double err3 = err2 - ahi * blo;
  y = alo * blo - err3;
}

inline void twoproduct(double a, double b, double &x, double &y) {
  double bhi, blo;
  split(b, bhi, blo);
  twoproductpresplit(a, b, bhi, blo, x, y);
}

inline void twosquare(double a, double &x, double &y) {
  x = a * a;
  double ahi, alo;
  split(a, ahi, alo);
  double err1 = x - ahi * ahi;
  double err3 = err1 - (ahi + ahi) * alo;
  y = alo * alo - err3;
}

inline void twoonesum(double a1, double a0, double b, double &x2, double &x1, double &x0) {
  double i;
  twosum(a0, b, i, x0);
  twosum(a1, i, x2, x1);
}

inline void twoonediff(double a1, double a0, double b, double &x2, double &x1, double &x0) {
  double i;
  twodiff(a0, b, i, x0);
  twosum(a1, i, x2, x1);
}

// h[0..3], smallest first: (a1 + a0) + (b1 + b0).
inline void twotwosum(double a1, double a0, double b1, double b0, double *h) {
  double j, k;
  twoonesum(a1, a0, b0, j, k, h[0]);
  twoonesum(j, k, b1, h[3], h[2], h[1]);
}

// h[0..3], smallest first: (a1 + a0) - (b1 + b0).
inline void twotwodiff(double a1, double a0, double b1, double b0, double *h) {
  double j, k;
  twoonediff(a1, a0, b0, j, k, h[0]);
  twoonediff(j, k, b1, h[3], h[2], h[1]);
}

// h[0..3], smallest first: (a1 + a0) * b.
inline void twooneproduct(double a1, double a0, double b, double *h) {
  double bhi, blo, i, j, k, m;
  split(b, bhi, blo);
  twoproductpresplit(a0, b, bhi, blo, i, h[0]);
  twoproductpresplit(a1, b, bhi, blo, j, k);
  twosum(i, k, m, h[1]);
  fasttwosum(j, m, h[3], h[2]);
}

// h[0..3]: the exact minor a*b - c*d as a 4-component expansion.
inline void productminor(double a, double b, double c, double d, double *h) {
  double p1, p0, q1, q0;
  twoproduct(a, b, p1, p0);
  twoproduct(c, d, q1, q0);
  twotwodiff(p1, p0, q1, q0, h);
}

// h[0..7]: the exact product (a + at) * (b + bt) of two head-tail pairs,
// used by the slow variants only. Returns the length.
inline int headtailproduct(double a, double at, double b, double bt, double *h) {
  double e[2] = {at, a}, s[4], t[4];
  int slen = scale_expansion_zeroelim(2, e, b, s);
  int tlen = scale_expansion_zeroelim(2, e, bt, t);
  return fast_expansion_sum_zeroelim(slen, s, tlen, t, h);
}


// A running sum of expansions held in two work arrays of CAP components,
// used in turn as source and target of each addition. Empty until the first
// add, which copies.
template <int CAP>
struct runningsum {
  double w1[CAP], w2[CAP];
  double *fin = w1, *other = w2;
  int len = 0;
  void add(int elen, const double *e) {
    if (len == 0) {
      for (int i = 0; i < elen; i++) fin[i] = e[i];
      len = elen;
      return;
    }
    len = fast_expansion_sum_zeroelim(len, fin, elen, e, other);
    double *t = fin;
    fin = other;
    other = t;
  }
  double largest() const { return fin[len - 1]; }
};

// ---- Cofactors shared by the in-sphere and lifted orientation tests --------
// (defined in cofactors.cpp)

// K = z1*M1 + z2*M2 + z3*M3 for 4-component minors, summed as
// sum(scale(M3, z3), sum(scale(M1, z1), scale(M2, z2))); K holds 24.
int threepointminor(const double *M1, double z1, const double *M2, double z2, const double *M3,
                    double z3, double *K);

// The six head minors of points a..d taken from e (Mab, Mbc, Mcd, Mda, Mac,
// Mbd, zeros kept) and the four exact cofactors of the heads (bcd, cda, dab,
// abc for a, b, c, d): the determinant is the sum over p of sign[p] * K[p]
// times the lift (or height difference) of p, with sign -1 for a and c.
// K[p] holds 24.
struct headcofactors {
  double head[4][3];  // the rounded differences p - e for p = a, b, c, d
  double ab[4], bc[4], cd[4], da[4], ac[4], bd[4];
  double K[4][24];
  int Klen[4];
};
void makeheadcofactors(const double *pa, const double *pb, const double *pc, const double *pd,
                       const double *pe, headcofactors &h);

// The exact errors of the heads of H; false when every one is zero.
bool headtails(const double *pa, const double *pb, const double *pc, const double *pd,
               const double *pe, const headcofactors &h, double tail[4][3]);

// The first-order corrections of the cofactors, E[p], from the tails, and
// the cofactors of the largest minor components, H[p] (p = a, b, c, d).
void cofactorcorrections(const headcofactors &h, const double tail[4][3], double E[4], double H[4]);

// The five exact four-point cofactors of the untranslated coordinates: the
// exact 5x5 determinant with rows (x, y, z, w, 1) is the sum of K[p] * w(p).
// K[p] holds 96.
struct exactcofactors {
  double K[5][96];
  int Klen[5];
};
void makeexactcofactors(const double *pa, const double *pb, const double *pc, const double *pd,
                        const double *pe, exactcofactors &x);

// The sign of the in-sphere determinant from the exact differences in
// double-double arithmetic (its value rounded to a double), or 0 when that
// cannot certify it; PERMANENT is insphere()'s. inspheresignadapt() calls it
// before the exact stages. Defined in insphere.cpp.
double insphereddsign(const double *pa, const double *pb, const double *pc, const double *pd,
                      const double *pe, double permanent);

}  // namespace expansionint
