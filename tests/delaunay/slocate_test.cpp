// slocate_test.cpp: the visibility walk in a facet triangulation: each
// location it reports, snapping by the tolerance, the stop at subsegments,
// the failures, the random tie choice, and the bound on a broken walk.

#include <gtest/gtest.h>

#include <cmath>

#include "../boundary/plcfixture.h"
#include "facetfixture.h"

namespace {

// The unit square 0 (0,0), 1 (1,0), 2 (1,1), 3 (0,1) split by the diagonal
// 0-2, tilted out of the coordinate planes (z = x/2 + y/4); a subsegment
// on the side 1-2; a free point 4 that the rows move.
struct square : facetmesh {
  square()
      : facetmesh({{0, 0, 0}, {1, 0, 0.5}, {1, 1, 0.75}, {0, 1, 0.25}, {0, 0, 0}}) {
    build({{0, 1, 2}, {0, 2, 3}}, {{1, 2}});
  }
  point at(double x, double y) {
    point p = pts[4];
    p[0] = x;
    p[1] = y;
    p[2] = x / 2 + y / 4;
    return p;
  }
};

}  // namespace

TEST(slocate, reportseverylocationwithitshandle) {
  struct row {
    const char *name;
    double x, y;
    int crosssegments, snap;
    int loc;
    int org, dest;  // the handle's origin and destination (dest -1: any)
  };
  const double tiny = 1e-10;
  const row rows[] = {
      {"inside a subface", 0.7, 0.2, 1, 0, ONTETFACE, -1, -1},
      {"on the diagonal", 0.5, 0.5, 1, 0, ONTETEDGE, 0, 2},
      {"on a corner", 1, 0, 1, 0, ONEXISTINGVERTEX, 1, -1},
      {"near the diagonal, no snap", 0.5 + tiny, 0.5, 1, 0, ONTETFACE, -1, -1},
      {"near the diagonal, snapped", 0.5 + tiny, 0.5, 1, 1, ONTETEDGE, 0, 2},
      {"near a corner, snapped", 1 - tiny, 1 - 2 * tiny, 1, 1, ONEXISTINGVERTEX, 2, -1},
      {"beyond a subsegment", 2, 0.5, 0, 0, ENCROACHESSEGMENT, 1, 2},
      {"beyond it, crossing", 2, 0.5, 1, 0, OUTSIDEHULL, 1, 2},
      {"beyond a bare side", 0.5, -1, 0, 0, OUTSIDEHULL, 0, 1},
  };
  for (const row &r : rows) {
    SCOPED_TRACE(r.name);
    square s;
    face w = s.find(0, 2, 3);
    int loc = s.m.slocate(s.at(r.x, r.y), &w, 0, r.crosssegments, r.snap);
    EXPECT_EQ(loc, r.loc);
    if (r.loc == ONTETFACE) {
      EXPECT_EQ(s.corners(w.shell), "0,1,2");
    }
    if (r.org >= 0) {
      int o = s.ids[s.m.sorg(w)], d = s.ids[s.m.sdest(w)];
      if (r.dest < 0) {
        EXPECT_EQ(o, r.org);
      } else {
        EXPECT_TRUE((o == r.org && d == r.dest) || (o == r.dest && d == r.org)) << o << "-" << d;
      }
    }
    // The handle is counter-clockwise seen from the lift point.
    EXPECT_LT(orient3d(s.m.sorg(w), s.m.sdest(w), s.m.sapex(w), s.m.infinitevertex), 0);
  }
  // The target itself as an apex.
  square s;
  face w = s.find(0, 2, 3);
  EXPECT_EQ(s.m.slocate(s.pts[1], &w, 0, 1, 0), ONEXISTINGVERTEX);
  EXPECT_EQ(s.m.sorg(w), s.pts[1]);
}

TEST(slocate, failswithoutaplanarstartorasideseeingthepoint) {
  square s;
  face w = s.find(0, 1, 2);
  // A lift point in the plane: every subface is flat against it.
  point lift = s.m.infinitevertex;
  lift[0] = 5, lift[1] = 5, lift[2] = 5 / 2.0 + 5 / 4.0;
  EXPECT_EQ(s.m.slocate(s.at(0.7, 0.2), &w, 1, 1, 0), NOTLOCATED);
  // A target beyond the lift point, seen from the subface: no side faces it.
  lift[0] = 0.3, lift[1] = 0.3, lift[2] = 2;
  const double c[3] = {2 / 3.0, 1 / 3.0, 0.5};
  point t = s.pts[4];
  for (int i = 0; i < 3; i++) t[i] = lift[i] + 2 * (lift[i] - c[i]);
  EXPECT_EQ(s.m.slocate(t, &w, 1, 1, 0), NOTLOCATED);
}

TEST(slocate, tiechoicesleadtothesamelocation) {
  // A fan of ten thin subfaces around corner 0 of a convex polygon; from
  // the far end the walk meets subfaces with both exits open.
  std::vector<std::array<double, 3>> c = {{0, 0, 0}};
  for (int i = 0; i <= 10; i++) {
    double t = 0.15 * i;
    c.push_back({10 * std::cos(t), 10 * std::sin(t), 0});
  }
  c.push_back({0, 0, 0});
  facetmesh f(c);
  std::vector<std::array<int, 3>> fan;
  for (int i = 1; i <= 10; i++) fan.push_back({0, i, i + 1});
  f.build(fan, {});
  point target = f.pts[12];
  target[0] = 1.2, target[1] = 0.3;
  std::set<std::string> found;
  for (uint64_t seed = 1; seed < 40; seed++) {
    f.m.randomstate = seed;
    face w = f.find(0, 10, 11);
    EXPECT_EQ(f.m.slocate(target, &w, 0, 1, 0), ONTETFACE);
    found.insert(f.corners(w.shell));
  }
  EXPECT_EQ(found.size(), 1u);
}

TEST(slocate, abrokenwalkendswithcode2) {
  // The side 1-2 of subface A leads to a second record of the same
  // triangle whose other sides lead back to A: the walk would circle.
  square s;
  face a = s.find(0, 1, 2);
  face b;
  s.m.makeshellface(s.m.subfacepool, &b);
  s.m.setshvertices(b, s.pts[0], s.pts[1], s.pts[2]);
  face a12(a.shell, 2), b21(b.shell, 3);
  s.m.sbond1(a12, b21);
  s.m.ssdissolve(a12);
  s.m.sbond1(face(b.shell, 0), face(a.shell, 0));
  s.m.sbond1(face(b.shell, 4), face(a.shell, 4));
  childresult r = inchild([&] {
    face w = a;
    s.m.slocate(s.at(3, 0.5), &w, 0, 1, 0);
  });
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(r.out.rfind("Error:  The walk in slocate() did not end after ", 0), 0u) << r.out;
  EXPECT_NE(r.out.find("Internal error"), std::string::npos);
}
