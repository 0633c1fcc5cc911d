// sinsertvertex_test.cpp: Bowyer-Watson insertion in a facet: whole
// triangulations grown point by point and checked exactly, each initial
// cavity (subface, edge, outside fan, a hole closed by a fan, the caller's
// star), the growth switch, and the split of a subsegment that three
// facets share.

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "delaunay/facetint.h"
#include "facetcheck.h"

namespace {

// Random points of the square [-8, 8]^2 on a grid of 1/64, so that every
// point of the tilted plane z = x/2 + y/4 is exact.
std::vector<std::array<double, 3>> tilted(const std::vector<std::array<double, 2>> &xy) {
  std::vector<std::array<double, 3>> r;
  for (const auto &p : xy) r.push_back({p[0], p[1], p[0] / 2 + p[1] / 4});
  return r;
}

std::vector<std::array<double, 2>> randomxy(int n, unsigned seed) {
  std::mt19937 rng(seed);
  std::uniform_int_distribution<int> d(-512, 512);
  std::vector<std::array<double, 2>> r;
  for (int i = 0; i < n; i++) r.push_back({d(rng) / 64.0, d(rng) / 64.0});
  return r;
}

// Ids of the points on the convex hull boundary (collinear ones included)
// in order, by a monotone chain over exact orientations.
std::vector<int> hull(const std::vector<std::array<double, 2>> &xy, bool keepcollinear) {
  std::vector<int> idx(xy.size());
  for (size_t i = 0; i < idx.size(); i++) idx[i] = static_cast<int>(i);
  std::sort(idx.begin(), idx.end(), [&](int a, int b) { return xy[a] < xy[b]; });
  auto cross = [&](int o, int a, int b) {
    return exactoracle::sgn(exactoracle::orient2d(xy[a].data(), xy[b].data(), xy[o].data()));
  };
  std::vector<int> h;
  for (int pass = 0; pass < 2; pass++) {
    size_t base = h.size();
    for (int i : idx) {
      while (h.size() >= base + 2) {
        int c = cross(h[h.size() - 2], h[h.size() - 1], i);
        if (c < 0 || (c == 0 && !keepcollinear)) {
          h.pop_back();
        } else {
          break;
        }
      }
      h.push_back(i);
    }
    h.pop_back();
    std::reverse(idx.begin(), idx.end());
  }
  return h;
}

}  // namespace

TEST(sinsertvertex, growsdelaunaytriangulationsofpolygons) {
  struct row {
    const char *name;
    std::vector<std::array<double, 2>> xy;
  };
  std::vector<std::array<double, 2>> ellipse, star, grid;
  for (int i = 0; i < 12; i++) {
    double t = 2 * orvanemesh::PI * i / 12;
    ellipse.push_back({std::round(8 * std::cos(t) * 64) / 64, std::round(3 * std::sin(t) * 64) / 64});
  }
  std::vector<std::array<double, 2>> inside = randomxy(40, 7);
  for (const auto &p : inside) {
    if (p[0] * p[0] / 49 + p[1] * p[1] / 4 < 1) ellipse.push_back(p);
  }
  // A star: spikes inserted after the inner corners, so that most
  // insertions land outside the triangulation so far.
  for (int i = 0; i < 10; i++) {
    double t = 2 * orvanemesh::PI * i / 10, r = i % 2 ? 2 : 7;
    star.push_back({std::round(r * std::cos(t) * 64) / 64, std::round(r * std::sin(t) * 64) / 64});
  }
  std::stable_partition(star.begin(), star.end(), [&](const std::array<double, 2> &p) {
    return p[0] * p[0] + p[1] * p[1] < 9;
  });
  // A 6 x 6 grid: cocircular quadruples everywhere, collinear hull sides.
  for (int i = 0; i < 6; i++)
    for (int j = 0; j < 6; j++) grid.push_back({static_cast<double>((i * 7) % 6), static_cast<double>(j)});
  const row rows[] = {{"convex polygon with interior points", ellipse},
                      {"non-convex star", star},
                      {"grid", grid},
                      {"random points", randomxy(60, 11)}};
  for (const row &r : rows) {
    SCOPED_TRACE(r.name);
    facetgrower f(tilted(r.xy));
    f.insertrest(f.start());
    EXPECT_EQ(f.m.surfacecavity->objectcount, 0);
    facetgrower::report rep = f.check();
    std::vector<int> h = hull(r.xy, true);
    const int n = static_cast<int>(r.xy.size());
    EXPECT_EQ(rep.subfaces, 2 * n - static_cast<int>(h.size()) - 2);
    EXPECT_EQ(rep.notdelaunay, 0);
    EXPECT_EQ(rep.turned, 0);
    EXPECT_EQ(rep.area2, f.polygonarea2(hull(r.xy, false)));
    EXPECT_EQ(f.m.checkshells(), 0);
  }
}

namespace {

// The square 0 (0,0), 1 (2,0), 2 (2,2), 3 (0,2) on z = 0, split by the
// diagonal 0-2; point 4 is the one inserted.
struct squarefacet : facetgrower {
  explicit squarefacet(double x, double y, const std::set<std::array<int, 2>> &segs = {})
      : facetgrower({{0, 0, 0}, {2, 0, 0}, {2, 2, 0}, {0, 2, 0}, {x, y, 0}}) {
    build({{0, 1, 2}, {0, 2, 3}}, segs);
    point lift = m.infinitevertex;
    lift[0] = 0, lift[1] = 0, lift[2] = 2;  // both subfaces counter-clockwise
  }
  // Corner sets of the boundary entries' new subfaces, which must be alive
  // and have the new point as a corner.
  int newsubfacesok() {
    int ok = 0;
    for (int64_t i = 0; i < m.surfacecavityboundary->objectcount; i++) {
      face o = *static_cast<face *>(m.surfacecavityboundary->fastlookup(i)), n;
      m.spivot(o, n);
      if (n.shell && !m.isdeadshell(n.shell) && corners(n.shell).find("4") != std::string::npos) ok++;
    }
    return ok;
  }
};

}  // namespace

TEST(sinsertvertex, eachinitialcavityandthegrowthswitch) {
  struct row {
    const char *name;
    double x, y;
    int given;       // location handed over (OUTSIDEHULL: located)
    int cavitymode;
    int snap;
    int loc;         // result
    int replaced;    // old subfaces in surfacecavity (a fan's included)
    int entries;     // boundary edges listed
    int alive;       // of their new subfaces, the ones kept
    int final;       // subfaces afterwards
  };
  const row rows[] = {
      // The corners of the square are cocircular: the other half joins.
      {"inside, grown", 1.5, 0.5, OUTSIDEHULL, 1, 0, ONTETFACE, 2, 4, 4, 4},
      {"inside, not grown: a 1-3 split", 1.5, 0.5, OUTSIDEHULL, 0, 0, ONTETFACE, 1, 3, 3, 4},
      {"inside, known location", 1.5, 0.5, ONTETFACE, 0, 0, ONTETFACE, 1, 3, 3, 4},
      {"on the diagonal", 1, 1, OUTSIDEHULL, 1, 0, ONTETEDGE, 2, 4, 4, 4},
      {"near the diagonal, snapped", 1 + 1e-10, 1, OUTSIDEHULL, 1, 1, ONTETEDGE, 2, 4, 4, 4},
      {"near the diagonal, not snapped", 1 + 1e-10, 1, OUTSIDEHULL, 0, 0, ONTETFACE, 1, 3, 3, 4},
      // The flat subface made on the side is gone again.
      {"on a bare side", 1, 0, OUTSIDEHULL, 0, 0, ONTETEDGE, 1, 3, 2, 3},
      {"outside one side", 1, -0.5, OUTSIDEHULL, 0, 0, OUTSIDEHULL, 1, 1, 1, 3},
      // Inside the circle of both halves: the fan and both go.
      {"outside, grown", 1, -0.2, OUTSIDEHULL, 1, 0, OUTSIDEHULL, 3, 3, 3, 3},
      {"outside two sides", 3, -1, OUTSIDEHULL, 1, 0, OUTSIDEHULL, 2, 2, 2, 4},
      {"on a corner", 2, 0, OUTSIDEHULL, 1, 0, ONEXISTINGVERTEX, 0, 0, 0, 2},
  };
  for (const row &r : rows) {
    SCOPED_TRACE(r.name);
    squarefacet f(r.x, r.y);
    face h = r.given == ONTETFACE ? f.find(0, 1, 2) : f.find(0, 2, 3);
    int loc = f.m.sinsertvertex(f.pts[4], &h, nullptr, r.given, r.cavitymode, r.snap);
    EXPECT_EQ(loc, r.loc);
    EXPECT_EQ(f.m.surfacecavity->objectcount, r.replaced);
    EXPECT_EQ(f.m.surfacecavityboundary->objectcount, r.entries);
    EXPECT_EQ(f.newsubfacesok(), r.alive);
    EXPECT_EQ(f.m.surfacecavitysegments->objectcount, 0);
    // The old subfaces are the caller's: still alive and marked.
    for (int64_t i = 0; i < f.m.surfacecavity->objectcount; i++) {
      face *s = static_cast<face *>(f.m.surfacecavity->fastlookup(i));
      EXPECT_FALSE(f.m.isdeadshell(s->shell));
      EXPECT_TRUE(f.m.smarktested(*s));
    }
    f.finish();
    EXPECT_EQ(f.m.subfacepool->liveitems, r.final);
    EXPECT_EQ(f.m.checkshells(), 0);
    facetgrower::report rep = f.check();
    EXPECT_EQ(rep.turned, 0);
    if (r.loc != ONEXISTINGVERTEX) {
      EXPECT_FALSE(f.m.isdeadshell(f.m.recentsubface.shell));
    }
    if (r.cavitymode == 1) {
      EXPECT_EQ(rep.notdelaunay, 0);
    }
  }
}

TEST(sinsertvertex, takesthecallersstarasgiven) {
  squarefacet f(1.5, 0.5);
  face a = f.find(0, 1, 2), b = f.find(0, 2, 3);
  for (face s : {a, b}) {
    f.m.smarktest(s);
    facetint::append(f.m.surfacecavity, s);
  }
  face h = a;
  EXPECT_EQ(f.m.sinsertvertex(f.pts[4], &h, nullptr, ONTETFACE, 3, 0), GIVENSTAR);
  EXPECT_EQ(f.m.surfacecavityboundary->objectcount, 4);
  EXPECT_EQ(f.newsubfacesok(), 4);
  f.finish();
  EXPECT_EQ(f.m.subfacepool->liveitems, 4);
  EXPECT_EQ(f.check().area2, 8);
  EXPECT_EQ(f.m.checkshells(), 0);
}

TEST(sinsertvertex, apointinaholeclosesafanaroundit) {
  // An annulus between the squares [0,4]^2 and [1,3]^2 in eight subfaces,
  // a subsegment on each side of the hole (lone subfaces linked to
  // themselves), and a point in the hole: the walk ends at the hole, whose
  // whole loop faces the point.
  facetgrower f({{0, 0, 0}, {4, 0, 0}, {4, 4, 0}, {0, 4, 0}, {1, 1, 0}, {3, 1, 0}, {3, 3, 0}, {1, 3, 0},
                 {2, 2.5, 0}, {0.5, 2, 0}});
  f.build({{0, 1, 5}, {0, 5, 4}, {1, 2, 6}, {1, 6, 5}, {2, 3, 7}, {2, 7, 6}, {3, 0, 4}, {3, 4, 7}},
          {{4, 5}, {5, 6}, {6, 7}, {4, 7}});
  point lift = f.m.infinitevertex;
  lift[0] = 2, lift[1] = 2, lift[2] = 4;
  f.m.recentsubface = f.find(0, 1, 5);
  ASSERT_EQ(f.check().notdelaunay, 0);
  EXPECT_EQ(f.insert(8), OUTSIDEHULL);
  facetgrower::report rep = f.check();
  EXPECT_EQ(rep.subfaces, 12);
  EXPECT_EQ(rep.turned, 0);
  EXPECT_EQ(rep.area2, 32);
  EXPECT_EQ(rep.notdelaunay, 0);
  EXPECT_EQ(f.m.checkshells(), 0);
  // The hole sides now have a subface on either side.
  for (auto e : std::vector<std::array<int, 2>>{{4, 5}, {5, 6}, {6, 7}, {7, 4}}) {
    face s = f.find(e[0], e[1], 8);
    if (!s.shell) s = f.find(e[1], e[0], 8);
    ASSERT_NE(s.shell, nullptr);
    face n, seg;
    f.m.spivot(s, n);
    f.m.sspivot(s, seg);
    EXPECT_NE(n.shell, nullptr);
    EXPECT_NE(n.shell, s.shell);
    EXPECT_NE(seg.shell, nullptr);
  }
  // A point in the annulus next: the subsegments bound its cavity.
  f.m.recentsubface = f.find(0, 1, 5);
  EXPECT_EQ(f.insert(9), ONTETFACE);
  EXPECT_EQ(f.check().area2, 32);
  EXPECT_EQ(f.check().notdelaunay, 0);
  EXPECT_EQ(f.m.checkshells(), 0);
}

namespace {

// Segment 0 (0,0,0) - 1 (2,0,0) shared by three facets: z = 0 on both sides
// (corners 2 (1,1,0) and 3 (1,-1,0), each with a second subface beyond: a
// thin one on 1-2 whose circle holds point 5, one on 0-3 whose circle does
// not) and
// the upper half-plane y = 0 (corner 4 (1,0,1)). Its chain goes on to 6
// (-1,0,0) and 7 (3,0,0). Point 5 (1,0,0) splits it.
struct ringfacets : facetgrower {
  face seg, before, after;
  ringfacets()
      : facetgrower({{0, 0, 0}, {2, 0, 0}, {1, 1, 0}, {1, -1, 0}, {1, 0, 1}, {1, 0, 0},
                     {-1, 0, 0}, {3, 0, 0}, {1.55, 0.55, 0}, {1, -3, 0}}) {
    build({{0, 1, 2}, {1, 0, 3}, {0, 1, 4}, {2, 1, 8}, {0, 3, 9}}, {{0, 1}});
    seg = face(shelladdress(find(0, 1, 2).shell[6]), 0);
    if (m.sorg(seg) != pts[0]) std::swap(seg.shell[3], seg.shell[4]);
    before = piece(6, 0);
    after = piece(1, 7);
    link(before, seg);
    link(seg, after);
  }
  face piece(int a, int b) {
    face s;
    m.makeshellface(m.subsegmentpool, &s);
    s.shell[3] = pts[a];
    s.shell[4] = pts[b];
    m.setshellmark(s.shell, 9);
    return s;
  }
  void link(const face &a, const face &b) {  // a's destination is b's origin
    a.shell[1] = sencode2(b.shell, 4);
    b.shell[2] = sencode2(a.shell, 2);
  }
};

}  // namespace

TEST(sinsertvertex, splitsasubsegmentwithitswholering) {
  for (int cavitymode : {0, 1}) {
    SCOPED_TRACE(cavitymode);
    ringfacets f;
    f.m.setshellmark(f.seg.shell, 9);
    f.m.setpointtype(f.pts[5], PT_SEGSTEINER);
    face h, seg = f.seg;
    EXPECT_EQ(f.m.sinsertvertex(f.pts[5], &h, &seg, OUTSIDEHULL, cavitymode, 0), ONTETEDGE);
    ASSERT_EQ(f.m.surfacecavitysegments->objectcount, 2);
    face p0 = *static_cast<face *>(f.m.surfacecavitysegments->fastlookup(0));
    face p1 = *static_cast<face *>(f.m.surfacecavitysegments->fastlookup(1));
    EXPECT_EQ(f.m.sorg(p0), f.pts[0]);
    EXPECT_EQ(f.m.sdest(p0), f.pts[5]);
    EXPECT_EQ(f.m.sorg(p1), f.pts[5]);
    EXPECT_EQ(f.m.sdest(p1), f.pts[1]);
    EXPECT_EQ(f.m.shellmark(p0.shell), 9);
    EXPECT_TRUE(f.m.smarktested(f.seg));  // the old one, for the caller
    // Without growth only the ring goes; with it the subface beyond 1-2
    // (whose circle holds point 5) goes too, but not the one beyond 0-3.
    EXPECT_EQ(f.m.surfacecavity->objectcount, cavitymode ? 4 : 3);
    f.finish(&f.seg);
    EXPECT_EQ(f.m.subsegmentpool->liveitems, 4);
    EXPECT_EQ(f.m.checkshells(), 0);
    EXPECT_EQ(f.m.checksegments(), 0);
    // Each half carries a closed ring of three subfaces, one per facet,
    // each naming the half; the half names one of them.
    for (const face &half : {p0, p1}) {
      face first, s;
      f.m.spivot(half, first);
      ASSERT_NE(first.shell, nullptr);
      s = first;
      std::set<point> apexes;
      for (int k = 0; k < 3; k++) {
        face sg;
        f.m.sspivot(s, sg);
        EXPECT_EQ(sg.shell, half.shell);
        EXPECT_EQ(f.m.sapex(s) == f.pts[5], false);
        apexes.insert(f.m.sapex(s));
        f.m.spivotself(s);
      }
      EXPECT_EQ(s.shell, first.shell);
      EXPECT_EQ(apexes.size(), 3u);
    }
    // The chain: 6-0, 0-5, 5-1, 1-7.
    face back = p0;
    EXPECT_EQ(f.m.farsorg(back), f.pts[6]);
    face fwd;
    f.m.sesym(p1, fwd);
    EXPECT_EQ(f.m.farsorg(fwd), f.pts[7]);
    EXPECT_EQ(shelladdress(f.before.shell[1]), p0.shell);
    EXPECT_EQ(shelladdress(f.after.shell[2]), p1.shell);
    EXPECT_EQ(shelladdress(f.m.pointtoshellface(f.pts[5])), p0.shell);
  }
}

TEST(sinsertvertex, apointlocatedonasubsegmentsplitsit) {
  // The side 0-1 of the square carries a subsegment whose lone subface
  // links to itself. The walk finds the point on it, no segment given.
  squarefacet f(1, 0, {{0, 1}});
  face old(shelladdress(f.find(0, 1, 2).shell[6]), 0);
  ASSERT_NE(old.shell, nullptr);
  face h = f.find(0, 2, 3), seg;
  EXPECT_EQ(f.m.sinsertvertex(f.pts[4], &h, &seg, OUTSIDEHULL, 1, 0), ONTETEDGE);
  EXPECT_EQ(seg.shell, old.shell);  // handed back for the caller to release
  ASSERT_EQ(f.m.surfacecavitysegments->objectcount, 2);
  face halves[2];
  for (int k = 0; k < 2; k++) halves[k] = *static_cast<face *>(f.m.surfacecavitysegments->fastlookup(k));
  f.finish(&seg);
  EXPECT_EQ(f.m.subfacepool->liveitems, 3);
  EXPECT_EQ(f.m.subsegmentpool->liveitems, 2);
  for (const face &half : halves) {
    face s, n, sg;
    f.m.spivot(half, s);
    f.m.spivot(s, n);
    f.m.sspivot(s, sg);
    EXPECT_EQ(n.shell, s.shell);  // a lone subface again, linked to itself
    EXPECT_EQ(sg.shell, half.shell);
  }
  EXPECT_EQ(f.m.checkshells(), 0);
  EXPECT_EQ(f.check().area2, 8);
}
