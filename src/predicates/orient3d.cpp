// orient3d.cpp: the adaptive stages B, C and D of the orientation test, and its
// plain, exact and slow variants. The filtered entry orient3d() is inline in
// predicates.h. Work storage is fixed arrays of each routine; nothing allocates.

#include "predicates/expansionint.h"

using namespace expansionint;
using namespace predicates;

namespace {

// Exact xt*hy - yt*hx for one point's tails against another's heads, with the
// shortcuts for zero tails; the tails of the first point decide the form.
int tailpartial(double xt, double yt, double hx, double hy, double *h) {
  if (xt == 0.0) {
    if (yt == 0.0) {
      // An expansion needs at least one component, so a vanishing term is a single zero, not
      // length 0.
      h[0] = 0.0;
      return 1;
    }
    // The rounded product goes to h[1] and its error to h[0], keeping the components in increasing
    // magnitude as the sums require.
    twoproduct(-yt, hx, h[1], h[0]);
    return 2;
  }
  if (yt == 0.0) {
    twoproduct(xt, hy, h[1], h[0]);
    return 2;
  }
  productminor(xt, hy, yt, hx, h);
  return 4;
}

}  // namespace

// Refines the determinant in stages and stops at the first whose bound certifies the sign. The
// caller passes the permanent from its own filter, since every bound here is a multiple of it.
double orient3dadapt(const double *pa, const double *pb, const double *pc, const double *pd,
                     double permanent) {
  double adx = pa[0] - pd[0], bdx = pb[0] - pd[0], cdx = pc[0] - pd[0];
  double ady = pa[1] - pd[1], bdy = pb[1] - pd[1], cdy = pc[1] - pd[1];
  double adz = pa[2] - pd[2], bdz = pb[2] - pd[2], cdz = pc[2] - pd[2];

  // Integer differences up to 2^16: each product of three is below 2^49 and
  // every sum below 2^51, so the rounded determinant is exact.
  const double *abc[3] = {pa, pb, pc};
  if (smallintegerdifferences(abc, 3, pd, 65536.0)) {
    return ((bdx * cdy - cdx * bdy) * adz + (cdx * ady - adx * cdy) * bdz) + (adx * bdy - bdx * ady) * cdz;
  }

  // The three minors are taken in cyclic order, so each is multiplied by its z difference with a
  // plus sign. They stay unchanged because stage D scales them again by the z tails.
  double bc[4], ca[4], ab[4];
  productminor(bdx, cdy, cdx, bdy, bc);
  productminor(cdx, ady, adx, cdy, ca);
  productminor(adx, bdy, bdx, ady, ab);
  double adet[8], bdet[8], cdet[8], abdet[16];
  int alen = scale_expansion_zeroelim(4, bc, adz, adet);
  int blen = scale_expansion_zeroelim(4, ca, bdz, bdet);
  int clen = scale_expansion_zeroelim(4, ab, cdz, cdet);
  int ablen = fast_expansion_sum_zeroelim(alen, adet, blen, bdet, abdet);
  // The capacity of 192 is the worst case of all the stages: 24 components from stage B, then 48
  // from the one-tail minors times z heads, 24 from the head minors times z tails, 48 from the
  // tail pairs and 48 from the one-tail minors times z tails.
  runningsum<192> fin;
  fin.len = fast_expansion_sum_zeroelim(ablen, abdet, clen, cdet, fin.fin);

  double det = estimate(fin.len, fin.fin);
  double errbound = o3derrboundB * permanent;
  // fin is exact for the rounded differences, so this bound has to allow for the subtraction tails
  // not yet looked at.
  if (det >= errbound || -det >= errbound) return det;

  // Each tail is the rounding error of its subtraction: head plus tail equals the true difference
  // exactly.
  double adxt = twodifftail(pa[0], pd[0], adx), bdxt = twodifftail(pb[0], pd[0], bdx);
  double cdxt = twodifftail(pc[0], pd[0], cdx), adyt = twodifftail(pa[1], pd[1], ady);
  double bdyt = twodifftail(pb[1], pd[1], bdy), cdyt = twodifftail(pc[1], pd[1], cdy);
  double adzt = twodifftail(pa[2], pd[2], adz), bdzt = twodifftail(pb[2], pd[2], bdz);
  double cdzt = twodifftail(pc[2], pd[2], cdz);
  // All nine subtractions were exact, so fin holds the true determinant and no later stage could
  // improve on it.
  if (adxt == 0.0 && bdxt == 0.0 && cdxt == 0.0 && adyt == 0.0 && bdyt == 0.0 && cdyt == 0.0 &&
      adzt == 0.0 && bdzt == 0.0 && cdzt == 0.0) {
    return det;
  }

  errbound = o3derrboundC * permanent + resulterrbound * __builtin_fabs(det);
  // Adds every product that has exactly one tail, in plain arithmetic. Only det changes: fin keeps
  // its exact stage B value, from which stage D goes on if this bound fails too.
  det += ((adz * ((bdx * cdyt + cdy * bdxt) - (bdy * cdxt + cdx * bdyt)) +
           adzt * (bdx * cdy - bdy * cdx)) +
          (bdz * ((cdx * adyt + ady * cdxt) - (cdy * adxt + adx * cdyt)) +
           bdzt * (cdx * ady - cdy * adx))) +
         (cdz * ((adx * bdyt + bdy * adxt) - (ady * bdxt + bdx * adyt)) +
          cdzt * (adx * bdy - ady * bdx));
  if (det >= errbound || -det >= errbound) return det;

  // Stage D: the exact determinant of the exact differences.
  double at_b[4], at_c[4], bt_c[4], bt_a[4], ct_a[4], ct_b[4];
  int at_blen = tailpartial(adxt, adyt, bdx, bdy, at_b);          // adxt*bdy - adyt*bdx
  int at_clen = tailpartial(adyt, adxt, cdy, cdx, at_c);          // adyt*cdx - adxt*cdy
  int bt_clen = tailpartial(bdxt, bdyt, cdx, cdy, bt_c);          // bdxt*cdy - bdyt*cdx
  int bt_alen = tailpartial(bdyt, bdxt, ady, adx, bt_a);          // bdyt*adx - bdxt*ady
  int ct_alen = tailpartial(cdxt, cdyt, adx, ady, ct_a);          // cdxt*ady - cdyt*adx
  int ct_blen = tailpartial(cdyt, cdxt, bdy, bdx, ct_b);          // cdyt*bdx - cdxt*bdy
  double bct[8], cat[8], abt[8];
  // Each pair of partials makes up the part of one minor with exactly one tail. For bct that is
  // (bdxt*cdy - bdyt*cdx) + (cdyt*bdx - cdxt*bdy), matching the minor bc.
  int bctlen = fast_expansion_sum_zeroelim(bt_clen, bt_c, ct_blen, ct_b, bct);
  int catlen = fast_expansion_sum_zeroelim(ct_alen, ct_a, at_clen, at_c, cat);
  int abtlen = fast_expansion_sum_zeroelim(at_blen, at_b, bt_alen, bt_a, abt);

  double w16[16], w8[8], u[4];
  int wlen;
  // Each true minor is a head part, a one-tail part and a two-tail part, and each z difference is
  // a head plus a tail. That gives six groups of products; stage B has already put head minor
  // times z head into fin, and the steps from here add the other five, each once.
  wlen = scale_expansion_zeroelim(bctlen, bct, adz, w16);
  fin.add(wlen, w16);
  wlen = scale_expansion_zeroelim(catlen, cat, bdz, w16);
  fin.add(wlen, w16);
  wlen = scale_expansion_zeroelim(abtlen, abt, cdz, w16);
  fin.add(wlen, w16);

  // A zero tail contributes nothing, so the scaling and the sum are skipped. The length is the
  // constant 4 because productminor fills all four components.
  if (adzt != 0.0) {
    wlen = scale_expansion_zeroelim(4, bc, adzt, w8);
    fin.add(wlen, w8);
  }
  if (bdzt != 0.0) {
    wlen = scale_expansion_zeroelim(4, ca, bdzt, w8);
    fin.add(wlen, w8);
  }
  if (cdzt != 0.0) {
    wlen = scale_expansion_zeroelim(4, ab, cdzt, w8);
    fin.add(wlen, w8);
  }

  // Products of two tails, each times a z head and, if nonzero, its z tail.
  struct tailpair {
    // t1 and t2 are an x and a y tail, and t1 also carries the sign of the term; z and zt are the
    // head and tail of the third point's z difference.
    double t1, t2, z, zt;
  };
  // Two entries come from each minor: adxt*bdyt - bdxt*adyt belongs to ab, so both of its products
  // go with cdz and cdzt.
  const tailpair pairs[6] = {
      {adxt, bdyt, cdz, cdzt}, {-adxt, cdyt, bdz, bdzt}, {bdxt, cdyt, adz, adzt},
      {-bdxt, adyt, cdz, cdzt}, {cdxt, adyt, bdz, bdzt}, {-cdxt, bdyt, adz, adzt}};
  for (const tailpair &p : pairs) {
    // A negated zero tail is -0.0, which also compares equal to 0.0, so the signed entries are
    // skipped as well.
    if (p.t1 == 0.0 || p.t2 == 0.0) continue;
    double p1, p0;
    twoproduct(p.t1, p.t2, p1, p0);
    // The exact product p1 + p0 is formed once and serves both the z head and the z tail; each
    // scaling yields four components.
    twooneproduct(p1, p0, p.z, u);
    fin.add(4, u);
    if (p.zt != 0.0) {
      twooneproduct(p1, p0, p.zt, u);
      fin.add(4, u);
    }
  }

  // Last group: the one-tail minors times the z tails. bct, cat and abt must therefore survive
  // unchanged until here.
  if (adzt != 0.0) {
    wlen = scale_expansion_zeroelim(bctlen, bct, adzt, w16);
    fin.add(wlen, w16);
  }
  if (bdzt != 0.0) {
    wlen = scale_expansion_zeroelim(catlen, cat, bdzt, w16);
    fin.add(wlen, w16);
  }
  if (cdzt != 0.0) {
    wlen = scale_expansion_zeroelim(abtlen, abt, cdzt, w16);
    fin.add(wlen, w16);
  }
  return fin.largest();
}

// Expands the same determinant along x instead of z and checks no error bound, so the sign can be
// wrong for nearly coplanar points.
double orient3dfast(const double *pa, const double *pb, const double *pc, const double *pd) {
  double adx = pa[0] - pd[0], bdx = pb[0] - pd[0], cdx = pc[0] - pd[0];
  double ady = pa[1] - pd[1], bdy = pb[1] - pd[1], cdy = pc[1] - pd[1];
  double adz = pa[2] - pd[2], bdz = pb[2] - pd[2], cdz = pc[2] - pd[2];
  return ((bdy * cdz - bdz * cdy) * adx + (cdy * adz - cdz * ady) * bdx) +
         (ady * bdz - adz * bdy) * cdx;
}

double orient3dexact(const double *pa, const double *pb, const double *pc, const double *pd) {
  double ab[4], bc[4], cd[4], da[4], ac[4], bd[4];
  // Works on the original coordinates, so there are no difference tails to track. The six minors
  // cover every pair of points in x and y.
  productminor(pa[0], pb[1], pb[0], pa[1], ab);
  productminor(pb[0], pc[1], pc[0], pb[1], bc);
  productminor(pc[0], pd[1], pd[0], pc[1], cd);
  productminor(pd[0], pa[1], pa[0], pd[1], da);
  productminor(pa[0], pc[1], pc[0], pa[1], ac);
  productminor(pb[0], pd[1], pd[0], pb[1], bd);
  double temp8[8], cda[12], dab[12], abc[12], bcd[12];
  int templen = fast_expansion_sum_zeroelim(4, cd, 4, da, temp8);
  int cdalen = fast_expansion_sum_zeroelim(templen, temp8, 4, ac, cda);
  templen = fast_expansion_sum_zeroelim(4, da, 4, ab, temp8);
  int dablen = fast_expansion_sum_zeroelim(templen, temp8, 4, bd, dab);
  // The order matters: cda and dab above need ac and bd as computed, while abc and bcd below need
  // them reversed, as ca and db.
  for (int i = 0; i < 4; i++) {
    bd[i] = -bd[i];
    ac[i] = -ac[i];
  }
  templen = fast_expansion_sum_zeroelim(4, ab, 4, bc, temp8);
  int abclen = fast_expansion_sum_zeroelim(templen, temp8, 4, ac, abc);
  templen = fast_expansion_sum_zeroelim(4, bc, 4, cd, temp8);
  int bcdlen = fast_expansion_sum_zeroelim(templen, temp8, 4, bd, bcd);
  double adet[24], bdet[24], cdet[24], ddet[24], abdet[48], cddet[48], deter[96];
  // The four cofactors enter with alternating signs, placed on the z factor. For a=(0,0,0),
  // b=(1,0,0), c=(0,1,0), d=(0,0,-1) only abc = 1 times -pd[2] = 1 remains, giving 1: d lies below
  // the plane.
  int alen = scale_expansion_zeroelim(bcdlen, bcd, pa[2], adet);
  int blen = scale_expansion_zeroelim(cdalen, cda, -pb[2], bdet);
  int clen = scale_expansion_zeroelim(dablen, dab, pc[2], cdet);
  int dlen = scale_expansion_zeroelim(abclen, abc, -pd[2], ddet);
  int ablen = fast_expansion_sum_zeroelim(alen, adet, blen, bdet, abdet);
  int cdlen = fast_expansion_sum_zeroelim(clen, cdet, dlen, ddet, cddet);
  int deterlen = fast_expansion_sum_zeroelim(ablen, abdet, cdlen, cddet, deter);
  return deter[deterlen - 1];
}

double orient3dslow(const double *pa, const double *pb, const double *pc, const double *pd) {
  double adx, adxt, bdx, bdxt, cdx, cdxt, ady, adyt, bdy, bdyt, cdy, cdyt, adz, adzt, bdz, bdzt,
      cdz, cdzt;
  // Keeps every difference as an exact head and tail and carries both through the whole
  // evaluation, with no early exit and no shortcut for zero tails.
  twodiff(pa[0], pd[0], adx, adxt);
  twodiff(pb[0], pd[0], bdx, bdxt);
  twodiff(pc[0], pd[0], cdx, cdxt);
  twodiff(pa[1], pd[1], ady, adyt);
  twodiff(pb[1], pd[1], bdy, bdyt);
  twodiff(pc[1], pd[1], cdy, cdyt);
  twodiff(pa[2], pd[2], adz, adzt);
  twodiff(pb[2], pd[2], bdz, bdzt);
  twodiff(pc[2], pd[2], cdz, cdzt);

  // Each minor is the exact difference of two head-tail products.
  double p[8], q[8], minor[16], s32[32], t32[32], term[3][64];
  int termlen[3];
  // Row k of zs must belong to the point missing from row k of rows: the minor bc goes with a's z
  // difference.
  const double zs[3][2] = {{adz, adzt}, {bdz, bdzt}, {cdz, cdzt}};
  const double rows[3][8] = {
      {bdx, bdxt, cdy, cdyt, cdx, cdxt, bdy, bdyt},   // bc
      {cdx, cdxt, ady, adyt, adx, adxt, cdy, cdyt},   // ca
      {adx, adxt, bdy, bdyt, bdx, bdxt, ady, adyt}};  // ab
  for (int k = 0; k < 3; k++) {
    const double *r = rows[k];
    int plen = headtailproduct(r[0], r[1], r[2], r[3], p);
    // The minus signs on both parts of the last factor make the following sum a subtraction.
    int qlen = headtailproduct(r[4], r[5], -r[6], -r[7], q);
    int mlen = fast_expansion_sum_zeroelim(plen, p, qlen, q, minor);
    int slen = scale_expansion_zeroelim(mlen, minor, zs[k][0], s32);
    int tlen = scale_expansion_zeroelim(mlen, minor, zs[k][1], t32);
    // Sizes double at each step: a minor of 16 scales to 32 for the z head and 32 for its tail, a
    // term holds 64, and three terms need 192.
    termlen[k] = fast_expansion_sum_zeroelim(slen, s32, tlen, t32, term[k]);
  }
  double abdet[128], deter[192];
  int ablen = fast_expansion_sum_zeroelim(termlen[0], term[0], termlen[1], term[1], abdet);
  int deterlen = fast_expansion_sum_zeroelim(ablen, abdet, termlen[2], term[2], deter);
  return deter[deterlen - 1];
}
