// cofactors.cpp: the exact cofactor expansions that the in-sphere and lifted
// orientation tests share; the two differ only in what multiplies them (the
// squared length of a point, or its height).

#include "predicates/expansionint.h"

namespace expansionint {

// Sums z1*M1 + z2*M2 + z3*M3 without rounding and returns the number of components written. A
// caller subtracts by negating a z. K needs room for 24 doubles: scaling turns 4 components into
// at most 8, and the sums add the lengths, 8 + 8 = 16 in s12 and 16 + 8 = 24 in K.
int threepointminor(const double *M1, double z1, const double *M2, double z2, const double *M3,
                    double z3, double *K) {
  double s1[8], s2[8], s3[8], s12[16];
  int l1 = scale_expansion_zeroelim(4, M1, z1, s1);
  int l2 = scale_expansion_zeroelim(4, M2, z2, s2);
  int l12 = fast_expansion_sum_zeroelim(l1, s1, l2, s2, s12);
  int l3 = scale_expansion_zeroelim(4, M3, z3, s3);
  return fast_expansion_sum_zeroelim(l3, s3, l12, s12, K);
}

// Rounds the differences from pe, then expands those rounded heads exactly, so the cofactors hold
// for the points themselves once headtails() finds no tail. K[3] is the determinant of the rows a,
// b, c; with these the unit vectors and pe the origin, ab is 1 and K[3] = cez * ab = 1.
void makeheadcofactors(const double *pa, const double *pb, const double *pc, const double *pd,
                       const double *pe, headcofactors &h) {
  double aex = pa[0] - pe[0], bex = pb[0] - pe[0], cex = pc[0] - pe[0], dex = pd[0] - pe[0];
  double aey = pa[1] - pe[1], bey = pb[1] - pe[1], cey = pc[1] - pe[1], dey = pd[1] - pe[1];
  double aez = pa[2] - pe[2], bez = pb[2] - pe[2], cez = pc[2] - pe[2], dez = pd[2] - pe[2];
  const double heads[4][3] = {{aex, aey, aez}, {bex, bey, bez}, {cex, cey, cez}, {dex, dey, dez}};
  for (int p = 0; p < 4; p++)
    for (int k = 0; k < 3; k++) h.head[p][k] = heads[p][k];
  productminor(aex, bey, bex, aey, h.ab);
  productminor(bex, cey, cex, bey, h.bc);
  productminor(cex, dey, dex, cey, h.cd);
  productminor(dex, aey, aex, dey, h.da);
  productminor(aex, cey, cex, aey, h.ac);
  productminor(bex, dey, dex, bey, h.bd);
  // The signs follow the letter order of the minors. K[1] and K[2] would subtract ca and db, which
  // are ac and bd reversed, so they add; K[0] and K[3] keep the minus as a negated z, which costs
  // no rounding.
  h.Klen[0] = threepointminor(h.cd, bez, h.bd, -cez, h.bc, dez, h.K[0]);
  h.Klen[1] = threepointminor(h.da, cez, h.ac, dez, h.cd, aez, h.K[1]);
  h.Klen[2] = threepointminor(h.ab, dez, h.bd, aez, h.da, bez, h.K[2]);
  h.Klen[3] = threepointminor(h.bc, aez, h.ac, -bez, h.ab, cez, h.K[3]);
}

// Recovers what makeheadcofactors() rounded away, so h must come from the same points in the same
// order. For 1 - 2^-60 the head is 1 and the tail -2^-60. All twelve tails are filled even after a
// nonzero one is met.
bool headtails(const double *pa, const double *pb, const double *pc, const double *pd,
               const double *pe, const headcofactors &h, double tail[4][3]) {
  const double *pts[4] = {pa, pb, pc, pd};
  bool any = false;
  for (int p = 0; p < 4; p++) {
    for (int k = 0; k < 3; k++) {
      tail[p][k] = twodifftail(pts[p][k], pe[k], h.head[p][k]);
      any = any || tail[p][k] != 0.0;
    }
  }
  return any;
}

// Works in plain doubles: E[p] estimates how far the tails move K[p], and H[p] approximates K[p]
// itself. Products of two tails are dropped as second-order.
void cofactorcorrections(const headcofactors &h, const double tail[4][3], double E[4], double H[4]) {
  double aex = h.head[0][0], aey = h.head[0][1], aez = h.head[0][2];
  double bex = h.head[1][0], bey = h.head[1][1], bez = h.head[1][2];
  double cex = h.head[2][0], cey = h.head[2][1], cez = h.head[2][2];
  double dex = h.head[3][0], dey = h.head[3][1], dez = h.head[3][2];
  double aext = tail[0][0], aeyt = tail[0][1], aezt = tail[0][2];
  double bext = tail[1][0], beyt = tail[1][1], bezt = tail[1][2];
  double cext = tail[2][0], ceyt = tail[2][1], cezt = tail[2][2];
  double dext = tail[3][0], deyt = tail[3][1], dezt = tail[3][2];
  // The linear part of (aex + aext) * (bey + beyt) - (bex + bext) * (aey + aeyt). With aex = 2,
  // bey = 3, aext = 0.01 and the rest 0 it gives 3 * 0.01 = 0.03.
  double abeps = (aex * beyt + bey * aext) - (aey * bext + bex * aeyt);
  double bceps = (bex * ceyt + cey * bext) - (bey * cext + cex * beyt);
  double cdeps = (cex * deyt + dey * cext) - (cey * dext + dex * ceyt);
  double daeps = (dex * aeyt + aey * dext) - (dey * aext + aex * deyt);
  double aceps = (aex * ceyt + cey * aext) - (aey * cext + cex * aeyt);
  double bdeps = (bex * deyt + dey * bext) - (bey * dext + dex * beyt);
  double ab3 = h.ab[3], bc3 = h.bc[3], cd3 = h.cd[3], da3 = h.da[3], ac3 = h.ac[3], bd3 = h.bd[3];
  E[0] = (bez * cdeps - cez * bdeps + dez * bceps) + (bezt * cd3 - cezt * bd3 + dezt * bc3);
  E[1] = (cez * daeps + dez * aceps + aez * cdeps) + (cezt * da3 + dezt * ac3 + aezt * cd3);
  E[2] = (dez * abeps + aez * bdeps + bez * daeps) + (dezt * ab3 + aezt * bd3 + bezt * da3);
  E[3] = (aez * bceps - bez * aceps + cez * abeps) + (aezt * bc3 - bezt * ac3 + cezt * ab3);
  H[0] = bez * cd3 - cez * bd3 + dez * bc3;
  H[1] = cez * da3 + dez * ac3 + aez * cd3;
  H[2] = dez * ab3 + aez * bd3 + bez * da3;
  H[3] = aez * bc3 - bez * ac3 + cez * ab3;
}

// Starts from the raw coordinates, so no difference is rounded and no tails are needed. Each
// x.K[p] must hold 96 doubles, four triples of up to 24.
void makeexactcofactors(const double *pa, const double *pb, const double *pc, const double *pd,
                        const double *pe, exactcofactors &x) {
  double ab[4], bc[4], cd[4], de[4], ea[4], ac[4], bd[4], ce[4], da[4], eb[4];
  productminor(pa[0], pb[1], pb[0], pa[1], ab);
  productminor(pb[0], pc[1], pc[0], pb[1], bc);
  productminor(pc[0], pd[1], pd[0], pc[1], cd);
  productminor(pd[0], pe[1], pe[0], pd[1], de);
  productminor(pe[0], pa[1], pa[0], pe[1], ea);
  productminor(pa[0], pc[1], pc[0], pa[1], ac);
  productminor(pb[0], pd[1], pd[0], pb[1], bd);
  productminor(pc[0], pe[1], pe[0], pc[1], ce);
  productminor(pd[0], pa[1], pa[0], pd[1], da);
  productminor(pe[0], pb[1], pb[0], pe[1], eb);

  double abc[24], bcd[24], cde[24], dea[24], eab[24], abd[24], bce[24], cda[24], deb[24], eac[24];
  int abclen = threepointminor(bc, pa[2], ac, -pb[2], ab, pc[2], abc);
  int bcdlen = threepointminor(cd, pb[2], bd, -pc[2], bc, pd[2], bcd);
  int cdelen = threepointminor(de, pc[2], ce, -pd[2], cd, pe[2], cde);
  int dealen = threepointminor(ea, pd[2], da, -pe[2], de, pa[2], dea);
  int eablen = threepointminor(ab, pe[2], eb, -pa[2], ea, pb[2], eab);
  int abdlen = threepointminor(bd, pa[2], da, pb[2], ab, pd[2], abd);
  int bcelen = threepointminor(ce, pb[2], eb, pc[2], bc, pe[2], bce);
  int cdalen = threepointminor(da, pc[2], ac, pd[2], cd, pa[2], cda);
  int deblen = threepointminor(eb, pd[2], bd, pe[2], de, pb[2], deb);
  int eaclen = threepointminor(ac, pe[2], ce, pa[2], ea, pc[2], eac);

  struct quad {
    const double *p1;
    int l1;
    const double *p2;
    int l2;
    const double *p3;
    int l3;
    const double *p4;
    int l4;
  };
  // Each row is the first two triples minus the last two. Every triple occurs in two rows with
  // opposite signs, so the five cofactors sum to zero, a useful check when changing the table.
  const quad rows[5] = {{cde, cdelen, bce, bcelen, deb, deblen, bcd, bcdlen},
                        {dea, dealen, cda, cdalen, eac, eaclen, cde, cdelen},
                        {eab, eablen, deb, deblen, abd, abdlen, dea, dealen},
                        {abc, abclen, eac, eaclen, bce, bcelen, eab, eablen},
                        {bcd, bcdlen, abd, abdlen, cda, cdalen, abc, abclen}};
  for (int p = 0; p < 5; p++) {
    const quad &q = rows[p];
    double s12[48], s34[48];
    int l12 = fast_expansion_sum_zeroelim(q.l1, q.p1, q.l2, q.p2, s12);
    int l34 = fast_expansion_sum_zeroelim(q.l3, q.p3, q.l4, q.p4, s34);
    // Negating each component is exact and keeps the magnitude order that the merge below relies
    // on.
    for (int i = 0; i < l34; i++) s34[i] = -s34[i];
    x.Klen[p] = fast_expansion_sum_zeroelim(l12, s12, l34, s34, x.K[p]);
  }
}

}  // namespace expansionint
