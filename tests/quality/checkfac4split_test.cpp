// checkfac4split_test.cpp: the subface split test on two tetrahedra above
// and below the right triangle (0,0,0), (2,0,0), (0,2,0), whose circumcentre
// is (1,1,0) and circumradius sqrt 2: the nearer encroaching apex, the -Dl
// lens, the area bounds, and a degenerate subface.

#include <gtest/gtest.h>

#include <array>
#include <cmath>

#include "quality/handmesh.h"

namespace {

struct faccase {
  const char *name;
  const char *switches;
  double above, below;  // heights of the apexes over (1,1)
  int result;
  int encroacher;  // 3 above, 4 below, -1 none
  int sizeflag;
};

TEST(checkfac4split, ballslensesandbounds) {
  // With -Dl a point on the axis encroaches up to sqrt(R^2 + k^2) - k, k =
  // 0.985 R / sqrt 3, that is about 0.823 here.
  const faccase cases[] = {
      {"both inside: the nearer", "pq", 1.2, -0.8, 1, 4, 0},
      {"both outside", "pq", 1.5, -1.5, 0, -1, 0},
      {"on the sphere", "pq", std::sqrt(2.0), -1.5, 0, -1, 0},
      {"lens: only the low one", "pqDl", 1.2, -0.8, 1, 4, 0},
      {"lens: neither", "pqDl", 1.2, -0.9, 0, -1, 0},
      {"ball accepts what the lens rejects", "pq", 1.2, -0.9, 1, 4, 0},
      {"A sqrt A above -a", "pqa2.8", 1.5, -1.5, 1, -1, 1},
      {"A sqrt A below -a", "pqa2.9", 1.5, -1.5, 0, -1, 0},
  };
  for (const faccase &c : cases) {
    SCOPED_TRACE(c.name);
    handmesh h(c.switches, {{0, 0, 0}, {2, 0, 0}, {0, 2, 0}, {1, 1, c.above}, {1, 1, c.below}},
               {{0, 1, 2, 3}, {0, 1, 2, 4}});
    h.addboundary();
    // The base is inside the mesh: give it a subface of its own.
    h.m.subfacesbonded = 1;
    triface t;
    for (int v = 0; v < 12; v++) {
      t = triface(h.tets[0].tet, v);
      if (h.m.org(t) == h.pts[0] && h.m.dest(t) == h.pts[1] && h.m.apex(t) == h.pts[2]) break;
    }
    face s;
    h.m.makeshellface(h.m.subfacepool, &s);
    h.m.setshvertices(s, h.pts[0], h.pts[1], h.pts[2]);
    h.m.tsbond(t, s);
    triface other;
    orvanemesh::fsym(t, other);
    face r;
    orvanemesh::sesym(s, r);
    h.m.tsbond(other, r);

    point enc = nullptr;
    int sizeflag = -1;
    double cc[3] = {0, 0, 0};
    face sub = s;
    EXPECT_EQ(c.result, h.m.checkfac4split(&sub, enc, sizeflag, cc));
    EXPECT_EQ(c.encroacher < 0 ? nullptr : h.pts[c.encroacher], enc);
    EXPECT_EQ(c.sizeflag, sizeflag);
    EXPECT_EQ(s, sub);  // the handle ends as it came
    EXPECT_DOUBLE_EQ(1.0, cc[0]);
    EXPECT_DOUBLE_EQ(1.0, cc[1]);
    EXPECT_NEAR(0.0, cc[2], 1e-15);
    EXPECT_EQ(0, h.m.checkmesh(0));
  }
}

TEST(checkfac4splitDeathTest, degeneratesubface) {
  handmesh h("pq", {{0, 0, 0}, {2, 0, 0}, {0, 2, 0}, {1, 1, 1}, {1, 0, 0}}, {{0, 1, 2, 3}});
  face s;
  h.m.makeshellface(h.m.subfacepool, &s);
  h.m.setshvertices(s, h.pts[0], h.pts[4], h.pts[1]);  // on one line
  point enc;
  int sizeflag;
  double cc[3];
  EXPECT_EXIT(h.m.checkfac4split(&s, enc, sizeflag, cc), testing::ExitedWithCode(2), "");
}

}  // namespace
