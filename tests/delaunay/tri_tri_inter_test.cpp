// tri_tri_inter_test.cpp: relations of two triangles, from disjoint to the
// same triangle, in space and in one plane.

#include <gtest/gtest.h>

#include "geometryfixture.h"

namespace {

// Checks tri_tri_inter on a table of triangles, each paired with the fixed right triangle P in the
// plane z = 0. The test walks the table and compares the returned relation with the expected one
// twice, with the two triangles in either order, so one expected value per row serves both calls.
typedef std::array<double, 3> pt;
struct tricase {
  const char *name;
  pt q[3];
  int want;
};

// P = (0,0,0), (4,0,0), (0,4,0).
const tricase cases[] = {
    {"above, apart", {{0, 0, 1}, {4, 0, 1}, {0, 4, 1}}, NOINTERSECTION},
    {"crossing through the interior", {{1, 1, -1}, {1, 1, 1}, {2, 0.5, 1}}, INTERSECTING},
    {"a corner on the face", {{1, 1, 0}, {1, 1, 2}, {2, 1, 2}}, INTERSECTING},
    {"sharing a corner only", {{4, 0, 0}, {5, 1, 1}, {5, -1, 1}}, COMMONVERTEX},
    {"sharing an edge, bent", {{0, 0, 0}, {4, 0, 0}, {2, -2, 3}}, COMMONEDGE},
    {"sharing an edge, flat", {{0, 0, 0}, {4, 0, 0}, {2, -2, 0}}, COMMONEDGE},
    {"sharing an edge, folded onto P", {{0, 0, 0}, {4, 0, 0}, {1, 1, 0}}, INTERSECTING},
    {"inside P in its plane", {{0.5, 0.5, 0}, {1, 0.5, 0}, {0.5, 1, 0}}, INTERSECTING},
    {"the same triangle", {{0, 4, 0}, {0, 0, 0}, {4, 0, 0}}, COMMONFACE},
    {"plane, apart", {{3, 3, 0}, {5, 3, 0}, {3, 5, 0}}, NOINTERSECTION},
    {"line of the plane, missing", {{5, -1, -1}, {5, -1, 1}, {6, 0, 0}}, NOINTERSECTION},
};

// A shared edge alone does not settle the relation: with a third corner (2,-2,0) beyond the edge
// it is COMMONEDGE, with (1,1,0) on P's side it is INTERSECTING.
TEST(tri_tri_inter, RelationsOfTwoTriangles) {
  geometryfixture f;
  pt p[3] = {{0, 0, 0}, {4, 0, 0}, {0, 4, 0}};
  for (const tricase &c : cases) {
    SCOPED_TRACE(c.name);
    // The local copy is not const, so data() yields double * here.
    pt q[3] = {c.q[0], c.q[1], c.q[2]};
    EXPECT_EQ(f.m.tri_tri_inter(p[0].data(), p[1].data(), p[2].data(), q[0].data(), q[1].data(),
                                q[2].data()),
              c.want);
    // The relation does not depend on which triangle comes first.
    EXPECT_EQ(f.m.tri_tri_inter(q[0].data(), q[1].data(), q[2].data(), p[0].data(), p[1].data(),
                                p[2].data()),
              c.want);
  }
}

}  // namespace
