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
  const double height[4] = {aheight, bheight, cheight, dheight};
  double dh[4];
  for (int p = 0; p < 4; p++) dh[p] = height[p] - eheight;

  headcofactors h;
  makeheadcofactors(pa, pb, pc, pd, pe, h);
  const double factor[4] = {-dh[0], dh[1], -dh[2], dh[3]};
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

  double tail[4][3], dht[4];
  bool anytail = headtails(pa, pb, pc, pd, pe, h, tail);
  for (int p = 0; p < 4; p++) {
    dht[p] = twodifftail(height[p], eheight, dh[p]);
    anytail = anytail || dht[p] != 0.0;
  }
  if (!anytail) return det;

  // Stage C: the height tails enter once, where insphere's lift corrections
  // enter twice.
  errbound = isperrboundC * permanent + resulterrbound * __builtin_fabs(det);
  double E[4], H[4];
  cofactorcorrections(h, tail, E, H);
  det += ((dh[1] * E[1] + dh[3] * E[3]) - (dh[0] * E[0] + dh[2] * E[2])) +
         ((dht[1] * H[1] + dht[3] * H[3]) - (dht[0] * H[0] + dht[2] * H[2]));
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
