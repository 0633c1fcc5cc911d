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

// The shellface a Steiner point lies on, or none (shell null) when it has
// none or the layout keeps no such link.
inline face steinerhost(const orvanemesh &m, point v) {
  face s;
  if (m.pointlinkslots() >= 3) sdecode(m.pointtoshellface(v), s);
  return s;
}
