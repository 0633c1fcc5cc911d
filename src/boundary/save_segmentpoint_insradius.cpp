// save_segmentpoint_insradius.cpp: orvanemesh::save_segmentpoint_insradius(),
// the insertion radius of a new Steiner point on a segment. A parent that is
// a Steiner point of an adjacent segment or facet passes on its own radius,
// so that splits near a shared vertex do not cascade.

#include <algorithm>
#include <cassert>
#include <cmath>

#include "mesh/orvanemesh.h"

void orvanemesh::save_segmentpoint_insradius(point newpoint, point parent, double r) {
  double rv = r;
  face seg, host;
  sdecode(pointtoshellface(newpoint), seg);
  assert(seg.shell != nullptr);
  const verttype ptype = pointtype(parent);
  if (ptype == PT_SEGSTEINER) {
    sdecode(pointtoshellface(parent), host);
    assert(host.shell != nullptr && "a boundary Steiner point names its host");
    if (segsegadjacent(&seg, &host)) rv = std::max(r, pointinsradius(parent));
  } else if (ptype == PT_FACETSTEINER) {
    sdecode(pointtoshellface(parent), host);
    assert(host.shell != nullptr && "a boundary Steiner point names its host");
    if (segfacetadjacent(&seg, &host)) rv = std::max(r, pointinsradius(parent) / std::sqrt(2.0));
  }
  setpointinsradius(newpoint, rv);
}
