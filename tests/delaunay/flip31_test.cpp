// flip31_test.cpp: the 3-1 flip of a facet vertex whose outer edges have a
// neighbour, a segment ring of three facets, or nothing.

#include <gtest/gtest.h>

#include "facetfixture.h"

namespace {

// a, b, c around p in the plane z = 0; e beyond a-b, f beyond b-c; x and y
// off the plane make b-c a segment shared by three facets.
const std::vector<std::array<double, 3>> coords = {
    {0, 0, 0}, {6, 0, 0}, {0, 6, 0}, {2, 2, 0}, {3, -3, 0}, {5, 5, 0}, {3, 3, 4}, {3, 3, -4}};
enum { A, B, C, P, E, F, X, Y };

TEST(flip31, EqualsTheFacetBuiltWithoutTheVertex) {
  const std::set<std::array<int, 2>> segs = {{B, C}};
  facetmesh f(coords);
  f.build({{P, A, B}, {P, B, C}, {P, C, A}, {B, A, E}, {C, B, F}, {B, C, X}, {C, B, Y}}, segs);
  ASSERT_EQ(f.m.checkshells(), 0);
  f.m.setpointtype(f.pts[A], PT_FACETSTEINER);

  face faces[4] = {f.find(P, A, B), f.find(P, B, C), f.find(P, C, A), face()};
  f.m.setshellmark(faces[0].shell, 7);
  f.m.flip31(faces, 1);
  EXPECT_EQ(f.m.shellmark(faces[3].shell), 7);
  EXPECT_EQ(f.m.flip31total, 1);
  EXPECT_EQ(f.m.sorg(faces[3]), f.pts[A]);
  EXPECT_EQ(f.m.sdest(faces[3]), f.pts[B]);
  EXPECT_EQ(f.m.sapex(faces[3]), f.pts[C]);
  EXPECT_EQ(f.m.recentsubface, faces[3]);
  face back;
  sdecode(f.m.pointtoshellface(f.pts[A]), back);
  EXPECT_EQ(back.shell, faces[3].shell);
  // Three edges pushed, (c, a) on top.
  int pushed = 0;
  for (badface *r = f.m.lawsonstacktop; r; r = r->next) pushed++;
  EXPECT_EQ(pushed, 3);
  EXPECT_EQ(f.m.lawsonstacktop->faceorg, f.pts[C]);
  EXPECT_EQ(f.m.lawsonstacktop->facedest, f.pts[A]);

  for (int i = 0; i < 3; i++) f.m.shellfacedealloc(f.m.subfacepool, faces[i].shell);
  EXPECT_EQ(f.m.checkshells(), 0);
  facetmesh direct(coords);
  direct.build({{A, B, C}, {B, A, E}, {C, B, F}, {B, C, X}, {C, B, Y}}, segs);
  EXPECT_EQ(f.describe(), direct.describe());
}

}  // namespace
