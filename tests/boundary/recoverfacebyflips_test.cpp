// recoverfacebyflips_test.cpp: a missing triangle made a face by removing the
// edge that crosses it, found from each of its corners, and a point inside
// it: a volume Steiner point taken into the facet, an input vertex reported.

#include <gtest/gtest.h>

#include "boundary/cdtfixture.h"
#include "boundary/cdtint.h"
#include "boundary/plcfixture.h"

namespace {

// The triangle (0, 1, 2) crossed by the edge 3-4 of the Delaunay mesh.
std::vector<dtest::pt> crossedpoints() {
  return {{0, 0, 0}, {4, 0, 0}, {0, 4, 0}, {1, 1, 1}, {1, 1, -1}};
}

// The same triangle with point 5 inside it.
std::vector<dtest::pt> withinnerpoint() {
  return {{0, 0, 0}, {4, 0, 0}, {0, 4, 0}, {1.2, 0.9, 1}, {0.8, 1.1, -1}, {1, 1, 0}};
}

int problems(orvanemesh &m) {
  int n = 0;
  captured([&] { n = m.checkmesh(0) + m.checkshells(); });
  return n;
}

}  // namespace

TEST(recoverfacebyflips, thecrossingedgeisremovedandthehandlestartsatthefirstcorner) {
  const int orders[3][3] = {{0, 1, 2}, {1, 2, 0}, {2, 0, 1}};
  for (const auto &o : orders) {
    SCOPED_TRACE(o[0]);
    cdtmesh c(crossedpoints(), {{0, 1, 2, 2}}, {}, "pQ", false);
    orvanemesh &m = c.m;
    m.segmentsbonded = m.subfacesbonded = 1;
    triface t;
    ASSERT_EQ(m.getedge(c.pts[3], c.pts[4], &t), 1) << "the crossing edge must be there at first";
    point p[3] = {c.pts[o[0]], c.pts[o[1]], c.pts[o[2]]};
    face sub = c.subs[0];
    ASSERT_EQ(m.recoverfacebyflips(p[0], p[1], p[2], &sub, &t), 1);
    EXPECT_EQ(m.org(t), p[0]);
    EXPECT_EQ(m.dest(t), p[1]);
    EXPECT_EQ(m.apex(t), p[2]);
    EXPECT_EQ(sub.shell, c.subs[0].shell);
    EXPECT_EQ(m.getedge(c.pts[3], c.pts[4], &t), 0);
    EXPECT_EQ(problems(m), 0);
  }
}

TEST(recoverfacebyflips, avolumesteinerpointinsidebecomesafacetpointandavertexisreported) {
  cdtmesh c(withinnerpoint(), {{0, 1, 2, 2}}, {}, "pQ", false);
  orvanemesh &m = c.m;
  m.segmentsbonded = m.subfacesbonded = 1;
  point s = c.pts[5];
  m.setpointtype(s, PT_VOLSTEINER);
  m.steinersinside = 1;
  face sub = c.subs[0];
  triface t;
  ASSERT_EQ(m.recoverfacebyflips(c.pts[0], c.pts[1], c.pts[2], &sub, &t), 1);
  EXPECT_EQ(sub.shell, nullptr);
  EXPECT_EQ(m.pointtype(s), PT_FACETSTEINER);
  EXPECT_EQ(m.steinersonfacets, 1);
  EXPECT_EQ(m.steinersinside, 0);
  ASSERT_EQ(m.pendingsteinerpoints->objectcount, 1);
  EXPECT_EQ(cdt::at<point>(m.pendingsteinerpoints, 0), s);
  // The three pieces wait for recovery and cover the triangle.
  ASSERT_EQ(m.pendingsubfaces->objectcount, 3);
  EXPECT_EQ(m.subfacepool->liveitems, 3);
  double area = 0;
  for (int64_t i = 0; i < 3; i++) {
    face piece = cdt::at<face>(m.pendingsubfaces, i);
    point q[3] = {orvanemesh::sorg(piece), orvanemesh::sdest(piece), orvanemesh::sapex(piece)};
    EXPECT_TRUE(q[0] == s || q[1] == s || q[2] == s);
    area += m.triarea(q[0], q[1], q[2]);
  }
  EXPECT_NEAR(area, 8.0, 1e-12);
  EXPECT_EQ(m.surfacecavity->objectcount + m.surfacecavityboundary->objectcount, 0);
  EXPECT_EQ(problems(m), 0);

  childresult r = inchild([&] {
    cdtmesh v(withinnerpoint(), {{0, 1, 2, 2}}, {}, "pQ", false);
    v.m.segmentsbonded = v.m.subfacesbonded = 1;
    v.m.setpointtype(v.pts[5], PT_VOLUME);
    face vs = v.subs[0];
    triface vt;
    v.m.recoverfacebyflips(v.pts[0], v.pts[1], v.pts[2], &vs, &vt);
  });
  EXPECT_EQ(r.status, 3) << r.out;
  EXPECT_NE(r.out.find("PLC Error:  A vertex and a facet intersect at (1,1,0)\n  Vertex:  #6\n"),
            std::string::npos)
      << r.out;
}
