// orient2d.cpp: the planar orientation test with its adaptive stages and its
// plain, exact and slow variants. Only x and y of each point are read. It obeys
// neither the plain-arithmetic switch nor a static filter.

#include "predicates/expansionint.h"

using namespace expansionint;
using namespace predicates;

// Returns the rounded determinant as soon as its sign is certain and otherwise passes the points
// on to orient2dadapt(). For a=(0,0), b=(1,0), c=(0,1), detleft is -0 and detright is -1, so the
// last branch returns 1: counter-clockwise.
double orient2d(const double *pa, const double *pb, const double *pc) {
  double detleft = (pa[0] - pc[0]) * (pb[1] - pc[1]);
  double detright = (pa[1] - pc[1]) * (pb[0] - pc[0]);
  double det = detleft - detright;
  double permanent;
  if (detleft > 0.0) {
    if (detright <= 0.0) return det;  // the two terms cannot cancel
    permanent = detleft + detright;
  } else if (detleft < 0.0) {
    if (detright >= 0.0) return det;
    // Both terms are negative here, so this is |detleft| + |detright|: -6 and -4 give 10.
    permanent = -detleft - detright;
  } else {
    return det;
  }
  double errbound = ccwerrboundA * permanent;
  // Until exactinit() sets ccwerrboundA the bound is 0, and every finite det passes here
  // unchecked.
  if (det >= errbound || -det >= errbound) return det;
  return orient2dadapt(pa, pb, pc, permanent);
}

double orient2dadapt(const double *pa, const double *pb, const double *pc, double permanent) {
  double acx = pa[0] - pc[0], bcx = pb[0] - pc[0];
  double acy = pa[1] - pc[1], bcy = pb[1] - pc[1];
  double B[4];
  // B is the exact minor of the rounded differences; what it still lacks is the rounding error of
  // the four subtractions.
  productminor(acx, bcy, acy, bcx, B);
  double det = estimate(4, B);
  double errbound = ccwerrboundB * permanent;
  if (det >= errbound || -det >= errbound) return det;

  double acxt = twodifftail(pa[0], pc[0], acx), bcxt = twodifftail(pb[0], pc[0], bcx);
  double acyt = twodifftail(pa[1], pc[1], acy), bcyt = twodifftail(pb[1], pc[1], bcy);
  // With no tails the differences were exact, so B already holds the whole determinant.
  if (acxt == 0.0 && acyt == 0.0 && bcxt == 0.0 && bcyt == 0.0) return det;

  errbound = ccwerrboundC * permanent + resulterrbound * __builtin_fabs(det);
  // Adds the products with one tail in plain arithmetic. The tail-by-tail products are left out,
  // which the bound has to cover.
  det += (acx * bcyt + bcy * acxt) - (acy * bcxt + bcx * acyt);
  if (det >= errbound || -det >= errbound) return det;

  double u[4], C1[8], C2[12], D[16];
  // Each sum consumes u before the next minor overwrites it; the lengths grow 4, 8, 12, 16 at
  // most.
  productminor(acxt, bcy, acyt, bcx, u);
  int c1len = fast_expansion_sum_zeroelim(4, B, 4, u, C1);
  productminor(acx, bcyt, acy, bcxt, u);
  int c2len = fast_expansion_sum_zeroelim(c1len, C1, 4, u, C2);
  productminor(acxt, bcyt, acyt, bcxt, u);
  int dlen = fast_expansion_sum_zeroelim(c2len, C2, 4, u, D);
  // The largest component of a nonoverlapping expansion carries its sign.
  return D[dlen - 1];
}

double orient2dfast(const double *pa, const double *pb, const double *pc) {
  double acx = pa[0] - pc[0], bcx = pb[0] - pc[0];
  double acy = pa[1] - pc[1], bcy = pb[1] - pc[1];
  return acx * bcy - acy * bcx;
}

double orient2dexact(const double *pa, const double *pb, const double *pc) {
  double aterms[4], bterms[4], cterms[4], v[8], w[12];
  // Multiplies out the untranslated coordinates, so no subtraction is rounded and no tails arise.
  productminor(pa[0], pb[1], pa[0], pc[1], aterms);
  productminor(pb[0], pc[1], pb[0], pa[1], bterms);
  productminor(pc[0], pa[1], pc[0], pb[1], cterms);
  int vlen = fast_expansion_sum_zeroelim(4, aterms, 4, bterms, v);
  int wlen = fast_expansion_sum_zeroelim(vlen, v, 4, cterms, w);
  return w[wlen - 1];
}

double orient2dslow(const double *pa, const double *pb, const double *pc) {
  double acx, acxt, acy, acyt, bcx, bcxt, bcy, bcyt;
  twodiff(pa[0], pc[0], acx, acxt);
  twodiff(pa[1], pc[1], acy, acyt);
  twodiff(pb[0], pc[0], bcx, bcxt);
  twodiff(pb[1], pc[1], bcy, bcyt);
  double axby[8], bxay[8], deter[16];
  int l1 = headtailproduct(acx, acxt, bcy, bcyt, axby);
  // Negating both parts of a's y difference turns the sum below into the required subtraction.
  int l2 = headtailproduct(bcx, bcxt, -acy, -acyt, bxay);
  int dlen = fast_expansion_sum_zeroelim(l1, axby, l2, bxay, deter);
  return deter[dlen - 1];
}
