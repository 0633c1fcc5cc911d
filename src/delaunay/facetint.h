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

// A new shellface of POOL that copies the marker, bound and tag of FROM.
inline face newshell(orvanemesh &m, memorypool *pool, shellface from) {
  face s;
  m.makeshellface(pool, &s);
  m.setshellmark(s.shell, m.shellmark(from));
  if (m.shellhasbound) m.setshellbound(s.shell, m.shellbound(from));
  if (m.trackinsertradius) m.setshelltag(s.shell, m.shelltag(from));
  return s;
}

// Chains of subsegments: the link of a piece at its end X is slot 2 when
// X is its origin, slot 1 when X is its destination, and names the
// neighbour piece at the version whose edge is the neighbour's slot at X.
inline int chainslot(shellface seg, point x) { return seg[3] == x ? 2 : 1; }
inline face chainpiece(const face &seg, point x) {  // the piece beyond X, or none
  face q;
  sdecode(seg.shell[chainslot(seg.shell, x)], q);
  return q;
}
inline void chainbond(const face &s, point x, const face &q) {
  s.shell[chainslot(s.shell, x)] = sencode2(q.shell, q.shell[3] == x ? 4 : 2);
  q.shell[chainslot(q.shell, x)] = sencode2(s.shell, s.shell[3] == x ? 4 : 2);
}
// The piece that followed OLD beyond its end X now follows PIECE.
inline void takeoverchain(const face &old, point x, const face &piece) {
  face q = chainpiece(old, x);
  if (q.shell == nullptr) return;
  if (shelladdress(q.shell[1]) == old.shell || shelladdress(q.shell[2]) == old.shell) {
    chainbond(piece, x, q);
  }
}

inline face *faceat(arraypool *list, int64_t i) { return static_cast<face *>(list->fastlookup(i)); }
inline void append(arraypool *list, const face &s) {
  void *slot;
  list->newindex(&slot);
  *static_cast<face *>(slot) = s;
}

}  // namespace facetint
