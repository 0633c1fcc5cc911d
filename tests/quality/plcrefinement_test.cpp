// plcrefinement_test.cpp: refinement of PLC fixtures end to end, the written
// files checked exactly against the input complex: the unit cube's node
// table under -q, -a, -D and -S, the sharp wedge terminating, boxes
// touching along edges, a lid of facets merged into curved ones, and hulls
// kept by -c refining to the end, also when read back with -r alone.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "plccheck.h"

namespace {
long count(const plccheck::fixturerun &r) { return static_cast<long>(r.out.nodes.size()); }

// The largest radius-edge ratio of the written tetrahedra, in doubles.
double worstratio(const plccheck::mesh &m) {
  double worst = 0;
  for (const auto &t : m.tets) {
    const plccheck::xyz &a = m.nodes[t[0]];
    double u[3][3], shortest = INFINITY;
    for (int i = 0; i < 3; i++) {
      for (int k = 0; k < 3; k++) u[i][k] = m.nodes[t[i + 1]][k] - a[k];
    }
    for (int i = 0; i < 4; i++) {
      for (int j = i + 1; j < 4; j++) {
        const plccheck::xyz &p = m.nodes[t[i]], &q = m.nodes[t[j]];
        shortest = std::min(shortest, std::hypot(p[0] - q[0], p[1] - q[1], p[2] - q[2]));
      }
    }
    // The circumcentre c - a solves u_i . x = |u_i|^2 / 2 (Cramer's rule).
    const double l[3] = {(u[0][0] * u[0][0] + u[0][1] * u[0][1] + u[0][2] * u[0][2]) / 2,
                         (u[1][0] * u[1][0] + u[1][1] * u[1][1] + u[1][2] * u[1][2]) / 2,
                         (u[2][0] * u[2][0] + u[2][1] * u[2][1] + u[2][2] * u[2][2]) / 2};
    auto det = [](const double r0[3], const double r1[3], const double r2[3]) {
      return r0[0] * (r1[1] * r2[2] - r1[2] * r2[1]) - r0[1] * (r1[0] * r2[2] - r1[2] * r2[0]) +
             r0[2] * (r1[0] * r2[1] - r1[1] * r2[0]);
    };
    const double d = det(u[0], u[1], u[2]);
    double x[3];
    for (int k = 0; k < 3; k++) {
      double r[3][3];
      for (int i = 0; i < 3; i++) {
        for (int c = 0; c < 3; c++) r[i][c] = c == k ? l[i] : u[i][c];
      }
      x[k] = det(r[0], r[1], r[2]) / d;
    }
    worst = std::max(worst, std::hypot(x[0], x[1], x[2]) / shortest);
  }
  return worst;
}

bool consistent(const std::string &out) {
  return out.find("!!") == std::string::npos &&
         out.find("the mesh appears to be consistent") != std::string::npos &&
         out.find("Segments are connected properly.") != std::string::npos;
}
}  // namespace

TEST(plcrefinement, CubeTable) {
  struct row {
    const char *switches;
    long nodes;          // -1: not fixed
    const char *line;    // a line the run prints, or null
  };
  const row rows[] = {
      {"-pq1.414O0", 8, nullptr},
      {"-pq1.414a0.001D1O0", 188, "Steiner points on input segments:  180"},
      {"-pq1.414a0.001S5O0", 13, nullptr},
      {"-pq1.414a0.001O0", -1, "The mesh is Delaunay."},
  };
  for (const row &w : rows) {
    SCOPED_TRACE(w.switches);
    plccheck::options opt;
    opt.checkvolume = true;
    opt.volume = 1;
    const plccheck::fixturerun r = plccheck::runfixture("cube", std::string(w.switches) + "CC", opt);
    ASSERT_EQ(r.result.status, 0) << r.result.out;
    EXPECT_EQ(r.rep.failure, "");
    if (w.nodes >= 0) {
      EXPECT_EQ(count(r), w.nodes);
    }
    if (w.line != nullptr) {
      EXPECT_NE(r.result.out.find(w.line), std::string::npos) << r.result.out;
    }
    // Without -D or -S every tetrahedron is within the volume bound.
    if (w.nodes < 0) {
      for (const auto &t : r.out.tets) {
        EXPECT_LE(plccheck::tetvolume(r.out.nodes[t[0]], r.out.nodes[t[1]], r.out.nodes[t[2]], r.out.nodes[t[3]]),
                  mpq_class(1, 1000));
      }
    }
  }
}

TEST(plcrefinement, SharpWedgeTerminates) {
  plccheck::options opt;
  opt.checkvolume = true;
  opt.volume = 1;
  const plccheck::fixturerun r = plccheck::runfixture("wedge", "-pq1.414O0C", opt);
  ASSERT_EQ(r.result.status, 0) << r.result.out;
  EXPECT_LT(count(r), 100000);
  EXPECT_NE(r.result.out.find("the mesh appears to be consistent"), std::string::npos) << r.result.out;
  // The inner facets' Steiner points are rounded off their tilted planes,
  // so the exact check takes the box alone: its facets lie in coordinate
  // planes, where every Steiner point is exact.
  plccheck::plc box = r.in;
  box.facets.resize(6);
  EXPECT_EQ(plccheck::check(box, r.out, opt).failure, "");
}

// Where two boxes touch, the carved mesh has four hull faces around the edge,
// and a cavity that holds hull tetrahedra of both boxes meets itself there.
// Every piece of the split edge is attached to every tetrahedron around it,
// so subfaces near the edge give way to its splits and no tetrahedron next
// to it is left above the radius-edge bound.
TEST(plcrefinement, BoxesTouchingAlongEdges) {
  struct row {
    const char *fixture, *switches;
    int volume;
  };
  const row rows[] = {{"touchingboxes", "-pqa0.01C", 2},
                      {"touchingboxes", "-pqa0.001C", 2},
                      {"checkerboxes", "-pqa0.003C", 4}};
  for (const row &w : rows) {
    SCOPED_TRACE(std::string(w.fixture) + " " + w.switches);
    plccheck::options opt;
    opt.checkvolume = true;
    opt.volume = w.volume;
    const plccheck::fixturerun r = plccheck::runfixture(w.fixture, w.switches, opt);
    ASSERT_EQ(r.result.status, 0) << r.result.out;
    EXPECT_TRUE(consistent(r.result.out)) << r.result.out;
    EXPECT_EQ(r.rep.failure, "");
    EXPECT_LE(worstratio(r.out), 2.0 * (1 + 1e-9));
  }
}

// Merged at -p170 the lid's facets curve, and the surface cavity of a split
// there can close around a vertex whose only segment is the one split, or
// around a segment with a loose end inside the facet; the split keeps both.
// The merged facets leave the input triangles, so only the mesh checks apply.
TEST(plcrefinement, CurvedMergedFacets) {
  const plccheck::fixturerun r = plccheck::runfixture("curvedlid", "-p170qa0.0003C");
  ASSERT_EQ(r.result.status, 0) << r.result.out;
  EXPECT_TRUE(consistent(r.result.out)) << r.result.out;
}

// With -c the mesh keeps the whole hull. Steiner points on hull facets and
// segments are rounded off the hull: inside they would dent it, outside
// see hull faces the cavity must keep. Flat tetrahedra kept on a flat hull
// have circumcentres far out, whose foot on a facet a facet walk cannot
// find. Thin exterior gaps along a facet that is not quite flat must not
// draw splits. All of these refine to a valid mesh.
TEST(plcrefinement, KeptHullRefines) {
  const struct {
    const char *fixture, *switches;
    int bentfacet;  // a facet that is not flat, which the exact check skips; -1: none
  } cases[] = {
      {"prismwedge", "-pqa0.01cCQ", -1},
      {"prismwedge", "-pqa0.003cQ", -1},
      {"flathull", "-pqa0.05cCQ", -1},
      {"sawtop", "-pq1.2cCQ", 5},
      {"twistprism", "-pqa410cCQ", -1},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(std::string(c.fixture) + " " + c.switches);
    plccheck::options opt;
    opt.slack = 1e-12;
    opt.hullboundary = true;
    const plccheck::fixturerun r = plccheck::runfixture(c.fixture, c.switches, opt);
    ASSERT_EQ(r.result.status, 0) << r.result.out;
    EXPECT_EQ(r.result.out.find("!!"), std::string::npos) << r.result.out;
    plccheck::plc flat = r.in;
    if (c.bentfacet >= 0) flat.facets.erase(flat.facets.begin() + c.bentfacet);
    EXPECT_EQ(plccheck::check(flat, r.out, opt).failure, "");
    EXPECT_GT(count(r), static_cast<long>(r.in.points.size()));
  }
}

// A mesh written with -c and read back with -r but without -c keeps its
// exterior as a region: under the valley top the one flat tetrahedron has
// its two faces on the hull's ridge and two on the valley, all subfaces.
// Refinement must not flip it away as a hull sliver, which would put the
// ridge subfaces on the valley's faces.
TEST(plcrefinement, KeptHullReadBackRefines) {
  plccheck::fixturerun r = plccheck::runfixture("valleytop", "-pcQ");
  ASSERT_EQ(r.result.status, 0) << r.result.out;
  const harness::runresult back = harness::runorvane(r.dir, "-rqa0.01C valleytop.1");
  ASSERT_EQ(back.status, 0) << back.out;
  EXPECT_TRUE(consistent(back.out)) << back.out;
  plccheck::options opt;
  opt.slack = 1e-12;
  opt.hullboundary = true;
  opt.markers = false;  // the read-back mesh marks its hull faces -1
  opt.bentmerge = true;  // the valley's two triangles merge across the bend
  const plccheck::mesh out = plccheck::loadmesh(r.dir, "valleytop.2");
  EXPECT_EQ(plccheck::check(r.in, out, opt).failure, "");
  EXPECT_GT(static_cast<long>(out.nodes.size()), 8L);
}
