// sremovevertex.cpp: orvanemesh::sremovevertex(), the removal of a vertex
// from the facet triangulations around it: from a segment (the two
// subsegments at it joined, each facet's hole around it closed by a
// temporary flat subface) or from one facet; then each star is flipped
// down to three subfaces by convexity-tested 2-2 flips and closed by a 3-1
// flip. Touches subfaces, subsegments, their links, the Lawson stack and
// the surface cavity lists; never tetrahedra.

#include <cstdio>

#include "delaunay/facetint.h"
#include "frame/behavior.h"
#include "mesh/orvanemesh.h"
#include "predicates/predicates.h"

using facetint::append;
using facetint::faceat;

namespace {

// Joins the subsegments (s, v) and (v, p2) at V into SEG = (s, p2); the
// ring around (v, p2) is left in surfacecavity.
face joinsegments(orvanemesh &m, point v, face *hostsegment, face &prev, point &s, point &p2) {
  face host = *hostsegment;
  if (orvanemesh::sorg(host) != v) orvanemesh::sesymself(host);
  p2 = orvanemesh::sdest(host);
  prev = facetint::chainpiece(host, v);
  if (prev.shell == nullptr) {
    std::printf("Error:  Vertex %d to be removed from a segment is not inside one.\n", m.pointindex(v));
    terminateorvane(&m, ORVANE_INTERNAL);
  }
  s = prev.shell[3] == v ? static_cast<point>(prev.shell[4]) : static_cast<point>(prev.shell[3]);
  if (m.behavior->verbose > 2) {
    std::printf("      Remove vertex %d from segment [%d, %d].\n", m.pointindex(v), m.pointindex(s),
                m.pointindex(p2));
  }
  face seg = facetint::newshell(m, m.subsegmentpool, host.shell);
  m.setshvertices(seg, s, p2, nullptr);
  facetint::takeoverchain(prev, s, seg);
  facetint::takeoverchain(host, p2, seg);
  m.setpointtoshellface(s, sencode(seg));
  m.setpointtoshellface(p2, sencode(seg));
  return seg;
}

// Closes each facet's part of the hole at the segment: per ring subface
// one handle at the new subsegment SEG goes to surfacecavitysegments.
void closering(orvanemesh &m, point v, point s, point p2, const face &seg) {
  const int64_t limit = facetint::walklimit(m);
  for (int64_t i = 0; i < m.surfacecavity->objectcount; i++) {
    face t = *faceat(m.surfacecavity, i);
    facetint::findedge(t, v, p2);  // (v, p2, x)
    // Rotate around v to the subface w at the other half (s, v).
    face w = t;
    for (int64_t steps = 0;; steps++) {
      if (steps > limit) facetint::walkoverrun(m, "sremovevertex() around the segment vertex", limit);
      face e, sg;
      orvanemesh::snext(w, e);
      orvanemesh::snextself(e);  // (apex, v)
      orvanemesh::sspivot(e, sg);
      if (sg.shell != nullptr) break;
      face n;
      facetint::across(e, n);
      if (n.shell == nullptr) facetint::walkoverrun(m, "sremovevertex() around the segment vertex", limit);
      if (orvanemesh::sorg(n) != v) orvanemesh::sesymself(n);
      w = n;
    }
    face recorded;
    if (w.shell == t.shell) {
      // A flat subface (v, p2, s) spans both halves: its neighbour across
      // (p2, s) takes the new subsegment.
      face e;
      orvanemesh::snext(t, e);
      facetint::across(e, recorded);
      if (recorded.shell != nullptr) {
        if (orvanemesh::sorg(recorded) != s) orvanemesh::sesymself(recorded);
        orvanemesh::sdissolve(recorded);
        orvanemesh::ssbond(recorded, seg);
      }
      m.shellfacedealloc(m.subfacepool, t.shell);
    } else {
      face ws;
      orvanemesh::snext(w, ws);
      orvanemesh::snextself(ws);  // (s, v)
      orvanemesh::ssdissolve(t);
      orvanemesh::ssdissolve(ws);
      face d = facetint::newshell(m, m.subfacepool, t.shell);
      m.setshvertices(d, s, p2, v);
      orvanemesh::ssbond(d, seg);
      face dp2v, dvs;
      orvanemesh::snext(d, dp2v);
      orvanemesh::snext(dp2v, dvs);
      orvanemesh::sbond(dp2v, t);
      orvanemesh::sbond(dvs, ws);
      m.smarktest(d);
      recorded = d;
    }
    if (recorded.shell != nullptr) append(m.surfacecavitysegments, recorded);
  }
  m.surfacecavity->restart();
  arraypool *rec = m.surfacecavitysegments;
  if (rec->objectcount > 1) {
    for (int64_t i = 0; i < rec->objectcount; i++) {
      orvanemesh::sbond1(*faceat(rec, i), *faceat(rec, (i + 1) % rec->objectcount));
    }
  }
}

// The star of V in one facet from START (origin v), in rotation order, to
// surfacecavity.
void collectstar(orvanemesh &m, point v, face start) {
  const int64_t limit = facetint::walklimit(m);
  face cur = start;
  for (int64_t steps = 0;; steps++) {
    if (steps > limit) facetint::walkoverrun(m, "sremovevertex() around the vertex", limit);
    append(m.surfacecavity, cur);
    face e, n;
    orvanemesh::snext(cur, e);
    orvanemesh::snextself(e);  // (apex, v)
    facetint::across(e, n);
    if (n.shell == nullptr) facetint::walkoverrun(m, "sremovevertex() around the vertex", limit);
    if (orvanemesh::sorg(n) != v) orvanemesh::sesymself(n);
    if (n.shell == start.shell) return;
    cur = n;
  }
}

// One 2-2 flip that takes an edge away from V; returns the flipped pair's
// subface that still has V. The first pass wants a strictly convex pair (v
// and b strictly on either side of the new edge c-d). Where v lies on a
// line between two link vertices none may be, yet the pair with v on c-d
// flips soundly: it leaves a flat subface (d, c, v) that a later flip takes
// away. Only when neither exists is the first edge flipped untested.
face flipstar(orvanemesh &m, point v, int doflips) {
  arraypool *star = m.surfacecavity;
  face pair[2];
  bool found = false;
  for (int pass = 0; pass < 2 && !found; pass++) {
    for (int64_t i = 0; i < star->objectcount && !found; i++) {
      face f = *faceat(star, i);  // (v, b, c)
      face n;
      orvanemesh::spivot(f, n);
      if (orvanemesh::sdest(n) != v) orvanemesh::sesymself(n);  // (b, v, d)
      if (m.smarktested(f) || m.smarktested(n)) continue;
      point b = orvanemesh::sdest(f), c = orvanemesh::sapex(f), d = orvanemesh::sapex(n);
      m.calculateabovepoint4(v, b, c, d);
      const double ov = orient3d(c, d, m.infinitevertex, v);
      const double ob = orient3d(c, d, m.infinitevertex, b);
      const bool flips = pass == 0 ? (ov < 0.0 && ob > 0.0) || (ov > 0.0 && ob < 0.0)
                                   : ov == 0.0 && ob != 0.0;
      if (flips) {
        pair[0] = f;
        pair[1] = n;
        found = true;
      }
    }
  }
  if (!found) {
    pair[0] = *faceat(star, 0);
    orvanemesh::spivot(pair[0], pair[1]);
  }
  m.flip22(pair, doflips, 0);
  // pair[0] is now (c, d, b), without v; pair[1] (d, c, v).
  m.sunmarktest(pair[0]);
  m.sunmarktest(pair[1]);
  append(m.surfacecavityboundary, pair[0]);
  face keep = pair[1];
  facetint::setorigin(keep, v);
  return keep;
}

}  // namespace

int orvanemesh::sremovevertex(point v, face *hostface, face *hostsegment, int doflips) {
  face seg;
  if (hostsegment != nullptr && hostsegment->shell != nullptr) {
    face prev;
    point s, p2;
    seg = joinsegments(*this, v, hostsegment, prev, s, p2);
    // The ring around the half (v, p2).
    face host = *hostsegment;
    spivot(host, *hostface);
    const int64_t limit = facetint::walklimit(*this);
    face cur = *hostface;
    for (int64_t steps = 0; cur.shell != nullptr; steps++) {
      if (steps > limit) facetint::walkoverrun(*this, "sremovevertex() around the segment", limit);
      append(surfacecavity, cur);
      spivotself(cur);
      if (cur.shell == hostface->shell) break;
    }
    closering(*this, v, s, p2, seg);
    shellfacedealloc(subsegmentpool, prev.shell);
    shellfacedealloc(subsegmentpool, hostsegment->shell);
    *hostsegment = seg;
  } else {
    if (behavior->verbose > 2) std::printf("      Remove vertex %d from surface.\n", pointindex(v));
    snextself(*hostface);
    append(surfacecavitysegments, *hostface);
  }

  for (int64_t i = 0; i < surfacecavitysegments->objectcount; i++) {
    face handle = *faceat(surfacecavitysegments, i), start;
    snextself(handle);
    facetint::across(handle, start);
    if (start.shell == nullptr) continue;
    // Rotate the way the subface is stored, so that the 3-1 flip's new
    // subface turns as its facet does.
    start.shellver &= ~1;
    if (!facetint::setorigin(start, v)) continue;  // the flat subface went in closering
    const int64_t limit = facetint::walklimit(*this);
    for (int64_t flips = 0;; flips++) {
      if (flips > limit) facetint::walkoverrun(*this, "sremovevertex() flipping the star", limit);
      collectstar(*this, v, start);
      if (surfacecavity->objectcount == 3) {
        face faces[4] = {*faceat(surfacecavity, 0), *faceat(surfacecavity, 1), *faceat(surfacecavity, 2)};
        flip31(faces, doflips);
        for (int k = 0; k < 3; k++) shellfacedealloc(subfacepool, faces[k].shell);
        surfacecavity->restart();
        append(surfacecavityboundary, faces[3]);
        break;
      }
      start = flipstar(*this, v, doflips);
      surfacecavity->restart();
    }
  }
  surfacecavitysegments->restart();
  if (seg.shell != nullptr) spivot(seg, *hostface);  // a live subface at the joined segment
  if (behavior->verbose > 2) {
    std::printf("      Created %ld new subfaces.\n", static_cast<long>(surfacecavityboundary->objectcount));
  }
  if (doflips) lawsonflip();
  return 0;
}
