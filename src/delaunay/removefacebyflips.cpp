// removefacebyflips.cpp: orvanemesh::removefacebyflips(), a face removed by
// one 2-3 flip when the edge between its two opposite vertices crosses it,
// else by removing the first of its edges that blocks that flip. Touches
// tetrahedra through the flips.
#include "mesh/orvanemesh.h"
#include "predicates/predicates.h"

int orvanemesh::removefacebyflips(triface *flipface, flipconstraints *fc) {
  triface ft[3];
  ft[0] = *flipface;
  fsym(ft[0], ft[1]);
  point pa = org(ft[0]), pb = dest(ft[0]), pc = apex(ft[0]);
  point pd = oppo(ft[0]), pe = oppo(ft[1]);
  // Faces of hull tetrahedra are not removed: their tests would read the
  // infinite vertex as a point.
  for (point p : {pa, pb, pc, pd, pe})
    if (p == infinitevertex) return 0;

  triface edge;
  if (orient3d(pa, pb, pd, pe) <= 0) {
    edge = ft[0];
  } else if (orient3d(pb, pc, pd, pe) <= 0) {
    enext(ft[0], edge);
  } else if (orient3d(pc, pa, pd, pe) <= 0) {
    eprev(ft[0], edge);
  } else {
    flip23(ft, 0, fc);
    return 1;
  }
  return removeedgebyflips(&edge, fc) == 2 ? 1 : 0;
}
