// sscoutsegment_test.cpp: recovery of a facet edge by flips: an edge
// present at once, a long chain of crossed edges, the walk around the
// start point and its stop at subsegments, a vertex on the segment, a
// crossing subsegment with its PLC report, and the internal error when
// both vertices of a subface lie on the segment.

#include <gtest/gtest.h>

#include "../boundary/plcfixture.h"
#include "facetcheck.h"

namespace {

// A facet in z = 0 seen counter-clockwise from the lift point above it.
struct scoutfacet : facetgrower {
  scoutfacet(const std::vector<std::array<double, 3>> &c, std::vector<std::array<int, 3>> tris,
             const std::set<std::array<int, 2>> &segs = {})
      : facetgrower(c) {
    for (auto &t : tris) {
      if (exactoracle::sgn(exactoracle::orient2d(pts[t[0]], pts[t[1]], pts[t[2]])) < 0) {
        std::swap(t[1], t[2]);
      }
    }
    build(tris, segs);
    point lift = m.infinitevertex;
    lift[0] = 0, lift[1] = 0, lift[2] = 10;
  }
  // The subface with corners A, B, C, counter-clockwise, at origin A.
  face at(int a, int b, int c) {
    for (face s : {find(a, b, c), find(a, c, b)}) {
      if (s.shell && exactoracle::sgn(exactoracle::orient2d(m.sorg(s), m.sdest(s), m.sapex(s))) > 0) return s;
    }
    return face();
  }
  bool hasedge(int a, int b) {
    m.subfacepool->traversalinit();
    for (shellface sh = m.shellfacetraverse(m.subfacepool); sh; sh = m.shellfacetraverse(m.subfacepool)) {
      for (int v = 0; v < 6; v++) {
        face s(sh, v);
        if (m.sorg(s) == pts[a] && m.sdest(s) == pts[b]) return true;
      }
    }
    return false;
  }
};

// A zigzag strip from 0 (0,0) to N+1 (N+1,0) through N points alternately
// above and below the axis; the segment between the ends crosses N-1 edges.
scoutfacet zigzag(int n) {
  std::vector<std::array<double, 3>> c = {{0, 0, 0}};
  for (int i = 1; i <= n; i++) c.push_back({static_cast<double>(i), i % 2 ? 1.0 : -1.0, 0});
  c.push_back({n + 1.0, 0, 0});
  std::vector<std::array<int, 3>> tris;
  for (int i = 0; i + 2 <= n + 1; i++) tris.push_back({i, i + 1, i + 2});
  return scoutfacet(c, tris);
}

}  // namespace

TEST(sscoutsegment, anedgepresentisfoundandcanbemade) {
  for (int makesegment : {0, 1}) {
    SCOPED_TRACE(makesegment);
    scoutfacet f({{0, 0, 0}, {2, 0, 0}, {1, 1, 0}, {1, -1, 0}}, {{0, 1, 2}, {0, 3, 1}});
    // The end point as destination, then as apex of the start subface.
    for (int end : {1, 2}) {
      face w = f.at(0, 1, 2);
      EXPECT_EQ(f.m.sscoutsegment(&w, f.pts[end], makesegment, 1, 0), COMMONEDGE);
      EXPECT_EQ(f.m.sorg(w), f.pts[0]);
      EXPECT_EQ(f.m.sdest(w), f.pts[end]);
      face seg, n, nseg;
      f.m.sspivot(w, seg);
      EXPECT_EQ(seg.shell != nullptr, makesegment == 1);
      if (!seg.shell) continue;
      EXPECT_EQ(f.m.shellmark(seg.shell), -1);
      EXPECT_EQ(seg.shell[5], nullptr);
      EXPECT_EQ(f.m.sorg(seg), f.pts[0]);
      EXPECT_EQ(f.m.sdest(seg), f.pts[end]);
      f.m.spivot(w, n);
      if (n.shell) {  // 0-1 has a neighbour, on both sides then
        f.m.sspivot(n, nseg);
        EXPECT_EQ(nseg.shell, seg.shell);
        EXPECT_EQ(shelladdress(seg.shell[0]), n.shell);
      } else {
        EXPECT_EQ(shelladdress(seg.shell[0]), w.shell);
      }
    }
    EXPECT_EQ(f.m.flip22total, 0);
    EXPECT_EQ(f.m.checkshells(), 0);
  }
}

TEST(sscoutsegment, flipsalongchainofcrossededges) {
  // Long enough that one stack frame per crossed edge would be felt.
  for (int n : {3, 4, 2001}) {
    SCOPED_TRACE(n);
    scoutfacet f = zigzag(n);
    f.b.verbose = n == 3 ? 3 : 0;
    testing::internal::CaptureStdout();
    face w = f.at(0, 1, 2);
    EXPECT_EQ(f.m.sscoutsegment(&w, f.pts[n + 1], 1, 1, 0), COMMONEDGE);
    std::string out = testing::internal::GetCapturedStdout();
    if (n == 3) {
      EXPECT_EQ(out, "      Scout segment (0, 4).\n");
    }
    f.b.verbose = 0;
    EXPECT_EQ(f.m.flip22total, n - 1);
    EXPECT_EQ(f.m.sorg(w), f.pts[0]);
    EXPECT_EQ(f.m.sdest(w), f.pts[n + 1]);
    EXPECT_NE(f.m.lawsonstacktop, nullptr);  // the pushed edges, for the caller
    f.m.lawsonflip();
    EXPECT_TRUE(f.hasedge(0, n + 1) || f.hasedge(n + 1, 0));
    facetgrower::report r = f.check();
    EXPECT_EQ(r.subfaces, n);
    EXPECT_EQ(r.turned, 0);
    // The long strip's circles are so large that incircle3d's relative
    // tolerance hides what the exact test still sees.
    if (n < 100) {
      EXPECT_EQ(r.notdelaunay, 0);
    }
    std::vector<int> loop = {0};
    for (int i = 2; i <= n; i += 2) loop.push_back(i);
    loop.push_back(n + 1);
    for (int i = n % 2 ? n : n - 1; i >= 1; i -= 2) loop.push_back(i);
    EXPECT_EQ(r.area2, f.polygonarea2(loop));
    EXPECT_EQ(f.m.checkshells(), 0);
  }
}

TEST(sscoutsegment, walksaroundthestartpointandstopsatsubsegments) {
  // The zigzag of three with a subface 0, 1, 5 above 0-1; the walk from it
  // must cross 0-1, which carries a subsegment.
  for (int stop : {0, 1}) {
    SCOPED_TRACE(stop);
    scoutfacet f({{0, 0, 0}, {1, 1, 0}, {2, -1, 0}, {3, 1, 0}, {4, 0, 0}, {0, 2, 0}},
                 {{0, 1, 2}, {1, 2, 3}, {2, 3, 4}, {0, 1, 5}}, {{0, 1}});
    face w = f.at(0, 1, 5);
    interresult r = f.m.sscoutsegment(&w, f.pts[4], 0, 0, stop);
    if (stop) {
      EXPECT_EQ(r, THROUGHEDGE);
      EXPECT_EQ(f.m.flip22total, 0);
      EXPECT_EQ(f.corners(w.shell), "0,1,5");
      EXPECT_TRUE((f.ids[f.m.sorg(w)] == 0 && f.ids[f.m.sdest(w)] == 1) ||
                  (f.ids[f.m.sorg(w)] == 1 && f.ids[f.m.sdest(w)] == 0));
    } else {
      EXPECT_EQ(r, COMMONEDGE);
      EXPECT_EQ(f.m.flip22total, 2);
    }
    f.m.lawsonflip();
    EXPECT_EQ(f.m.checkshells(), 0);
  }
}

TEST(sscoutsegment, avertexonthesegment) {
  // 2 lies on 0-4 exactly, or within the tolerance.
  for (double y : {0.0, -1e-16}) {
    SCOPED_TRACE(y);
    scoutfacet f({{0, 0, 0}, {1, 1, 0}, {2, y, 0}, {3, 1, 0}, {4, 0, 0}, {2, -2, 0}},
                 {{0, 2, 1}, {1, 2, 3}, {2, 4, 3}, {0, 5, 2}, {2, 5, 4}});
    f.m.setshellmark(f.at(0, 2, 1).shell, 7);
    face w = f.at(0, 2, 1);
    childresult res = inchild([&] {
      face h = f.at(0, 2, 1);
      bool ok = f.m.sscoutsegment(&h, f.pts[4], 1, 1, 0) == THROUGHVERTEX && f.m.sdest(h) == f.pts[2];
      std::fflush(stdout);
      std::_Exit(ok ? 7 : 1);
    });
    EXPECT_EQ(res.status, 7);
    char line[128];
    std::snprintf(line, sizeof line, "  Vertex:  [2] (2,%g,0).\n", y);
    EXPECT_EQ(res.out, std::string("PLC Error:  A vertex lies in a segment in facet #7.\n") + line +
                           "  Segment: [0, 4]\n");
    EXPECT_EQ(f.m.sscoutsegment(&w, f.pts[4], 1, 0, 0), THROUGHVERTEX);
    EXPECT_EQ(f.m.sdest(w), f.pts[2]);
    EXPECT_EQ(f.m.subsegmentpool->liveitems, 0);
  }
}

TEST(sscoutsegment, acrossingsubsegmentisreportedandreturned) {
  struct row {
    const char *name;
    double tolerance;
    std::vector<std::array<double, 3>> c;
    const char *report;
  };
  // 0-3 crosses the subsegment 1-2; the second pair of lines counts as
  // parallel under the large tolerance, so the point printed is 1's
  // projection on 0-3.
  const row rows[] = {
      {"crossing", 1e-8, {{0, 0, 0}, {2, -1, 0}, {2, 1, 0}, {4, 0, 0}},
       "PLC Error:  Two segments intersect at point (2,0,0), in facet #5.\n"
       "  Segment 1: [1, 2]\n  Segment 2: [0, 3]\n"},
      {"nearly parallel", 0.2, {{0, 0, 0}, {2, -2, 0}, {8, 1, 0}, {10, 0, 0}},
       "PLC Error:  Two segments intersect at point (2,0,0), in facet #5.\n"
       "  Segment 1: [1, 2]\n  Segment 2: [0, 3]\n"},
  };
  for (const row &r : rows) {
    SCOPED_TRACE(r.name);
    scoutfacet f(r.c, {{0, 1, 2}, {2, 1, 3}}, {{1, 2}});
    f.b.tolerance = r.tolerance;
    f.m.setshellmark(f.at(0, 1, 2).shell, 5);
    childresult res = inchild([&] {
      face h = f.at(0, 1, 2);
      interresult got = f.m.sscoutsegment(&h, f.pts[3], 1, 1, 0);
      // Left at the crossed edge.
      bool at12 = f.corners(h.shell) == "0,1,2" && f.m.sapex(h) == f.pts[0];
      std::fflush(stdout);
      std::_Exit(got == THROUGHEDGE && at12 ? 8 : 1);
    });
    EXPECT_EQ(res.status, 8);  // returned, not fatal
    EXPECT_EQ(res.out, r.report);
    face h = f.at(0, 1, 2);
    EXPECT_EQ(f.m.sscoutsegment(&h, f.pts[3], 1, 0, 0), THROUGHEDGE);
    EXPECT_EQ(f.m.flip22total, 0);
    EXPECT_EQ(f.m.subsegmentpool->liveitems, 1);
  }
}

TEST(sscoutsegment, bothverticesonthesegmentendwithcode2) {
  // Under a tolerance of 0.1 both 1 and 2 lie on 0-3.
  scoutfacet f({{0, 0, 0}, {1, -0.01, 0}, {1, 0.01, 0}, {10, 0, 0}}, {{0, 1, 2}, {1, 3, 2}});
  f.b.tolerance = 0.1;
  childresult res = inchild([&] {
    face h = f.at(0, 1, 2);
    f.m.sscoutsegment(&h, f.pts[3], 1, 1, 0);
  });
  EXPECT_EQ(res.status, 2);
  EXPECT_EQ(res.out.rfind("Error:  Two vertices of a subface lie on the segment [0, 3].\n", 0), 0u)
      << res.out;
  EXPECT_NE(res.out.find("Internal error"), std::string::npos);
}

TEST(sscoutsegment, recoversthesidesofanonconvexpolygon) {
  // A ten-pointed star and a comb, their corners inserted, then every side
  // recovered as surface meshing does; the subfaces reached from inside
  // without crossing a side tile the polygon.
  std::vector<std::array<double, 3>> star, comb;
  for (int i = 0; i < 20; i++) {
    double t = 2 * orvanemesh::PI * i / 20, r = i % 2 ? 2 : 7;
    star.push_back({std::round(r * std::cos(t) * 64) / 64, std::round(r * std::sin(t) * 64) / 64, 0});
  }
  for (int i = 0; i < 6; i++) comb.push_back({static_cast<double>(i), i % 2 ? 1.0 : 5.0, 0});
  comb.push_back({5, 0, 0});
  comb.push_back({0, 0, 0});
  for (const auto *poly : {&star, &comb}) {
    facetgrower f(*poly);
    f.insertrest(f.start());
    const int n = static_cast<int>(poly->size());
    for (int i = 0; i < n; i++) {
      face w = f.m.recentsubface;
      ASSERT_EQ(f.m.slocate(f.pts[i], &w, 1, 1, 0), ONEXISTINGVERTEX);
      ASSERT_EQ(f.m.sscoutsegment(&w, f.pts[(i + 1) % n], 1, 0, 0), COMMONEDGE);
      f.m.lawsonflip();
    }
    EXPECT_EQ(f.m.subsegmentpool->liveitems, n);
    EXPECT_EQ(f.check().notdelaunay, 0);
    EXPECT_EQ(f.check().turned, 0);
    // Flood from the subface inside the first side (on the side the
    // polygon turns to) without crossing a side.
    mpq_class turning = 0;
    for (int i = 0; i < n; i++) turning += exactoracle::orient2d(f.pts[0], f.pts[i], f.pts[(i + 1) % n]);
    face start;
    f.m.subfacepool->traversalinit();
    for (shellface sh = f.m.shellfacetraverse(f.m.subfacepool); sh; sh = f.m.shellfacetraverse(f.m.subfacepool)) {
      face t(sh, 0);
      for (int e = 0; e < 3; e++, f.m.snextself(t)) {
        bool side01 = (f.m.sorg(t) == f.pts[0] && f.m.sdest(t) == f.pts[1]) ||
                      (f.m.sorg(t) == f.pts[1] && f.m.sdest(t) == f.pts[0]);
        if (side01 && exactoracle::sgn(exactoracle::orient2d(f.pts[0], f.pts[1], f.m.sapex(t))) ==
                          exactoracle::sgn(turning)) {
          start = t;
        }
      }
    }
    ASSERT_NE(start.shell, nullptr);
    std::set<shellface> visited = {start.shell};
    std::vector<face> stack = {start};
    mpq_class area = 0;
    while (!stack.empty()) {
      face t = stack.back();
      stack.pop_back();
      area += abs(f.area2(f.m.sorg(t), f.m.sdest(t), f.m.sapex(t), 2));
      for (int e = 0; e < 3; e++, f.m.snextself(t)) {
        face seg, nb;
        f.m.sspivot(t, seg);
        f.m.spivot(t, nb);
        if (seg.shell || !nb.shell || visited.count(nb.shell)) continue;
        visited.insert(nb.shell);
        stack.push_back(nb);
      }
    }
    std::vector<int> loop(n);
    for (int i = 0; i < n; i++) loop[i] = i;
    EXPECT_EQ(area, f.polygonarea2(loop));
    EXPECT_EQ(f.m.checkshells(), 0);
  }
}
