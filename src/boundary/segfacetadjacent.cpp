// segfacetadjacent.cpp: orvanemesh::segfacetadjacent(), whether exactly one
// end vertex of a subsegment's segment is a vertex of a subface's facet.
// Reads both maps; the point marks it sets are clear when it returns.

#include <cassert>

#include "mesh/orvanemesh.h"

bool orvanemesh::segfacetadjacent(face *seg, face *sub) {
  const int ks = shelltag(seg->shell), kf = shelltag(sub->shell);
  assert(ks >= 0 && ks < mapsegmentcount && kf >= 0 && kf < mapfacetcount);
  const point a = endpointsbysegment[2 * ks], b = endpointsbysegment[2 * ks + 1];
  pinfect(a);
  pinfect(b);
  int count = 0;
  for (int i = verticesbyfacetstart[kf]; i < verticesbyfacetstart[kf + 1]; i++) {
    if (pinfected(verticesbyfacet[i])) count++;
  }
  puninfect(a);
  puninfect(b);
  // A segment with both ends on the facet lies in it or spans it.
  return count == 1;
}
