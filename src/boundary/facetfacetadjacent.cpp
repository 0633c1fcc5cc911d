// facetfacetadjacent.cpp: orvanemesh::facetfacetadjacent(), whether two
// subfaces lie on different facets sharing at least one vertex. Reads the
// facet map; the point marks it sets are clear when it returns.

#include <cassert>

#include "mesh/orvanemesh.h"

bool orvanemesh::facetfacetadjacent(face *sub1, face *sub2) {
  const int k1 = shelltag(sub1->shell), k2 = shelltag(sub2->shell);
  assert(k1 >= 0 && k1 < mapfacetcount && k2 >= 0 && k2 < mapfacetcount);
  if (k1 == k2) return false;
  const int first1 = verticesbyfacetstart[k1], end1 = verticesbyfacetstart[k1 + 1];
  for (int i = first1; i < end1; i++) pinfect(verticesbyfacet[i]);
  int count = 0;
  for (int i = verticesbyfacetstart[k2]; i < verticesbyfacetstart[k2 + 1]; i++) {
    if (pinfected(verticesbyfacet[i])) count++;
  }
  for (int i = first1; i < end1; i++) puninfect(verticesbyfacet[i]);
  return count > 0;
}
