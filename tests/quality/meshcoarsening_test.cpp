// meshcoarsening_test.cpp: -R through the binary on reconstructed meshes: a
// tetrahedron with its centroid, and a 4x4x4 lattice with marked interior
// points; each output checked exactly (orientation, volume, hull facets).

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <array>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "harness.h"
#include "plccheck.h"

namespace {

const char *centroidnode =
    "5 3 0 0\n1 0 0 0\n2 1 0 0\n3 0 1 0\n4 0 0 1\n5 0.25 0.25 0.25\n";
const char *centroidele = "4 4 0\n1 1 2 3 5\n2 1 2 5 4\n3 1 5 3 4\n4 5 2 3 4\n";

// The lattice {0..3}^3 with the interior points (1,1,1) and (2,2,1) marked -1.
std::string latticenode() {
  std::string s = "64 3 0 1\n";
  int k = 1;
  for (int x = 0; x < 4; x++) {
    for (int y = 0; y < 4; y++) {
      for (int z = 0; z < 4; z++) {
        const bool marked = (x == 1 && y == 1 && z == 1) || (x == 2 && y == 2 && z == 1);
        s += std::to_string(k++) + " " + std::to_string(x) + " " + std::to_string(y) + " " + std::to_string(z) +
             (marked ? " -1\n" : " 0\n");
      }
    }
  }
  return s;
}

// The box [0,S]^3 as a complex of six squares: the facets the hull faces
// of a reconstructed box mesh must cover.
plccheck::plc box(double s) {
  plccheck::plc in;
  in.points = {{0, 0, 0}, {s, 0, 0}, {s, s, 0}, {0, s, 0}, {0, 0, s}, {s, 0, s}, {s, s, s}, {0, s, s}};
  const int q[6][4] = {{0, 1, 2, 3}, {4, 5, 6, 7}, {0, 1, 5, 4}, {1, 2, 6, 5}, {2, 3, 7, 6}, {3, 0, 4, 7}};
  for (const auto &f : q) {
    plccheck::plc::facet fc;
    fc.polygons.push_back({f[0], f[1], f[2], f[3]});
    in.facets.push_back(fc);
  }
  return in;
}

std::string checked(const std::string &dir, const std::string &base, double side) {
  plccheck::options opt;
  opt.inputnodes = false;
  opt.markers = false;
  opt.checkvolume = true;
  opt.volume = mpq_class(side) * side * side;
  return plccheck::check(box(side), plccheck::loadmesh(dir, base), opt).failure;
}

std::set<std::array<double, 3>> nodes(const std::string &dir, const std::string &base) {
  std::set<std::array<double, 3>> s;
  for (const auto &p : plccheck::loadmesh(dir, base).nodes) s.insert(p);
  return s;
}

// A written file without its comment lines (they name the command line).
std::string body(const std::string &dir, const std::string &name) {
  std::string out;
  for (const std::string &line : harness::lines(harness::readfile(dir, name))) {
    if (line.empty() || line[0] != '#') out += line + "\n";
  }
  return out;
}

long firstcount(const std::string &dir, const std::string &name) { return std::stol(harness::readfile(dir, name)); }

}  // namespace

TEST(meshcoarsening, CentroidOfATetrahedron) {
  struct row {
    const char *switches;
    long nodes, tets;
    bool removing;  // the "Removing 1 points..." line
  };
  const row rows[] = {{"-rR1VC", 4, 1, true}, {"-rRVC", 5, 4, false}, {"-rR1/2VC", 4, 1, true}};
  for (const row &r : rows) {
    SCOPED_TRACE(r.switches);
    const std::string dir = harness::tempdir();
    harness::writefile(dir, "t.node", centroidnode);
    harness::writefile(dir, "t.ele", centroidele);
    const harness::runresult run = harness::runorvane(dir, std::string(r.switches) + " t");
    ASSERT_EQ(run.status, 0) << run.out;
    EXPECT_NE(run.out.find("Mesh coarsening ..."), std::string::npos);
    EXPECT_EQ(run.out.find("Removing 1 points...") != std::string::npos, r.removing) << run.out;
    EXPECT_EQ(firstcount(dir, "t.1.node"), r.nodes);
    EXPECT_EQ(firstcount(dir, "t.1.ele"), r.tets);
    EXPECT_NE(run.out.find("the mesh appears to be consistent"), std::string::npos) << run.out;
  }
}

TEST(meshcoarsening, MarkedLatticePointsAndFractions) {
  const std::string dir = harness::tempdir();
  harness::writefile(dir, "g.node", latticenode());
  ASSERT_EQ(harness::runorvane(dir, "-Q g").status, 0);

  // The two points marked -1 are gone, and only they.
  harness::runresult run = harness::runorvane(dir, "-rRVVC g.1");
  ASSERT_EQ(run.status, 0) << run.out;
  EXPECT_NE(run.out.find("    Coarsen 2 marked points."), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("    Removing points [auto level =  1] #:  2."), std::string::npos) << run.out;
  std::set<std::array<double, 3>> before = nodes(dir, "g.1"), after = nodes(dir, "g.2");
  before.erase({1, 1, 1});
  before.erase({2, 2, 1});
  EXPECT_EQ(after, before);
  EXPECT_EQ(checked(dir, "g.2", 3), "");

  // A fraction above 1 takes the whole list, as -R1 does: same files.
  run = harness::runorvane(dir, "-rR1QC g.1");
  ASSERT_EQ(run.status, 0) << run.out;
  const std::string ele1 = body(dir, "g.2.ele"), node1 = body(dir, "g.2.node");
  EXPECT_EQ(checked(dir, "g.2", 3), "");
  run = harness::runorvane(dir, "-rR1/2QC g.1");
  ASSERT_EQ(run.status, 0) << run.out;
  EXPECT_EQ(body(dir, "g.2.ele"), ele1);
  EXPECT_EQ(body(dir, "g.2.node"), node1);

  // Half of the candidates (every point but the eight corners, in input
  // order), chosen by the permutation the standard generator seeded with
  // their count gives, besides the two marked points.
  run = harness::runorvane(dir, "-rR1/0.5VV g.1");
  ASSERT_EQ(run.status, 0) << run.out;
  EXPECT_NE(run.out.find("    Coarsen 50 percent of interior points."), std::string::npos) << run.out;
  EXPECT_EQ(checked(dir, "g.2", 3), "");
  std::vector<std::array<double, 3>> candidates;
  for (int x = 0; x < 4; x++) {
    for (int y = 0; y < 4; y++) {
      for (int z = 0; z < 4; z++) {
        if ((x % 3 == 0) && (y % 3 == 0) && (z % 3 == 0)) continue;
        candidates.push_back({double(x), double(y), double(z)});
      }
    }
  }
  const size_t n = candidates.size();
  std::srand(static_cast<unsigned>(n));
  for (size_t i = 0; i < n; i++) std::swap(candidates[i], candidates[static_cast<size_t>(std::rand()) % (i + 1)]);
  std::set<std::array<double, 3>> expected = nodes(dir, "g.1");
  expected.erase({1, 1, 1});
  expected.erase({2, 2, 1});
  for (size_t i = 0; i < n / 2; i++) expected.erase(candidates[i]);
  EXPECT_EQ(nodes(dir, "g.2"), expected);
}

// -R is followed by Delaunay recovery: two tetrahedra on a shared face that
// is not locally Delaunay come out as the three of the Delaunay mesh.
TEST(meshcoarsening, DelaunayRecoveryFollows) {
  const std::string dir = harness::tempdir();
  harness::writefile(dir, "b.node", "5 3 0 0\n1 0 0 0\n2 1 0 0\n3 0 1 0\n4 0.3 0.3 0.1\n5 0.3 0.3 -0.1\n");
  harness::writefile(dir, "b.ele", "2 4 0\n1 1 2 3 4\n2 1 3 2 5\n");
  const harness::runresult run = harness::runorvane(dir, "-rRCCVV b");
  ASSERT_EQ(run.status, 0) << run.out;
  EXPECT_NE(run.out.find("Recovering Delaunayness...\n  Initial obj = 0.43800000000000006\n"), std::string::npos)
      << run.out;
  EXPECT_NE(run.out.find("    obj (after Lawson) = 0.35599999999999993\n"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("  The mesh is Delaunay."), std::string::npos) << run.out;
  EXPECT_EQ(firstcount(dir, "b.1.ele"), 3);
}

// A point set has no surface: -R1 takes its interior points out but keeps
// every hull vertex, so the domain (the convex hull) stays what it was.
TEST(meshcoarsening, PointSetKeepsItsHull) {
  const std::string dir = harness::tempdir();
  harness::writefile(dir, "c.node", std::string(centroidnode));
  const harness::runresult run = harness::runorvane(dir, "-R1VVC c");
  ASSERT_EQ(run.status, 0) << run.out;
  EXPECT_NE(run.out.find("  Removing 1 points..."), std::string::npos) << run.out;
  EXPECT_EQ(firstcount(dir, "c.1.node"), 4);
  EXPECT_EQ(firstcount(dir, "c.1.ele"), 1);
  EXPECT_NE(run.out.find("the mesh appears to be consistent"), std::string::npos) << run.out;
}

// -R1 on a refined PLC mesh takes every Steiner point out again and keeps
// every facet, with its marker, and every segment.
TEST(meshcoarsening, RefinedCubeKeepsItsFacets) {
  const std::string dir = harness::tempdir();
  harness::writefile(dir, "cube.poly", harness::readfile(plccheck::fixturedir(), "cube.poly"));
  ASSERT_EQ(harness::runorvane(dir, "-pq1.414a0.01Q cube.poly").status, 0);
  const harness::runresult run = harness::runorvane(dir, "-rR1C cube.1");
  ASSERT_EQ(run.status, 0) << run.out;
  EXPECT_NE(run.out.find("the mesh appears to be consistent"), std::string::npos) << run.out;
  plccheck::options opt;
  opt.checkvolume = true;
  opt.volume = 1;
  const plccheck::report r =
      plccheck::check(plccheck::loadpoly(dir, "cube"), plccheck::loadmesh(dir, "cube.2"), opt);
  EXPECT_EQ(r.failure, "");
  EXPECT_EQ(firstcount(dir, "cube.2.node"), 8);
}

// A marked point that no flip can take out (a corner of the domain): the
// passes run at automatic levels 1, 2 and 3, then once at the fixed level,
// and the remainder is reported; the mesh is left as it was.
TEST(meshcoarsening, UnremovablePointRaisesTheLevelThenGivesUp) {
  const std::string dir = harness::tempdir();
  harness::writefile(dir, "u.node", "5 3 0 1\n1 0 0 0 -1\n2 1 0 0 0\n3 0 1 0 0\n4 0 0 1 0\n5 0.25 0.25 0.25 0\n");
  harness::writefile(dir, "u.ele", centroidele);
  const harness::runresult run = harness::runorvane(dir, "-rRVVC u");
  ASSERT_EQ(run.status, 0) << run.out;
  EXPECT_NE(run.out.find("    Coarsen 1 marked points.\n  Removing 1 points...\n"
                         "    Removing points [auto level =  1] #:  1.\n"
                         "    Removing points [auto level =  2] #:  1.\n"
                         "    Removing points [auto level =  3] #:  1.\n"
                         "    Removing points [fixed level = 100000] #:  1.\n"
                         "  1 points are not removed !\n"),
            std::string::npos)
      << run.out;
  EXPECT_EQ(firstcount(dir, "u.1.node"), 5);
  EXPECT_EQ(firstcount(dir, "u.1.ele"), 4);
}

// With -m, the inner vertices closer to a neighbour than their size (here
// every one: the background mesh asks for 0.5 in a mesh of about 0.2) are
// collected and removed, and the cube keeps every facet and segment.
TEST(meshcoarsening, OversizedPointsGoWithSizes) {
  const std::string dir = harness::tempdir();
  harness::writefile(dir, "cube.poly", harness::readfile(plccheck::fixturedir(), "cube.poly"));
  ASSERT_EQ(harness::runorvane(dir, "-pq1.414a0.01Q cube.poly").status, 0);
  const long n = firstcount(dir, "cube.1.node");
  std::string mtr = std::to_string(n) + " 1\n";
  for (long i = 0; i < n; i++) mtr += "0.5\n";
  harness::writefile(dir, "cube.1.b.node", harness::readfile(dir, "cube.1.node"));
  harness::writefile(dir, "cube.1.b.ele", harness::readfile(dir, "cube.1.ele"));
  harness::writefile(dir, "cube.1.b.mtr", mtr);
  const harness::runresult run = harness::runorvane(dir, "-rRmVVC cube.1");
  ASSERT_EQ(run.status, 0) << run.out;
  const size_t at = run.out.find("    Coarsen ");
  ASSERT_NE(at, std::string::npos) << run.out;
  const long oversized = std::stol(run.out.substr(at + 12));
  EXPECT_GT(oversized, 0);
  EXPECT_NE(run.out.find(std::to_string(oversized) + " oversized points.\n  Removing " + std::to_string(oversized) +
                         " points...\n"),
            std::string::npos)
      << run.out;
  EXPECT_EQ(run.out.find("not removed"), std::string::npos) << run.out;
  EXPECT_LT(firstcount(dir, "cube.2.node"), n);
  plccheck::options opt;
  opt.checkvolume = true;
  opt.volume = 1;
  EXPECT_EQ(plccheck::check(plccheck::loadpoly(dir, "cube"), plccheck::loadmesh(dir, "cube.2"), opt).failure, "");
}

// A mesh kept with -c (its exterior marked, not removed) coarsens the same
// way: -rcR1 on a refined -pcA cube goes back to the corners.
TEST(meshcoarsening, KeptConvexHullMesh) {
  const std::string dir = harness::tempdir();
  harness::writefile(dir, "cube.poly", harness::readfile(plccheck::fixturedir(), "cube.poly"));
  ASSERT_EQ(harness::runorvane(dir, "-pq1.414a0.05cAQ cube.poly").status, 0);
  const harness::runresult run = harness::runorvane(dir, "-rcR1C cube.1");
  ASSERT_EQ(run.status, 0) << run.out;
  EXPECT_NE(run.out.find("the mesh appears to be consistent"), std::string::npos) << run.out;
  plccheck::options opt;
  opt.checkvolume = true;
  opt.volume = 1;
  opt.markers = false;
  EXPECT_EQ(plccheck::check(plccheck::loadpoly(dir, "cube"), plccheck::loadmesh(dir, "cube.2"), opt).failure, "");
  EXPECT_EQ(firstcount(dir, "cube.2.node"), 8);
}

// Two boxes of regions 3 and 7 glued at z = 1: removing the Steiner points
// of the segments on the glued square (and of the hull) must leave every
// tetrahedron in its own region's attribute, whichever fraction goes.
TEST(meshcoarsening, RegionAttributesStay) {
  for (const char *switches : {"-rR1/0.3C", "-rR1/0.5C", "-rR1C"}) {
    SCOPED_TRACE(switches);
    const plccheck::fixturerun first = plccheck::runfixture("tworegions", "-pqAa0.005Q");
    ASSERT_EQ(first.result.status, 0) << first.result.out;
    const harness::runresult run = harness::runorvane(first.dir, std::string(switches) + " tworegions.1");
    ASSERT_EQ(run.status, 0) << run.out;
    const plccheck::mesh out = plccheck::loadmesh(first.dir, "tworegions.2");
    EXPECT_LT(out.nodes.size(), first.out.nodes.size());
    plccheck::options opt;
    opt.checkvolume = true;
    opt.volume = 2;
    EXPECT_EQ(plccheck::check(first.in, out, opt).failure, "");
    ASSERT_EQ(out.tetattributes.size(), out.tets.size());
    long wrong = 0;
    for (size_t t = 0; t < out.tets.size(); t++) {
      double z = 0;
      for (int v : out.tets[t]) z += out.nodes[static_cast<size_t>(v)][2];
      wrong += out.tetattributes[t] != (z < 4 ? 3 : 7);
    }
    EXPECT_EQ(wrong, 0) << "of " << out.tets.size();
  }
}
