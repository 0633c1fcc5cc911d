// report_overlapping_facets.cpp: orvanemesh::report_overlapping_facets(),
// the report of two facets that overlap or nearly overlap at a shared
// segment. Prints and exits; changes nothing.

#include <cstdio>

#include "frame/behavior.h"
#include "frame/orvane.h"
#include "mesh/orvanemesh.h"

// Names both triangles by the edge of f1 and tells them apart by their apexes, so f2 must be
// handed in at that same edge.
void orvanemesh::report_overlapping_facets(face *f1, face *f2, double angle) {
  point pa = sorg(*f1), pb = sdest(*f1), pc = sapex(*f1), pd = sapex(*f2);
  const int mark1 = shellmark(f1->shell), mark2 = shellmark(f2->shell);
  // One apex on a shared edge means the same three vertices; equal marks then make it a duplicate,
  // and the angle is ignored.
  if (pc == pd) {
    std::printf(mark1 == mark2 ? "Found two duplicated facets.\n" : "Found two overlapping facets.\n");
  } else {
    std::printf("Found two %s self-intersecting facets.\n", angle > 0.0 ? "nearly" : "exactly");
  }
  std::printf("  1st: [%d, %d, %d] #%d\n", pointindex(pa), pointindex(pb), pointindex(pc), mark1);
  std::printf("  2nd: [%d, %d, %d] #%d\n", pointindex(pa), pointindex(pb), pointindex(pd), mark2);
  // The angle arrives in radians, so 0.001 prints as about 0.0573; at zero there is no angle to
  // show.
  if (pc != pd && angle > 0.0) {
    std::printf("The dihedral angle between them is %g degree.\n", angle / PI * 180.0);
    std::printf("Hint:  You may use -p/# to decrease the dihedral angle");
    std::printf("  tolerance %g (degree).\n", behavior->facetoverlapangle);
  }
  terminateorvane(this, ORVANE_SELFINTERSECT);
}
