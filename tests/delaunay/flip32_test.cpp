// flip32_test.cpp: the 3-2 flip of an edge that two subfaces meet: the
// surface 2-2 flip goes with it.

#include <gtest/gtest.h>

#include <algorithm>

#include "flipfixture.h"

namespace {
std::vector<int> shellcorners(flipmesh &f, const face &s) {
  std::vector<int> c = {f.id(f.m.sorg(s)), f.id(f.m.sdest(s)), f.id(f.m.sapex(s))};
  std::sort(c.begin(), c.end());
  return c;
}
}  // namespace

TEST(flip32, FlipsTheTwoSubfacesAtTheEdgeAndTakesThePivotAttributes) {
  // The bipyramid flipped 2-3: three tetrahedra around [e,d] = [4,3].
  flipmesh f("pAQ", bipyramidpoints());
  f.build({{4, 3, 0, 1}, {4, 3, 1, 2}, {4, 3, 2, 0}});
  triface ft[3];
  ft[0] = f.find(4, 3, 0, 1);
  ASSERT_NE(ft[0].tet, nullptr);
  f.m.facepivot(ft[0], ft[1]);
  f.m.facepivot(ft[1], ft[2]);
  face s0 = f.addsubface(ft[0]), s1 = f.addsubface(ft[1]);  // on [e,d,a] and [e,d,b]
  f.m.sbond(s0, s1);
  for (int i = 0; i < 3; i++) f.m.settetattribute(ft[i].tet, 0, 1.0 + i);
  ASSERT_EQ(f.check(true), "");

  flipconstraints fc;
  f.m.flip32(ft, 0, &fc);
  EXPECT_EQ(f.m.flip22total, 1);
  EXPECT_EQ(f.check(true), "");
  // The pivot is [e,d,c,a], the last handle whose face has no subface.
  EXPECT_EQ(f.m.tetattribute(ft[0].tet, 0), 3.0);
  EXPECT_EQ(f.m.tetattribute(ft[1].tet, 0), 3.0);
  triface w;
  face s;
  f.m.esym(ft[0], w);  // [b,a,d]
  f.m.tspivot(w, s);
  ASSERT_NE(s.shell, nullptr);
  EXPECT_EQ(shellcorners(f, s), (std::vector<int>{0, 1, 3}));
  f.m.esym(ft[1], w);  // [a,b,e]
  f.m.tspivot(w, s);
  ASSERT_NE(s.shell, nullptr);
  EXPECT_EQ(shellcorners(f, s), (std::vector<int>{0, 1, 4}));
  // The two subfaces still link each other across their new common edge.
  face across;
  f.m.spivot(s0, across);
  EXPECT_EQ(across.shell, s1.shell);
  EXPECT_EQ(f.m.subfacepool->liveitems, 2);
  EXPECT_EQ(f.m.checkmesh(0), 0);
}
