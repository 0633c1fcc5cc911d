// constraineddelaunay.cpp: orvanemesh::constraineddelaunay(), the driver of
// the constrained Delaunay tetrahedralization of a PLC: the segment and
// facet maps, segment recovery, then facet recovery, each fed from its
// pending list in a random order. Touches the whole mesh through its stages.

#include <cstdio>
#include <ctime>

#include "boundary/cdtint.h"
#include "frame/behavior.h"

void orvanemesh::constraineddelaunay(long &segmenttime) {
  if (!behavior->quiet) std::printf("Constrained Delaunay...\n");
  if (trackinsertradius) {
    makesegmentendpointsmap();
    makefacetverticesmap();
  }

  if (behavior->verbose) std::printf("  Delaunizing segments.\n");
  segmentsbonded = 1;
  cdt::shuffleinto(this, subsegmentpool, pendingsegments);
  delaunizesegments();
  if (behavior->verbose) std::printf("  Inserted %ld Steiner points.\n", static_cast<long>(steinersonsegments));
  segmenttime = static_cast<long>(std::clock());

  if (behavior->verbose) std::printf("  Constraining facets.\n");
  const int64_t flipped = flippedregioncount, remeshed = remeshedcavitycount;
  const int64_t enlarged = enlargedcavitycount, segsteiners = steinersonsegments;
  subfacesbonded = 1;
  cdt::shuffleinto(this, subfacepool, pendingsubfaces);
  constrainedfacets();

  if (behavior->verbose) {
    if (flippedregioncount > flipped) {
      std::printf("  Remeshed %ld regions.\n", static_cast<long>(flippedregioncount - flipped));
    }
    if (remeshedcavitycount > remeshed) {
      std::printf("  Remeshed %ld cavities", static_cast<long>(remeshedcavitycount - remeshed));
      if (enlargedcavitycount != enlarged) {
        std::printf(" (%ld enlarged)", static_cast<long>(enlargedcavitycount - enlarged));
      }
      std::printf(".\n");
    }
    const long s = static_cast<long>(steinersonsegments - segsteiners);
    const long f = static_cast<long>(steinersonfacets);
    if (s + f > 0) std::printf("  Inserted %ld (%ld, %ld) refine points.\n", s + f, s, f);
  }
}
