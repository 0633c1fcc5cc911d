// improvequalitybysmoothing.cpp: orvanemesh::improvequalitybysmoothing(),
// the smoothing pass of optimisation: Steiner points in the volume that are
// corners of bad tetrahedra move inside their stars so that the largest
// dihedral angle there shrinks; what stays bad is listed for the next flip
// pass. Touches point coordinates, the tested marks of tetrahedra (cleared
// after each sweep), cavitytets and unflippablefaces (replaced).
#include <cstdio>
#include <utility>

#include "frame/behavior.h"
#include "quality/optimizeint.h"

namespace {

// Lists TET in NEWLIST unmeasured, marked so that it is listed once a sweep.
void listonce(orvanemesh &m, arraypool *newlist, tetrahedron tet) {
  m.marktest(triface(tet, 11));
  optint::append(newlist, optint::entryfor(m, tet, false));
}

}  // namespace

long orvanemesh::improvequalitybysmoothing(optparameters *opm) {
  const int verbose = behavior->verbose;
  arraypool *work = unflippablefaces;
  arraypool *newlist = new arraypool(sizeof(badface), optint::LISTBLOCKLOG);
  unflippablefaces = newlist;
  long total = 0;

  for (int sweep = 0; sweep < 2; sweep++) {
    if (verbose > 1)
      std::printf("    Improving mesh quality by smoothing [%d]#:  %ld.\n", sweep,
                  static_cast<long>(work->objectcount));
    long smoothed = 0;
    for (int64_t k = 0; k < work->objectcount; k++) {
      badface &bf = optint::entryat(work, k);
      if (!optint::lookup(*this, bf) || marktested(bf.tetface)) continue;
      optint::measure(*this, bf);
      if (!(bf.priority < cossmoothdihedral)) continue;
      opm->startvalue = bf.priority + 1.0;
      const point corners[4] = {bf.faceorg, bf.facedest, bf.faceapex, bf.faceoppo};
      bool moved = false;
      for (int c = 0; c < 4 && !moved; c++) {
        if (pointtype(corners[c]) != PT_VOLSTEINER) continue;
        getvertexstar(1, corners[c], cavitytets, nullptr, nullptr);
        opm->stepfraction = 0.001;
        // A star that reaches the hull has no bounded link to move in.
        if (optint::touchesthehull(*this, cavitytets) ||
            optint::smoothrepeatedly(*this, corners[c], cavitytets, opm) == 0) {
          cavitytets->restart();
          continue;
        }
        moved = true;
        smoothed++;
        if (cossmoothdihedral > opm->bestvalue - 1.0) {
          // The star still holds a bad tetrahedron.
          for (int64_t j = 0; j < cavitytets->objectcount; j++) {
            tetrahedron tet = static_cast<triface *>(cavitytets->fastlookup(j))->tet;
            if (marktested(triface(tet, 11))) continue;
            badface nb = optint::entryfor(*this, tet, true);
            if (nb.priority < cossmoothdihedral) listonce(*this, newlist, tet);
          }
        }
        cavitytets->restart();
      }
      if (!moved) listonce(*this, newlist, bf.tetface.tet);
    }
    total += smoothed;
    work->restart();
    for (int64_t k = 0; k < newlist->objectcount; k++)
      unmarktest(optint::entryat(newlist, k).tetface);
    if (verbose > 1) std::printf("    Smooth %ld points.\n", smoothed);
    if (smoothed == 0 || sweep == 1) break;
    std::swap(work, newlist);
    unflippablefaces = newlist;
    if (work->objectcount == 0) break;
  }

  delete work;
  return total;
}
