// sscoutsegment.cpp: orvanemesh::sscoutsegment(), the recovery of a
// segment between two vertices of a facet triangulation: a walk around the
// start vertex towards the end vertex, then 2-2 flips of every edge the
// segment crosses, one after the other, until the edge is present. Touches
// subfaces, the new subsegment and the Lawson stack; prints the PLC errors
// when asked.

#include <cmath>
#include <cstdio>

#include "delaunay/facetint.h"
#include "frame/behavior.h"
#include "mesh/orvanemesh.h"
#include "predicates/predicates.h"

namespace {

// True when P lies on the line of the segment from A (length LEN): the
// square root of the triangle's area, relative to LEN, below the tolerance.
bool online(orvanemesh &m, point a, point p, point e, double len) {
  double n[3];
  const double u[3] = {p[0] - a[0], p[1] - a[1], p[2] - a[2]};
  const double v[3] = {e[0] - a[0], e[1] - a[1], e[2] - a[2]};
  n[0] = u[1] * v[2] - u[2] * v[1];
  n[1] = u[2] * v[0] - u[0] * v[2];
  n[2] = u[0] * v[1] - u[1] * v[0];
  const double area = 0.5 * std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
  return std::sqrt(area) / len < m.behavior->tolerance;
}

[[noreturn]] void bothonline(orvanemesh &m, point a, point e) {
  std::printf("Error:  Two vertices of a subface lie on the segment [%d, %d].\n", m.pointindex(a),
              m.pointindex(e));
  terminateorvane(&m, ORVANE_INTERNAL);
}

// The segment leaves the triangulation through its boundary: in a facet
// triangulated as the convex hull of its vertices this cannot happen.
[[noreturn]] void leavesfacet(orvanemesh &m, point a, point e) {
  std::printf("Error:  The segment [%d, %d] leaves the triangulation of its facet.\n",
              m.pointindex(a), m.pointindex(e));
  terminateorvane(&m, ORVANE_INTERNAL);
}

// The edge (a, e) exists at WALKFACE; with MAKESEGMENT it gets a new
// subsegment of marker -1 on both sides.
void makesubsegment(orvanemesh &m, const face &walkface, point e) {
  face seg;
  m.makeshellface(m.subsegmentpool, &seg);
  m.setshvertices(seg, orvanemesh::sorg(walkface), e, nullptr);
  m.setshellmark(seg.shell, -1);
  orvanemesh::ssbond(walkface, seg);
  face n;
  facetint::across(walkface, n);
  if (n.shell != nullptr) orvanemesh::ssbond(n, seg);
}

// The segment (a, e) crosses the subsegment on the edge (b, c).
void reportcrossing(orvanemesh &m, const face &walkface, point a, point e, point b, point c) {
  double foot[3], other[3], s, t;
  if (!m.linelineint(a, e, b, c, foot, other, &s, &t)) {
    // Parallel lines: every point of the first is as close to the second;
    // take the one nearest the crossed edge's origin.
    m.projpt2edge(b, a, e, foot);
  }
  std::printf("PLC Error:  Two segments intersect at point (%g,%g,%g),", foot[0], foot[1], foot[2]);
  std::printf(" in facet #%d.\n", m.shellmark(walkface.shell));
  std::printf("  Segment 1: [%d, %d]\n", m.pointindex(b), m.pointindex(c));
  std::printf("  Segment 2: [%d, %d]\n", m.pointindex(a), m.pointindex(e));
}

void reportvertex(orvanemesh &m, const face &walkface, point a, point e) {
  point v = orvanemesh::sdest(walkface);
  std::printf("PLC Error:  A vertex lies in a segment in facet #%d.\n", m.shellmark(walkface.shell));
  std::printf("  Vertex:  [%d] (%g,%g,%g).\n", m.pointindex(v), v[0], v[1], v[2]);
  std::printf("  Segment: [%d, %d]\n", m.pointindex(a), m.pointindex(e));
}

// Turns (a, b, c) to the edge (a, c).
void toedgeac(face &w) {
  orvanemesh::snextself(w);
  orvanemesh::snextself(w);
  orvanemesh::sesymself(w);
}

}  // namespace

enum interresult orvanemesh::sscoutsegment(face *walkface, point endpoint, int makesegment,
                                           int reporterrors, int stopatsegments) {
  point a = sorg(*walkface), e = endpoint;
  if (behavior->verbose > 2) {
    std::printf("      Scout segment (%d, %d).\n", pointindex(a), pointindex(e));
  }
  const double len = std::sqrt((e[0] - a[0]) * (e[0] - a[0]) + (e[1] - a[1]) * (e[1] - a[1]) +
                               (e[2] - a[2]) * (e[2] - a[2]));
  point lift = infinitevertex;
  const int64_t limit = facetint::walklimit(*this);

  // Each pass examines the subface (a, b, c) at walkface: it rotates around
  // a, reports, or flips the edge (b, c) the segment crosses.
  for (int64_t steps = 0;; steps++) {
    if (steps > limit) facetint::walkoverrun(*this, "sscoutsegment()", limit);
    point b = sdest(*walkface), c = sapex(*walkface);
    if (b == e || c == e) {
      if (c == e) toedgeac(*walkface);
      if (makesegment) makesubsegment(*this, *walkface, e);
      return COMMONEDGE;
    }

    const double s1 = online(*this, a, b, e, len) ? 0.0 : orient3d(a, b, lift, e);
    bool acrossca, throughc = false, throughb = false;
    if (online(*this, a, c, e, len)) {
      if (s1 == 0.0) bothonline(*this, a, e);
      throughc = s1 > 0.0;
      acrossca = false;
    } else {
      const double s2 = orient3d(c, a, lift, e);
      if (s1 < 0.0 && s2 < 0.0) {
        acrossca = randomnation(2) == 1;
      } else if (s1 < 0.0) {
        acrossca = false;
      } else if (s2 < 0.0) {
        acrossca = true;
      } else if (s1 == 0.0 && s2 == 0.0) {
        bothonline(*this, a, e);
      } else if (s1 == 0.0) {
        throughb = true;
      } else if (s2 == 0.0) {
        throughc = true;
      } else {
        // The segment crosses (b, c): flip it unless it is a subsegment.
        face bc;
        snext(*walkface, bc);
        face seg;
        sspivot(bc, seg);
        if (seg.shell != nullptr) {
          if (reporterrors) reportcrossing(*this, *walkface, a, e, b, c);
          *walkface = bc;
          return THROUGHEDGE;
        }
        face flipfaces[2];
        flipfaces[0] = bc;
        facetint::across(bc, flipfaces[1]);
        if (flipfaces[1].shell == nullptr) leavesfacet(*this, a, e);
        if (sorg(flipfaces[1]) != c) sesymself(flipfaces[1]);
        flip22(flipfaces, 1, 0);
        // Now (a, d, c) and (d, a, b); push a new subface that turned
        // flat or inverted so that the Lawson flips mend it.
        point d = sdest(flipfaces[0]);
        if (orient3d(a, d, lift, c) <= 0.0) {
          flipshpush(&flipfaces[0]);
        } else if (orient3d(d, a, lift, b) <= 0.0) {
          flipshpush(&flipfaces[1]);
        }
        *walkface = flipfaces[0];
        continue;
      }
    }

    if (throughb || throughc) {
      if (throughc) toedgeac(*walkface);
      if (reporterrors) reportvertex(*this, *walkface, a, e);
      return THROUGHVERTEX;
    }

    // Rotate around a across (a, b) or (c, a); a boundary edge sends the
    // walk across the other one.
    bool moved = false;
    for (int tries = 0; tries < 2 && !moved; tries++, acrossca = !acrossca) {
      face edge = *walkface;
      if (acrossca) {
        snextself(edge);
        snextself(edge);  // (c, a)
      }
      if (stopatsegments) {
        face seg;
        sspivot(edge, seg);
        if (seg.shell != nullptr) {
          *walkface = edge;
          return THROUGHEDGE;
        }
      }
      face n;
      facetint::across(edge, n);
      if (n.shell == nullptr) continue;
      if (acrossca) {
        if (sdest(n) != c) sesymself(n);  // (a, c, #)
      } else {
        if (sorg(n) != b) sesymself(n);  // (b, a, #)
        snextself(n);                    // (a, #, b)
      }
      *walkface = n;
      moved = true;
    }
    if (!moved) leavesfacet(*this, a, e);
  }
}
