// report_selfint_face_test.cpp: the report of a facet triangle under
// recovery that meets a segment, a subface or a vertex, by the contact the
// triangle-edge test found; the impossible configurations end with code 2.

#include <gtest/gtest.h>

#include "boundary/plcfixture.h"
#include "harness.h"

namespace {

// The triangle P1, P2, P3 in z = 0 (marker 4) is under recovery. Segment T
// runs Q0, Q1, Q2 along the z axis (marker 7, on facet X, marker 9) and
// crosses it at the origin; subface G (marker 6) crosses it along x = 0.5;
// subface K's first edge is parallel to the plane. The handles carry the
// piece Q1-Q2 at their edge, G or K at their face; the last carries none.
// Point numbers: P1 0, P2 1, P3 2, Q0 3, Q1 4, Q2 5, G0 6, G1 7, G2 8, K0 9, K1 10.
struct facescene : plcfixture {
  point P1, P2, P3, Q1, G1;
  face missing;
  triface met[4];  // segment, subface, parallel subface, none
  explicit facescene(const std::string &sw = "p") : plcfixture(sw) {
    P1 = addpoint(-1, -1, 0, PT_FACET);
    P2 = addpoint(2, -1, 0, PT_FACET);
    P3 = addpoint(-1, 2, 0, PT_FACET);
    point Q0 = addpoint(0, 0, -1, PT_CORNER);
    Q1 = addpoint(0, 0, -0.5, PT_CORNER);
    point Q2 = addpoint(0, 0, 1, PT_CORNER);
    point G0 = addpoint(0.5, 0, -1, PT_FACET);
    G1 = addpoint(0.5, 0, 1, PT_FACET);
    point G2 = addpoint(1, 1, 1, PT_FACET);
    point K0 = addpoint(0, 0, 0.5, PT_FACET), K1 = addpoint(1, 1, 0.5, PT_FACET);
    missing = subface(P1, P2, P3, 4);
    face x = subface(Q0, Q2, G2, 9);
    face first = subsegment(Q0, Q1, 7, x), piece = subsegment(Q1, Q2, 7, x);
    chain(first, piece);
    face g = subface(G0, G1, G2, 6), k = subface(K0, K1, P1, 8);
    met[0] = tet(Q1, Q2, P1, G2);
    met[1] = tet(G0, G1, G2, P1);
    met[2] = tet(K0, K1, P1, Q0);
    met[3] = tet(Q1, Q2, P1, G2);
    for (triface &t : met) t.ver = 11;
    m.tssbond1(met[0], piece);
    m.tsbond(met[1], g);
    m.tsbond(met[2], k);
  }
};

struct row {
  const char *name;
  int met;  // index into facescene::met
  interresult type;
  int pos0, pos1;
  int status;
  std::string text;
};

childresult runrow(facescene &s, const row &r) {
  int types[2] = {r.type, 0}, positions[2] = {r.pos0, r.pos1};
  return inchild([&] {
    s.m.report_selfint_face(s.P1, s.P2, s.P3, &s.missing, &s.met[r.met], 2, types, positions);
  });
}

}  // namespace

TEST(report_selfint_face, namestheelementmetandexitswithcode3) {
  const std::string segcross = "PLC Error:  A segment and a facet intersect at point (0,0,0).\n"
                               "  Segment: [3,5] #7 (9)\n  Facet:   [0,1,2] #4\n";
  const std::string facetcross = "PLC Error:  Two facets intersect at point (0.5,0,0).\n"
                                 "  Facet 1: [6,7,8] #6\n  Facet 2: [0,1,2] #4\n";
  const row rows[] = {
      {"segment through the face", 0, THROUGHFACE, 0, 0, 3, segcross},
      {"segment through an edge", 0, THROUGHEDGE, 0, 0, 3, segcross},
      {"subface through the face", 1, THROUGHFACE, 0, 0, 3, facetcross},
      {"subface through an edge", 1, THROUGHEDGE, 0, 0, 3, facetcross},
      {"subface edge parallel to the plane", 2, THROUGHFACE, 0, 0, 3,
       "PLC Error:  Two facets intersect at point (0,0,0.5).\n"
       "  Facet 1: [9,10,0] #8\n  Facet 2: [0,1,2] #4\n"},
      {"triangle vertex on a segment", 0, THROUGHVERTEX, 1, 0, 3,
       "PLC Error:  A vertex and a segment intersect at (2,-1,0)\n  Vertex:  #1\n"
       "  Segment: [3,5] #7 (9)\n"},
      {"triangle vertex on a subface edge", 1, THROUGHVERTEX, 2, 0, 3,
       "PLC Error:  A vertex and a facet intersect at (-1,2,0)\n  Vertex:  #2\n"
       "  Facet:   [0,1,2] #4\n"},
      {"segment end in the face", 0, ENDONFACE, 0, 0, 3,
       "PLC Error:  A vertex and a facet intersect at (0,0,-0.5)\n  Vertex:  #4\n"
       "  Facet:   [0,1,2] #4\n"},
      {"subface corner on an edge", 1, ENDONEDGE, 0, 1, 3,
       "PLC Error:  A vertex and a facet intersect at (0.5,0,1)\n  Vertex:  #7\n"
       "  Facet:   [0,1,2] #4\n"},
  };
  for (const char *sw : {"p", "pQ"}) {
    for (const row &r : rows) {
      SCOPED_TRACE(std::string(sw) + ": " + r.name);
      facescene s(sw);
      childresult res = runrow(s, r);
      EXPECT_EQ(res.status, r.status);
      EXPECT_EQ(res.out, r.text + selfintexit());
    }
  }
}

// Each impossible configuration says what it met before the internal
// error (code 2).
TEST(report_selfint_face, impossibleconfigurationsareinternalerrors) {
  const row rows[] = {
      {"nothing at the handle", 3, THROUGHFACE, 0, 0, 2, "Error:  The tetrahedron edge [4,5] meets"},
      {"vertex position out of range", 0, THROUGHVERTEX, 3, 0, 2, "Error:  An edge met by"},
      {"Steiner point as triangle vertex", 1, THROUGHVERTEX, 1, 0, 2, "Error:  An edge met by"},
      {"end position out of range", 0, ENDONEDGE, 0, 2, 2, "Error:  No end of the edge met"},
      {"volume Steiner point as end", 0, ENDONFACE, 0, 0, 2, "Error:  Steiner point 4 in the volume"},
      {"shared vertex", 0, COMMONVERTEX, 0, 0, 2, "Error:  The facet triangle [0,1,2] meets an element with contact 2."},
      {"no contact", 1, NOINTERSECTION, 0, 0, 2, "Error:  The facet triangle [0,1,2] meets an element with contact 0."},
  };
  for (const row &r : rows) {
    SCOPED_TRACE(r.name);
    facescene s;
    s.m.setpointtype(s.P2, PT_VOLSTEINER);
    s.m.setpointtype(s.Q1, PT_VOLSTEINER);
    childresult res = runrow(s, r);
    EXPECT_EQ(res.status, r.status);
    EXPECT_EQ(res.out.rfind(r.text, 0), 0u) << res.out;
    EXPECT_NE(res.out.find("\nInternal error."), std::string::npos) << res.out;
  }
}

// With -s the input gives each point a kind, and a point it calls a
// Steiner point on a segment or a facet has neither to name: where it lies
// in a facet or a segment, it is the input vertex it is (code 3), under
// either recovery.
TEST(report_selfint_face, apointtheinputcallsasteinerpointisreportedasavertex) {
  const std::string cube = "1 0 0 0 0 0 0 0\n2 1 0 0 0 0 0 0\n3 0 1 0 0 0 0 0\n4 1 1 0 0 0 0 0\n"
                           "5 0 0 1 0 0 0 0\n6 1 0 1 0 0 0 0\n7 0 1 1 0 0 0 0\n8 1 1 1 0 0 0 0\n";
  const std::string facets = "6 1\n1 0 1\n4 1 3 4 2\n1 0 2\n4 5 6 8 7\n1 0 3\n4 1 2 6 5\n"
                             "1 0 4\n4 3 7 8 4\n1 0 5\n4 1 5 7 3\n1 0 6\n4 2 4 8 6\n0\n0\n";
  struct placed {
    const char *where, *coords, *report;
  };
  const placed places[] = {
      {"in the floor", "0.3 0.4 0",
       "PLC Error:  A vertex and a facet intersect at (0.3,0.4,0)\n  Vertex:  #9\n  Facet:   [1,4,3] #1\n"},
      {"on an edge of the floor", "0.5 0 0",
       "PLC Error:  A vertex lies in a segment.\n  Vertex:  [9] (0.5,0,0).\n  Segment: [2, 1] #-1 (3)\n"},
  };
  for (const placed &p : places) {
    for (const char *kind : {"1", "2"}) {
      for (const char *sw : {"-psQ", "-psYQ"}) {
        SCOPED_TRACE(std::string(p.where) + ", kind " + kind + ", " + sw);
        const std::string dir = harness::tempdir();
        harness::writefile(dir, "pin.poly",
                           "9 3 0 0 1\n" + cube + "9 " + p.coords + " 0 0 0 " + kind + "\n" + facets);
        const harness::runresult run = harness::runorvane(dir, std::string(sw) + " pin.poly");
        EXPECT_EQ(run.status, 3) << run.out;
        EXPECT_NE(run.out.find(p.report), std::string::npos) << run.out;
      }
    }
  }
}
