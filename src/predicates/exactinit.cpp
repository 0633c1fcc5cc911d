// exactinit.cpp: the predicates' process-wide state and exactinit(), which sets
// it once per run (machine constants, error bounds, switches, static filters)
// after a self-test of the double arithmetic. Nothing else writes the state.

#include <cstdio>

#include "predicates/predicates.h"

namespace predicates {
double epsilon, splitter, resulterrbound;
double ccwerrboundA, ccwerrboundB, ccwerrboundC;
double o3derrboundA, o3derrboundB, o3derrboundC;
double iccerrboundA, iccerrboundB, iccerrboundC;
double isperrboundA, isperrboundB, isperrboundC;
int _use_inexact_arith, _use_static_filter;
double o3dstaticfilter, ispstaticfilter;
}  // namespace predicates

// A call the optimiser cannot see through, so the self-test compares doubles
// as stored rather than values it has folded or kept wider.
__attribute__((noinline)) double dstore(double x) {
  volatile double v = x;
  return v;
}

double fppow2(int n) {
  double x = 1.0;
  if (n >= 0) {
    for (int i = 0; i < n; i++) x *= 2.0;
  } else {
    for (int i = 0; i < -n; i++) x *= 0.5;
  }
  return x;
}

int test_double(int verbose) {
  int result = 1;
  if (verbose) printf("  sizeof(double) = %2u\n", (unsigned)sizeof(double));
  double x = 1.0;
  while (dstore(x / 2.0 + 1.0) != 1.0) x = dstore(x / 2.0);
  if (verbose) printf("  machine epsilon = %13.5le ", x);
  if (dstore(x) == fppow2(-52)) {
    if (verbose) printf("[IEEE 754 64-bit macheps]\n");
  } else {
    printf("[not IEEE 754 conformant] !!\n");
    result = 0;
  }
  x = 1.0;
  while (dstore(x / 2.0) != 0.0) x = dstore(x / 2.0);
  if (dstore(x) != fppow2(-1074) && dstore(x) != fppow2(-1022)) {
    printf("[not IEEE 754 conformant] !!\n");
    result = 0;
  }
  return result;
}

void exactinit(int verbose, int noexact, int nostaticfilter, double maxx, double maxy, double maxz) {
  using namespace predicates;
  if (verbose) printf("  Initializing robust predicates.\n");
  test_double(verbose);

  // Halve epsilon until 1 + epsilon rounds to 1; splitter doubles every other
  // pass, ending as 2^ceil(53/2) + 1.
  double check = 1.0, lastcheck;
  bool everyother = true;
  epsilon = 1.0;
  splitter = 1.0;
  do {
    lastcheck = check;
    epsilon *= 0.5;
    if (everyother) splitter *= 2.0;
    everyother = !everyother;
    check = 1.0 + epsilon;
  } while (check != 1.0 && check != lastcheck);
  splitter += 1.0;

  resulterrbound = (3.0 + 8.0 * epsilon) * epsilon;
  ccwerrboundA = (3.0 + 16.0 * epsilon) * epsilon;
  ccwerrboundB = (2.0 + 12.0 * epsilon) * epsilon;
  ccwerrboundC = (9.0 + 64.0 * epsilon) * epsilon * epsilon;
  o3derrboundA = (7.0 + 56.0 * epsilon) * epsilon;
  o3derrboundB = (3.0 + 28.0 * epsilon) * epsilon;
  o3derrboundC = (26.0 + 288.0 * epsilon) * epsilon * epsilon;
  iccerrboundA = (10.0 + 96.0 * epsilon) * epsilon;
  iccerrboundB = (4.0 + 48.0 * epsilon) * epsilon;
  iccerrboundC = (44.0 + 576.0 * epsilon) * epsilon * epsilon;
  isperrboundA = (16.0 + 224.0 * epsilon) * epsilon;
  isperrboundB = (5.0 + 72.0 * epsilon) * epsilon;
  isperrboundC = (71.0 + 1408.0 * epsilon) * epsilon * epsilon;

  _use_inexact_arith = noexact;
  _use_static_filter = nostaticfilter == 0 ? 1 : 0;

  setstaticfilters(maxx, maxy, maxz);
}

void setstaticfilters(double maxx, double maxy, double maxz) {
  using namespace predicates;
  // Ascending extents, so the in-sphere filter's square factor is the largest.
  double t;
  if (maxx > maxz) { t = maxx; maxx = maxz; maxz = t; }
  if (maxy > maxz) {
    t = maxy; maxy = maxz; maxz = t;
  } else if (maxx > maxy) {
    t = maxx; maxx = maxy; maxy = t;
  }
  o3dstaticfilter = ((5.1107127829973299e-15 * maxx) * maxy) * maxz;
  ispstaticfilter = (maxz * maxz) * (((1.2466136531027298e-13 * maxx) * maxy) * maxz);
}
