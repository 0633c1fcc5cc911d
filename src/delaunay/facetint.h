// facetint.h: what the facet triangulation operations (slocate.cpp,
// sinsertvertex.cpp, sremovevertex.cpp, sscoutsegment.cpp) share: the
// bound on their walks and small handle turns. Inline; private to
// src/delaunay/.
#pragma once

#include <cstdint>
#include <cstdio>

#include "frame/orvane.h"
#include "mesh/orvanemesh.h"

namespace facetint {

// Most steps a walk over subfaces may take. A sound walk enters a subface
// at most once per edge, and the random exits of a location walk in a
// triangulation that is not Delaunay may circle a little before leaving,
// hence the factor; only a broken mesh exceeds it.
inline int64_t walklimit(const orvanemesh &m) { return 4 * m.subfacepool->liveitems + 16; }

// Ends the run (code 2) for a walk that went past its bound; WALK names it.
[[noreturn]] inline void walkoverrun(orvanemesh &m, const char *walk, int64_t limit) {
  std::printf("Error:  The walk in %s did not end after %ld steps.\n", walk,
              static_cast<long>(limit));
  terminateorvane(&m, ORVANE_INTERNAL);
}

// Turns S within its orientation so that its origin is P; false (S left
// as it was) when P is no corner of S.
inline bool setorigin(face &s, point p) {
  for (int i = 0; i < 3; i++) {
    if (orvanemesh::sorg(s) == p) return true;
    orvanemesh::snextself(s);
  }
  return false;
}

// The edge of S's subface that joins P and Q, oriented from P to Q; false
// when there is none.
inline bool findedge(face &s, point p, point q) {
  for (int v = 0; v < 6; v++) {
    face e(s.shell, v);
    if (orvanemesh::sorg(e) == p && orvanemesh::sdest(e) == q) {
      s = e;
      return true;
    }
  }
  return false;
}

// The subface across the edge of S: none (shell null) for an empty link
// and for the self link of a lone subface at a segment.
inline void across(const face &s, face &n) {
  orvanemesh::spivot(s, n);
  if (n.shell == s.shell) n.shell = nullptr;
}

inline face *faceat(arraypool *list, int64_t i) { return static_cast<face *>(list->fastlookup(i)); }
inline void append(arraypool *list, const face &s) {
  void *slot;
  list->newindex(&slot);
  *static_cast<face *>(slot) = s;
}

}  // namespace facetint
