// report_selfint_edge.cpp: orvanemesh::report_selfint_edge(), the report of
// a segment or facet edge under recovery that runs into an input vertex, a
// Steiner point, a segment or a subface. Prints and exits; changes nothing.

#include <cassert>
#include <cstdio>

#include "boundary/plcreport.h"
#include "frame/orvane.h"
#include "mesh/orvanemesh.h"

namespace {

// The element under recovery: a segment S (by its chain) or a facet F
// (by E1, E2 and the subface's apex).
struct recovered {
  bool isfacet;
  segmentname s;
  int f[3], fmarker;
};

}  // namespace

// The destination V of the handle lies on the element under recovery.
static void printthroughvertex(orvanemesh &m, const recovered &r, point v) {
  const segmentname &s = r.s;
  switch (reportedkind(m, v)) {
    case PT_CORNER:
    case PT_FACET:
    case PT_VOLUME:
      if (!r.isfacet) {
        std::printf("PLC Error:  A vertex lies in a segment.\n");
        std::printf("  Vertex:  [%d] (%g,%g,%g).\n", m.pointindex(v), v[0], v[1], v[2]);
        std::printf("  Segment: [%d, %d] #%d (%d)\n", s.org, s.dest, s.marker, s.facetmarker);
      } else {
        std::printf("PLC Error:  A vertex lies in a facet.\n");
        std::printf("  Vertex: [%d] (%g,%g,%g).\n", m.pointindex(v), v[0], v[1], v[2]);
        std::printf("  Facet:  [%d,%d,%d] #%d\n", r.f[0], r.f[1], r.f[2], r.fmarker);
      }
      return;
    case PT_SEGSTEINER: {
      const face host = steinerhost(m, v);
      const segmentname t = chainname(m, host);
      if (!r.isfacet) {
        std::printf("PLC Error:  Two segments intersect at point (%g,%g,%g).\n", v[0], v[1], v[2]);
        std::printf("  Segment 1: [%d, %d], #%d (%d)\n", s.org, s.dest, s.marker, s.facetmarker);
        std::printf("  Segment 2: [%d, %d], #%d (%d)\n", t.org, t.dest, t.marker, t.facetmarker);
      } else {
        std::printf("PLC Error:  A segment and a facet intersect at point");
        std::printf(" (%g,%g,%g).\n", v[0], v[1], v[2]);
        std::printf("  Segment: [%d, %d], #%d (%d)\n", t.org, t.dest, t.marker, t.facetmarker);
        std::printf("  Facet:   [%d,%d,%d] #%d\n", r.f[0], r.f[1], r.f[2], r.fmarker);
      }
      return;
    }
    case PT_FACETSTEINER: {
      const face g = steinerhost(m, v);
      const int g0 = m.pointindex(orvanemesh::sorg(g)), g1 = m.pointindex(orvanemesh::sdest(g));
      const int g2 = m.pointindex(orvanemesh::sapex(g)), gm = m.shellmark(g.shell);
      if (!r.isfacet) {
        std::printf("PLC Error:  A segment and a facet intersect at point");
        std::printf(" (%g,%g,%g).\n", v[0], v[1], v[2]);
        std::printf("  Segment : [%d, %d], #%d (%d)\n", s.org, s.dest, s.marker, s.facetmarker);
        std::printf("  Facet   : [%d, %d, %d]  #%d.\n", g0, g1, g2, gm);
      } else {
        std::printf("PLC Error:  Two facets intersect at point (%g,%g,%g).\n", v[0], v[1], v[2]);
        std::printf("  Facet 1: [%d, %d, %d] #%d.\n", r.f[0], r.f[1], r.f[2], r.fmarker);
        std::printf("  Facet 2: [%d, %d, %d] #%d.\n", g0, g1, g2, gm);
      }
      return;
    }
    default:
      // Recovery takes a Steiner point in the volume that it meets into a
      // facet, and meets no other kind of point.
      std::printf("Error:  Vertex %d of kind %d lies on the %s under recovery.\n", m.pointindex(v),
                  static_cast<int>(m.pointtype(v)), r.isfacet ? "facet" : "segment");
      terminateorvane(&m, ORVANE_INTERNAL);
  }
}

// The edge E1-E2 crosses subsegment T.
static void printthroughedge(orvanemesh &m, const recovered &r, point e1, point e2,
                             const face &t) {
  point t0 = orvanemesh::sorg(t), t1 = orvanemesh::sdest(t);
  double ip[3], foot[3], s, u;
  if (!m.linelineint(e1, e2, t0, t1, ip, foot, &s, &u)) {
    // Parallel lines: every point of the first is as close to the second;
    // take the one nearest T's origin.
    m.projpt2edge(t0, e1, e2, ip);
  }
  const int tm = m.shellmark(t.shell), tf = segfacetmarker(m, t);
  if (!r.isfacet) {
    const segmentname &sn = r.s;
    std::printf("PLC Error:  Two segments intersect at point (%g,%g,%g).\n", ip[0], ip[1], ip[2]);
    std::printf("  Segment 1: [%d, %d] #%d (%d)\n", sn.org, sn.dest, sn.marker, sn.facetmarker);
    std::printf("  Segment 2: [%d, %d] #%d (%d)\n", m.pointindex(t0), m.pointindex(t1), tm, tf);
  } else {
    std::printf("PLC Error:  A segment and a facet intersect at point");
    std::printf(" (%g,%g,%g).\n", ip[0], ip[1], ip[2]);
    std::printf("  Segment: [%d, %d] #%d (%d)\n", m.pointindex(t0), m.pointindex(t1), tm, tf);
    std::printf("  Facet:   [%d, %d, %d] #%d.\n", r.f[0], r.f[1], r.f[2], r.fmarker);
  }
}

// The edge E1-E2 crosses subface G.
static void printthroughface(orvanemesh &m, const recovered &r, point e1, point e2,
                             const face &g) {
  point g0 = orvanemesh::sorg(g), g1 = orvanemesh::sdest(g), g2 = orvanemesh::sapex(g);
  // A line parallel to the plane leaves the hit alone at parameter 0: E1.
  double ip[3] = {e1[0], e1[1], e1[2]}, u;
  m.planelineint(g0, g1, g2, e1, e2, ip, &u);
  const int n0 = m.pointindex(g0), n1 = m.pointindex(g1), n2 = m.pointindex(g2);
  const int gm = m.shellmark(g.shell);
  if (!r.isfacet) {
    const segmentname &s = r.s;
    std::printf("PLC Error:  A segment and a facet intersect at point");
    std::printf(" (%g,%g,%g).\n", ip[0], ip[1], ip[2]);
    std::printf("  Segment: [%d, %d] #%d (%d)\n", s.org, s.dest, s.marker, s.facetmarker);
    std::printf("  Facet:   [%d, %d, %d] #%d.\n", n0, n1, n2, gm);
  } else {
    std::printf("PLC Error:  Two facets intersect at point (%g,%g,%g).\n", ip[0], ip[1], ip[2]);
    std::printf("  Facet 1: [%d, %d, %d] #%d.\n", r.f[0], r.f[1], r.f[2], r.fmarker);
    std::printf("  Facet 2: [%d, %d, %d] #%d.\n", n0, n1, n2, gm);
  }
}

int orvanemesh::report_selfint_edge(point e1, point e2, face *reportedface,
                                    triface *searchhandle, enum interresult dir) {
  assert(dir == THROUGHVERTEX || dir == THROUGHEDGE || dir == THROUGHFACE);
  face met;
  if (dir == THROUGHEDGE) {
    tsspivot1(*searchhandle, met);
    if (met.shell == nullptr) return 0;
  } else if (dir == THROUGHFACE) {
    tspivot(*searchhandle, met);
    if (met.shell == nullptr) return 0;
  }
  if (reportedface != nullptr && reportedface->shell != nullptr) {
    recovered r{};
    r.isfacet = sapex(*reportedface) != nullptr;
    if (r.isfacet) {
      r.f[0] = pointindex(e1);
      r.f[1] = pointindex(e2);
      r.f[2] = pointindex(sapex(*reportedface));
      r.fmarker = shellmark(reportedface->shell);
    } else {
      r.s = chainname(*this, *reportedface);
    }
    if (dir == THROUGHVERTEX) {
      printthroughvertex(*this, r, dest(*searchhandle));
    } else if (dir == THROUGHEDGE) {
      printthroughedge(*this, r, e1, e2, met);
    } else {
      printthroughface(*this, r, e1, e2, met);
    }
  }
  terminateorvane(this, ORVANE_SELFINTERSECT);
}
