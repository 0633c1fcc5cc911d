// splitsegment.cpp: orvanemesh::splitsegment(), puts a Steiner point on a
// subsegment that must be split: placed from the encroaching vertex (or at
// the midpoint) and inserted with the split of the subsegment and of the
// subfaces around it, then Lawson flips. A segment point that would
// encroach a subsegment of an adjacent facet is dropped without a mark.
// Touches the mesh through insertpoint and the flips, the Steiner counters
// and the budget.

#include <vector>

#include "frame/behavior.h"
#include "mesh/orvanemesh.h"
#include "quality/refineint.h"

// The subfaces around SEG, from the one it links, following each subface's
// link at that edge until the ring closes. False when SEG has no subface or
// a link of the ring is empty; RING then holds what was met.
static bool subfacering(orvanemesh &m, const face &seg, std::vector<face> &ring) {
  ring.clear();
  face start, s;
  orvanemesh::spivot(face(seg.shell, 0), start);
  if (start.shell == nullptr) return false;
  s = start;
  const int64_t limit = m.subfacepool->liveitems;
  do {
    ring.push_back(s);
    orvanemesh::spivotself(s);
    if (s.shell == nullptr) return false;
    if (static_cast<int64_t>(ring.size()) > limit) brokenturn(m, "splitsegment");
  } while (s.shell != start.shell);
  return true;
}

int orvanemesh::splitsegment(face *seg, point encroacher, double, point, point, int sizeflag,
                             int checkflags) {
  orvanebehavior *b = behavior;
  if (!sizeflag && ssplitfailed(*seg)) return 0;

  std::vector<face> &ring = refinering;
  const bool closed = subfacering(*this, *seg, ring);
  if (b->preservesurface) {
    if (!shellhasbound) return 0;
    // A segment without its own bound may still be split when every facet
    // at it may be.
    if (shellbound(seg->shell) == 0.0) {
      if (!closed) return 0;
      for (const face &s : ring) {
        if (shellbound(s.shell) == 0.0) return 0;
      }
    }
  }

  point newpoint;
  makepoint(&newpoint, PT_SEGSTEINER);
  getsteinerptonsegment(seg, encroacher, newpoint);

  // Without -D a point that encroaches a subsegment bounding an adjacent
  // facet waits: that subsegment is split first when its turn comes.
  if (!sizeflag && !b->nosegencroachtest) {
    for (const face &s0 : ring) {
      face e = s0;
      for (int k = 0; k < 2; k++) {
        snextself(e);
        face other;
        sspivot(e, other);
        if (other.shell != nullptr && checkseg4encroach(sorg(other), sdest(other), newpoint)) {
          pointdealloc(newpoint);
          return 0;
        }
      }
    }
  }

  triface searchtet;
  sstpivot1(*seg, searchtet);
  face nosubface;
  insertvertexflags ivf;
  ivf.location = ONTETEDGE;
  ivf.cavitybyinsphere = 3;
  ivf.queueforflips = 2;
  ivf.splitboundary = 1;
  ivf.validatecavity = 1;
  ivf.respectboundary = 1;
  ivf.rejectmask = b->metric ? 4 : 0;
  ivf.queuemask = checkflags;
  ivf.assignsize = b->metric ? 1 : 0;
  ivf.surfacelocation = GIVENSTAR;
  ivf.surfacecavitybyincircle = 3;
  ivf.findnearest = trackinsertradius;

  face splitseg = *seg;
  if (insertpoint(newpoint, &searchtet, &nosubface, &splitseg, &ivf)) {
    steinersonsegments++;
    if (steinerbudget > 0) steinerbudget--;
    if (trackinsertradius) save_segmentpoint_insradius(newpoint, ivf.nearestvertex, ivf.nearestdistance);
    refinelawson(*this, checkflags);
    return 1;
  }
  if (ivf.location == TOOCLOSETOVERTEX) toosmallfeature(*this, searchtet);
  pointdealloc(newpoint);
  smarksplitfailed(*seg);
  return 0;
}
