// makeindex2pointmap.cpp: the map from point numbers to point records, built
// while the points are numbered consecutively in pool order.

#include <cstdio>

#include "frame/behavior.h"
#include "io/orvaneio.h"
#include "mesh/orvanemesh.h"

// Entry firstnumber + k is the k-th live point; the caller releases the
// array with delete[].
void orvanemesh::makeindex2pointmap(point *&idx2verlist) {
  if (behavior->verbose > 1) std::printf("  Constructing mapping from indices to points.\n");
  idx2verlist = new point[pointpool->liveitems + 1];
  pointpool->traversalinit();
  int idx = input->firstnumber;
  for (point p = pointtraverse(); p != nullptr; p = pointtraverse()) idx2verlist[idx++] = p;
}
