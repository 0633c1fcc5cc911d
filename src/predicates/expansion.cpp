// expansion.cpp: arithmetic on floating-point expansions (exact sums of
// nonoverlapping doubles, smallest first). Callers own every array; nothing
// here allocates, and no routine reads a component beyond its input's length.
// Only fast_expansion_sum_zeroelim, scale_expansion_zeroelim and estimate are
// used by the predicates; the others complete the family.

#include "predicates/expansionint.h"

using namespace expansionint;

// Carries b upward through e, leaving each roundoff in h. Zeros are kept, so the length is always
// elen + 1.
int grow_expansion(int elen, const double *e, double b, double *h) {
  double Q = b, Qnew;
  for (int i = 0; i < elen; i++) {
    twosum(Q, e[i], Qnew, h[i]);
    Q = Qnew;
  }
  h[elen] = Q;
  return elen + 1;
}

int grow_expansion_zeroelim(int elen, const double *e, double b, double *h) {
  double Q = b, Qnew, hh;
  int hindex = 0;
  for (int i = 0; i < elen; i++) {
    twosum(Q, e[i], Qnew, hh);
    Q = Qnew;
    if (hh != 0.0) h[hindex++] = hh;
  }
  // A zero sum still yields one component: e = {1} with b = -1 gives h = {0} and length 1. Callers
  // can therefore read h[0] of the result unconditionally.
  if (Q != 0.0 || hindex == 0) h[hindex++] = Q;
  return hindex;
}

// Adds the components of f one at a time. The pass for f[findex] starts at h[findex], because the
// lower components are already final.
int expansion_sum(int elen, const double *e, int flen, const double *f, double *h) {
  double Q = f[0], Qnew;
  for (int i = 0; i < elen; i++) {
    twosum(Q, e[i], Qnew, h[i]);
    Q = Qnew;
  }
  h[elen] = Q;
  int hlast = elen;
  for (int findex = 1; findex < flen; findex++) {
    Q = f[findex];
    for (int hindex = findex; hindex <= hlast; hindex++) {
      // Copied first, because the same slot receives the roundoff.
      double hnow = h[hindex];
      twosum(Q, hnow, Qnew, h[hindex]);
      Q = Qnew;
    }
    h[++hlast] = Q;
  }
  return hlast + 1;
}

// Zeros are squeezed out only after the full sum, so h needs room for elen + flen doubles even
// when the result is short.
int expansion_sum_zeroelim1(int elen, const double *e, int flen, const double *f, double *h) {
  int hlast = expansion_sum(elen, e, flen, f, h) - 1;
  int hindex = -1;
  for (int i = 0; i <= hlast; i++) {
    if (h[i] != 0.0) h[++hindex] = h[i];
  }
  if (hindex == -1) {
    h[0] = 0.0;
    return 1;
  }
  return hindex + 1;
}

int expansion_sum_zeroelim2(int elen, const double *e, int flen, const double *f, double *h) {
  double Q = f[0], Qnew, hh;
  int hindex = 0;
  for (int i = 0; i < elen; i++) {
    twosum(Q, e[i], Qnew, hh);
    Q = Qnew;
    if (hh != 0.0) h[hindex++] = hh;
  }
  h[hindex] = Q;
  int hlast = hindex;
  for (int findex = 1; findex < flen; findex++) {
    hindex = 0;
    Q = f[findex];
    for (int i = 0; i <= hlast; i++) {  // reads h[i] at or after the write position
      twosum(Q, h[i], Qnew, hh);
      Q = Qnew;
      if (hh != 0.0) h[hindex++] = hh;
    }
    // Stored without a zero test, so the top component may be zero here; a later pass drops it as
    // a zero roundoff.
    h[hindex] = Q;
    hlast = hindex;
  }
  return hlast + 1;
}

namespace {

// The merge order shared by the merging sums: components leave e and f in
// increasing magnitude; of two equal magnitudes, e's goes first when fnow <= 0.
struct mergecursor {
  const double *e, *f;
  int elen, flen, eindex = 0, findex = 0;
  double enow, fnow;
  // Reads both first components, so neither input may be empty.
  mergecursor(int el, const double *ee, int fl, const double *ff)
      : e(ee), f(ff), elen(el), flen(fl), enow(ee[0]), fnow(ff[0]) {}
  bool both() const { return eindex < elen && findex < flen; }
  bool any() const { return eindex < elen || findex < flen; }
  double take() {
    // Compares magnitudes without fabs. For enow = 2, fnow = -5 both tests are false, so they
    // agree and e goes first; for enow = -5, fnow = 2 they differ and f goes.
    bool frome = findex >= flen || (eindex < elen && (fnow > enow) == (fnow > -enow));
    double c;
    if (frome) {
      c = enow;
      if (++eindex < elen) enow = e[eindex];
    } else {
      c = fnow;
      if (++findex < flen) fnow = f[findex];
    }
    return c;
  }
};

}  // namespace

// Merges both inputs by magnitude and carries the running sum in Q. With e = {1} and f = {2^60}, Q
// starts as 1, the last loop leaves roundoff 1, and h becomes {1, 2^60}. h needs room for elen +
// flen doubles.
int fast_expansion_sum_zeroelim(int elen, const double *e, int flen, const double *f, double *h) {
  mergecursor m(elen, e, flen, f);
  double Q = m.take(), Qnew, hh;
  int hindex = 0;
  if (m.both()) {
    // The merge order makes the second component at least as large as Q, as fasttwosum requires.
    // Later Q may outgrow the next component, hence twosum from there on.
    fasttwosum(m.take(), Q, Qnew, hh);
    Q = Qnew;
    if (hh != 0.0) h[hindex++] = hh;
    while (m.both()) {
      twosum(Q, m.take(), Qnew, hh);
      Q = Qnew;
      if (hh != 0.0) h[hindex++] = hh;
    }
  }
  while (m.any()) {  // one input is used up; take() drains the other
    twosum(Q, m.take(), Qnew, hh);
    Q = Qnew;
    if (hh != 0.0) h[hindex++] = hh;
  }
  if (Q != 0.0 || hindex == 0) h[hindex++] = Q;
  return hindex;
}

int fast_expansion_sum(int elen, const double *e, int flen, const double *f, double *h) {
  mergecursor m(elen, e, flen, f);
  double Q = m.take(), Qnew;
  int hindex = 0;
  if (m.both()) {
    // take() and hindex++ have side effects, so the sum helpers must evaluate each argument
    // exactly once.
    fasttwosum(m.take(), Q, Qnew, h[hindex++]);
    Q = Qnew;
    while (m.both()) {
      twosum(Q, m.take(), Qnew, h[hindex++]);
      Q = Qnew;
    }
  }
  while (m.any()) {
    twosum(Q, m.take(), Qnew, h[hindex++]);
    Q = Qnew;
  }
  h[hindex] = Q;
  return hindex + 1;
}

// Carries two values, the sum Q and its roundoff q. Each new component joins q first, and only the
// rounded result R goes into Q; the final q and Q become the top two components.
int linear_expansion_sum(int elen, const double *e, int flen, const double *f, double *h) {
  mergecursor m(elen, e, flen, f);
  double g0 = m.take(), R, q, Q, Qnew;
  fasttwosum(m.take(), g0, R, q);
  Q = R;
  int hindex = 0;
  for (; hindex < elen + flen - 2; hindex++) {
    fasttwosum(m.take(), q, R, h[hindex]);
    twosum(Q, R, Qnew, q);
    Q = Qnew;
  }
  h[hindex] = q;
  h[hindex + 1] = Q;
  return hindex + 2;
}

int linear_expansion_sum_zeroelim(int elen, const double *e, int flen, const double *f, double *h) {
  mergecursor m(elen, e, flen, f);
  double g0 = m.take(), R, q, Q, Qnew, hh;
  fasttwosum(m.take(), g0, R, q);
  Q = R;
  int hindex = 0;
  // Counts from 2 because two components were taken before the loop.
  for (int count = 2; count < elen + flen; count++) {
    fasttwosum(m.take(), q, R, hh);
    twosum(Q, R, Qnew, q);
    Q = Qnew;
    if (hh != 0.0) h[hindex++] = hh;
  }
  if (q != 0.0) h[hindex++] = q;
  if (Q != 0.0 || hindex == 0) h[hindex++] = Q;
  return hindex;
}

// Splits b once for all products. The first product leaves one roundoff and each later one two, so
// with the final Q the length is 2 * elen, zeros included.
int scale_expansion(int elen, const double *e, double b, double *h) {
  double bhi, blo, Q, sum, product1, product0;
  split(b, bhi, blo);
  twoproductpresplit(e[0], b, bhi, blo, Q, h[0]);
  int hindex = 1;
  for (int i = 1; i < elen; i++) {
    twoproductpresplit(e[i], b, bhi, blo, product1, product0);
    twosum(Q, product0, sum, h[hindex++]);
    fasttwosum(product1, sum, Q, h[hindex++]);
  }
  h[hindex] = Q;
  return elen + elen;
}

int scale_expansion_zeroelim(int elen, const double *e, double b, double *h) {
  double bhi, blo, Q, hh, sum, product1, product0;
  split(b, bhi, blo);
  twoproductpresplit(e[0], b, bhi, blo, Q, hh);
  int hindex = 0;
  if (hh != 0.0) h[hindex++] = hh;
  for (int i = 1; i < elen; i++) {
    twoproductpresplit(e[i], b, bhi, blo, product1, product0);
    twosum(Q, product0, sum, hh);
    if (hh != 0.0) h[hindex++] = hh;
    // The high product dominates the carried sum, so the cheaper fasttwosum suffices.
    fasttwosum(product1, sum, Q, hh);
    if (hh != 0.0) h[hindex++] = hh;
  }
  if (Q != 0.0 || hindex == 0) h[hindex++] = Q;
  return hindex;
}

// Sums from the largest component down, parking finished parts at the top of h, then sweeps back
// up. For {1, 2, 4} the first pass reaches 7 with no roundoff, so h is {7} and the length 1.
int compress(int elen, const double *e, double *h) {
  int bottom = elen - 1;
  double Q = e[bottom], Qnew, q;
  for (int i = elen - 2; i >= 0; i--) {
    fasttwosum(Q, e[i], Qnew, q);
    if (q != 0.0) {
      h[bottom--] = Qnew;
      Q = q;
    } else {
      Q = Qnew;
    }
  }
  int top = 0;
  // Writes at top stay below the slot being read, so the parked parts survive until used.
  for (int i = bottom + 1; i < elen; i++) {
    fasttwosum(h[i], Q, Qnew, q);
    Q = Qnew;
    if (q != 0.0) h[top++] = q;
  }
  h[top] = Q;
  return top + 1;
}

// Gives a rounded approximation, adding the smallest components first; elen must be at least 1.
double estimate(int elen, const double *e) {
  double Q = e[0];
  for (int i = 1; i < elen; i++) Q += e[i];
  return Q;
}
