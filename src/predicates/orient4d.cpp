// orient4d.cpp: the adaptive stages B and C of the lifted orientation test and
// the exact evaluation from the untranslated coordinates and heights. The
// filtered entry orient4d() is inline in predicates.h; unlike orient3d and
// insphere it reads neither the plain-arithmetic switch nor a static filter.

#include "predicates/expansionint.h"

using namespace expansionint;
using namespace predicates;

double orient4dadapt(const double *pa, const double *pb, const double *pc, const double *pd,
                     const double *pe, double aheight, double bheight, double cheight,
                     double dheight, double eheight, double permanent) {
  double aex = pa[0] - pe[0], bex = pb[0] - pe[0], cex = pc[0] - pe[0], dex = pd[0] - pe[0];
  double aey = pa[1] - pe[1], bey = pb[1] - pe[1], cey = pc[1] - pe[1], dey = pd[1] - pe[1];
  double aez = pa[2] - pe[2], bez = pb[2] - pe[2], cez = pc[2] - pe[2], dez = pd[2] - pe[2];
  double aeh = aheight - eheight, beh = bheight - eheight;
  double ceh = cheight - eheight, deh = dheight - eheight;

  headcofactors h;
  makeheadcofactors(pa, pb, pc, pd, pe, h);
  const double factor[4] = {-aeh, beh, -ceh, deh};
  double term[4][48];
  int termlen[4];
  for (int p = 0; p < 4; p++) {
    termlen[p] = scale_expansion_zeroelim(h.Klen[p], h.K[p], factor[p], term[p]);
  }
  double ab[96], cd[96], fin[192];
  int ablen = fast_expansion_sum_zeroelim(termlen[0], term[0], termlen[1], term[1], ab);
  int cdlen = fast_expansion_sum_zeroelim(termlen[2], term[2], termlen[3], term[3], cd);
  int finlength = fast_expansion_sum_zeroelim(ablen, ab, cdlen, cd, fin);

  double det = estimate(finlength, fin);
  double errbound = isperrboundB * permanent;
  if (det >= errbound || -det >= errbound) return det;

  double aext = twodifftail(pa[0], pe[0], aex), aeyt = twodifftail(pa[1], pe[1], aey);
  double aezt = twodifftail(pa[2], pe[2], aez), aeht = twodifftail(aheight, eheight, aeh);
  double bext = twodifftail(pb[0], pe[0], bex), beyt = twodifftail(pb[1], pe[1], bey);
  double bezt = twodifftail(pb[2], pe[2], bez), beht = twodifftail(bheight, eheight, beh);
  double cext = twodifftail(pc[0], pe[0], cex), ceyt = twodifftail(pc[1], pe[1], cey);
  double cezt = twodifftail(pc[2], pe[2], cez), ceht = twodifftail(cheight, eheight, ceh);
  double dext = twodifftail(pd[0], pe[0], dex), deyt = twodifftail(pd[1], pe[1], dey);
  double dezt = twodifftail(pd[2], pe[2], dez), deht = twodifftail(dheight, eheight, deh);
  if (aext == 0.0 && aeyt == 0.0 && aezt == 0.0 && aeht == 0.0 && bext == 0.0 && beyt == 0.0 &&
      bezt == 0.0 && beht == 0.0 && cext == 0.0 && ceyt == 0.0 && cezt == 0.0 && ceht == 0.0 &&
      dext == 0.0 && deyt == 0.0 && dezt == 0.0 && deht == 0.0) {
    return det;
  }

  errbound = isperrboundC * permanent + resulterrbound * __builtin_fabs(det);
  double abeps = (aex * beyt + bey * aext) - (aey * bext + bex * aeyt);
  double bceps = (bex * ceyt + cey * bext) - (bey * cext + cex * beyt);
  double cdeps = (cex * deyt + dey * cext) - (cey * dext + dex * ceyt);
  double daeps = (dex * aeyt + aey * dext) - (dey * aext + aex * deyt);
  double aceps = (aex * ceyt + cey * aext) - (aey * cext + cex * aeyt);
  double bdeps = (bex * deyt + dey * bext) - (bey * dext + dex * beyt);
  double ab3 = h.ab[3], bc3 = h.bc[3], cd3 = h.cd[3], da3 = h.da[3], ac3 = h.ac[3], bd3 = h.bd[3];
  double ea = (bez * cdeps - cez * bdeps + dez * bceps) + (bezt * cd3 - cezt * bd3 + dezt * bc3);
  double eb = (cez * daeps + dez * aceps + aez * cdeps) + (cezt * da3 + dezt * ac3 + aezt * cd3);
  double ec = (dez * abeps + aez * bdeps + bez * daeps) + (dezt * ab3 + aezt * bd3 + bezt * da3);
  double ed = (aez * bceps - bez * aceps + cez * abeps) + (aezt * bc3 - bezt * ac3 + cezt * ab3);
  double ha = bez * cd3 - cez * bd3 + dez * bc3;
  double hb = cez * da3 + dez * ac3 + aez * cd3;
  double hc = dez * ab3 + aez * bd3 + bez * da3;
  double hd = aez * bc3 - bez * ac3 + cez * ab3;
  det += ((beh * eb + deh * ed) - (aeh * ea + ceh * ec)) +
         ((beht * hb + deht * hd) - (aeht * ha + ceht * hc));
  if (det >= errbound || -det >= errbound) return det;

  return orient4dexact(pa, pb, pc, pd, pe, aheight, bheight, cheight, dheight, eheight);
}

double orient4dexact(const double *pa, const double *pb, const double *pc, const double *pd,
                     const double *pe, double aheight, double bheight, double cheight,
                     double dheight, double eheight) {
  exactcofactors x;
  makeexactcofactors(pa, pb, pc, pd, pe, x);
  const double height[5] = {aheight, bheight, cheight, dheight, eheight};
  double term[5][192];
  int termlen[5];
  for (int p = 0; p < 5; p++) {
    termlen[p] = scale_expansion_zeroelim(x.Klen[p], x.K[p], height[p], term[p]);
  }
  double ab[384], cd[384], cde[576], deter[960];
  int ablen = fast_expansion_sum_zeroelim(termlen[0], term[0], termlen[1], term[1], ab);
  int cdlen = fast_expansion_sum_zeroelim(termlen[2], term[2], termlen[3], term[3], cd);
  int cdelen = fast_expansion_sum_zeroelim(cdlen, cd, termlen[4], term[4], cde);
  int deterlen = fast_expansion_sum_zeroelim(ablen, ab, cdelen, cde, deter);
  return deter[deterlen - 1];
}
