// statistics_test.cpp: the closing count report and the memory report on
// hand-built meshes, and the comma-grouped numbers.

#include <gtest/gtest.h>

#include <functional>

#include "handmesh.h"
#include "harness.h"

// Calls statistics() on tiny meshes whose counts can be worked out by hand and compares the
// captured text. Two tetrahedra with a common face have (2 * 4 + 6) / 2 = 7 faces, and Euler's
// formula then gives 5 + 7 - 2 - 1 = 9 edges. Later cases overwrite counters directly, so a
// printed number may differ from the real mesh on purpose, which shows where it was read from. The
// last test runs the whole program instead and searches its output.
TEST(statistics, PointSetCountsWithTheEulerEdgeCount) {
  handmesh h("", bipyramidpoints(-2), {{0, 1, 2, 3}, {0, 1, 2, 4}});
  EXPECT_EQ(captured([&] { h.m.statistics(); }),
            "\nStatistics:\n\n"
            "  Input points: 5\n\n"
            "  Mesh points: 5\n"
            "  Mesh tetrahedra: 2\n"
            "  Mesh faces: 7\n"
            "  Mesh edges: 9\n"
            "  Convex hull faces: 6\n\n");
  EXPECT_EQ(h.m.totaledgecount, 9);  // kept for later readers
}

TEST(statistics, CountLinesFollowTheSwitchesAndCounters) {
  struct Case {
    const char *name;
    const char *switches;
    std::function<void(handmesh &)> setup;
    std::vector<std::string> present, absent;
  };
  const Case cases[] = {
      {"counted edges and hull edges", "",
       [](handmesh &h) {
         // A count that is already set is printed as it stands: 42 appears, not the 9 that Euler's
         // formula would give.
         h.m.totaledgecount = 42;
         h.m.hulledgecount = 9;
       },
       {"  Mesh edges: 42\n  Convex hull faces: 6\n  Convex hull edges: 9\n"}, {}},
      {"carved mesh without an edge count", "",
       [](handmesh &h) { h.m.carvedmesh = 1; }, {"  Mesh faces: 7\n  Convex hull faces: 6\n"},
       {"Mesh edges"}},
      {"Euler count skips duplicate and unused points", "",
       [](handmesh &h) {
         // Both counts are taken off the points before the formula is applied, 3 + 7 - 2 - 1 = 7
         // edges, while the line of mesh points still says 5.
         h.m.duplicatepointcount = 1;
         h.m.unusedpointcount = 1;
       },
       {"  Mesh points: 5\n", "  Mesh edges: 7\n"}, {}},
      {"no Steiner lines for a point set", "",
       [](handmesh &h) { h.m.steinersinside = h.m.steinersonfacets = 3; }, {}, {"Steiner"}},
      {"weighted", "w",
       [](handmesh &h) { h.m.nonregularpoints = 1; },
       {"  Mesh points: 4\n", "  Mesh edges: 8\n", "  Skipped non-regular points: 1\n\n"}, {}},
      {"piecewise linear complex", "p",
       [](handmesh &h) {
         // The hull of the bipyramid has 6 faces and 9 edges, which the boundary lines must
         // repeat. The counter for facets stays at zero, so its Steiner line is absent; the two
         // spaces in "on input facets:  " keep that search from matching the line of mesh faces.
         h.addboundary();
         h.in.numberoffacets = 6;
         h.in.numberofholes = 1;
         h.m.inputsegmentcount = 9;
         h.m.steinersonsegments = 2;
         h.m.steinersinside = 4;
       },
       {"  Input points: 5\n  Input facets: 6\n  Input segments: 9\n  Input holes: 1\n"
        "  Input regions: 0\n\n  Mesh points: 5\n",
        "  Mesh faces on exterior boundary: 6\n  Mesh faces on input facets: 6\n"
        "  Mesh edges on input segments: 9\n  Steiner points on input segments:  2\n"
        "  Steiner points inside domain: 4\n\n"},
       {"Input edges", "Convex hull", "on input facets:  ", "exterior boundary: 9"}},
      {"reconstructed mesh", "r",
       [](handmesh &h) {
         h.in.numberoftetrahedra = 2;
         h.in.numberoftrianglefaces = 3;
         // Here the hull edge count appears under the exterior boundary wording instead of the
         // convex hull one.
         h.m.hulledgecount = 9;
       },
       {"  Input points: 5\n  Input tetrahedra: 2\n  Input triangles: 3\n\n",
        "  Mesh edges on exterior boundary: 9\n"},
       {"Input edges", "Input facets"}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    handmesh h(c.switches, bipyramidpoints(-2), {{0, 1, 2, 3}, {0, 1, 2, 4}});
    // Runs after the mesh is built, so the counters it sets are the ones statistics() reads.
    c.setup(h);
    const std::string out = captured([&] { h.m.statistics(); });
    for (const std::string &l : c.present) EXPECT_NE(out.find(l), std::string::npos) << l << out;
    for (const std::string &l : c.absent) EXPECT_EQ(out.find(l), std::string::npos) << l << out;
  }
}

TEST(statistics, VerboseAddsTheMemoryReport) {
  handmesh h("V", cornerpoints(), {{0, 1, 2, 3}});
  const std::string out = captured([&] { h.m.statistics(); });
  // Five records: the tetrahedron and its four hull tetrahedra.
  const std::string head =
      "Memory usage statistics:\n\n"
      "  Maximum number of tetrahedra:  5\n"
      "  Maximum number of tet blocks (blocksize = 8188):  1\n"
      "  Approximate memory for tetrahedralization (bytes):  ";
  const size_t at = out.find(head);
  ASSERT_NE(at, std::string::npos) << out;
  EXPECT_EQ(out.find("Mesh quality statistics"), std::string::npos);  // a point set
  // The expected bytes are the record size times the records issued, summed over the points and
  // the tetrahedra.
  const long mesh = h.m.pointpool->itemsize * h.m.pointpool->issueditems +
                    h.m.tetpool->itemsize * h.m.tetpool->issueditems;
  // Comparing the whole remainder shows that the byte count is followed directly by the line for
  // algorithms, with nothing in between.
  EXPECT_EQ(out.substr(at + head.size()), std::to_string(mesh) + "\n" +
            out.substr(out.find("  Approximate memory for algorithms")));
  EXPECT_NE(out.find("  Approximate memory for working arrays (bytes):  0\n"), std::string::npos);
  EXPECT_EQ(out.substr(out.size() - 2), "\n\n");

  // With the p switch the quality report comes first and the memory line speaks of a tetrahedral
  // mesh, followed by one for extra pointers.
  handmesh p("pV", cornerpoints(), {{0, 1, 2, 3}});
  const std::string pout = captured([&] { p.m.statistics(); });
  EXPECT_NE(pout.find("Mesh quality statistics:\n\n"), std::string::npos);
  EXPECT_NE(pout.find("  Approximate memory for tetrahedral mesh (bytes):  "), std::string::npos);
  EXPECT_NE(pout.find("  Approximate memory for extra pointers (bytes):  0\n"), std::string::npos);
  EXPECT_LT(pout.find("Mesh quality statistics"), pout.find("Memory usage statistics"));
}

TEST(printfcomma, GroupsDigitsInThrees) {
  // Groups after the first must keep their zeros, as in 1,000,005, and the values below 1000 must
  // get no comma.
  const std::pair<unsigned long, const char *> cases[] = {
      {0, "0"},         {999, "999"},           {1000, "1,000"},
      {1000005, "1,000,005"}, {123456789, "123,456,789"}, {20480, "20,480"},
  };
  for (auto &c : cases) {
    EXPECT_EQ(captured([&] { orvanemesh::printfcomma(c.first); }), c.second);
  }
}

// The second-order nodes of -o2 lie on the edges: the edge count is the
// mesh's, with or without the edge file.
TEST(statistics, SecondOrderNodesAreNoEdgeEndpoints) {
  // One tetrahedron has 4 corners and 6 edges, so the second-order nodes bring the points to 10.
  // Counting them as vertices in Euler's formula would give 10 + 4 - 1 - 1 = 12 edges instead of
  // 6.
  for (const char *args : {"-o2 one", "-o2e one"}) {
    SCOPED_TRACE(args);
    std::string dir = harness::tempdir();
    harness::writefile(dir, "one.node", "4 3 0 0\n1 0 0 0\n2 1 0 0\n3 0 1 0\n4 0 0 1\n");
    harness::runresult r = harness::runorvane(dir, args);
    ASSERT_EQ(0, r.status) << r.out;
    EXPECT_NE(r.out.find("  Mesh edges: 6\n"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("  Mesh points: 10\n"), std::string::npos) << r.out;
  }
}
