// plccheck_test.cpp: the PLC file checker on a hand-written mesh of the unit
// cube (six tetrahedra around a main diagonal), which it must accept, and on
// broken copies of it, each of which it must refuse for the right reason.
// Then through the binary: the cube rebuilt by -r passes the checker.

#include <gtest/gtest.h>

#include <string>

#include "harness.h"
#include "plccheck.h"

namespace {

const char *cubenode =
    "8 3 0 0\n1 0 0 0\n2 1 0 0\n3 1 1 0\n4 0 1 0\n5 0 0 1\n6 1 0 1\n7 1 1 1\n8 0 1 1\n";
const char *cubeele =
    "6 4 0\n1 1 7 2 3\n2 1 7 3 4\n3 1 7 4 8\n4 1 7 8 5\n5 1 7 5 6\n6 1 7 6 2\n";
const char *cubeface =
    "12 1\n1 1 2 3 1\n2 7 2 3 4\n3 1 3 4 1\n4 7 3 4 5\n5 1 4 8 6\n6 7 4 8 5\n"
    "7 1 8 5 6\n8 7 8 5 2\n9 1 5 6 3\n10 7 5 6 2\n11 1 6 2 3\n12 7 6 2 4\n";

std::string fixtures() { return plccheck::fixturedir(); }

// Replaces the first occurrence of FROM in TEXT.
std::string edited(std::string text, const std::string &from, const std::string &to) {
  const size_t at = text.find(from);
  if (at != std::string::npos) text.replace(at, from.size(), to);
  return text;
}

plccheck::report checkcube(const std::string &node, const std::string &ele, const std::string &face) {
  const std::string dir = harness::tempdir();
  harness::writefile(dir, "m.node", node);
  harness::writefile(dir, "m.ele", ele);
  harness::writefile(dir, "m.face", face);
  plccheck::options opt;
  opt.checkvolume = true;
  opt.volume = 1;
  return plccheck::check(plccheck::loadpoly(fixtures(), "cube"), plccheck::loadmesh(dir, "m"), opt);
}

}  // namespace

TEST(plccheck, AcceptsTheCube) {
  const plccheck::report r = checkcube(cubenode, cubeele, cubeface);
  EXPECT_EQ(r.failure, "");
  EXPECT_EQ(r.volume, 1);
  EXPECT_EQ(r.boundaryfaces, 12);
  EXPECT_EQ(r.facetfaces, 12);
}

TEST(plccheck, RefusesBrokenCubes) {
  struct broken {
    const char *name;
    std::string node, ele, face;
    const char *expect;  // a piece of the failure
  };
  const broken cases[] = {
      {"reversed tetrahedron", cubenode, edited(cubeele, "1 1 7 2 3", "1 7 1 2 3"), cubeface,
       "not positively oriented"},
      {"missing tetrahedron", cubenode, edited(edited(cubeele, "6 4 0", "5 4 0"), "6 1 7 6 2\n", ""), cubeface,
       "add up to 5/6"},
      {"tetrahedron twice", cubenode, edited(cubeele, "6 1 7 6 2", "6 1 7 2 3"), cubeface, "listed twice"},
      {"moved input point", edited(cubenode, "7 1 1 1", "7 1 1 0.9"), cubeele, cubeface, "not input point"},
      {"wrong marker", cubenode, cubeele, edited(cubeface, "1 1 2 3 1", "1 1 2 3 4"), "marker 4"},
      {"face left out of the face file", cubenode, cubeele,
       edited(edited(cubeface, "12 1\n", "11 1\n"), "12 7 6 2 4\n", ""), "not in the face file"},
  };
  for (const broken &c : cases) {
    SCOPED_TRACE(c.name);
    const plccheck::report r = checkcube(c.node, c.ele, c.face);
    EXPECT_NE(r.failure.find(c.expect), std::string::npos) << r.failure;
  }
}

TEST(plccheck, SegmentsMustBeEdges) {
  // A node on the side 1-2 of the bottom facet that no tetrahedron uses:
  // the side is then not a chain of mesh edges.
  plccheck::plc in = plccheck::loadpoly(fixtures(), "cube");
  plccheck::mesh out;
  out.nodes = in.points;
  out.nodes.push_back({0.5, 0.0, 0.0});  // a node on the side 1-2 that no edge uses
  out.tets = {{0, 6, 1, 2}, {0, 6, 2, 3}, {0, 6, 3, 7}, {0, 6, 7, 4}, {0, 6, 4, 5}, {0, 6, 5, 1}};
  const plccheck::report r = plccheck::check(in, out);
  EXPECT_NE(r.failure.find("segment 0-1"), std::string::npos) << r.failure;
}

TEST(plccheck, CubeRebuiltByTheBinaryPasses) {
  const std::string dir = harness::tempdir();
  harness::writefile(dir, "cube.node", cubenode);
  harness::writefile(dir, "cube.ele", cubeele);
  harness::writefile(dir, "cube.face", cubeface);
  const harness::runresult run = harness::runorvane(dir, "-rQ cube");
  ASSERT_EQ(run.status, 0) << run.out;
  plccheck::options opt;
  opt.checkvolume = true;
  opt.volume = 1;
  const plccheck::report r =
      plccheck::check(plccheck::loadpoly(fixtures(), "cube"), plccheck::loadmesh(dir, "cube.1"), opt);
  EXPECT_EQ(r.failure, "");
}

TEST(plccheck, FixturesLoad) {
  struct fixture {
    const char *name;
    size_t points, facets;
  };
  const fixture cases[] = {{"cube", 8, 6},         {"cubehole", 16, 12},      {"schoenhardt", 6, 8},
                           {"twistedcube", 8, 12}, {"slab", 13, 7},           {"wedge", 15, 8},
                           {"vertexonsegment", 9, 6}, {"vertexinfacet", 9, 6}, {"nearfacet", 12, 7}};
  for (const fixture &f : cases) {
    SCOPED_TRACE(f.name);
    const plccheck::plc in = plccheck::loadpoly(fixtures(), f.name);
    EXPECT_EQ(in.points.size(), f.points);
    EXPECT_EQ(in.facets.size(), f.facets);
  }
}
