// plcreport.h: what the PLC error reports share: how a segment is named
// (the ends of its chain, its marker, the marker of its facet) and where a
// Steiner point's own segment or subface is. Reads the mesh only.
#pragma once

#include "mesh/orvanemesh.h"

// The names printed for the input segment that subsegment SEG belongs to.
struct segmentname {
  int org, dest;    // numbers of the chain's first and last end
  int marker;       // SEG's own marker
  int facetmarker;  // marker of the subface at SEG's first link, 0 without
};

inline int segfacetmarker(const orvanemesh &m, const face &seg) {
  shellface sh = shelladdress(seg.shell[0]);
  return sh == nullptr ? 0 : m.shellmark(sh);
}

inline segmentname chainname(orvanemesh &m, const face &seg) {
  face fwd = seg, back;
  orvanemesh::sesym(seg, back);
  return {m.pointindex(m.farsorg(fwd)), m.pointindex(m.farsorg(back)), m.shellmark(seg.shell),
          segfacetmarker(m, seg)};
}

// The shellface a Steiner point lies on: a live subsegment for one on a
// segment, a live subface for one on a facet; none (shell null) when it has
// no such link or the layout keeps none.
inline face steinerhost(const orvanemesh &m, point v) {
  face s;
  if (m.pointlinkslots() >= 3) sdecode(m.pointtoshellface(v), s);
  if (s.shell == nullptr || orvanemesh::isdeadshell(s.shell)) return face();
  const bool onsegment = m.pointtype(v) == PT_SEGSTEINER;
  if ((orvanemesh::sapex(s) == nullptr) != onsegment) return face();
  return s;
}

// The kind a report names vertex V by. A Steiner point on a segment or a
// facet is that only while it has the segment or subface to name; one
// without (a point that the input itself gives such a kind with -s) is a
// vertex of the input like any other.
inline enum verttype reportedkind(const orvanemesh &m, point v) {
  const enum verttype t = m.pointtype(v);
  if ((t == PT_SEGSTEINER || t == PT_FACETSTEINER) && steinerhost(m, v).shell == nullptr) return PT_VOLUME;
  return t;
}
