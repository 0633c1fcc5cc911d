// incircle.cpp: the planar in-circle test with its adaptive stages B, C, D and
// its plain, exact and slow variants. Only x and y of each point are read. It
// obeys neither the plain-arithmetic switch nor a static filter.

#include "predicates/expansionint.h"

using namespace expansionint;
using namespace predicates;

// Evaluates the determinant in plain doubles and returns it when the static error bound certifies
// its sign. The result is positive when d lies inside the circle through a, b, c taken
// counterclockwise: a = (1,0), b = (0,1), c = (-1,0), d = (0,0) gives 1 + 0 + 1 = 2.
double incircle(const double *pa, const double *pb, const double *pc, const double *pd) {
  double adx = pa[0] - pd[0], bdx = pb[0] - pd[0], cdx = pc[0] - pd[0];
  double ady = pa[1] - pd[1], bdy = pb[1] - pd[1], cdy = pc[1] - pd[1];
  double bdxcdy = bdx * cdy, cdxbdy = cdx * bdy, alift = adx * adx + ady * ady;
  double cdxady = cdx * ady, adxcdy = adx * cdy, blift = bdx * bdx + bdy * bdy;
  double adxbdy = adx * bdy, bdxady = bdx * ady, clift = cdx * cdx + cdy * cdy;
  double det = (alift * (bdxcdy - cdxbdy) + blift * (cdxady - adxcdy)) + clift * (adxbdy - bdxady);
  // The permanent is the determinant with each product taken by magnitude, so it scales the
  // rounding error even where the determinant itself cancels to near zero.
  double permanent = ((__builtin_fabs(bdxcdy) + __builtin_fabs(cdxbdy)) * alift +
                      (__builtin_fabs(cdxady) + __builtin_fabs(adxcdy)) * blift) +
                     (__builtin_fabs(adxbdy) + __builtin_fabs(bdxady)) * clift;
  double errbound = iccerrboundA * permanent;
  // Both tests are strict, so a zero determinant goes on to the adaptive stages, as does a NaN,
  // which fails every comparison.
  if (det > errbound || -det > errbound) return det;
  return incircleadapt(pa, pb, pc, pd, permanent);
}

// Refines the determinant in stages and returns at the first one whose bound certifies the sign.
// PERMANENT must be incircle()'s for the same four points, since the bounds of stages B and C
// scale with it.
double incircleadapt(const double *pa, const double *pb, const double *pc, const double *pd,
                     double permanent) {
  // Index 0, 1, 2 for a, b, c; (q, r) = (p + 1, p + 2) mod 3 follows p.
  const double *pts[3] = {pa, pb, pc};
  double dx[3], dy[3];
  for (int p = 0; p < 3; p++) {
    dx[p] = pts[p][0] - pd[0];
    dy[p] = pts[p][1] - pd[1];
  }

  // Stage B. M[p] is the head minor of p's following pair: Mbc, Mca, Mab.
  double M[3][4], term[3][32];
  int termlen[3];
  for (int p = 0; p < 3; p++) {
    int q = (p + 1) % 3, r = (p + 2) % 3;
    // productminor() keeps zero components, so M[p] has a fixed length of 4, which the scalings
    // here and in stage D pass as a constant.
    productminor(dx[q], dy[r], dx[r], dy[q], M[p]);
    double t8[8], xx[16], yy[16];
    int l = scale_expansion_zeroelim(4, M[p], dx[p], t8);
    int xxlen = scale_expansion_zeroelim(l, t8, dx[p], xx);
    l = scale_expansion_zeroelim(4, M[p], dy[p], t8);
    int yylen = scale_expansion_zeroelim(l, t8, dy[p], yy);
    // Each point's term is M[p] * dx^2 + M[p] * dy^2; the length doubles with every scaling, 4 to
    // 8 to 16, and the two halves make 32.
    termlen[p] = fast_expansion_sum_zeroelim(xxlen, xx, yylen, yy, term[p]);
  }
  double ab[64];
  int ablen = fast_expansion_sum_zeroelim(termlen[0], term[0], termlen[1], term[1], ab);
  // The capacity is the worst case of everything stage D adds: 96 for the three head terms, 6 * 48
  // = 288 for the first-order terms, and 3 * (144 + 112) = 768 for the second-order ones, 1152 in
  // all. A new term needs a larger CAP.
  runningsum<1152> s;
  // Seeds the running sum in place; the nonzero length makes later add() calls sum onto it instead
  // of copying over it.
  s.len = fast_expansion_sum_zeroelim(ablen, ab, termlen[2], term[2], s.fin);

  double det = estimate(s.len, s.fin);
  double errbound = iccerrboundB * permanent;
  // Here the test admits equality, so a zero determinant with a zero permanent, as for four equal
  // points, returns at once.
  if (det >= errbound || -det >= errbound) return det;

  double xt[3], yt[3];
  for (int p = 0; p < 3; p++) {
    xt[p] = twodifftail(pts[p][0], pd[0], dx[p]);
    yt[p] = twodifftail(pts[p][1], pd[1], dy[p]);
  }
  // With no tails the rounded differences are exact, so the stage B expansion already is the exact
  // determinant and its estimate has the right sign.
  if (xt[0] == 0.0 && yt[0] == 0.0 && xt[1] == 0.0 && yt[1] == 0.0 && xt[2] == 0.0 &&
      yt[2] == 0.0) {
    return det;
  }

  // Stage C.
  errbound = iccerrboundC * permanent + resulterrbound * __builtin_fabs(det);
  double corr[3];
  for (int p = 0; p < 3; p++) {
    int q = (p + 1) % 3, r = (p + 2) % 3;
    // First-order change of p's term: the head lift times the change of the minor, plus the change
    // of the lift, 2 * (dx * xt + dy * yt), times the head minor. Products of two tails are
    // dropped here and left to stage D.
    corr[p] = (dx[p] * dx[p] + dy[p] * dy[p]) *
                  ((dx[q] * yt[r] + dy[r] * xt[q]) - (dy[q] * xt[r] + dx[r] * yt[q])) +
              (2.0 * (dx[p] * xt[p] + dy[p] * yt[p])) * (dx[q] * dy[r] - dy[q] * dx[r]);
  }
  det += (corr[0] + corr[1]) + corr[2];
  if (det >= errbound || -det >= errbound) return det;

  // Stage D. L[p] = dx[p]^2 + dy[p]^2 exactly, formed only where used.
  bool tails[3];
  for (int p = 0; p < 3; p++) tails[p] = xt[p] != 0.0 || yt[p] != 0.0;
  double L[3][4];
  for (int p = 0; p < 3; p++) {
    // L[p] is multiplied only by tails of the other two points. When both have none it stays
    // unset, and the tests for zero tails below keep it from being read.
    if (!tails[(p + 1) % 3] && !tails[(p + 2) % 3]) continue;
    double x1, x0, y1, y0;
    twosquare(dx[p], x1, x0);
    twosquare(dy[p], y1, y0);
    twotwosum(x1, x0, y1, y0, L[p]);
  }

  // First-order terms; P[p][0] and P[p][1] (minor times x and y tail) are
  // kept for the second-order terms.
  double P[3][2][8];
  int Plen[3][2];
  for (int p = 0; p < 3; p++) {
    int q = (p + 1) % 3, r = (p + 2) % 3;
    for (int k = 0; k < 2; k++) {
      double t = k == 0 ? xt[p] : yt[p];
      // A zero tail leaves P[p][k] and Plen[p][k] unset; the second-order loop skips on the same
      // test, so the two must stay in step.
      if (t == 0.0) continue;
      double head = k == 0 ? dx[p] : dy[p];
      // The coefficient of p's x tail is 2 * dx[p] * M[p] + L[r] * dy[q] - L[q] * dy[r]; for the y
      // tail it is 2 * dy[p] * M[p] + L[q] * dx[r] - L[r] * dx[q]. The minus signs are carried by
      // factor2.
      const double *lift1 = k == 0 ? L[r] : L[q];
      double factor1 = k == 0 ? dy[q] : dx[r];
      const double *lift2 = k == 0 ? L[q] : L[r];
      double factor2 = k == 0 ? -dy[r] : -dx[q];
      double t8[8], t16a[16], t16b[16], t16c[16], t32[32], t48[48];
      Plen[p][k] = scale_expansion_zeroelim(4, M[p], t, P[p][k]);
      // Doubling the head only changes its exponent, so 2.0 * head adds no rounding error.
      int la = scale_expansion_zeroelim(Plen[p][k], P[p][k], 2.0 * head, t16a);
      int l8 = scale_expansion_zeroelim(4, lift1, t, t8);
      int lb = scale_expansion_zeroelim(l8, t8, factor1, t16b);
      l8 = scale_expansion_zeroelim(4, lift2, t, t8);
      int lc = scale_expansion_zeroelim(l8, t8, factor2, t16c);
      int l32 = fast_expansion_sum_zeroelim(la, t16a, lb, t16b, t32);
      int l48 = fast_expansion_sum_zeroelim(lc, t16c, l32, t32, t48);
      s.add(l48, t48);
    }
  }

  // Second-order terms, from the tail minors of each point's following pair.
  for (int p = 0; p < 3; p++) {
    if (!tails[p]) continue;
    int q = (p + 1) % 3, r = (p + 2) % 3;
    double T[8], TT[4];
    int Tlen, TTlen;
    // The exact minor is M[p] + T + TT: T collects the products of one head and one tail, TT those
    // of two tails.
    if (tails[q] || tails[r]) {
      double u[4], v[4], i1, i0, j1, j0;
      twoproduct(xt[q], dy[r], i1, i0);
      twoproduct(dx[q], yt[r], j1, j0);
      twotwosum(i1, i0, j1, j0, u);
      twoproduct(xt[r], -dy[q], i1, i0);
      twoproduct(dx[r], -yt[q], j1, j0);
      twotwosum(i1, i0, j1, j0, v);
      Tlen = fast_expansion_sum_zeroelim(4, u, 4, v, T);
      productminor(xt[q], yt[r], xt[r], yt[q], TT);
      TTlen = 4;
    } else {
      // A single zero component stands for an empty minor, so the scalings below still get an
      // expansion of length 1.
      T[0] = 0.0;
      TT[0] = 0.0;
      Tlen = TTlen = 1;
    }
    for (int k = 0; k < 2; k++) {
      double t = k == 0 ? xt[p] : yt[p];
      if (t == 0.0) continue;
      double head = k == 0 ? dx[p] : dy[p];
      double Q[16], t16[16], t32a[32], t48[48];
      int lq = scale_expansion_zeroelim(Tlen, T, t, Q);
      int l16 = scale_expansion_zeroelim(Plen[p][k], P[p][k], t, t16);
      int l32 = scale_expansion_zeroelim(lq, Q, 2.0 * head, t32a);
      // Adds M * t^2 + 2 * head * t * T, the part of (head + t)^2 - head^2 times the minor that is
      // of second order in the tails.
      int l48 = fast_expansion_sum_zeroelim(l16, t16, l32, t32a, t48);
      s.add(l48, t48);
      // Lift times two tails, L[r] * xt[p] * yt[q] - L[q] * xt[p] * yt[r]. Going by x tails only
      // meets each such product once over the three points; repeating it for k = 1 would count it
      // twice.
      if (k == 0) {
        double t8[8], s16[16];
        if (yt[q] != 0.0) {
          int l8 = scale_expansion_zeroelim(4, L[r], xt[p], t8);
          s.add(scale_expansion_zeroelim(l8, t8, yt[q], s16), s16);
        }
        if (yt[r] != 0.0) {
          int l8 = scale_expansion_zeroelim(4, L[q], -xt[p], t8);
          s.add(scale_expansion_zeroelim(l8, t8, yt[r], s16), s16);
        }
      }
      double R[8], Rh[16], Rt[16], t32b[32], t64[64];
      // Reuses t32a, whose old contents have already gone into the sum through t48. What follows
      // completes the expansion with T * t^2 + 2 * head * t * TT + t^2 * TT.
      l32 = scale_expansion_zeroelim(lq, Q, t, t32a);
      int lr = scale_expansion_zeroelim(TTlen, TT, t, R);
      int lrh = scale_expansion_zeroelim(lr, R, 2.0 * head, Rh);
      int lrt = scale_expansion_zeroelim(lr, R, t, Rt);
      int l32b = fast_expansion_sum_zeroelim(lrh, Rh, lrt, Rt, t32b);
      int l64 = fast_expansion_sum_zeroelim(l32, t32a, l32b, t32b, t64);
      s.add(l64, t64);
    }
  }
  // The components do not overlap and grow in magnitude, so the last one carries the sign of the
  // whole sum.
  return s.largest();
}

// Same operations in the same order as the first evaluation in incircle(), but without a bound:
// for nearly cocircular points rounding can decide the sign.
double incirclefast(const double *pa, const double *pb, const double *pc, const double *pd) {
  double adx = pa[0] - pd[0], bdx = pb[0] - pd[0], cdx = pc[0] - pd[0];
  double ady = pa[1] - pd[1], bdy = pb[1] - pd[1], cdy = pc[1] - pd[1];
  double abdet = adx * bdy - bdx * ady;
  double bcdet = bdx * cdy - cdx * bdy;
  double cadet = cdx * ady - adx * cdy;
  double alift = adx * adx + ady * ady;
  double blift = bdx * bdx + bdy * bdy;
  double clift = cdx * cdx + cdy * cdy;
  return (alift * bcdet + blift * cadet) + clift * abdet;
}

namespace {

// sum(x*x*O, y*y*O) * xsign for a three-point minor O (12 components): 96.
int circleterm(int olen, const double *O, double x, double y, double sign, double *out) {
  // d24 serves x and then y. The sign enters at the second scaling only; applied to both factors
  // it would cancel.
  double d24[24], dx48[48], dy48[48];
  int l24 = scale_expansion_zeroelim(olen, O, x, d24);
  int lx = scale_expansion_zeroelim(l24, d24, sign * x, dx48);
  l24 = scale_expansion_zeroelim(olen, O, y, d24);
  int ly = scale_expansion_zeroelim(l24, d24, sign * y, dy48);
  return fast_expansion_sum_zeroelim(lx, dx48, ly, dy48, out);
}

// The three-point minor e1 + e2 + e3 of three 4-component minors: 12.
int threeminorsum(const double *e1, const double *e2, const double *e3, double *out) {
  double t8[8];
  int l8 = fast_expansion_sum_zeroelim(4, e1, 4, e2, t8);
  return fast_expansion_sum_zeroelim(l8, t8, 4, e3, out);
}

}  // namespace

// Expands the 4x4 determinant with rows (x, y, x^2 + y^2, 1) along the lifts. It works on the
// coordinates themselves, so no difference is rounded and no tails are needed.
double incircleexact(const double *pa, const double *pb, const double *pc, const double *pd) {
  double ab[4], bc[4], cd[4], da[4], ac[4], bd[4];
  productminor(pa[0], pb[1], pb[0], pa[1], ab);
  productminor(pb[0], pc[1], pc[0], pb[1], bc);
  productminor(pc[0], pd[1], pd[0], pc[1], cd);
  productminor(pd[0], pa[1], pa[0], pd[1], da);
  productminor(pa[0], pc[1], pc[0], pa[1], ac);
  productminor(pb[0], pd[1], pd[0], pb[1], bd);
  double cda[12], dab[12], abc[12], bcd[12];
  int cdalen = threeminorsum(cd, da, ac, cda);
  int dablen = threeminorsum(da, ab, bd, dab);
  // cda and dab take ac and bd as they are, while abc and bcd need the reversed minors ca and db.
  // The flip must therefore stay between the two pairs of sums.
  for (int i = 0; i < 4; i++) {
    bd[i] = -bd[i];
    ac[i] = -ac[i];
  }
  int abclen = threeminorsum(ab, bc, ac, abc);
  int bcdlen = threeminorsum(bc, cd, bd, bcd);
  double adet[96], bdet[96], cdet[96], ddet[96], abdet[192], cddet[192], deter[384];
  int alen = circleterm(bcdlen, bcd, pa[0], pa[1], 1.0, adet);
  int blen = circleterm(cdalen, cda, pb[0], pb[1], -1.0, bdet);
  int clen = circleterm(dablen, dab, pc[0], pc[1], 1.0, cdet);
  int dlen = circleterm(abclen, abc, pd[0], pd[1], -1.0, ddet);
  int ablen = fast_expansion_sum_zeroelim(alen, adet, blen, bdet, abdet);
  int cdlen = fast_expansion_sum_zeroelim(clen, cdet, dlen, ddet, cddet);
  int deterlen = fast_expansion_sum_zeroelim(ablen, abdet, cdlen, cddet, deter);
  return deter[deterlen - 1];
}

// Keeps each difference as an exact head-tail pair and expands the translated determinant in full,
// with no early exit.
double incircleslow(const double *pa, const double *pb, const double *pc, const double *pd) {
  const double *pts[3] = {pa, pb, pc};
  double h[3][2], t[3][2];
  for (int p = 0; p < 3; p++) {
    twodiff(pts[p][0], pd[0], h[p][0], t[p][0]);
    twodiff(pts[p][1], pd[1], h[p][1], t[p][1]);
  }
  double term[3][384];
  int termlen[3];
  for (int p = 0; p < 3; p++) {
    int q = (p + 1) % 3, r = (p + 2) % 3;
    double u[8], v[8], m[16];
    int ul = headtailproduct(h[q][0], t[q][0], h[r][1], t[r][1], u);
    // Negating both head and tail of the y difference negates the product exactly, so the sum of u
    // and v is the exact minor.
    int vl = headtailproduct(h[r][0], t[r][0], -h[q][1], -t[q][1], v);
    int ml = fast_expansion_sum_zeroelim(ul, u, vl, v, m);
    // m * (h + t)^2 for x and then y: m*h*h + 2*m*t*h + m*t*t.
    double part[2][192];
    int partlen[2];
    for (int k = 0; k < 2; k++) {
      double mh[32], mt[32], hh[64], th[64], tt[64], s128[128];
      int mhl = scale_expansion_zeroelim(ml, m, h[p][k], mh);
      int hhl = scale_expansion_zeroelim(mhl, mh, h[p][k], hh);
      // mt feeds both the cross term and the squared tail. Lengths run 16, 32, 64 per part, so
      // three parts need 192 and both coordinates 384.
      int mtl = scale_expansion_zeroelim(ml, m, t[p][k], mt);
      int thl = scale_expansion_zeroelim(mtl, mt, 2.0 * h[p][k], th);
      int ttl = scale_expansion_zeroelim(mtl, mt, t[p][k], tt);
      int sl = fast_expansion_sum_zeroelim(hhl, hh, thl, th, s128);
      partlen[k] = fast_expansion_sum_zeroelim(sl, s128, ttl, tt, part[k]);
    }
    termlen[p] = fast_expansion_sum_zeroelim(partlen[0], part[0], partlen[1], part[1], term[p]);
  }
  double ab[768], deter[1152];
  int ablen = fast_expansion_sum_zeroelim(termlen[0], term[0], termlen[1], term[1], ab);
  int deterlen = fast_expansion_sum_zeroelim(ablen, ab, termlen[2], term[2], deter);
  return deter[deterlen - 1];
}
