// delaunayrefinement.cpp: orvanemesh::delaunayrefinement(), the -q stage.
// Splits encroached or too long subsegments, then encroached or too large
// subfaces, then too large or badly shaped tetrahedra, each phase draining
// a queue filled with every element of its kind (-D1, -D2 stop earlier),
// under the -S budget. Owns the three queues and the two encroachment lists
// for its run; leaves the segment and facet maps in the mesh.

#include <cmath>
#include <cstdio>

#include "frame/behavior.h"
#include "mesh/orvanemesh.h"

// Queues every live element of POOL that is not queued yet, in pool order,
// as a handle of version 0.
static void queueall(orvanemesh &m, memorypool *pool, refinequeue *queue) {
  pool->traversalinit();
  for (shellface sh = m.shellfacetraverse(pool); sh != nullptr; sh = m.shellfacetraverse(pool)) {
    face s(sh, 0);
    m.enqueuesubface(queue, &s);
  }
}

// Counts what the queue ever issued into the work memory, then frees it.
static void releasequeue(orvanemesh &m, refinequeue *&queue) {
  if (queue == nullptr) return;
  m.workmemorybytes += static_cast<uint64_t>(queue->itemsize) * static_cast<uint64_t>(queue->issueditems);
  delete queue;
  queue = nullptr;
}

void orvanemesh::delaunayrefinement() {
  orvanebehavior *b = behavior;
  const int64_t flipsbefore = flip23total + flip32total + flip44total;

  if (!b->quiet) std::printf("Refining mesh...\n");
  if (b->verbose) {
    std::printf("  Min radius-edge ratio = %g.\n", b->minratio);
    std::printf("  Min dihedral   angle  = %g.\n", b->mindihedral);
  }

  // The budget counts the points this run adds; the interior vertices of a
  // reconstructed mesh are input, not Steiner points of this run.
  steinerbudget = b->steinerlimit;
  if (steinerbudget > 0) {
    const int64_t placed = steinersonsegments + steinersonfacets + steinersinside - reconstructedsteiners;
    if (placed >= b->steinerlimit) {
      if (!b->quiet) {
        std::printf("\nWarning:  ");
        std::printf("The desired number of Steiner points (%d) has reached.\n\n", b->steinerlimit);
      }
      return;
    }
    steinerbudget = b->steinerlimit - placed;
  }

  if (trackinsertradius && ((b->plc && b->preservesurface) || b->refine)) {
    makesegmentendpointsmap();
    makefacetverticesmap();
  }

  encroachedsegs = new arraypool(sizeof(face), 8);
  encroachedsubfaces = new arraypool(sizeof(badface), 8);

  if (!(b->preservesurface && !shellhasbound)) {
    if (b->verbose) std::printf("  Splitting encroached subsegments.\n");
    int64_t points = pointpool->liveitems;
    badsegmentpool = new refinequeue(sizeof(face), b->shellfacesperblock);
    queueall(*this, subsegmentpool, badsegmentpool);
    repairencsegs(1);
    if (b->verbose) std::printf("  Added %ld Steiner points.\n", static_cast<long>(pointpool->liveitems - points));

    if (b->refinelevel >= 2) {
      if (b->verbose) std::printf("  Splitting encroached subfaces.\n");
      points = pointpool->liveitems;
      const int64_t onsegs = steinersonsegments, onfacets = steinersonfacets;
      badsubfacepool = new refinequeue(sizeof(face), b->shellfacesperblock);
      queueall(*this, subfacepool, badsubfacepool);
      repairencfacs(2);
      if (b->verbose) {
        std::printf("  Added %ld (%ld,%ld) Steiner points.\n", static_cast<long>(pointpool->liveitems - points),
                    static_cast<long>(steinersonsegments - onsegs), static_cast<long>(steinersonfacets - onfacets));
      }
    }
  }

  if (b->refinelevel >= 3) {
    if (b->verbose) std::printf("  Splitting bad quality tets.\n");
    const int64_t points = pointpool->liveitems;
    const int64_t onsegs = steinersonsegments, onfacets = steinersonfacets, inside = steinersinside;
    cosmindihedral = std::cos(b->mindihedral / 180.0 * PI);
    badtetpool = new refinequeue(sizeof(triface), b->tetsperblock);
    tetpool->traversalinit();
    for (tetrahedron tet = tetrahedrontraverse(); tet != nullptr; tet = tetrahedrontraverse()) {
      triface t(tet, 0);
      enqueuetetrahedron(&t);
    }
    repairbadtets(4);
    if (b->verbose) {
      std::printf("  Added %ld (%ld,%ld,%ld) Steiner points.\n", static_cast<long>(pointpool->liveitems - points),
                  static_cast<long>(steinersonsegments - onsegs), static_cast<long>(steinersonfacets - onfacets),
                  static_cast<long>(steinersinside - inside));
    }
  }

  const int64_t flips = flip23total + flip32total + flip44total - flipsbefore;
  if (b->verbose && flips > 0) std::printf("  Performed %ld flips.\n", static_cast<long>(flips));
  if (steinerbudget == 0 && !b->quiet) {
    std::printf("\nWarnning:  ");
    std::printf("The desired number of Steiner points (%d) is reached.\n\n", b->steinerlimit);
  }

  delete encroachedsegs;
  encroachedsegs = nullptr;
  delete encroachedsubfaces;
  encroachedsubfaces = nullptr;
  releasequeue(*this, badsegmentpool);
  releasequeue(*this, badsubfacepool);
  releasequeue(*this, badtetpool);
}
