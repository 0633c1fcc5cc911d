// recoverdelaunay.cpp: orvanemesh::recoverdelaunay(), brings the mesh as
// close to Delaunay as flips allow after stages that break the property:
// Lawson flipping of every face, then removal by n-to-m flips of the edges
// Lawson flipping could not flip, at rising link levels. The objective, the
// sum of the lifted-prism volumes, is kept current through every flip.
// Touches tetrahedra through the flips, the Lawson stack, unflippablefaces,
// cavitytets, currentlinklevel and the switch record's linklevel.
#include <cstdio>
#include <utility>

#include "frame/behavior.h"
#include "mesh/orvanemesh.h"

namespace {

// Pushes the face of T unless it is queued from either side.
void pushface(orvanemesh &m, const triface &t) {
  triface n;
  orvanemesh::fsym(t, n);
  if (m.facemarked(t) || m.facemarked(n)) return;
  m.flippush(m.lawsonstacktop, &t);
}

void pushfaces(orvanemesh &m, tetrahedron tet) {
  for (int f = 0; f < 4; f++) pushface(m, triface(tet, f));
}

void append(arraypool *list, const badface &bf) {
  badface *slot;
  list->newindex(reinterpret_cast<void **>(&slot));
  *slot = bf;
}

}  // namespace

void orvanemesh::recoverdelaunay() {
  const int verbose = behavior->verbose;
  if (!behavior->quiet) std::printf("Recovering Delaunayness...\n");

  prismvolumesum = 0.0;
  tetpool->traversalinit();
  for (tetrahedron tet = tetrahedrontraverse(); tet != nullptr; tet = tetrahedrontraverse()) {
    pushfaces(*this, tet);
    point *c = reinterpret_cast<point *>(tet) + 4;
    prismvolumesum += tetprismvol(c[0], c[1], c[2], c[3]);
  }

  flipconstraints fc;
  fc.volumetolerance = behavior->tolerance * prismvolumesum * 0.001;
  if (verbose) std::printf("  Initial obj = %.17g\n", prismvolumesum);
  if (verbose > 1)
    std::printf("    Recover Delaunay [Lawson] : %ld\n", static_cast<long>(fliprecordpool->liveitems));
  fc.trackvolume = 1;
  fc.queuelevel = 2;
  lawsonflip3d(&fc);
  if (verbose > 1) std::printf("    obj (after Lawson) = %.17g\n", prismvolumesum);
  if (unflippablefaces->objectcount == 0) return;

  // Edge removal: the edges Lawson flipping left, each undone when it fails.
  currentlinklevel = 1;
  fc.undoflips = 1;
  fc.recordnewtets = 1;
  fc.queuelevel = 0;
  behavior->linklevel = -1;
  const int savedstarlimit = behavior->flipstarlimit;
  behavior->flipstarlimit = 10;
  arraypool *work = unflippablefaces;
  arraypool *failed = new arraypool(sizeof(badface), 10);
  unflippablefaces = new arraypool(sizeof(badface), 10);

  for (;;) {
    if (work->objectcount == 0) {
      if (verbose) std::printf("  Final obj  = %.17g\n", prismvolumesum);
      break;
    }
    if (verbose > 1)
      std::printf("    Recover Delaunay [level = %2d] #:  %ld.\n", currentlinklevel,
                  static_cast<long>(work->objectcount));
    // Entries appended by the Lawson runs below are reached in this loop.
    for (int64_t k = 0; k < work->objectcount; k++) {
      badface *bf = static_cast<badface *>(work->fastlookup(k));
      // Flips replace records: the edge is found again by its ends.
      triface edge;
      if (!getedge(bf->faceorg, bf->facedest, &edge)) continue;
      bf->tetface = edge;
      if (removeedgebyflips(&bf->tetface, &fc) != 2) {
        fc.volumedelta = 0.0;  // the flips were undone
        append(failed, *bf);
        continue;
      }
      prismvolumesum += fc.volumedelta;
      fc.volumedelta = 0.0;
      for (int64_t j = 0; j < cavitytets->objectcount; j++) {
        const triface *t = static_cast<triface *>(cavitytets->fastlookup(j));
        if (t->tet != nullptr && !isdeadtet(t->tet)) pushfaces(*this, t->tet);
      }
      cavitytets->restart();
      fc.queuelevel = 2;
      lawsonflip3d(&fc);
      fc.queuelevel = 0;
      for (int64_t j = 0; j < unflippablefaces->objectcount; j++)
        append(work, *static_cast<badface *>(unflippablefaces->fastlookup(j)));
      unflippablefaces->restart();
    }
    if (verbose > 1)
      std::printf("    obj (after level %d) = %.17g.\n", currentlinklevel, prismvolumesum);
    work->restart();
    if (failed->objectcount > 0) {
      if (currentlinklevel >= behavior->delaunayrecoverylevel) {
        if (verbose > 1)
          std::printf("    %ld non-Delaunay edges remained.\n", static_cast<long>(failed->objectcount));
        if (verbose) std::printf("  Final obj  = %.17g\n", prismvolumesum);
        break;
      }
      currentlinklevel += behavior->linklevelstep;
    }
    std::swap(work, failed);
  }

  behavior->flipstarlimit = savedstarlimit;
  delete work;
  delete failed;
}
