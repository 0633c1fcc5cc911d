// shellflipint.h: what the facet flips (flip22.cpp, flip31.cpp) share: the
// attachments of an outer edge read before the flip and given to the new
// edge after it. Inline; private to src/delaunay/.
#pragma once

#include "mesh/orvanemesh.h"

namespace shellflipint {

// What an outer edge of a flipped group is attached to: the subface across
// it, the subsegment on it, and the ring predecessor whose link names the
// flipped subface (the neighbour itself unless a segment ring is longer).
struct outeredge {
  face across, seg, pred;
  bool selflinked;  // the edge's link names its own subface
};

inline outeredge readouteredge(const face &e) {
  outeredge r;
  orvanemesh::spivot(e, r.across);
  orvanemesh::sspivot(e, r.seg);
  r.selflinked = r.across.shell == e.shell;
  r.pred = r.across;
  if (r.seg.shell != nullptr && r.across.shell != nullptr && !r.selflinked) {
    face next;
    for (;;) {
      orvanemesh::spivot(r.pred, next);
      if (next.shell == e.shell) break;
      r.pred = next;
    }
  }
  return r;
}

// Gives the new edge NE what O had. With a subsegment NE is first turned so
// that its origin is the subsegment's (version 0) origin; QUEUESEG puts the
// subsegment in badsegmentpool.
inline void rebondouteredge(orvanemesh &m, face &ne, const outeredge &o, bool queueseg) {
  face seg = o.seg;
  if (seg.shell != nullptr) {
    seg.shellver = 0;
    if (orvanemesh::sorg(ne) != orvanemesh::sorg(seg)) orvanemesh::sesymself(ne);
  }
  if (o.selflinked) {
    orvanemesh::sbond1(ne, ne);
  } else if (o.across.shell != nullptr) {
    orvanemesh::sbond1(ne, o.across);
    orvanemesh::sbond1(o.pred, ne);
  } else {
    orvanemesh::sdissolve(ne);
  }
  if (seg.shell != nullptr) {
    orvanemesh::ssbond(ne, seg);
    if (queueseg) m.enqueuesubface(m.badsegmentpool, &seg);
  } else {
    orvanemesh::ssdissolve(ne);
  }
}

}  // namespace shellflipint
