// recoveredgebyflips_test.cpp: a missing edge made by flips, an existing one
// found without flips, and input lying across the edge: a subface, or a
// vertex inside it met by the first walk or by the full search past a
// crossing that cannot be flipped.

#include <gtest/gtest.h>

#include "boundary/cdtfixture.h"
#include "boundary/plcfixture.h"

namespace {

// A small triangle (0, 1, 2) pierced by the edge between its far apexes 3
// and 4: the Delaunay mesh is the two tetrahedra on the triangle.
std::vector<dtest::pt> piercedpoints() {
  return {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0.3, 0.3, 5}, {0.3, 0.3, -5}};
}

// The segment 0-1 with vertex 2 at its middle, behind a small square of
// points (3..6) around it at x = 1 that keeps 0 and 2 from sharing an edge:
// the segment crosses the square's diagonal first.
std::vector<dtest::pt> blockedpoints() {
  const double r = 0.1;
  return {{0, 0, 0}, {4, 0, 0}, {2, 0, 0}, {1, r, 0}, {1, -r, 0}, {1, 0, r}, {1, 0, -r}};
}

int meshproblems(orvanemesh &m) {
  int n = 0;
  captured([&] { n = m.checkmesh(0); });
  return n;
}

}  // namespace

TEST(recoveredgebyflips, acrossedfaceisflippedawayandanexistingedgeneedsnoflip) {
  cdtmesh c(piercedpoints(), {}, {{3, 4}}, "pQ", false);
  orvanemesh &m = c.m;
  m.segmentsbonded = 1;
  triface t;
  ASSERT_EQ(m.getedge(c.pts[3], c.pts[4], &t), 0) << "the edge must be missing at first";

  ASSERT_EQ(m.recoveredgebyflips(c.pts[3], c.pts[4], &c.segs[0], &t, 0), 1);
  EXPECT_EQ(m.org(t), c.pts[3]);
  EXPECT_EQ(m.dest(t), c.pts[4]);
  EXPECT_EQ(m.flip23total, 1);
  EXPECT_EQ(meshproblems(m), 0);

  // Found again from the other end, without a flip.
  ASSERT_EQ(m.recoveredgebyflips(c.pts[4], c.pts[3], &c.segs[0], &t, 1), 1);
  EXPECT_EQ(m.org(t), c.pts[4]);
  EXPECT_EQ(m.dest(t), c.pts[3]);
  EXPECT_EQ(m.flip23total + m.flip32total, 1);
}

TEST(recoveredgebyflips, asubfaceacrosstheedgeisreportedorrefused) {
  auto setup = [](cdtmesh &c) {
    c.m.segmentsbonded = c.m.subfacesbonded = 1;
    face sub = c.subs[0];
    triface t;
    ASSERT_EQ(c.m.scoutsubface(&sub, &t, 0), 1);
  };
  childresult r = inchild([&] {
    cdtmesh c(piercedpoints(), {{0, 1, 2, 2}}, {{3, 4}}, "pQ", false);
    setup(c);
    triface t;
    c.m.recoveredgebyflips(c.pts[3], c.pts[4], &c.segs.back(), &t, 1);
  });
  EXPECT_EQ(r.status, 3) << r.out;
  EXPECT_NE(r.out.find("PLC Error:  A segment and a facet intersect at point (0.3,0.3,0).\n"),
            std::string::npos)
      << r.out;
  EXPECT_NE(r.out.find(selfintexit()), std::string::npos) << r.out;

  cdtmesh c(piercedpoints(), {{0, 1, 2, 2}}, {{3, 4}}, "pQ", false);
  setup(c);
  triface t;
  EXPECT_EQ(c.m.recoveredgebyflips(c.pts[3], c.pts[4], nullptr, &t, 1), 0);
  EXPECT_EQ(c.m.flip23total + c.m.flip32total, 0);
  EXPECT_EQ(meshproblems(c.m), 0);
}

// With every edge removal refused (a star limit of 1) the crossed diagonal
// stays, and only the full search walks on to the vertex in the segment; it
// must report it as such, not as a broken mesh.
TEST(recoveredgebyflips, avertexinsidethesegmentisreportedbythewalkandbythefullsearch) {
  for (int starlimit : {0, 1}) {
    SCOPED_TRACE(starlimit);
    childresult r = inchild([&] {
      cdtmesh c(blockedpoints(), {}, {{0, 1}}, "pQ", false);
      c.m.segmentsbonded = 1;
      c.run.b.flipstarlimit = starlimit;
      triface t;
      ASSERT_NE(c.m.getedge(c.pts[0], c.pts[2], &t), 1) << "the first walk must not meet the vertex";
      c.m.recoveredgebyflips(c.pts[0], c.pts[1], &c.segs[0], &t, 1);
    });
    EXPECT_EQ(r.status, 3) << r.out;
    EXPECT_NE(r.out.find("PLC Error:  A vertex lies in a segment.\n  Vertex:  [3] (2,0,0).\n"),
              std::string::npos)
        << r.out;
    EXPECT_NE(r.out.find(selfintexit()), std::string::npos) << r.out;
  }

  // Without a segment to report the search gives up and leaves a sound mesh.
  cdtmesh c(blockedpoints(), {}, {{0, 1}}, "pQ", false);
  c.m.segmentsbonded = 1;
  c.run.b.flipstarlimit = 1;
  triface t;
  EXPECT_EQ(c.m.recoveredgebyflips(c.pts[0], c.pts[1], nullptr, &t, 1), 0);
  EXPECT_EQ(meshproblems(c.m), 0);
}
