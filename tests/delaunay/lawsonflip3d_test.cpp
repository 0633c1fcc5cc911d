// lawsonflip3d_test.cpp: Lawson flipping on hand-built meshes: the 2-3,
// 3-2 and 4-4 cases, faces that block or are saved, hull slivers of a
// carved mesh, and the detail lines.

#include <gtest/gtest.h>

#include <functional>

#include "flipfixture.h"

namespace {

// A rhombus with half-diagonals 2 (x) and 1 (y) in z = 0, with apexes at
// z = 1.5 (shifted by dy in y) and z = -1.5: corners 0 = (2,0,0), 1 =
// (-2,0,0), 2 = (0,1,0), 3 = (0,-1,0), 4 top, 5 bottom. Around the long
// diagonal 0-1 the mesh is not Delaunay; 0, 1, 4, 5 lie in the plane y = 0
// when dy is 0, and the 4-4 flip there gives the edge 4-5.
std::vector<std::array<double, 3>> rhombus(double dy) {
  return {{2, 0, 0}, {-2, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, dy, 1.5}, {0, 0, -1.5}};
}
const std::vector<std::array<int, 4>> longdiagonal = {
    {0, 1, 2, 4}, {0, 1, 4, 3}, {0, 1, 3, 5}, {0, 1, 5, 2}};

// Points of the bipyramid with d nearer to the triangle, inside the
// circumsphere of [b,a,c,e].
std::vector<std::array<double, 3>> flatbipyramid() {
  std::vector<std::array<double, 3>> p = bipyramidpoints();
  p[3] = {0.1, 0.05, 0.3};
  return p;
}

void pushall(flipmesh &f) {
  for (triface t : f.alltets())
    for (t.ver = 0; t.ver < 4; t.ver++) f.m.flippush(f.m.lawsonstacktop, &t);
}

void pushface(flipmesh &f, int a, int b, int c, int d) {
  triface t = f.find(a, b, c, d);
  ASSERT_NE(t.tet, nullptr);
  f.m.flippush(f.m.lawsonstacktop, &t);
}

bool hasedge(flipmesh &f, int a, int b) {
  for (triface t : f.alltets())
    for (t.ver = 0; t.ver < 12; t.ver++)
      if (f.id(f.m.org(t)) == a && f.id(f.m.dest(t)) == b) return true;
  return false;
}

}  // namespace

TEST(lawsonflip3d, FlipsSavesOrSkipsFaces) {
  struct Case {
    const char *name;
    std::vector<std::array<double, 3>> pts;
    std::vector<std::array<int, 4>> tets;
    std::function<void(flipmesh &)> prepare;  // extra shells, then the pushes
    long result, n23, n32, n44, unflippable, reals;
    std::function<bool(flipmesh &)> after;
  };
  const Case cases[] = {
      {"non-Delaunay face with three convex edges: 2-3",
       flatbipyramid(),
       {{0, 1, 2, 3}, {1, 0, 2, 4}},
       [](flipmesh &f) { pushall(f); },
       1,
       1,
       0,
       0,
       0,
       3,
       [](flipmesh &f) { return hasedge(f, 3, 4); }},
      {"edge with three tetrahedra: 3-2",
       bipyramidpoints(),
       {{4, 3, 0, 1}, {4, 3, 1, 2}, {4, 3, 2, 0}},
       [](flipmesh &f) { pushall(f); },
       1,
       0,
       1,
       0,
       0,
       2,
       [](flipmesh &f) { return !hasedge(f, 3, 4); }},
      {"segment on the flip edge blocks",
       bipyramidpoints(),
       {{4, 3, 0, 1}, {4, 3, 1, 2}, {4, 3, 2, 0}},
       [](flipmesh &f) {
         f.addsegment(f.find(4, 3, 0, 1));
         pushall(f);
       },
       0,
       0,
       0,
       0,
       0,
       3,
       [](flipmesh &f) { return hasedge(f, 3, 4); }},
      {"coplanar a, b, d, e with four tetrahedra: 4-4", rhombus(0), longdiagonal,
       [](flipmesh &f) { pushface(f, 1, 0, 2, 4); }, 1, 0, 0, 1, 0, 4,
       [](flipmesh &f) { return hasedge(f, 4, 5) && !hasedge(f, 0, 1); }},
      {"nearly coplanar beside a subface: neither flipped nor saved", rhombus(1e-9), longdiagonal,
       [](flipmesh &f) {
         f.addsubface(f.find(0, 1, 4, 2));
         pushface(f, 1, 0, 2, 4);
       },
       0, 0, 0, 0, 0, 4, [](flipmesh &f) { return hasedge(f, 0, 1); }},
      {"reflex edge with four tetrahedra: saved", rhombus(-1e-9), longdiagonal,
       [](flipmesh &f) { pushface(f, 1, 0, 2, 4); }, 0, 0, 0, 0, 1, 4,
       [](flipmesh &f) { return hasedge(f, 0, 1); }},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    flipmesh f("pQ", c.pts);
    f.build(c.tets);
    c.prepare(f);
    ASSERT_EQ(f.check(true), "");
    flipconstraints fc;
    fc.queuelevel = 1;
    EXPECT_EQ(f.m.lawsonflip3d(&fc), c.result);
    EXPECT_EQ(f.m.lawsonstacktop, nullptr);
    EXPECT_EQ(f.m.flip23total, c.n23);
    EXPECT_EQ(f.m.flip32total, c.n32);
    EXPECT_EQ(f.m.flip44total, c.n44);
    EXPECT_EQ(f.m.unflippablefaces->objectcount, c.unflippable);
    EXPECT_EQ(f.m.tetpool->liveitems - f.m.hullfacecount, c.reals);
    EXPECT_TRUE(c.after(f));
    EXPECT_EQ(f.check(true), "");
    EXPECT_EQ(f.m.checkmesh(0), 0);
  }
}

// In a carved mesh a sliver with two boundary faces at one edge is flipped
// away; one whose other faces border the exterior too is left.
TEST(lawsonflip3d, RemovesHullSliversOfACarvedMesh) {
  struct Case {
    const char *name;
    std::vector<std::array<int, 4>> tets;
    long result, reals;
    const char *line;
  } cases[] = {
      {"sliver between two tetrahedra",
       {{4, 3, 0, 1}, {4, 3, 1, 2}, {4, 3, 2, 0}},
       1,
       2,
       "      Removed 1 hull slivers.\n"},
      {"a lone tetrahedron stays", {{0, 1, 2, 3}}, 0, 1, nullptr},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    flipmesh f("pQVVV", bipyramidpoints());
    f.build(c.tets);
    f.addboundarysubfaces();
    f.m.carvedmesh = 1;
    // The boundary face [d,a,b] of the first tetrahedron.
    triface t = f.find(c.tets[0][0], c.tets[0][1], c.tets[0][2], c.tets[0][3]);
    if (t.tet == nullptr) t = f.find(c.tets[0][1], c.tets[0][0], c.tets[0][2], c.tets[0][3]);
    ASSERT_NE(t.tet, nullptr);
    f.m.eorgoppoself(t);
    f.m.flippush(f.m.lawsonstacktop, &t);
    flipconstraints fc;
    fc.queuelevel = 1;
    testing::internal::CaptureStdout();
    long r = f.m.lawsonflip3d(&fc);
    std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(r, c.result);
    EXPECT_EQ(f.m.tetpool->liveitems - f.m.hullfacecount, c.reals);
    EXPECT_EQ(f.m.flip32total, 0);
    EXPECT_EQ(f.m.flip22total, 0);
    EXPECT_EQ(f.check(true), "");
    EXPECT_EQ(f.m.checkmesh(0), 0);
    EXPECT_EQ(f.m.checkshells(), 0);
    if (c.line)
      EXPECT_NE(out.find(c.line), std::string::npos) << out;
    else
      EXPECT_EQ(out.find("Removed"), std::string::npos) << out;
  }
}

TEST(lawsonflip3d, DetailLinesAndEmptyStack) {
  flipmesh f("VVV", rhombus(-1e-9));
  f.build(longdiagonal);
  pushface(f, 1, 0, 2, 4);
  flipconstraints fc;
  fc.queuelevel = 1;
  testing::internal::CaptureStdout();
  EXPECT_EQ(f.m.lawsonflip3d(&fc), 0);
  EXPECT_EQ(testing::internal::GetCapturedStdout(),
            "      Lawson flip 1 faces.\n      1 unflippable edges remained.\n");
  // An empty stack: nothing flips and the saved face stays listed.
  testing::internal::CaptureStdout();
  EXPECT_EQ(f.m.lawsonflip3d(&fc), 0);
  EXPECT_EQ(testing::internal::GetCapturedStdout(),
            "      Lawson flip 0 faces.\n      1 unflippable edges remained.\n");
  EXPECT_EQ(f.m.unflippablefaces->objectcount, 1);
}

// A pass that flips something retries the faces it saved: a reflex edge of
// the rhombus is saved while the bipyramid beside it flips 2-3; the retry
// starts from the other face at the saved edge, whose flip is a 4-4 in the
// plane z = 0, to the short diagonal 2-3.
TEST(lawsonflip3d, RetriesSavedFacesAfterAPassThatFlipped) {
  std::vector<std::array<double, 3>> pts = rhombus(-1e-9);
  for (auto p : flatbipyramid()) pts.push_back({p[0] + 10, p[1], p[2]});
  std::vector<std::array<int, 4>> tets = longdiagonal;
  tets.push_back({6, 7, 8, 9});
  tets.push_back({7, 6, 8, 10});
  flipmesh f("QVVV", pts);
  f.build(tets);
  pushface(f, 1, 0, 2, 4);
  triface t = f.find(6, 7, 8, 9);
  if (t.tet == nullptr) t = f.find(7, 6, 8, 9);
  ASSERT_NE(t.tet, nullptr);
  f.m.flippush(f.m.lawsonstacktop, &t);
  flipconstraints fc;
  fc.queuelevel = 1;
  testing::internal::CaptureStdout();
  long r = f.m.lawsonflip3d(&fc);
  std::string out = testing::internal::GetCapturedStdout();
  EXPECT_EQ(r, 2);
  EXPECT_EQ(out,
            "      Lawson flip 2 faces.\n      Performed 1 flips.\n"
            "      Lawson flip 1 faces.\n      Performed 1 flips.\n"
            "      Performed 2 flips.\n");
  EXPECT_EQ(f.m.flip23total, 1);
  EXPECT_EQ(f.m.flip44total, 1);
  EXPECT_EQ(f.m.unflippablefaces->objectcount, 0);
  EXPECT_TRUE(hasedge(f, 2, 3));
  EXPECT_EQ(f.check(true), "");
  EXPECT_EQ(f.m.checkmesh(0), 0);
}
