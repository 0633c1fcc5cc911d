// Tests of vertex removal by flips on small hand-built stars: a volume
// Steiner point of degree four, a volume vertex needing an edge flip
// first, a facet Steiner point inside a triangle of three subfaces, a
// segment Steiner point by the chain of flips along its segment and by the
// move into the volume, and the kinds that are never removed.

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "delaunay/flipfixture.h"
#include "plccheck.h"
#include "predicates/predicates.h"

namespace {

long tetcount(const flipmesh &f) { return static_cast<long>(f.m.tetpool->liveitems - f.m.hullfacecount); }

// Every check of the fixture and of the mesh, quietly.
void expectsound(flipmesh &f) {
  EXPECT_EQ(f.check(true), "");
  testing::internal::CaptureStdout();
  int n = f.m.checkmesh(0);
  if (f.m.subfacesbonded) n += f.m.checkshells();
  if (f.m.segmentsbonded) n += f.m.checksegments();
  std::string out = testing::internal::GetCapturedStdout();
  EXPECT_EQ(n, 0) << out;
}

// A tetrahedron (0..3) with the point 4 inside, joined to its four faces.
const std::vector<std::array<double, 3>> tetwithpoint = {{0, 0, 0}, {4, 0, 0}, {0, 4, 0}, {0, 0, 4}, {1, 1, 1}};
const std::vector<std::array<int, 4>> fourstar = {{4, 1, 2, 3}, {0, 4, 2, 3}, {0, 1, 4, 3}, {0, 1, 2, 4}};

// A triangle (0, 1, 2) with the apexes 3 above and 4 below and the point 5:
// in the triangle's plane for a facet point, above it for a volume vertex.
std::vector<std::array<double, 3>> bipyramid(double z5) {
  return {{0, 0, 0}, {3, 0, 0}, {0, 3, 0}, {1, 1, 2}, {1, 1, -2}, {1, 1, z5}};
}
const std::vector<std::array<int, 4>> sixstar = {{5, 0, 1, 3}, {5, 1, 2, 3}, {5, 2, 0, 3},
                                                  {5, 0, 1, 4}, {5, 1, 2, 4}, {5, 2, 0, 4}};

TEST(removevertexbyflips, RemovesVolumePoints) {
  struct Case {
    const char *name;
    std::vector<std::array<double, 3>> pts;
    std::vector<std::array<int, 4>> tets;
    int point;
    enum verttype type;
    long after;
    const char *line;
  } cases[] = {
      {"a Steiner point of degree four", tetwithpoint, fourstar, 4, PT_VOLSTEINER, 1,
       "      Removing Steiner point 4 in volume.\n"},
      {"a vertex whose edge below flips first", bipyramid(0.5), sixstar, 5, PT_VOLUME, 2,
       "      Removing a point 5 in volume.\n"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    flipmesh f("VVV", c.pts);
    f.build(c.tets);
    point p = f.pts[c.point];
    f.m.setpointtype(p, c.type);
    f.m.steinersinside = 1;
    f.m.steinerbudget = 2;
    testing::internal::CaptureStdout();
    int r = f.m.removevertexbyflips(p);
    std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(r, 1);
    EXPECT_EQ(tetcount(f), c.after);
    EXPECT_EQ(f.m.pointtype(p), PT_UNUSED);
    EXPECT_EQ(f.m.unusedpointcount, 1);
    const bool steiner = c.type == PT_VOLSTEINER;
    EXPECT_EQ(f.m.steinersinside, steiner ? 0 : 1);
    EXPECT_EQ(f.m.steinerbudget, steiner ? 3 : 2);
    EXPECT_NE(out.find(c.line), std::string::npos) << out;
    f.m.setpointtotet(p, nullptr);
    expectsound(f);
  }
}

// Input corners and facet vertices stay, and the mesh is left as it was.
TEST(removevertexbyflips, KeepsOtherKinds) {
  for (enum verttype type : {PT_CORNER, PT_FACET}) {
    flipmesh f("Q", tetwithpoint);
    f.build(fourstar);
    f.m.setpointtype(f.pts[4], type);
    const std::vector<std::string> before = f.snapshot();
    EXPECT_EQ(f.m.removevertexbyflips(f.pts[4]), 0);
    EXPECT_EQ(f.snapshot(), before);
    EXPECT_EQ(f.m.pointtype(f.pts[4]), type);
  }
}

// A facet Steiner point inside the triangle (0, 1, 2), split into three
// subfaces at it: a 3-2 flip below and a 4-1 flip join them into one.
TEST(removevertexbyflips, RemovesAFacetPoint) {
  flipmesh f("pVVV", bipyramid(0));
  f.build(sixstar);
  std::vector<face> subs;
  for (const auto &k : {std::array<int, 4>{5, 0, 1, 3}, {5, 1, 2, 3}, {5, 2, 0, 3}}) {
    triface t = f.find(k[0], k[1], k[2], k[3]);
    if (t.tet == nullptr) t = f.find(k[1], k[0], k[2], k[3]);
    ASSERT_NE(t.tet, nullptr);
    subs.push_back(f.addsubface(t));
  }
  // The three subfaces meet in pairs at the edges from the point.
  for (face &s : subs)
    for (int e = 0; e < 3; e++, f.m.snextself(s))
      for (face r : subs)
        for (r.shellver = 0; r.shellver < 6; r.shellver++)
          if (r.shell != s.shell && f.m.sorg(r) == f.m.sdest(s) && f.m.sdest(r) == f.m.sorg(s))
            f.m.sbond1(s, r);
  point p = f.pts[5];
  f.m.setpointtype(p, PT_FACETSTEINER);
  f.m.setpointtoshellface(p, sencode(subs[0]));
  f.m.steinersonfacets = 1;
  testing::internal::CaptureStdout();
  int r = f.m.removevertexbyflips(p);
  std::string out = testing::internal::GetCapturedStdout();
  EXPECT_EQ(r, 1) << out;
  EXPECT_EQ(tetcount(f), 2);
  EXPECT_EQ(f.m.subfacepool->liveitems, 1);
  EXPECT_EQ(f.m.steinersonfacets, 0);
  EXPECT_EQ(f.m.pointtype(p), PT_UNUSED);
  EXPECT_NE(out.find("      Removing Steiner point 5 in facet.\n"), std::string::npos) << out;
  f.m.setpointtotet(p, nullptr);
  expectsound(f);
}

const std::vector<std::array<double, 3>> segmentstar = {{0, 0, -3}, {0, 0, 3}, {2, 0, 0},
                                                         {-1, 2, 0}, {-1, -2, 0}, {0, 0, 0}};

// A segment from 0 to 1 through the Steiner point 5, with the triangle
// (2, 3, 4) around it.
struct segmentcase {
  const char *name;
  std::array<double, 3> at;  // the Steiner point
  std::vector<std::array<int, 4>> tets;
};

TEST(removevertexbyflips, RemovesSegmentPoints) {
  const segmentcase cases[] = {
      {"three tetrahedra on each side: a chain of flips", {0, 0, 0},
       {{5, 0, 2, 3}, {5, 0, 3, 4}, {5, 0, 4, 2}, {5, 1, 2, 3}, {5, 1, 3, 4}, {5, 1, 4, 2}}},
      {"degree four, beside the edge of its neighbours", {0.25, -0.5, 0},
       {{0, 1, 2, 3}, {0, 1, 3, 4}, {5, 1, 4, 2}, {0, 5, 4, 2}, {0, 1, 5, 2}, {0, 1, 4, 5}}},
  };
  for (const segmentcase &c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::array<double, 3>> pts = segmentstar;
    pts[5] = c.at;
    flipmesh f("pVVV", pts);
    f.build(c.tets);
    auto piece = [&](int a, int b) {
      for (triface t : f.alltets())
        for (t.ver = 0; t.ver < 12; t.ver++)
          if (f.id(f.m.org(t)) == a && f.id(f.m.dest(t)) == b) return f.addsegment(t);
      ADD_FAILURE() << "no edge " << a << "-" << b;
      return face();
    };
    face left = piece(0, 5), right = piece(5, 1);
    left.shell[1] = sencode2(right.shell, 4);  // right's origin end
    right.shell[2] = sencode2(left.shell, 2);  // left's destination end
    point p = f.pts[5];
    f.m.setpointtype(p, PT_SEGSTEINER);
    f.m.setpointtoshellface(p, sencode(left));
    f.m.steinersonsegments = 1;
    const long before = tetcount(f);
    testing::internal::CaptureStdout();
    int r = f.m.removevertexbyflips(p);
    std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(r, 1) << out;
    EXPECT_EQ(tetcount(f), before - 3);
    EXPECT_EQ(f.m.subsegmentpool->liveitems, 1);
    EXPECT_EQ(f.m.steinersonsegments, 0);
    EXPECT_EQ(f.m.pointtype(p), PT_UNUSED);
    EXPECT_NE(out.find("      Removing Steiner point 5 in segment (0, 1).\n"), std::string::npos) << out;
    f.m.setpointtotet(p, nullptr);
    expectsound(f);
  }
}

}  // namespace

// A facet Steiner point beside its facet's corner, in a nearly flat star of
// six, where the 3-2 and 4-1 flips would invert one tetrahedron and double
// another: boundary recovery keeps the point, and the run ends with a
// sound mesh of the whole box.
TEST(removevertexbyflips, KeepsAFacetPointWhoseFlipsWouldInvert) {
  plccheck::options opt;
  opt.slack = 1e-9;
  plccheck::fixturerun f = plccheck::runfixture("flatstar", "-pYVVVC", opt);
  const std::string &out = f.result.out;
  ASSERT_EQ(f.result.status, 0) << out;
  EXPECT_EQ(f.rep.volume, 1000) << f.rep.failure;
  EXPECT_EQ(out.find("!!"), std::string::npos) << out;
  EXPECT_NE(out.find("      Removing Steiner point 45 in facet.\n"), std::string::npos) << out;
  EXPECT_NE(out.find("Steiner points remained in boundary.\n"), std::string::npos) << out;
}
