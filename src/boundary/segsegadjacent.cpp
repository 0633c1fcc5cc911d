// segsegadjacent.cpp: orvanemesh::segsegadjacent(), whether two subsegments
// lie on different segments that share an end vertex. Reads the segment map.

#include <cassert>

#include "mesh/orvanemesh.h"

bool orvanemesh::segsegadjacent(face *seg1, face *seg2) {
  const int k1 = shelltag(seg1->shell), k2 = shelltag(seg2->shell);
  assert(k1 >= 0 && k1 < mapsegmentcount && k2 >= 0 && k2 < mapsegmentcount);
  if (k1 == k2) return false;
  const point a1 = endpointsbysegment[2 * k1], b1 = endpointsbysegment[2 * k1 + 1];
  const point a2 = endpointsbysegment[2 * k2], b2 = endpointsbysegment[2 * k2 + 1];
  return a1 == a2 || a1 == b2 || b1 == a2 || b1 == b2;
}
