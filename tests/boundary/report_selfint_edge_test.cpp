// report_selfint_edge_test.cpp: the report of a segment or facet edge under
// recovery that meets an input vertex, a Steiner point on a segment or a
// facet, a crossing subsegment or a crossing subface; the impossible
// configurations (code 2) and the two quiet returns.

#include <gtest/gtest.h>

#include "boundary/plcfixture.h"

namespace {

// Segment S runs from A through M to B (markers 11, on facet F); the piece
// M-B is under recovery. Facet F is the subface M, B, W (marker 3). V lies
// on M-B. Segment T runs C, N, D (marker 7, on no facet) and crosses M-B at
// z = 0.5 with its piece N-D; subface G (marker 5) crosses it at z = 0.25.
// The handle [M, V, C, D] carries N-D at its edge and G at its face.
// Point numbers: A 0, M 1, B 2, C 3, N 4, D 5, E 6, F 7, H 8, V 9, W 10.
struct edgescene : plcfixture {
  point A, M, B, C, N, D, V, W;
  face facet, piece, tpiece, g;
  triface handle, bare;
  explicit edgescene(const std::string &sw = "p") : plcfixture(sw) {
    A = addpoint(0, 0, -1, PT_CORNER);
    M = addpoint(0, 0, 0, PT_CORNER);
    B = addpoint(0, 0, 1, PT_CORNER);
    C = addpoint(-1, 0, 0.5, PT_CORNER);
    N = addpoint(-0.5, 0, 0.5, PT_CORNER);
    D = addpoint(1, 0, 0.5, PT_CORNER);
    point E = addpoint(-1, -1, 0.25, PT_FACET), F = addpoint(2, -1, 0.25, PT_FACET);
    point H = addpoint(-1, 2, 0.25, PT_FACET);
    V = addpoint(0, 0, 0.75, PT_FACET);
    W = addpoint(1, 1, 0.5, PT_FACET);
    facet = subface(M, B, W, 3);
    face first = subsegment(A, M, 11, facet);
    piece = subsegment(M, B, 11, facet);
    chain(first, piece);
    face tfirst = subsegment(C, N, 7);
    tpiece = subsegment(N, D, 7);
    chain(tfirst, tpiece);
    g = subface(E, F, H, 5);
    handle = tet(M, V, C, D);
    handle.ver = 11;
    m.tssbond1(handle, tpiece);
    m.tsbond(handle, g);
    bare = tet(M, V, C, D);
    bare.ver = 11;
  }
};

enum { SEGMENT, FACET, NOTHING };

}  // namespace

TEST(report_selfint_edge, namestheelementsmetandexitswithcode3) {
  struct row {
    const char *name;
    int under;  // what is under recovery
    interresult dir;
    verttype vtype;  // of V, for THROUGHVERTEX
    int host;        // V's host: 0 none, 1 the piece N-D, 2 G
    std::string text;
  };
  const row rows[] = {
      {"vertex in segment", SEGMENT, THROUGHVERTEX, PT_FACET, 0,
       "PLC Error:  A vertex lies in a segment.\n  Vertex:  [9] (0,0,0.75).\n"
       "  Segment: [0, 2] #11 (3)\n"},
      {"vertex in facet", FACET, THROUGHVERTEX, PT_CORNER, 0,
       "PLC Error:  A vertex lies in a facet.\n  Vertex: [9] (0,0,0.75).\n  Facet:  [1,2,10] #3\n"},
      {"volume vertex in segment", SEGMENT, THROUGHVERTEX, PT_VOLUME, 0,
       "PLC Error:  A vertex lies in a segment.\n  Vertex:  [9] (0,0,0.75).\n"
       "  Segment: [0, 2] #11 (3)\n"},
      {"segment Steiner point on segment", SEGMENT, THROUGHVERTEX, PT_SEGSTEINER, 1,
       "PLC Error:  Two segments intersect at point (0,0,0.75).\n"
       "  Segment 1: [0, 2], #11 (3)\n  Segment 2: [3, 5], #7 (0)\n"},
      {"segment Steiner point on facet", FACET, THROUGHVERTEX, PT_SEGSTEINER, 1,
       "PLC Error:  A segment and a facet intersect at point (0,0,0.75).\n"
       "  Segment: [3, 5], #7 (0)\n  Facet:   [1,2,10] #3\n"},
      {"facet Steiner point on segment", SEGMENT, THROUGHVERTEX, PT_FACETSTEINER, 2,
       "PLC Error:  A segment and a facet intersect at point (0,0,0.75).\n"
       "  Segment : [0, 2], #11 (3)\n  Facet   : [6, 7, 8]  #5.\n"},
      {"facet Steiner point on facet", FACET, THROUGHVERTEX, PT_FACETSTEINER, 2,
       "PLC Error:  Two facets intersect at point (0,0,0.75).\n"
       "  Facet 1: [1, 2, 10] #3.\n  Facet 2: [6, 7, 8] #5.\n"},
      {"segment crosses segment", SEGMENT, THROUGHEDGE, PT_FACET, 0,
       "PLC Error:  Two segments intersect at point (0,0,0.5).\n"
       "  Segment 1: [0, 2] #11 (3)\n  Segment 2: [4, 5] #7 (0)\n"},
      {"facet edge crosses segment", FACET, THROUGHEDGE, PT_FACET, 0,
       "PLC Error:  A segment and a facet intersect at point (0,0,0.5).\n"
       "  Segment: [4, 5] #7 (0)\n  Facet:   [1, 2, 10] #3.\n"},
      {"segment crosses subface", SEGMENT, THROUGHFACE, PT_FACET, 0,
       "PLC Error:  A segment and a facet intersect at point (0,0,0.25).\n"
       "  Segment: [0, 2] #11 (3)\n  Facet:   [6, 7, 8] #5.\n"},
      {"facet edge crosses subface", FACET, THROUGHFACE, PT_FACET, 0,
       "PLC Error:  Two facets intersect at point (0,0,0.25).\n"
       "  Facet 1: [1, 2, 10] #3.\n  Facet 2: [6, 7, 8] #5.\n"},
      {"nothing under recovery, vertex", NOTHING, THROUGHVERTEX, PT_FACET, 0, ""},
      {"nothing under recovery, edge", NOTHING, THROUGHEDGE, PT_FACET, 0, ""},
      {"nothing under recovery, face", NOTHING, THROUGHFACE, PT_FACET, 0, ""},
  };
  for (const char *sw : {"p", "pQ"}) {
    for (const row &r : rows) {
      SCOPED_TRACE(std::string(sw) + ": " + r.name);
      edgescene s(sw);
      s.m.setpointtype(s.V, r.vtype);
      if (r.host == 1) s.m.setpointtoshellface(s.V, sencode(s.tpiece));
      if (r.host == 2) s.m.setpointtoshellface(s.V, sencode(s.g));
      face none;
      face *rec = r.under == SEGMENT ? &s.piece : r.under == FACET ? &s.facet : nullptr;
      childresult res = inchild([&] { s.m.report_selfint_edge(s.M, s.B, rec, &s.handle, r.dir); });
      EXPECT_EQ(res.status, 3);
      EXPECT_EQ(res.out, r.text + selfintexit());
      if (r.under == NOTHING) {  // an empty handle is no element either
        res = inchild([&] { s.m.report_selfint_edge(s.M, s.B, &none, &s.handle, r.dir); });
        EXPECT_EQ(res.status, 3);
        EXPECT_EQ(res.out, selfintexit());
      }
    }
  }
}

TEST(report_selfint_edge, parallelcrossingsprintapointontherecoveredline) {
  // A segment and a subface parallel to M-B at x = 1: the closest point of
  // M-B to the segment is taken beside its origin, and a line parallel to
  // the plane is met at its start M.
  edgescene s;
  point p = s.addpoint(1, 0, 0), q = s.addpoint(1, 0, 1), r = s.addpoint(1, 1, 0);
  face seg = s.subsegment(p, q, 8), sub = s.subface(p, q, r, 9);
  triface h = s.tet(s.M, s.V, p, q);
  h.ver = 11;
  s.m.tssbond1(h, seg);
  s.m.tsbond(h, sub);
  childresult res = inchild([&] { s.m.report_selfint_edge(s.M, s.B, &s.piece, &h, THROUGHEDGE); });
  EXPECT_EQ(res.status, 3);
  EXPECT_EQ(res.out, std::string("PLC Error:  Two segments intersect at point (0,0,0).\n"
                                 "  Segment 1: [0, 2] #11 (3)\n  Segment 2: [11, 12] #8 (0)\n") +
                         selfintexit());
  res = inchild([&] { s.m.report_selfint_edge(s.M, s.B, &s.piece, &h, THROUGHFACE); });
  EXPECT_EQ(res.status, 3);
  EXPECT_EQ(res.out, std::string("PLC Error:  A segment and a facet intersect at point (0,0,0).\n"
                                 "  Segment: [0, 2] #11 (3)\n  Facet:   [11, 12, 13] #9.\n") +
                         selfintexit());
}

TEST(report_selfint_edge, impossibleconfigurationsareinternalerrors) {
  struct row {
    const char *name;
    verttype vtype;
  };
  const row rows[] = {{"volume Steiner point", PT_VOLSTEINER}, {"unused point", PT_UNUSED}};
  for (const row &r : rows) {
    SCOPED_TRACE(r.name);
    edgescene s;
    s.m.setpointtype(s.V, r.vtype);
    for (face *rec : {&s.piece, &s.facet}) {
      childresult res = inchild([&] { s.m.report_selfint_edge(s.M, s.B, rec, &s.handle, THROUGHVERTEX); });
      EXPECT_EQ(res.status, 2);
      EXPECT_EQ(res.out.rfind("Error:  Vertex ", 0), 0u) << res.out;
      EXPECT_NE(res.out.find("\nInternal error."), std::string::npos) << res.out;
    }
  }
}

TEST(report_selfint_edge, returnsquietlywhennothingisattached) {
  edgescene s;
  for (interresult dir : {THROUGHEDGE, THROUGHFACE}) {
    SCOPED_TRACE(dir);
    testing::internal::CaptureStdout();
    const int got = s.m.report_selfint_edge(s.M, s.B, &s.piece, &s.bare, dir);
    EXPECT_EQ(got, 0);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
  }
}
