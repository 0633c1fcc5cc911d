// hilbert_sort3.cpp: orvanemesh::hilbert_init(), hilbert_split(), hilbert_sort3()
// and brio_multiscale_sort(): the insertion order, a biased randomized order in
// levels, each level sorted along a three-dimensional Hilbert curve.
// Works in place on an array of point references; touches no mesh record.

#include "frame/behavior.h"
#include "mesh/orvanemesh.h"

// The recursion stops at this depth whatever -b asks for: below 2^-64 of the box
// no cell separates points the walk could tell apart, and cells of coincident
// points would otherwise recurse without end.
static const int hilbertdepthcap = 64;

static int graycode(int k) { return k ^ (k >> 1); }

// Rotates the LABEL of N bits left by R places (1 <= R <= N).
static int rotatelabel(int label, int r, int nbits) {
  int mask = (1 << nbits) - 1;
  return ((label << r) | (label >> (nbits - r))) & mask;
}

void orvanemesh::hilbert_init(int n) {
  int ncells = (n == 2) ? 4 : 8;
  for (int e = 0; e < ncells; e++) {
    for (int d = 0; d < n; d++) {
      for (int k = 0; k < ncells; k++) {
        hilberttransform[e][d][k] = rotatelabel(graycode(k), d + 1, n) ^ e;
      }
    }
  }
  hilberttrailingones[0] = 0;
  for (int k = 1; k < ncells; k++) {
    int ones = 0;
    for (int bits = k; bits & 1; bits >>= 1) ones++;
    hilberttrailingones[k] = ones % n;
  }
}

int orvanemesh::hilbert_split(point *vertexarray, int arraysize, int label0, int label1,
                              double xmin, double xmax, double ymin, double ymax, double zmin,
                              double zmax) {
  int axis = (label0 ^ label1) >> 1;  // labels 1, 2, 4 differ in bit 0, 1, 2
  double split;
  if (axis == 0) {
    split = 0.5 * (xmin + xmax);
  } else if (axis == 1) {
    split = 0.5 * (ymin + ymax);
  } else {
    split = 0.5 * (zmin + zmax);
  }
  // Points on the split value always go to the back part.
  bool frontabove = (label0 & (1 << axis)) != 0;
  int i = 0, j = arraysize - 1;
  while (true) {
    if (frontabove) {
      while (i < arraysize && vertexarray[i][axis] > split) i++;
      while (j >= 0 && !(vertexarray[j][axis] > split)) j--;
    } else {
      while (i < arraysize && vertexarray[i][axis] < split) i++;
      while (j >= 0 && !(vertexarray[j][axis] < split)) j--;
    }
    if (i == j + 1) break;
    point swap = vertexarray[i];
    vertexarray[i] = vertexarray[j];
    vertexarray[j] = swap;
  }
  return i;
}

void orvanemesh::hilbert_sort3(point *vertexarray, int arraysize, int e, int d, int depth,
                               double xmin, double xmax, double ymin, double ymax, double zmin,
                               double zmax) {
  const int *t = hilberttransform[e][d];
  int p[9];
  p[0] = 0;
  p[8] = arraysize;
  p[4] = hilbert_split(vertexarray, p[8], t[3], t[4], xmin, xmax, ymin, ymax, zmin, zmax);
  p[2] = hilbert_split(vertexarray, p[4], t[1], t[2], xmin, xmax, ymin, ymax, zmin, zmax);
  p[1] = hilbert_split(vertexarray, p[2], t[0], t[1], xmin, xmax, ymin, ymax, zmin, zmax);
  p[3] = p[2] + hilbert_split(&vertexarray[p[2]], p[4] - p[2], t[2], t[3], xmin, xmax, ymin,
                              ymax, zmin, zmax);
  p[6] = p[4] + hilbert_split(&vertexarray[p[4]], p[8] - p[4], t[5], t[6], xmin, xmax, ymin,
                              ymax, zmin, zmax);
  p[5] = p[4] + hilbert_split(&vertexarray[p[4]], p[6] - p[4], t[4], t[5], xmin, xmax, ymin,
                              ymax, zmin, zmax);
  p[7] = p[6] + hilbert_split(&vertexarray[p[6]], p[8] - p[6], t[6], t[7], xmin, xmax, ymin,
                              ymax, zmin, zmax);

  int maxdepth = behavior->hilbertmaxdepth;
  if (maxdepth <= 0 || maxdepth > hilbertdepthcap) maxdepth = hilbertdepthcap;
  if (depth + 1 >= maxdepth) return;

  double xmid = 0.5 * (xmin + xmax);
  double ymid = 0.5 * (ymin + ymax);
  double zmid = 0.5 * (zmin + zmax);
  for (int w = 0; w < 8; w++) {
    int count = p[w + 1] - p[w];
    // A cell of fewer than two points is sorted already, whatever the leaf size.
    if (count < 2 || count <= behavior->hilbertleafsize) continue;
    int ew = e, i = 0;
    if (w > 0) {
      ew = e ^ rotatelabel(graycode(2 * ((w - 1) / 2)), d + 1, 3);
      i = (w & 1) ? w : w - 1;
    }
    int dw = (d + hilberttrailingones[i] + 1) % 3;
    int label = t[w];
    hilbert_sort3(&vertexarray[p[w]], count, ew, dw, depth + 1,
                  (label & 1) ? xmid : xmin, (label & 1) ? xmax : xmid,
                  (label & 2) ? ymid : ymin, (label & 2) ? ymax : ymid,
                  (label & 4) ? zmid : zmin, (label & 4) ? zmax : zmid);
  }
}

// The levels are sorted from the outermost in: each level is a disjoint slice of
// the array sorted in the box of the whole point set, so the order of the sorts
// does not matter and no recursion is needed.
void orvanemesh::brio_multiscale_sort(point *vertexarray, int arraysize, int threshold,
                                      double ratio, int &levels) {
  int n = arraysize;
  while (n > 0 && n >= threshold) {
    levels++;
    int m = (int)(n * ratio);
    if (m >= n || m < 0) m = 0;  // a ratio of 1 or more makes no smaller level
    hilbert_sort3(&vertexarray[m], n - m, 0, 0, 0, bboxxmin, bboxxmax, bboxymin, bboxymax,
                  bboxzmin, bboxzmax);
    n = m;
  }
  if (n > 0) {
    hilbert_sort3(vertexarray, n, 0, 0, 0, bboxxmin, bboxxmax, bboxymin, bboxymax, bboxzmin,
                  bboxzmax);
  }
}
