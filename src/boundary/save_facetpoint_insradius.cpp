// save_facetpoint_insradius.cpp: orvanemesh::save_facetpoint_insradius(), the
// insertion radius of a new Steiner point on a facet. A parent that is a
// Steiner point of an adjacent segment or facet passes on its own radius.

#include <algorithm>
#include <cassert>
#include <cmath>

#include "mesh/orvanemesh.h"

void orvanemesh::save_facetpoint_insradius(point newpoint, point parent, double r) {
  double rv = r;
  face sub, host;
  sdecode(pointtoshellface(newpoint), sub);
  assert(sub.shell != nullptr);
  const verttype ptype = pointtype(parent);
  if (ptype == PT_SEGSTEINER) {
    sdecode(pointtoshellface(parent), host);
    assert(host.shell != nullptr && "a boundary Steiner point names its host");
    if (segfacetadjacent(&host, &sub)) rv = std::max(r, std::sqrt(2.0) * pointinsradius(parent));
  } else if (ptype == PT_FACETSTEINER) {
    sdecode(pointtoshellface(parent), host);
    assert(host.shell != nullptr && "a boundary Steiner point names its host");
    if (facetfacetadjacent(&host, &sub)) rv = std::max(r, pointinsradius(parent));
  }
  setpointinsradius(newpoint, rv);
}
