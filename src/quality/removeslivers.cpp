// removeslivers.cpp: orvanemesh::removeslivers(), the splitting pass of
// optimisation: each sliver of unflippablefaces is split at the edge
// opposite a bad dihedral angle, while the Steiner budget lasts; the bad
// tetrahedra the splits make are listed for the next flip pass. Touches
// tetrahedra and points through splitsliver(), badtetpool (walked and
// restarted after each split) and unflippablefaces (replaced).
#include <cstdio>
#include <utility>

#include "frame/behavior.h"
#include "quality/optimizeint.h"

long orvanemesh::removeslivers(int queuemask) {
  const int verbose = behavior->verbose;
  arraypool *work = unflippablefaces;
  arraypool *newlist = new arraypool(sizeof(badface), optint::LISTBLOCKLOG);
  unflippablefaces = newlist;
  long total = 0;
  if (work->objectcount == 0 || steinerbudget == 0) {
    delete work;
    return 0;
  }

  for (int sweep = 0; sweep < 2; sweep++) {
    if (verbose > 1)
      std::printf("    Splitting bad quality tets [%d]#:  %ld.\n", sweep,
                  static_cast<long>(work->objectcount));
    if (steinerbudget == 0) {
      // Out of Steiner points: the remaining slivers are no longer tracked.
      if (verbose > 1) std::printf("    Split %ld tets.\n", 0L);
      break;
    }
    long split = 0;
    for (int64_t k = 0; k < work->objectcount && steinerbudget != 0; k++) {
      badface &bf = optint::entryat(work, k);
      if (!optint::lookup(*this, bf)) continue;
      if (bf.priority == 0.0 || bf.tetface.ver != 11) optint::measure(*this, bf);
      if (!(bf.priority < cossliverdihedral)) continue;
      bool done = false;
      for (int e = 0; e < 6 && !done; e++) {
        if (!(bf.center[e] < cossliverdihedral)) continue;
        triface t(bf.tetface.tet, edge2ver[e]);
        if (bf.tetface.ver != 11) {
          // Other slot order: the edge of cosine e is found by its ends.
          point p = optint::edgeend(bf, e, 0), q = optint::edgeend(bf, e, 1);
          for (t.ver = 0; t.ver < 12; t.ver++)
            if (org(t) == p && dest(t) == q) break;
        }
        done = splitsliver(t, bf.center[e], queuemask) == 1;
      }
      if (!done) {
        optint::append(newlist, bf);
        continue;
      }
      split++;
      badtetpool->traversalinit();
      for (void *item = badtetpool->traverse(); item != nullptr; item = badtetpool->traverse()) {
        triface *t = static_cast<triface *>(item);
        unmarktetqueued(*t);
        badface nb = optint::entryfor(*this, t->tet, true);
        if (nb.priority < cossliverdihedral) optint::append(newlist, nb);
      }
      badtetpool->restart();
    }
    total += split;
    work->restart();
    if (verbose > 1) std::printf("    Split %ld tets.\n", split);
    if (split == 0 || sweep == 1) break;
    std::swap(work, newlist);
    unflippablefaces = newlist;
    if (work->objectcount == 0 || steinerbudget == 0) break;
  }

  delete work;
  return total;
}
