// predicates.h: the exact geometric predicates and their process-wide state.
// Adaptive-precision expansion arithmetic with filtered, adaptive orientation,
// in-sphere, lifted (weighted) orientation, planar orientation and in-circle tests.
// Every predicate returns a double whose sign is the answer; none fails, prints
// or allocates. Points are addresses of three doubles (x, y, z).
//
// Hot entry points (orient3d, insphere, inspheresign, orient4d) are inline below: the rounded
// determinant, the static filter and the stage-A filter. Everything beyond stage A
// lives in predicates/*.cpp behind noinline functions, so the callers' frames stay
// small (the exact in-sphere stage alone needs about 180 KB of automatic storage).
#pragma once

// Process-wide state, zero until exactinit() runs, written only by exactinit()
// and read by the predicates. Kept in a namespace of its own because the names
// are short and the leading underscores are reserved at global scope.
namespace predicates {
extern double epsilon;   // 2^-53, only used to form the bounds
extern double splitter;  // 2^27 + 1, splits a double into two 26-bit halves
extern double resulterrbound;
extern double ccwerrboundA, ccwerrboundB, ccwerrboundC;
extern double o3derrboundA, o3derrboundB, o3derrboundC;
extern double iccerrboundA, iccerrboundB, iccerrboundC;
extern double isperrboundA, isperrboundB, isperrboundC;
extern int _use_inexact_arith;  // -X: orient3d and insphere return the rounded value
extern int _use_static_filter;  // off with -X1
extern double o3dstaticfilter;  // |rounded orient3d| above this is certain
extern double ispstaticfilter;  // |rounded insphere| above this is certain
}  // namespace predicates

// Sets the machine constants, error bounds, switches and static filters; runs
// the arithmetic self-test first. With VERBOSE nonzero it prints three lines.
// MAXX, MAXY, MAXZ are the extents of the input box.
//
// The static filters are valid only while every coordinate difference fed to
// orient3d/insphere stays within the extents they were set from. The box's
// own extents hold while only input points are tested (the Delaunay stage of
// the input points); they are about 1,770 times tighter than the widened
// ones, so far fewer tests fall through to the adaptive stages there. Later
// stages test points outside the input box: the lift point put off a facet
// plane (up to one box diagonal away) and the points of a background mesh
// (-m). Before them the driver calls setstaticfilters with, for each axis,
// the extent of the union of the input box and the background mesh's points,
// with each side pushed out by the diagonal of that union's box.
void exactinit(int verbose, int noexact, int nostaticfilter, double maxx, double maxy, double maxz);
// Replaces the two static filters by those of the extents given (in any
// order); the switches and bounds stay.
void setstaticfilters(double maxx, double maxy, double maxz);

// Self-test of the double arithmetic: 1 when both checks pass. Prints only
// when VERBOSE is nonzero or a check fails.
int test_double(int verbose);
double fppow2(int n);  // 2^n by |n| exact multiplications
double dstore(double x);  // returns X as stored, never a wider intermediate

// ---- Expansion arithmetic -------------------------------------------------
// An expansion is e[0..elen-1], nonoverlapping, increasing in magnitude; its
// value is the exact sum. The output array must not overlap an input and must
// hold elen + flen (sums) or 2 * elen (scaling) components. Zero-eliminating
// routines drop zero components but always return at least one.
int grow_expansion(int elen, const double *e, double b, double *h);
int grow_expansion_zeroelim(int elen, const double *e, double b, double *h);
int expansion_sum(int elen, const double *e, int flen, const double *f, double *h);
int expansion_sum_zeroelim1(int elen, const double *e, int flen, const double *f, double *h);
int expansion_sum_zeroelim2(int elen, const double *e, int flen, const double *f, double *h);
int fast_expansion_sum(int elen, const double *e, int flen, const double *f, double *h);
int fast_expansion_sum_zeroelim(int elen, const double *e, int flen, const double *f, double *h);
int linear_expansion_sum(int elen, const double *e, int flen, const double *f, double *h);
int linear_expansion_sum_zeroelim(int elen, const double *e, int flen, const double *f, double *h);
int scale_expansion(int elen, const double *e, double b, double *h);
int scale_expansion_zeroelim(int elen, const double *e, double b, double *h);
int compress(int elen, const double *e, double *h);
double estimate(int elen, const double *e);

// ---- Orientation: sign of det[a-d; b-d; c-d] ------------------------------
// Positive when d lies below the plane through a, b, c (a, b, c counter-clockwise
// seen from above); zero exactly when the four points are coplanar.
double orient3dadapt(const double *pa, const double *pb, const double *pc, const double *pd,
                     double permanent) __attribute__((noinline));
double orient3dfast(const double *pa, const double *pb, const double *pc, const double *pd);
double orient3dexact(const double *pa, const double *pb, const double *pc, const double *pd)
    __attribute__((noinline));
double orient3dslow(const double *pa, const double *pb, const double *pc, const double *pd)
    __attribute__((noinline));

// orient3d past its subtractions: the differences a-d, b-d, c-d are given,
// and INEXACT, USESTATIC and STATICFILTER stand for _use_inexact_arith,
// _use_static_filter and o3dstaticfilter, which a caller in a loop reads once.
// The operations and their order are those of orient3d, so a caller that
// forms the differences once for several tests (the walk of point location)
// gets the same values bit for bit.
__attribute__((always_inline)) inline double orient3dfromdiffs(
    const double *pa, const double *pb, const double *pc, const double *pd, double adx, double ady,
    double adz, double bdx, double bdy, double bdz, double cdx, double cdy, double cdz, int inexact,
    int usestatic, double staticfilter) {
  double bdxcdy = bdx * cdy, cdxbdy = cdx * bdy;
  double cdxady = cdx * ady, adxcdy = adx * cdy;
  double adxbdy = adx * bdy, bdxady = bdx * ady;
  double det = ((bdxcdy - cdxbdy) * adz + (cdxady - adxcdy) * bdz) + (adxbdy - bdxady) * cdz;
  if (inexact) return det;
  if (usestatic && (det > staticfilter || -det > staticfilter)) return det;
  double adzabs = adz < 0 ? -adz : adz, bdzabs = bdz < 0 ? -bdz : bdz, cdzabs = cdz < 0 ? -cdz : cdz;
  double permanent = ((__builtin_fabs(bdxcdy) + __builtin_fabs(cdxbdy)) * adzabs +
                      (__builtin_fabs(cdxady) + __builtin_fabs(adxcdy)) * bdzabs) +
                     (__builtin_fabs(adxbdy) + __builtin_fabs(bdxady)) * cdzabs;
  double errbound = predicates::o3derrboundA * permanent;
  if (det > errbound || -det > errbound) return det;
  return orient3dadapt(pa, pb, pc, pd, permanent);
}

inline double orient3d(const double *pa, const double *pb, const double *pc, const double *pd) {
  using namespace predicates;
  return orient3dfromdiffs(pa, pb, pc, pd, pa[0] - pd[0], pa[1] - pd[1], pa[2] - pd[2], pb[0] - pd[0],
                           pb[1] - pd[1], pb[2] - pd[2], pc[0] - pd[0], pc[1] - pd[1], pc[2] - pd[2],
                           _use_inexact_arith, _use_static_filter, o3dstaticfilter);
}

// ---- In-sphere: sign of det[(p-e, |p-e|^2)] for p = a, b, c, d -------------
// Positive when e lies inside the sphere through a, b, c, d and orient3d(a, b,
// c, d) is positive; the opposite orientation reverses it. Zero exactly when
// the five points are cospherical or coplanar (callers rely on the latter).
double insphereadapt(const double *pa, const double *pb, const double *pc, const double *pd,
                     const double *pe, double permanent) __attribute__((noinline));
double insphereexact(const double *pa, const double *pb, const double *pc, const double *pd,
                     const double *pe) __attribute__((noinline));
double inspherefast(const double *pa, const double *pb, const double *pc, const double *pd,
                    const double *pe);
double insphereslow(const double *pa, const double *pb, const double *pc, const double *pd,
                    const double *pe) __attribute__((noinline));

namespace predicates {

// The rounded values insphere and orient4d share: the heads from e, the
// twelve head products and the four cofactors (each summed from the left).
struct sphereheads {
  double aex, bex, cex, dex, aey, bey, cey, dey, aez, bez, cez, dez;
  double aexbey, bexaey, bexcey, cexbey, cexdey, dexcey, dexaey, aexdey, aexcey, cexaey, bexdey,
      dexbey;
  double abc, bcd, cda, dab;

  sphereheads(const double *pa, const double *pb, const double *pc, const double *pd,
              const double *pe) {
    aex = pa[0] - pe[0], bex = pb[0] - pe[0], cex = pc[0] - pe[0], dex = pd[0] - pe[0];
    aey = pa[1] - pe[1], bey = pb[1] - pe[1], cey = pc[1] - pe[1], dey = pd[1] - pe[1];
    aez = pa[2] - pe[2], bez = pb[2] - pe[2], cez = pc[2] - pe[2], dez = pd[2] - pe[2];
    aexbey = aex * bey, bexaey = bex * aey;
    double ab = aexbey - bexaey;
    bexcey = bex * cey, cexbey = cex * bey;
    double bc = bexcey - cexbey;
    cexdey = cex * dey, dexcey = dex * cey;
    double cd = cexdey - dexcey;
    dexaey = dex * aey, aexdey = aex * dey;
    double da = dexaey - aexdey;
    aexcey = aex * cey, cexaey = cex * aey;
    double ac = aexcey - cexaey;
    bexdey = bex * dey, dexbey = dex * bey;
    double bd = bexdey - dexbey;
    abc = aez * bc - bez * ac + cez * ab;
    bcd = bez * cd - cez * bd + dez * bc;
    cda = cez * da + dez * ac + aez * cd;
    dab = dez * ab + aez * bd + bez * da;
  }

  // The permanent: sum over p of the absolute cofactor products of p times
  // |w(p)|, with W the lifts or the height differences of a, b, c, d.
  double permanent(double wa, double wb, double wc, double wd) const {
    double aezp = __builtin_fabs(aez), bezp = __builtin_fabs(bez);
    double cezp = __builtin_fabs(cez), dezp = __builtin_fabs(dez);
    double aexbeyp = __builtin_fabs(aexbey), bexaeyp = __builtin_fabs(bexaey);
    double bexceyp = __builtin_fabs(bexcey), cexbeyp = __builtin_fabs(cexbey);
    double cexdeyp = __builtin_fabs(cexdey), dexceyp = __builtin_fabs(dexcey);
    double dexaeyp = __builtin_fabs(dexaey), aexdeyp = __builtin_fabs(aexdey);
    double aexceyp = __builtin_fabs(aexcey), cexaeyp = __builtin_fabs(cexaey);
    double bexdeyp = __builtin_fabs(bexdey), dexbeyp = __builtin_fabs(dexbey);
    double pa4 = (cexdeyp + dexceyp) * bezp + (dexbeyp + bexdeyp) * cezp + (bexceyp + cexbeyp) * dezp;
    double pb4 = (dexaeyp + aexdeyp) * cezp + (aexceyp + cexaeyp) * dezp + (cexdeyp + dexceyp) * aezp;
    double pc4 = (aexbeyp + bexaeyp) * dezp + (bexdeyp + dexbeyp) * aezp + (dexaeyp + aexdeyp) * bezp;
    double pd4 = (bexceyp + cexbeyp) * aezp + (cexaeyp + aexceyp) * bezp + (aexbeyp + bexaeyp) * cezp;
    return ((pa4 * __builtin_fabs(wa) + pb4 * __builtin_fabs(wb)) + pc4 * __builtin_fabs(wc)) +
           pd4 * __builtin_fabs(wd);
  }
};

}  // namespace predicates

namespace predicates {

// The rounded determinant, the -X switch, the static filter and stage A of
// the in-sphere test; ADAPT takes the points and the permanent past them.
template <double (*ADAPT)(const double *, const double *, const double *, const double *,
                          const double *, double)>
__attribute__((always_inline)) inline double inspherefiltered(const double *pa, const double *pb,
                                                              const double *pc, const double *pd,
                                                              const double *pe) {
  const sphereheads h(pa, pb, pc, pd, pe);
  double alift = h.aex * h.aex + h.aey * h.aey + h.aez * h.aez;
  double blift = h.bex * h.bex + h.bey * h.bey + h.bez * h.bez;
  double clift = h.cex * h.cex + h.cey * h.cey + h.cez * h.cez;
  double dlift = h.dex * h.dex + h.dey * h.dey + h.dez * h.dez;
  double det = (dlift * h.abc - clift * h.dab) + (blift * h.cda - alift * h.bcd);
  if (_use_inexact_arith) return det;
  if (_use_static_filter && __builtin_fabs(det) > ispstaticfilter) return det;
  double permanent = h.permanent(alift, blift, clift, dlift);  // only past the filters
  double errbound = isperrboundA * permanent;
  if (det > errbound || -det > errbound) return det;
  return ADAPT(pa, pb, pc, pd, pe, permanent);
}

}  // namespace predicates

// The value entry: its value past stage A is that of stages B and C or the
// exact stage (the flip priorities of facet insertion divide by it).
inline double insphere(const double *pa, const double *pb, const double *pc, const double *pd,
                       const double *pe) {
  return predicates::inspherefiltered<insphereadapt>(pa, pb, pc, pd, pe);
}

// The sign entry: the same sign as insphere, and the same value wherever
// stage A or a filter decides; past them only the sign is defined. Nearly
// cospherical points are decided in double-double arithmetic on the exact
// differences, several times cheaper than stage B's exact expansion.
double inspheresignadapt(const double *pa, const double *pb, const double *pc, const double *pd,
                         const double *pe, double permanent) __attribute__((noinline));
inline double inspheresign(const double *pa, const double *pb, const double *pc, const double *pd,
                           const double *pe) {
  return predicates::inspherefiltered<inspheresignadapt>(pa, pb, pc, pd, pe);
}

// ---- Lifted orientation: insphere with each lift replaced by a height ------
// Sign of det[(p-e, height(p)-height(e))] for p = a, b, c, d. Equals insphere
// when every height is x^2+y^2+z^2. Ignores -X and -X1: always certified.
double orient4dadapt(const double *pa, const double *pb, const double *pc, const double *pd,
                     const double *pe, double aheight, double bheight, double cheight,
                     double dheight, double eheight, double permanent) __attribute__((noinline));
double orient4dexact(const double *pa, const double *pb, const double *pc, const double *pd,
                     const double *pe, double aheight, double bheight, double cheight,
                     double dheight, double eheight) __attribute__((noinline));

inline double orient4d(const double *pa, const double *pb, const double *pc, const double *pd,
                       const double *pe, double aheight, double bheight, double cheight,
                       double dheight, double eheight) {
  using namespace predicates;
  const sphereheads h(pa, pb, pc, pd, pe);
  double aeh = aheight - eheight, beh = bheight - eheight;
  double ceh = cheight - eheight, deh = dheight - eheight;
  double det = (deh * h.abc - ceh * h.dab) + (beh * h.cda - aeh * h.bcd);
  double permanent = h.permanent(aeh, beh, ceh, deh);
  double errbound = isperrboundA * permanent;
  if (det > errbound || -det > errbound) return det;
  return orient4dadapt(pa, pb, pc, pd, pe, aheight, bheight, cheight, dheight, eheight, permanent);
}

// ---- Planar tests (x and y only; the z slot, if any, is ignored) -----------
// orient2d: positive when a, b, c run counter-clockwise. incircle: positive
// when d lies inside the circle through counter-clockwise a, b, c.
double orient2d(const double *pa, const double *pb, const double *pc);
double orient2dadapt(const double *pa, const double *pb, const double *pc, double permanent)
    __attribute__((noinline));
double orient2dfast(const double *pa, const double *pb, const double *pc);
double orient2dexact(const double *pa, const double *pb, const double *pc);
double orient2dslow(const double *pa, const double *pb, const double *pc);
double incircle(const double *pa, const double *pb, const double *pc, const double *pd);
double incircleadapt(const double *pa, const double *pb, const double *pc, const double *pd,
                     double permanent) __attribute__((noinline));
double incirclefast(const double *pa, const double *pb, const double *pc, const double *pd);
double incircleexact(const double *pa, const double *pb, const double *pc, const double *pd)
    __attribute__((noinline));
double incircleslow(const double *pa, const double *pb, const double *pc, const double *pd)
    __attribute__((noinline));
