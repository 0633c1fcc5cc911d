// report_selfint_face.cpp: orvanemesh::report_selfint_face(), the report of
// a facet triangle under recovery that meets a segment, a subface or a
// vertex of the input. Prints and exits; changes nothing.

#include <cstdio>

#include "boundary/plcreport.h"
#include "frame/orvane.h"
#include "mesh/orvanemesh.h"

static bool issteiner(enum verttype t) {
  return t == PT_SEGSTEINER || t == PT_FACETSTEINER || t == PT_VOLSTEINER;
}

// A Steiner point V that another segment or facet put where the triangle
// (N1, N2, N3) with marker T lies: that segment or facet meets the facet
// there (a twisted facet crossing the domain comes here). Prints the
// report and ends the run with code 3. A Steiner point in the volume on a
// facet under recovery is one that recovery made itself and takes into the
// facet when it meets it, or one on an edge of the facet that cannot be: an
// internal error.
static void reportsteinerinfacet(orvanemesh &m, point v, int n1, int n2, int n3, int t) {
  const face host = steinerhost(m, v);
  switch (reportedkind(m, v)) {
    case PT_SEGSTEINER: {
      const segmentname sn = chainname(m, host);
      std::printf("PLC Error:  A segment and a facet intersect at point");
      std::printf(" (%g,%g,%g).\n", v[0], v[1], v[2]);
      std::printf("  Segment: [%d,%d] #%d (%d)\n", sn.org, sn.dest, sn.marker, sn.facetmarker);
      std::printf("  Facet:   [%d,%d,%d] #%d\n", n1, n2, n3, t);
      break;
    }
    case PT_FACETSTEINER:
      std::printf("PLC Error:  Two facets intersect at point (%g,%g,%g).\n", v[0], v[1], v[2]);
      std::printf("  Facet 1: [%d,%d,%d] #%d\n", m.pointindex(orvanemesh::sorg(host)),
                  m.pointindex(orvanemesh::sdest(host)), m.pointindex(orvanemesh::sapex(host)),
                  m.shellmark(host.shell));
      std::printf("  Facet 2: [%d,%d,%d] #%d\n", n1, n2, n3, t);
      break;
    default:
      std::printf("Error:  Steiner point %d in the volume lies on the facet triangle [%d,%d,%d].\n",
                  m.pointindex(v), n1, n2, n3);
      terminateorvane(&m, ORVANE_INTERNAL);
  }
  terminateorvane(&m, ORVANE_SELFINTERSECT);
}

void orvanemesh::report_selfint_face(point p1, point p2, point p3, face *missingsub,
                                     triface *mettet, int kind, int *types, int *positions) {
  (void)kind;  // always an intersection
  const int n1 = pointindex(p1), n2 = pointindex(p2), n3 = pointindex(p3);
  const int t = shellmark(missingsub->shell);

  // The element met: a subface G at the face, else a subsegment T at the
  // edge; Q1-Q2 is the line that meets the triangle's plane.
  face g, seg;
  segmentname sn{};
  point q1, q2;
  tspivot(*mettet, g);
  if (g.shell != nullptr) {
    q1 = sorg(g);
    q2 = sdest(g);
  } else {
    tsspivot1(*mettet, seg);
    if (seg.shell != nullptr) {
      sn = chainname(*this, seg);
      face fwd = seg, back;
      sesym(seg, back);
      q1 = farsorg(fwd);
      q2 = farsorg(back);
    } else {
      // A bare tetrahedron edge is reported only for an end of it that
      // lies on the triangle: a vertex in the facet. Every vertex of the
      // triangle is a mesh vertex, so no edge passes through one, and the
      // callers take no edge that shares one.
      if (types[0] != ENDONEDGE && types[0] != ENDONFACE) {
        std::printf("Error:  The tetrahedron edge [%d,%d] meets the facet triangle [%d,%d,%d] at a vertex.\n",
                    pointindex(org(*mettet)), pointindex(dest(*mettet)), n1, n2, n3);
        terminateorvane(this, ORVANE_INTERNAL);
      }
      q1 = org(*mettet);
      q2 = dest(*mettet);
    }
  }
  const bool issegment = g.shell == nullptr;
  // A line parallel to the plane leaves the hit alone at parameter 0: Q1.
  double ip[3] = {q1[0], q1[1], q1[2]}, u;
  planelineint(p1, p2, p3, q1, q2, ip, &u);

  point v = nullptr;
  switch (types[0]) {
    case THROUGHEDGE:
    case THROUGHFACE:
      if (issegment) {
        std::printf("PLC Error:  A segment and a facet intersect at point");
        std::printf(" (%g,%g,%g).\n", ip[0], ip[1], ip[2]);
        std::printf("  Segment: [%d,%d] #%d (%d)\n", sn.org, sn.dest, sn.marker, sn.facetmarker);
      } else {
        std::printf("PLC Error:  Two facets intersect at point");
        std::printf(" (%g,%g,%g).\n", ip[0], ip[1], ip[2]);
        std::printf("  Facet 1: [%d,%d,%d] #%d\n", pointindex(sorg(g)), pointindex(sdest(g)),
                    pointindex(sapex(g)), shellmark(g.shell));
      }
      std::printf(issegment ? "  Facet:   [%d,%d,%d] #%d\n" : "  Facet 2: [%d,%d,%d] #%d\n", n1,
                  n2, n3, t);
      break;
    case THROUGHVERTEX:
      if (positions[0] == 0) v = p1;
      else if (positions[0] == 1) v = p2;
      else if (positions[0] == 2) v = p3;
      // The element met is a mesh edge, which passes through no mesh
      // vertex, and a Steiner point has no input vertex to name.
      if (v == nullptr || issteiner(reportedkind(*this, v))) {
        std::printf("Error:  An edge met by the facet triangle [%d,%d,%d] runs through a vertex of it.\n",
                    n1, n2, n3);
        terminateorvane(this, ORVANE_INTERNAL);
      }
      std::printf(issegment ? "PLC Error:  A vertex and a segment intersect at (%g,%g,%g)\n"
                            : "PLC Error:  A vertex and a facet intersect at (%g,%g,%g)\n",
                  v[0], v[1], v[2]);
      std::printf("  Vertex:  #%d\n", pointindex(v));
      if (issegment) {
        std::printf("  Segment: [%d,%d] #%d (%d)\n", sn.org, sn.dest, sn.marker, sn.facetmarker);
      } else {
        std::printf("  Facet:   [%d,%d,%d] #%d\n", n1, n2, n3, t);
      }
      break;
    case ENDONEDGE:
    case ENDONFACE:
      if (positions[1] == 0) v = org(*mettet);
      else if (positions[1] == 1) v = dest(*mettet);
      if (v == nullptr) {
        std::printf("Error:  No end of the edge met lies on the facet triangle [%d,%d,%d].\n", n1, n2, n3);
        terminateorvane(this, ORVANE_INTERNAL);
      }
      if (issteiner(reportedkind(*this, v))) reportsteinerinfacet(*this, v, n1, n2, n3, t);
      std::printf("PLC Error:  A vertex and a facet intersect at (%g,%g,%g)\n", v[0], v[1], v[2]);
      std::printf("  Vertex:  #%d\n", pointindex(v));
      std::printf("  Facet:   [%d,%d,%d] #%d\n", n1, n2, n3, t);
      break;
    default:
      // A shared vertex: the callers take no edge from a vertex of the
      // triangle.
      std::printf("Error:  The facet triangle [%d,%d,%d] meets an element with contact %d.\n", n1, n2, n3,
                  types[0]);
      terminateorvane(this, ORVANE_INTERNAL);
  }
  terminateorvane(this, ORVANE_SELFINTERSECT);
}
