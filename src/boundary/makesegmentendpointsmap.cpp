// makesegmentendpointsmap.cpp: orvanemesh::makesegmentendpointsmap(), the
// numbering of the segments (chains of subsegments linked at their ends) and
// the map from each segment number to its two end vertices.
// Writes shelltag of every subsegment; touches no other record.

#include <cassert>
#include <cstdio>

#include "frame/behavior.h"
#include "mesh/orvanemesh.h"

// A subsegment's chain links: slot 1 at the destination end of version 0,
// slot 2 at its origin end; slots 3 and 4 its origin and destination.
static shellface chainlink(shellface sh, int slot) { return shelladdress(sh[slot]); }

// Tags every piece of the chain that starts at the open end of FIRST (its
// origin when FROMORIGIN, else its destination) with K; returns the far end.
static point walkchain(orvanemesh *m, shellface first, bool fromorigin, int k) {
  m->setshelltag(first, k);
  point farend = static_cast<point>(first[fromorigin ? 4 : 3]);
  shellface next = chainlink(first, fromorigin ? 1 : 2);
  while (next != nullptr) {
    m->setshelltag(next, k);
    // Pieces of one chain need not run the same way.
    if (static_cast<point>(next[3]) == farend) {
      farend = static_cast<point>(next[4]);
      next = chainlink(next, 1);
    } else {
      farend = static_cast<point>(next[3]);
      next = chainlink(next, 2);
    }
  }
  return farend;
}

void orvanemesh::makesegmentendpointsmap() {
  assert(trackinsertradius && "shelltag is reserved only with trackinsertradius");
  if (behavior->verbose > 0) printf("  Creating the segment-endpoints map.\n");

  // A tag of -1 marks a piece not yet numbered, so a chain whose two end
  // pieces both have an open origin end is numbered once, not twice.
  subsegmentpool->traversalinit();
  for (shellface sh = shellfacetraverse(subsegmentpool); sh != nullptr;
       sh = shellfacetraverse(subsegmentpool)) {
    setshelltag(sh, -1);
  }

  arraypool ends(2 * sizeof(point), 10);
  // First the chains that start at a piece open at its origin end, in pool
  // order; then those whose end pieces are both open at their destinations.
  for (int pass = 0; pass < 2; pass++) {
    const int openslot = pass == 0 ? 2 : 1;
    subsegmentpool->traversalinit();
    for (shellface sh = shellfacetraverse(subsegmentpool); sh != nullptr;
         sh = shellfacetraverse(subsegmentpool)) {
      if (shelltag(sh) != -1 || chainlink(sh, openslot) != nullptr) continue;
      const int k = static_cast<int>(ends.objectcount);
      point *pair;
      ends.newindex(reinterpret_cast<void **>(&pair));
      pair[0] = static_cast<point>(sh[pass == 0 ? 3 : 4]);
      pair[1] = walkchain(this, sh, pass == 0, k);
    }
  }

  mapsegmentcount = ends.objectcount;
  if (behavior->verbose > 0) printf("  Found %ld segments.\n", static_cast<long>(mapsegmentcount));
  delete[] endpointsbysegment;
  endpointsbysegment = new point[2 * mapsegmentcount];
  for (int64_t k = 0; k < mapsegmentcount; k++) {
    const point *pair = static_cast<const point *>(ends.fastlookup(k));
    endpointsbysegment[2 * k] = pair[0];
    endpointsbysegment[2 * k + 1] = pair[1];
  }
  workmemorybytes += 16 * static_cast<uint64_t>(mapsegmentcount);
}
