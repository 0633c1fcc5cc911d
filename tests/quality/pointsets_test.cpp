// pointsets_test.cpp: the checks and the closing report on tetrahedralized
// point sets: in-process on every point family of the Delaunay tests, and
// end to end with -C, -CC, -V and -Q, the report's counts matching the
// element, face and edge files the run writes.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "delaunay/delaunaycheck.h"
#include "harness.h"
#include "handmesh.h"

namespace {
struct family {
  const char *name;
  std::vector<dtest::pt> pts;
};

std::vector<family> families() {
  return {
      {"random", dtest::randompoints(200, 7)},
      {"lattice", dtest::lattice(4)},
      {"cospherical", dtest::cospherical()},
      {"duplicates", dtest::withduplicates(60, 3)},
      {"near degenerate", dtest::neardegenerate(4, 1e-9, 5)},
      {"on planes", dtest::onplanes(80, 11)},
  };
}

// The number in the report line that starts with LABEL, or -1.
long reported(const std::string &out, const std::string &label) {
  const size_t at = out.find(label);
  return at == std::string::npos ? -1 : std::stol(out.substr(at + label.size()));
}

// The count in the first line of a written file.
long filecount(const std::string &dir, const std::string &name) {
  return std::stol(harness::readfile(dir, name));
}
}  // namespace

TEST(pointsets, ChecksFindNothingInEveryFamily) {
  for (const family &f : families()) {
    for (const char *sw : {"Q", "Qb/1"}) {
      SCOPED_TRACE(std::string(f.name) + " -" + sw);
      dtest::built run(f.pts, sw);
      int mesh = -1, delaunay = -1;
      const std::string out = captured([&] {
        mesh = run.m->checkmesh(0);
        delaunay = run.m->checkdelaunay(1);
      });
      EXPECT_EQ(mesh, 0) << out;
      EXPECT_EQ(delaunay, 0) << out;
      EXPECT_EQ(out, "");
    }
  }
}

TEST(pointsets, ReportCountsMatchTheWrittenFiles) {
  struct Case {
    const char *name;
    std::string node;
    long points, tets, hullfaces;  // -1: whatever the mesh has
  };
  const Case cases[] = {
      {"one tetrahedron", "4 3 0 0\n1 0 0 0\n2 1 0 0\n3 0 1 0\n4 0 0 1\n", 4, 1, 4},
      {"bipyramid of two", "5 3 0 0\n1 0 0 0\n2 2 0 0\n3 0 2 0\n4 0.5 0.5 1\n5 0.5 0.5 -2\n", 5, 2, 6},
      {"bipyramid of three", "5 3 0 0\n1 0 0 0\n2 2 0 0\n3 0 2 0\n4 0.5 0.5 1\n5 0.5 0.5 -1\n", 5, 3, 6},
      {"lattice", dtest::nodefile(dtest::lattice(3)), 27, -1, 48},
      {"random", dtest::nodefile(dtest::randompoints(100, 2)), 100, -1, -1},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    const std::string dir = harness::tempdir();
    harness::writefile(dir, "in.node", c.node);
    harness::runresult r = harness::runorvane(dir, "-CCfe in.node");
    ASSERT_EQ(r.status, 0) << r.out;
    EXPECT_NE(r.out.find("  Checking consistency of mesh...\n"
                         "  In my studied opinion, the mesh appears to be consistent.\n"
                         "  Checking Delaunay property of the mesh...\n"
                         "  The mesh is Delaunay.\n\nStatistics:\n\n"),
              std::string::npos)
        << r.out;
    const long tets = reported(r.out, "  Mesh tetrahedra: ");
    if (c.tets >= 0) {
      EXPECT_EQ(tets, c.tets);
    }
    if (c.hullfaces >= 0) {
      EXPECT_EQ(reported(r.out, "  Convex hull faces: "), c.hullfaces);
    }
    EXPECT_EQ(reported(r.out, "  Input points: "), c.points);
    EXPECT_EQ(reported(r.out, "  Mesh points: "), c.points);
    EXPECT_EQ(tets, filecount(dir, "in.1.ele"));
    EXPECT_EQ(reported(r.out, "  Mesh faces: "), filecount(dir, "in.1.face"));
    EXPECT_EQ(reported(r.out, "  Mesh edges: "), filecount(dir, "in.1.edge"));
    // Without the edge file the edges come from Euler's formula.
    r = harness::runorvane(dir, "-N in.node");
    ASSERT_EQ(r.status, 0) << r.out;
    EXPECT_EQ(reported(r.out, "  Mesh edges: "), filecount(dir, "in.1.edge"));
  }
}

TEST(pointsets, DuplicatePointsLeaveTheCountsAlone) {
  // The fifth point repeats the first: with -J it stays in the pool, and the
  // edge count still comes out right.
  const std::string node = "5 3 0 0\n1 0 0 0\n2 1 0 0\n3 0 1 0\n4 0 0 1\n5 0 0 0\n";
  const std::string dir = harness::tempdir();
  harness::writefile(dir, "in.node", node);
  for (const char *sw : {"-C", "-CJ"}) {
    SCOPED_TRACE(sw);
    harness::runresult r = harness::runorvane(dir, std::string(sw) + " in.node");
    ASSERT_EQ(r.status, 0) << r.out;
    EXPECT_EQ(reported(r.out, "  Input points: "), 5);
    EXPECT_EQ(reported(r.out, "  Mesh points: "), sw[2] == 'J' ? 5 : 4);
    EXPECT_EQ(reported(r.out, "  Mesh tetrahedra: "), 1);
    EXPECT_EQ(reported(r.out, "  Mesh edges: "), 6) << r.out;
  }
}

TEST(pointsets, VerbosityAndQuiet) {
  const std::string dir = harness::tempdir();
  harness::writefile(dir, "in.node", dtest::nodefile(dtest::lattice(3)));
  harness::runresult r = harness::runorvane(dir, "-V in.node");
  ASSERT_EQ(r.status, 0) << r.out;
  EXPECT_NE(r.out.find("Memory usage statistics:\n\n  Maximum number of tetrahedra:  "),
            std::string::npos);
  EXPECT_NE(r.out.find("  Approximate memory for tetrahedralization (bytes):  "), std::string::npos);
  EXPECT_EQ(r.out.find("Mesh quality statistics"), std::string::npos);  // a point set
  // -Q silences the report and the all-clear lines of the checks.
  r = harness::runorvane(dir, "-QCC in.node");
  ASSERT_EQ(r.status, 0) << r.out;
  EXPECT_EQ(r.out, "Opening in.node.\n");
}

TEST(pointsets, WeightedMeshIsCheckedForRegularity) {
  // A regular tetrahedralization is in general not Delaunay; -CC tests it
  // with the lifted heights it was built with.
  std::vector<dtest::pt> pts = dtest::randompoints(60, 9);
  std::vector<double> weights;
  for (size_t i = 0; i < pts.size(); i++) weights.push_back(0.001 * static_cast<double>(i % 7));
  const std::string dir = harness::tempdir();
  harness::writefile(dir, "in.node", dtest::nodefile(pts, weights));
  harness::runresult r = harness::runorvane(dir, "-wCC in.node");
  ASSERT_EQ(r.status, 0) << r.out;
  EXPECT_NE(r.out.find("  Checking regular (s) property of the mesh...\n  The mesh is regular.\n"),
            std::string::npos)
      << r.out;
  EXPECT_EQ(r.out.find("non-Delaunay"), std::string::npos) << r.out;
  EXPECT_EQ(r.out.find("Checking Delaunay"), std::string::npos) << r.out;
}
