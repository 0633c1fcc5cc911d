// tri_edge_test.cpp: orvanemesh::tri_edge_test(), tri_edge_tail() with the
// orientations of the segment's ends computed here.
#include "mesh/orvanemesh.h"
#include "predicates/predicates.h"

int orvanemesh::tri_edge_test(point pa, point pb, point pc, point p, point q, point liftpoint,
                              int testlevel, int *contacttypes, int *contactpositions) {
  const double sp = orient3d(pa, pb, pc, p), sq = orient3d(pa, pb, pc, q);
  return tri_edge_tail(pa, pb, pc, p, q, liftpoint, sp, sq, testlevel, contacttypes,
                       contactpositions);
}
