// insphere.cpp: the adaptive stages B and C of the in-sphere test, the exact
// evaluation from the untranslated coordinates that follows them, the
// double-double stage of the sign-only test, and the plain and slow variants.
// The filtered entries insphere() and inspheresign() are inline in
// predicates.h. insphereexact() alone holds about 180 KB of work arrays, which
// is why every stage here is kept out of its callers' frames.

#include "predicates/expansionint.h"

using namespace expansionint;
using namespace predicates;

namespace {

// Exact K * (x^2 + y^2 + z^2) * sign for the three coordinates in X:
// sum(sum(Hx, Hy), Hz) with H = scale(scale(K, h), sign * h). OUT holds 6 * 2 * klen.
int liftedterm(int klen, const double *K, const double *X, double sign, double *out,
               double *scratch) {
  // scratch: 3 blocks of 4 * klen, then 2 * 4 * klen for the x + y sum.
  int hlen[3];
  double *H[3];
  double *once = scratch + 12 * klen + 8 * klen;  // 2 * klen
  for (int i = 0; i < 3; i++) {
    H[i] = scratch + i * 4 * klen;
    int l = scale_expansion_zeroelim(klen, K, X[i], once);
    hlen[i] = scale_expansion_zeroelim(l, once, sign * X[i], H[i]);
  }
  double *xy = scratch + 12 * klen;
  int xylen = fast_expansion_sum_zeroelim(hlen[0], H[0], hlen[1], H[1], xy);
  return fast_expansion_sum_zeroelim(xylen, xy, hlen[2], H[2], out);
}

// Integer differences up to 2^9: a lift is below 2^20, a cofactor below 2^30
// and every sum of their products below 2^52, so the rounded determinant, in
// DET, is exact. Lattices take this path for their cospherical ties.
inline bool latticeinsphere(const double *pa, const double *pb, const double *pc,
                            const double *pd, const double *pe, double &det) {
  const double *abcd[4] = {pa, pb, pc, pd};
  if (!smallintegerdifferences(abcd, 4, pe, 512.0)) return false;
  const sphereheads s(pa, pb, pc, pd, pe);
  double alift = s.aex * s.aex + s.aey * s.aey + s.aez * s.aez;
  double blift = s.bex * s.bex + s.bey * s.bey + s.bez * s.bez;
  double clift = s.cex * s.cex + s.cey * s.cey + s.cez * s.cez;
  double dlift = s.dex * s.dex + s.dey * s.dey + s.dez * s.dez;
  det = (dlift * s.abc - clift * s.dab) + (blift * s.cda - alift * s.bcd);
  return true;
}

// ---- The double-double stage of the sign-only test ------------------------
// A double-double is hi + lo with |lo| <= u |hi| (u = 2^-53, the unit
// roundoff) after every operation below, which the error bounds rely on.
struct dd {
  double hi, lo;
};

inline dd ddneg(dd a) { return {-a.hi, -a.lo}; }

// a * b with error <= 8 u^2 |a.hi b.hi|: the head product is exact; the two
// cross products are rounded (u^2 each), so are their sum (2 u^2) and its sum
// with the head product's error (3 u^2); a.lo b.lo (u^2) is dropped.
inline dd ddmul(dd a, dd b) {
  double p1, p0;
  twoproduct(a.hi, b.hi, p1, p0);
  double lo = p0 + (a.hi * b.lo + a.lo * b.hi);
  dd r;
  fasttwosum(p1, lo, r.hi, r.lo);  // |lo| <= 4u |p1|
  return r;
}

// a + b with error <= 5 u^2 (|a.hi| + |b.hi|): the heads' sum is exact, its
// error (<= u of the heads) and the two lows are added rounded (2 + 3 u^2).
inline dd ddadd(dd a, dd b) {
  double s1, s0;
  twosum(a.hi, b.hi, s1, s0);
  double lo = (s0 + a.lo) + b.lo;
  dd r;
  twosum(s1, lo, r.hi, r.lo);  // the lows may outweigh s1 after cancellation
  return r;
}

// The same operations on a plain double (an exact difference without tail)
// are exact or err less: a product of two doubles and a square are exact;
// a double-double times a double errs by at most 3 u^2 |a.hi b|.
inline dd ddmul(double a, double b) {
  dd r;
  twoproduct(a, b, r.hi, r.lo);
  return r;
}

inline dd ddmul(dd a, double b) {
  double p1, p0;
  twoproduct(a.hi, b, p1, p0);
  double lo = p0 + a.lo * b;
  dd r;
  fasttwosum(p1, lo, r.hi, r.lo);  // |lo| <= 3u |p1|
  return r;
}

inline dd ddsquare(double a) {
  dd r;
  twosquare(a, r.hi, r.lo);
  return r;
}

inline dd ddsquare(dd a) { return ddmul(a, a); }
inline double ddneg(double a) { return -a; }

// The determinant from the differences V (doubles when every difference is
// exact, else double-doubles), for the bound below.
template <class T>
dd ddinsphere(const T v[4][3]) {
  const T *a = v[0], *b = v[1], *c = v[2], *d = v[3];
  auto minor = [](T xi, T yj, T xj, T yi) { return ddadd(ddmul(xi, yj), ddneg(ddmul(xj, yi))); };
  auto cofactor = [](dd m1, T z1, dd m2, T z2, dd m3, T z3) {  // m1 z1 + m2 z2 + m3 z3
    return ddadd(ddadd(ddmul(m1, z1), ddmul(m2, z2)), ddmul(m3, z3));
  };
  auto lift = [](const T *p) {
    return ddadd(ddadd(ddsquare(p[0]), ddsquare(p[1])), ddsquare(p[2]));
  };
  const dd ab = minor(a[0], b[1], b[0], a[1]), bc = minor(b[0], c[1], c[0], b[1]);
  const dd cd = minor(c[0], d[1], d[0], c[1]), da = minor(d[0], a[1], a[0], d[1]);
  const dd ac = minor(a[0], c[1], c[0], a[1]), bd = minor(b[0], d[1], d[0], b[1]);
  const dd bcd = cofactor(cd, b[2], bd, ddneg(c[2]), bc, d[2]);
  const dd cda = cofactor(da, c[2], ac, d[2], cd, a[2]);
  const dd dab = cofactor(ab, d[2], bd, a[2], da, b[2]);
  const dd abc = cofactor(bc, a[2], ac, ddneg(b[2]), ab, c[2]);
  return ddadd(ddadd(ddmul(lift(d), abc), ddneg(ddmul(lift(c), dab))),
               ddadd(ddmul(lift(b), cda), ddneg(ddmul(lift(a), bcd))));
}

// Differences of magnitude at most 2^150 keep every product of up to five of
// them, and the splitting of every factor, clear of overflow.
constexpr double ddheadmax = 0x1p150;

// Error bound of insphereddsign(), for double-double differences (those
// without tails only err less), with Q(p) the magnitudes of p's
// cofactor terms (sum over its three minors of |z| (|x y'| + |x' y|), the
// factor of the permanent) and L(p) its lift:
//   minor  2 products + 1 sum        8 + 5             = 13 u^2 (|x y'| + |x' y|)
//   cofactor  3 products of |z| by a minor, carrying its error, 2 sums
//                                    (8 + 13) + 5 + 5  = 31 u^2 Q(p)
//   lift   3 squares + 2 sums        8 + 5 + 5         = 18 u^2 L(p)
//   term   product, carrying both    8 + 31 + 18       = 57 u^2 Q(p) L(p)
//   D      3 sums of the four terms  5 + 5 + 5         = 15 u^2 sum Q L
// so |dd(D) - D| <= 72 u^2 P (1 + O(u)), P the permanent of the exact
// differences; the permanent of insphere(), from the rounded heads, is within
// a factor 1 + 17u of it (5 head factors, at most 12 roundings per term), and
// what its products lose to underflow, times 256 u^2, lies far below the
// allowance below. The test allows 256 u^2 P (3.5 times the sum, for
// the higher-order terms), plus resulterrbound |det| for rounding the
// double-double to its head, plus ddunderflow (1 + M^3), M the largest
// difference, for products that reach the subnormal range: each of the 40
// double-double products then errs by at most 8 * 2^-1075 beyond its relative
// bound (sums stay exact), and the factors that follow it (a z difference
// and a lift, or a cofactor, below 6 M^3 + 1 together) magnify that to below
// 2^-1064 (1 + M^3) in all.
constexpr double isperrboundDD = 0x1p-98;  // 256 u^2
constexpr double ddunderflow = 0x1p-1056;

}  // namespace

double expansionint::insphereddsign(const double *pa, const double *pb, const double *pc,
                                    const double *pd, const double *pe, double permanent) {
  const double *pts[4] = {pa, pb, pc, pd};
  dd v[4][3];
  double heads[4][3], maxhead = 0.0;
  bool tails = false;
  for (int p = 0; p < 4; p++) {
    for (int k = 0; k < 3; k++) {
      twodiff(pts[p][k], pe[k], v[p][k].hi, v[p][k].lo);
      heads[p][k] = v[p][k].hi;
      tails = tails || v[p][k].lo != 0.0;
      const double h = __builtin_fabs(v[p][k].hi);
      if (!(h <= ddheadmax)) return 0.0;  // also an infinity or NaN
      if (h > maxhead) maxhead = h;
    }
  }
  // Nearby points mostly have exact differences; their products are exact.
  const dd det = tails ? ddinsphere(v) : ddinsphere(heads);
  const double errbound = isperrboundDD * permanent + resulterrbound * __builtin_fabs(det.hi) +
                          ddunderflow * (1.0 + maxhead * maxhead * maxhead);
  if (det.hi > errbound || -det.hi > errbound) return det.hi;
  return 0.0;
}

double inspheresignadapt(const double *pa, const double *pb, const double *pc, const double *pd,
                         const double *pe, double permanent) {
  double lattice;
  if (latticeinsphere(pa, pb, pc, pd, pe, lattice)) return lattice;
  const double s = insphereddsign(pa, pb, pc, pd, pe, permanent);
  if (s != 0.0) return s;
  return insphereadapt(pa, pb, pc, pd, pe, permanent);
}

double insphereadapt(const double *pa, const double *pb, const double *pc, const double *pd,
                     const double *pe, double permanent) {
  double lattice;
  if (latticeinsphere(pa, pb, pc, pd, pe, lattice)) return lattice;
  headcofactors h;
  makeheadcofactors(pa, pb, pc, pd, pe, h);
  const double sign[4] = {-1.0, 1.0, -1.0, 1.0};
  double term[4][288], scratch[24 * 22];
  int termlen[4];
  for (int p = 0; p < 4; p++) {
    termlen[p] = liftedterm(h.Klen[p], h.K[p], h.head[p], sign[p], term[p], scratch);
  }
  double ab[576], cd[576], fin[1152];
  int ablen = fast_expansion_sum_zeroelim(termlen[0], term[0], termlen[1], term[1], ab);
  int cdlen = fast_expansion_sum_zeroelim(termlen[2], term[2], termlen[3], term[3], cd);
  int finlength = fast_expansion_sum_zeroelim(ablen, ab, cdlen, cd, fin);

  double det = estimate(finlength, fin);
  double errbound = isperrboundB * permanent;
  if (det >= errbound || -det >= errbound) return det;

  double tail[4][3];
  if (!headtails(pa, pb, pc, pd, pe, h, tail)) return det;

  // Stage C: the lifts and their corrections enter beside the cofactors'.
  errbound = isperrboundC * permanent + resulterrbound * __builtin_fabs(det);
  double E[4], H[4], lift[4], lt[4];
  cofactorcorrections(h, tail, E, H);
  for (int p = 0; p < 4; p++) {
    const double *x = h.head[p], *t = tail[p];
    lift[p] = x[0] * x[0] + x[1] * x[1] + x[2] * x[2];
    lt[p] = x[0] * t[0] + x[1] * t[1] + x[2] * t[2];
  }
  det += ((lift[1] * E[1] + lift[3] * E[3]) - (lift[0] * E[0] + lift[2] * E[2])) +
         2.0 * ((lt[1] * H[1] + lt[3] * H[3]) - (lt[0] * H[0] + lt[2] * H[2]));
  if (det >= errbound || -det >= errbound) return det;

  return insphereexact(pa, pb, pc, pd, pe);
}

double insphereexact(const double *pa, const double *pb, const double *pc, const double *pd,
                     const double *pe) {
  exactcofactors x;
  makeexactcofactors(pa, pb, pc, pd, pe, x);
  const double *pts[5] = {pa, pb, pc, pd, pe};
  double term[5][1152], scratch[96 * 22];
  int termlen[5];
  for (int p = 0; p < 5; p++) {
    termlen[p] = liftedterm(x.Klen[p], x.K[p], pts[p], 1.0, term[p], scratch);
  }
  double ab[2304], cd[2304], cde[3456], deter[5760];
  int ablen = fast_expansion_sum_zeroelim(termlen[0], term[0], termlen[1], term[1], ab);
  int cdlen = fast_expansion_sum_zeroelim(termlen[2], term[2], termlen[3], term[3], cd);
  int cdelen = fast_expansion_sum_zeroelim(cdlen, cd, termlen[4], term[4], cde);
  int deterlen = fast_expansion_sum_zeroelim(ablen, ab, cdelen, cde, deter);
  return deter[deterlen - 1];
}

double inspherefast(const double *pa, const double *pb, const double *pc, const double *pd,
                    const double *pe) {
  double aex = pa[0] - pe[0], bex = pb[0] - pe[0], cex = pc[0] - pe[0], dex = pd[0] - pe[0];
  double aey = pa[1] - pe[1], bey = pb[1] - pe[1], cey = pc[1] - pe[1], dey = pd[1] - pe[1];
  double aez = pa[2] - pe[2], bez = pb[2] - pe[2], cez = pc[2] - pe[2], dez = pd[2] - pe[2];
  double ab = aex * bey - bex * aey, bc = bex * cey - cex * bey;
  double cd = cex * dey - dex * cey, da = dex * aey - aex * dey;
  double ac = aex * cey - cex * aey, bd = bex * dey - dex * bey;
  double abc = aez * bc - bez * ac + cez * ab;
  double bcd = bez * cd - cez * bd + dez * bc;
  double cda = cez * da + dez * ac + aez * cd;
  double dab = dez * ab + aez * bd + bez * da;
  double alift = aex * aex + aey * aey + aez * aez;
  double blift = bex * bex + bey * bey + bez * bez;
  double clift = cex * cex + cey * cey + cez * cez;
  double dlift = dex * dex + dey * dey + dez * dez;
  return (dlift * abc - clift * dab) + (blift * cda - alift * bcd);
}

// The exact D from the exact differences: every minor, cofactor and squared
// length is formed from head-tail pairs, so no rounding enters anywhere.
double insphereslow(const double *pa, const double *pb, const double *pc, const double *pd,
                    const double *pe) {
  const double *pts[4] = {pa, pb, pc, pd};
  double h[4][3], t[4][3];
  for (int p = 0; p < 4; p++) {
    for (int k = 0; k < 3; k++) twodiff(pts[p][k], pe[k], h[p][k], t[p][k]);
  }
  // Exact xy minors of point pairs: M[i][j] = x_i*y_j - x_j*y_i.
  double M[4][4][16];
  int Mlen[4][4];
  for (int i = 0; i < 4; i++) {
    for (int j = i + 1; j < 4; j++) {
      double p8[8], q8[8];
      int plen = headtailproduct(h[i][0], t[i][0], h[j][1], t[j][1], p8);
      int qlen = headtailproduct(h[j][0], t[j][0], -h[i][1], -t[i][1], q8);
      Mlen[i][j] = fast_expansion_sum_zeroelim(plen, p8, qlen, q8, M[i][j]);
    }
  }
  // Cofactor of point p: the orientation of the other three (in cyclic order
  // from p's successor) with alternating signs; D = sum of sign * K * lift.
  static const int others[4][3] = {{1, 2, 3}, {2, 3, 0}, {3, 0, 1}, {0, 1, 2}};
  static const double sign[4] = {-1.0, 1.0, -1.0, 1.0};
  runningsum<27648> fin;  // 4 points * 3 coordinates * 3 terms * 768
  for (int p = 0; p < 4; p++) {
    int q = others[p][0], r = others[p][1], s = others[p][2];
    // K = zq*Mrs - zr*Mqs + zs*Mqr, with each minor read with i < j.
    const int pairs[3][2] = {{r, s}, {q, s}, {q, r}};
    const int zpt[3] = {q, r, s};
    const double zsign[3] = {1.0, -1.0, 1.0};
    runningsum<192> K;
    for (int m = 0; m < 3; m++) {
      int i = pairs[m][0], j = pairs[m][1];
      double msign = zsign[m];
      if (i > j) {
        int x = i;
        i = j;
        j = x;
        msign = -msign;
      }
      double s32[32], t32[32], u64[64];
      int slen = scale_expansion_zeroelim(Mlen[i][j], M[i][j], msign * h[zpt[m]][2], s32);
      int tlen = scale_expansion_zeroelim(Mlen[i][j], M[i][j], msign * t[zpt[m]][2], t32);
      K.add(fast_expansion_sum_zeroelim(slen, s32, tlen, t32, u64), u64);
    }
    for (int c = 0; c < K.len; c++) K.fin[c] *= sign[p];
    // K * (h + t)^2 = K*h*h + K*h*(2t) + K*t*t for each coordinate.
    for (int k = 0; k < 3; k++) {
      double kh[384], kt[384], w[768];
      int khlen = scale_expansion_zeroelim(K.len, K.fin, h[p][k], kh);
      int ktlen = scale_expansion_zeroelim(K.len, K.fin, t[p][k], kt);
      fin.add(scale_expansion_zeroelim(khlen, kh, h[p][k], w), w);
      fin.add(scale_expansion_zeroelim(khlen, kh, 2.0 * t[p][k], w), w);
      fin.add(scale_expansion_zeroelim(ktlen, kt, t[p][k], w), w);
    }
  }
  return fin.largest();
}
