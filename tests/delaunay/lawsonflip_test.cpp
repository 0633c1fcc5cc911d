// lawsonflip_test.cpp: Lawson flipping in a facet triangulation: a fan of
// random points becomes Delaunay in its plane; ties, segments and stale
// records are left alone.

#include <gtest/gtest.h>

#include <random>

#include "../predicates/exactoracle.h"
#include "facetfixture.h"
#include "plccheck.h"

namespace {

// Every edge between two subfaces: the apex across lies outside (or on)
// the circle of the subface, by exact arithmetic in the plane z = 0.
int nonlocallydelaunay(facetmesh &f) {
  int bad = 0;
  f.m.subfacepool->traversalinit();
  for (shellface sh = f.m.shellfacetraverse(f.m.subfacepool); sh;
       sh = f.m.shellfacetraverse(f.m.subfacepool)) {
    face s(sh, 0);
    for (int e = 0; e < 3; e++, f.m.snextself(s)) {
      face n;
      f.m.spivot(s, n);
      if (!n.shell) continue;
      // s is counter-clockwise from +z or not; the exact test's sign follows.
      double o = exactoracle::sgn(exactoracle::orient2d(f.m.sorg(s), f.m.sdest(s), f.m.sapex(s)));
      mpq_class ic = exactoracle::incircle(f.m.sorg(s), f.m.sdest(s), f.m.sapex(s), f.m.sapex(n));
      if (o * exactoracle::sgn(ic) > 0) bad++;
    }
  }
  return bad;
}

TEST(lawsonflip, MakesAFanOfRandomPointsDelaunay) {
  // A convex polygon of 12 points on an ellipse with random jitter, fanned
  // from its first corner: long thin subfaces, far from Delaunay.
  std::mt19937 rng(5);
  std::uniform_real_distribution<double> jitter(-0.2, 0.2);
  std::vector<std::array<double, 3>> coords;
  const int n = 12;
  for (int i = 0; i < n; i++) {
    double t = 2 * orvanemesh::PI * i / n + jitter(rng) * 0.2;
    coords.push_back({8 * std::cos(t), 3 * std::sin(t), 0});
  }
  facetmesh f(coords);
  std::vector<std::array<int, 3>> fan;
  for (int i = 1; i + 1 < n; i++) fan.push_back({0, i, i + 1});
  f.build(fan, {});
  ASSERT_GT(nonlocallydelaunay(f), 0);
  for (face s : f.subs) {
    for (int e = 0; e < 3; e++, f.m.snextself(s)) f.m.flipshpush(&s);
  }
  long flips = f.m.lawsonflip();
  EXPECT_GT(flips, 0);
  EXPECT_EQ(f.m.flip22total, flips);
  EXPECT_EQ(f.m.lawsonstacktop, nullptr);
  EXPECT_EQ(f.m.fliprecordpool->liveitems, 0);
  EXPECT_EQ(nonlocallydelaunay(f), 0);
  EXPECT_EQ(f.m.subfacepool->liveitems, n - 2);
  EXPECT_EQ(f.m.checkshells(), 0);
}

TEST(lawsonflip, LeavesTiesSegmentsAndStaleRecordsAlone) {
  // A unit square split by its diagonal a-c; a triangle d, c, e whose apex
  // lies in the circle of c, d, a, but c-d carries a segment; and apart, a
  // kite 5, 6, 7, 8 whose long diagonal 5-7 is not Delaunay.
  facetmesh f({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}, {0.5, 1.1, 0},
               {10, 0, 0}, {12, -0.3, 0}, {14, 0, 0}, {12, 0.3, 0}});
  f.build({{0, 1, 2}, {0, 2, 3}, {3, 2, 4}, {5, 6, 7}, {5, 7, 8}}, {{2, 3}});
  EXPECT_EQ(f.m.lawsonflip(), 0);  // empty stack
  face s = f.find(0, 2, 3);
  f.m.flipshpush(&s);  // a-c: four cocircular points
  face t = f.find(2, 3, 0);
  f.m.flipshpush(&t);  // c-d: a segment
  face u = f.find(5, 7, 8);
  f.m.flipshpush(&u);
  f.m.lawsonstacktop->faceorg = f.pts[4];  // no longer the edge's origin
  std::vector<std::string> before = f.describe();
  EXPECT_EQ(f.m.lawsonflip(), 0);
  EXPECT_EQ(f.describe(), before);
  EXPECT_EQ(f.m.fliprecordpool->liveitems, 0);
  // The kite's diagonal itself does flip; at -VVV the loop reports.
  f.m.flipshpush(&u);
  f.b.verbose = 3;
  testing::internal::CaptureStdout();
  EXPECT_EQ(f.m.lawsonflip(), 1);
  EXPECT_EQ(testing::internal::GetCapturedStdout(),
            "      Lawson flip 1 edges.\n      Performed 1 flips.\n");
  f.b.verbose = 0;
  bool shortdiagonal = false;
  for (const std::string &d : f.describe()) shortdiagonal |= d.find(" 6-8:") != std::string::npos;
  EXPECT_TRUE(shortdiagonal);
  EXPECT_EQ(f.m.checkshells(), 0);
}

}  // namespace

namespace {

// A flat subface a, b, c (c on the edge a-b) beside a proper one b, a, d
// whose apex lies 5e-5 off the line: the circle through b, a, d is so large
// that the tolerance of the in-circle test calls c cocircular, yet the flat
// subface must go.
TEST(lawsonflip, FlipsAFlatSubfaceAway) {
  facetmesh f({{0, 0, 0}, {4, 0, 0}, {1, 0, 0}, {1, -5e-5, 0}});
  f.build({{0, 1, 2}, {1, 0, 3}}, {});
  face s = f.find(0, 1, 2);
  f.m.flipshpush(&s);
  EXPECT_EQ(f.m.lawsonflip(), 1);
  EXPECT_NE(f.find(2, 3, 1).shell, nullptr);
  EXPECT_NE(f.find(3, 2, 0).shell, nullptr);
  EXPECT_EQ(f.m.checkshells(), 0);
}

// End to end on thin boxes: recovering their side facets makes flat and
// folded subfaces, and a vertex left on an edge of one ended the run with a
// false self-intersection report (or, in a debug build, an assertion).
TEST(lawsonflip, ThinBoxesMesh) {
  for (const char *name : {"thinslab", "thinlayers"}) {
    SCOPED_TRACE(name);
    const plccheck::plc in = plccheck::loadpoly(plccheck::fixturedir(), name);
    // Both are boxes: the volume is that of their points' extents.
    mpq_class volume = 1;
    for (int k = 0; k < 3; k++) {
      mpq_class lo = in.points[0][k], hi = lo;
      for (const auto &p : in.points) {
        lo = std::min(lo, mpq_class(p[k]));
        hi = std::max(hi, mpq_class(p[k]));
      }
      volume *= hi - lo;
    }
    plccheck::options opt;
    opt.checkvolume = true;
    opt.volume = volume;
    const plccheck::fixturerun r = plccheck::runfixture(name, "-pQ", opt);
    ASSERT_EQ(r.result.status, 0) << r.result.out;
    EXPECT_EQ(r.rep.failure, "");
  }
}

}  // namespace
