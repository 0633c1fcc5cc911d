// optimizeint.h: helpers shared by the stages of mesh optimisation
// (optimizemesh.cpp, improvequalitybyflips.cpp, improvequalitybysmoothing.cpp,
// removeslivers.cpp, splitsliver.cpp): the bad-tetrahedron entries of
// unflippablefaces, their lookup by corners, and repeated smoothing.
// Private to src/quality/, except that the polyhedron point of boundary
// recovery (boundary/addsteiner4recoversegment.cpp) smooths the same way.
#pragma once

#include "mesh/orvanemesh.h"

namespace optint {

// Bad-tetrahedron lists hold 2^10 entries per block.
const int LISTBLOCKLOG = 10;

// The six dihedral cosines of BF's corners (in edge2ver order) into its
// centre and the cosine of the largest angle into its priority; a face of
// zero area gives -1 for all seven.
inline void measure(orvanemesh &m, badface &bf) {
  m.tetalldihedral(bf.faceorg, bf.facedest, bf.faceapex, bf.faceoppo, bf.center, &bf.priority,
                   nullptr);
}

// An entry for TET: version 11, its corners in slot order, and with MEASURED
// its cosines, else priority 0 (to be measured by the reader).
inline badface entryfor(orvanemesh &m, tetrahedron tet, bool measured) {
  badface bf;
  bf.tetface = triface(tet, 11);
  bf.faceorg = m.org(bf.tetface);
  bf.facedest = m.dest(bf.tetface);
  bf.faceapex = m.apex(bf.tetface);
  bf.faceoppo = m.oppo(bf.tetface);
  if (measured) measure(m, bf);
  return bf;
}

// End END (0 or 1) of edge E of BF's corners, the edge whose dihedral
// angle is cosine E: the edge of version edge2ver[E] at version 11.
inline point edgeend(const badface &bf, int e, int end) {
  static const int ends[6][2] = {{2, 3}, {0, 3}, {0, 1}, {1, 2}, {1, 3}, {0, 2}};
  const point c[4] = {bf.faceorg, bf.facedest, bf.faceapex, bf.faceoppo};
  return c[ends[e][end]];
}

inline void append(arraypool *list, const badface &bf) {
  badface *slot;
  list->newindex(reinterpret_cast<void **>(&slot));
  *slot = bf;
}

inline badface &entryat(arraypool *list, int64_t i) {
  return *static_cast<badface *>(list->fastlookup(i));
}

// Flips replace records, so an entry's tetrahedron is found again by its
// corners: false when it no longer exists.
inline bool lookup(orvanemesh &m, badface &bf) {
  triface t;
  if (!m.gettetrahedron(bf.faceorg, bf.facedest, bf.faceapex, bf.faceoppo, &t)) return false;
  bf.tetface = t;
  return true;
}

// True when a tetrahedron of the triface LIST is a hull tetrahedron.
inline bool touchesthehull(const orvanemesh &m, arraypool *list) {
  for (int64_t i = 0; i < list->objectcount; i++)
    if (m.ishulltet(*static_cast<triface *>(list->fastlookup(i)))) return true;
  return false;
}

// Smooths P over the link faces in LIST and, while a call uses up every pass
// it may make, again with a ten times longer step from the value reached.
// Returns the passes of the first call (0: P did not move). The step grows
// at most STEPGROWTHS times, so a point that keeps improving cannot spin.
inline int smoothrepeatedly(orvanemesh &m, point p, arraypool *list, optparameters *opm) {
  const int STEPGROWTHS = 16;
  int first = m.smoothpoint(p, list, 1, opm);
  if (first == 0) return 0;
  for (int k = 0; k < STEPGROWTHS && opm->passesdone == opm->maxpasses; k++) {
    opm->passesdone = 0;
    opm->stepfraction *= 10.0;
    opm->startvalue = opm->bestvalue;
    m.smoothpoint(p, list, 1, opm);
  }
  return first;
}

}  // namespace optint
