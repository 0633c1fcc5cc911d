// improvequalitybyflips.cpp: orvanemesh::improvequalitybyflips(), the flip
// pass of optimisation: for each bad tetrahedron of unflippablefaces, the
// edges at its too large dihedral angles are removed by n-to-m flips that
// must improve the worst angle (undone otherwise), at link levels rising up
// to the optimisation level. Touches tetrahedra through the flips,
// unflippablefaces (replaced by the failures), cavitytets, currentlinklevel
// and, while it runs, the switch record's linklevel and flipstarlimit.
#include <cstdio>
#include <utility>

#include "frame/behavior.h"
#include "quality/optimizeint.h"

long orvanemesh::improvequalitybyflips() {
  const int verbose = behavior->verbose;
  const int savedcurrentlevel = currentlinklevel;
  const int savedlinklevel = behavior->linklevel;
  const int savedstarlimit = behavior->flipstarlimit;
  currentlinklevel = 1;
  behavior->linklevel = -1;
  behavior->flipstarlimit = 10;

  flipconstraints fc;
  fc.undoflips = 1;
  fc.recordnewtets = 1;
  fc.improveangle = 1;
  fc.checkeligibility = 1;

  arraypool *work = unflippablefaces;
  arraypool *failed = new arraypool(sizeof(badface), optint::LISTBLOCKLOG);
  arraypool *followup = new arraypool(sizeof(badface), optint::LISTBLOCKLOG);
  unflippablefaces = failed;
  long total = 0;

  for (;;) {
    long repaired = 0;
    for (;;) {
      if (verbose > 1)
        std::printf("    Improving mesh qualiy by flips [%d]#:  %ld.\n", currentlinklevel,
                    static_cast<long>(work->objectcount));
      for (int64_t k = 0; k < work->objectcount; k++) {
        badface &bf = optint::entryat(work, k);
        if (!optint::lookup(*this, bf)) continue;
        if (bf.tetface.ver != 11) {
          bf = optint::entryfor(*this, bf.tetface.tet, true);
        } else if (bf.priority == 0.0) {
          optint::measure(*this, bf);  // queued by the smoothing unmeasured
        }
        bool done = false;
        for (int e = 0; e < 6 && !done; e++) {
          if (!(bf.center[e] < cosoptmaxdihedral)) continue;
          // A failed removal is undone by new records with other slot
          // orders, so the edge is found by its ends, not by a version.
          triface edge;
          if (!getedge(optint::edgeend(bf, e, 0), optint::edgeend(bf, e, 1), &edge)) continue;
          fc.maxcosinein = bf.center[e];
          fc.maxcosineout = 0.0;
          done = removeedgebyflips(&edge, &fc) == 2;
        }
        if (!done) {
          optint::append(failed, bf);
          continue;
        }
        if (cosoptmaxdihedral > fc.maxcosineout) {
          // Some new tetrahedron is still bad: it is tried again.
          for (int64_t j = 0; j < cavitytets->objectcount; j++) {
            const triface *t = static_cast<triface *>(cavitytets->fastlookup(j));
            if (t->tet == nullptr || isdeadtet(t->tet) || ishulltet(*t)) continue;
            badface nb = optint::entryfor(*this, t->tet, true);
            if (nb.priority < cosoptmaxdihedral) optint::append(followup, nb);
          }
        }
        cavitytets->restart();
        repaired++;
      }
      work->restart();
      if (followup->objectcount == 0) break;
      std::swap(work, followup);
    }
    total += repaired;
    if (verbose > 1) std::printf("    Removed %ld bad tets.\n", repaired);
    if (failed->objectcount == 0) {
      // followup is empty here; it becomes the list left behind.
      std::swap(followup, failed);
      unflippablefaces = failed;
      break;
    }
    if (currentlinklevel >= behavior->optimizationlevel) break;
    currentlinklevel += behavior->linklevelstep;
    std::swap(work, failed);
    unflippablefaces = failed;  // the emptied work list
  }

  currentlinklevel = savedcurrentlevel;
  behavior->linklevel = savedlinklevel;
  behavior->flipstarlimit = savedstarlimit;
  delete work;
  delete followup;
  return total;
}
