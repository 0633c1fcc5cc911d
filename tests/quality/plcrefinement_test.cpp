// plcrefinement_test.cpp: refinement of PLC fixtures end to end, the written
// files checked exactly against the input complex: the unit cube's node
// table under -q, -a, -D and -S, the sharp wedge terminating, and hulls
// kept by -c refining to the end.

#include <gtest/gtest.h>

#include <string>

#include "plccheck.h"

namespace {
long count(const plccheck::fixturerun &r) { return static_cast<long>(r.out.nodes.size()); }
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
    if (w.nodes >= 0) EXPECT_EQ(count(r), w.nodes);
    if (w.line != nullptr) EXPECT_NE(r.result.out.find(w.line), std::string::npos) << r.result.out;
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
