// checkseg4split_test.cpp: the subsegment split test on a hand-built mesh:
// the diametral ball with its relative tolerance, the first apex of the
// turn without insertion radii and the nearest one with them, and the
// length and size bounds.

#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "quality/handmesh.h"

namespace {

using coords = std::array<double, 3>;

// Subsegment 0-1 from (0,0,0) to (2,0,0) (ball of centre (1,0,0), radius 1)
// with the apexes 2, 3 and 4 of the tetrahedra 0-1-2-3 and 0-1-2-4 around
// it; the subsegment's tetrahedron link starts the turn at apex 3.
struct segcase {
  const char *name;
  const char *switches;
  coords p2, p3, p4;
  double size0;   // -m size of point 0 (0: none)
  int result;
  int encroacher;  // point index, -1 none
  int sizeflag;
};

const coords out2 = {1, 2, 0}, out3 = {1, 0.3, 1.5}, out4 = {1, 0.2, -1.5};
const coords in3 = {1, 0.3, 0.8}, in4 = {1, 0.2, -0.5};

TEST(checkseg4split, ballsboundsandencroachers) {
  const segcase cases[] = {
      {"nothing inside", "pq", out2, out3, out4, 0, 0, -1, 0},
      {"first apex of the turn without radii", "pqY", out2, in3, in4, 0, 1, 3, 0},
      {"nearest apex with radii", "pq", out2, in3, in4, 0, 1, 4, 0},
      {"on the sphere", "pq", {1, 1, 0}, out3, out4, 0, 0, -1, 0},
      {"within the tolerance of the sphere", "pq", {1, 1 - 1e-10, 0}, out3, out4, 0, 0, -1, 0},
      {"just inside", "pq", {1, 0.999, 0}, out3, out4, 0, 1, 2, 0},
      {"cube of the length above -a", "pqa7.9", out2, in3, in4, 0, 1, -1, 1},
      {"cube of the length below -a", "pqa8.1", out2, out3, out4, 0, 0, -1, 0},
      {"half length above a size", "pqm", out2, out3, out4, 0.9, 1, -1, 1},
      {"half length below a size", "pqm", out2, out3, out4, 1.1, 0, -1, 0},
  };
  for (const segcase &c : cases) {
    SCOPED_TRACE(c.name);
    handmesh h(c.switches, {{0, 0, 0}, {2, 0, 0}, c.p2, c.p3, c.p4}, {{0, 1, 2, 3}, {0, 1, 2, 4}});
    h.addboundary();
    if (c.size0 > 0) h.m.pointmetric(h.pts[0])[0] = c.size0;
    face seg = h.segat(0, 1);
    // Start the turn in the tetrahedron whose apex at the edge is point 3.
    for (const triface &t0 : h.tets) {
      for (int v = 0; v < 12; v++) {
        triface t(t0.tet, v);
        if (h.m.org(t) == h.pts[0] && h.m.dest(t) == h.pts[1] && h.m.apex(t) == h.pts[3]) {
          orvanemesh::sstbond1(seg, t);
        }
      }
    }
    point enc = reinterpret_cast<point>(1);
    int sizeflag = -1;
    EXPECT_EQ(c.result, h.m.checkseg4split(&seg, enc, sizeflag));
    EXPECT_EQ(c.encroacher < 0 ? nullptr : h.pts[c.encroacher], enc);
    EXPECT_EQ(c.sizeflag, sizeflag);
    EXPECT_EQ(0, h.m.checkmesh(0));
  }
}

}  // namespace
