// lawsonflip.cpp: orvanemesh::lawsonflip(), Lawson flipping in a facet
// triangulation: queued subface edges are flipped until each is locally
// Delaunay in the facet's plane. Touches subfaces and the Lawson stack.
#include <cstdio>

#include "frame/behavior.h"
#include "mesh/orvanemesh.h"

long orvanemesh::lawsonflip() {
  if (behavior->verbose > 2) {
    std::printf("      Lawson flip %ld edges.\n", static_cast<long>(fliprecordpool->liveitems));
  }
  long flipcount = 0;
  while (lawsonstacktop != nullptr) {
    badface *rec = lawsonstacktop;
    face sh = rec->subface;
    point forg = rec->faceorg, fdest = rec->facedest;
    lawsonstacktop = rec->next;
    fliprecordpool->dealloc(rec);

    // Stale records (dead subface, edge flipped away) and edges that may
    // not flip (a segment, the facet's boundary) are dropped untested.
    if (isdeadshell(sh.shell) || sorg(sh) != forg || sdest(sh) != fdest) continue;
    face seg, across;
    sspivot(sh, seg);
    if (seg.shell != nullptr) continue;
    spivot(sh, across);
    if (across.shell == nullptr) continue;

    if (incircle3d(forg, fdest, sapex(sh), sapex(across)) < 0) {
      face pair[2] = {sh, across};
      flip22(pair, 1, 0);
      flipcount++;
    }
  }
  if (behavior->verbose > 2) std::printf("      Performed %ld flips.\n", flipcount);
  return flipcount;
}
