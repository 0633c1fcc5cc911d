// sremovevertex_test.cpp: removal of a vertex from a facet (stars of
// degree 3 and 5), removal then re-insertion in a Delaunay facet, and
// removal of a segment vertex from the segment and the facets around it.

#include <gtest/gtest.h>

#include <random>

#include "facetcheck.h"

namespace {

// Subfaces (version 0 counter-clockwise from +z when they lie in z = 0)
// around the centre 0 (0,0) of a polygon with the given corners; with four
// corners a square, whose diagonals pass through the centre, so that no
// edge at it passes the convexity test.
facetgrower fan(int corners) {
  std::vector<std::array<double, 3>> c = {{0, 0, 0}};
  const double ring[5][2] = {{4, 0}, {1, 3}, {-3, 2}, {-3, -2}, {1, -3}};
  const double tri[3][2] = {{3, 0}, {-2, 2}, {-2, -2}};
  const double square[4][2] = {{1, 0}, {0, 1}, {-1, 0}, {0, -1}};
  for (int i = 0; i < corners; i++) {
    const double *p = corners == 3 ? tri[i] : corners == 4 ? square[i] : ring[i];
    c.push_back({p[0], p[1], 0});
  }
  return facetgrower(c);
}

}  // namespace

TEST(sremovevertex, afacetvertexbyflips) {
  struct row {
    int degree, flip22s, listed;
  };
  for (const row &r : {row{3, 0, 1}, row{4, 1, 2}, row{5, 2, 3}}) {
    SCOPED_TRACE(r.degree);
    facetgrower f = fan(r.degree);
    std::vector<std::array<int, 3>> tris;
    std::vector<int> loop;
    for (int i = 1; i <= r.degree; i++) {
      tris.push_back({0, i, i % r.degree + 1});
      loop.push_back(i);
    }
    f.build(tris, {});
    face h = f.find(0, 1, 2);
    f.b.verbose = 3;
    testing::internal::CaptureStdout();
    EXPECT_EQ(f.m.sremovevertex(f.pts[0], &h, nullptr, 0), 0);
    std::string out = testing::internal::GetCapturedStdout();
    f.b.verbose = 0;
    EXPECT_EQ(out, "      Remove vertex 0 from surface.\n      Created " + std::to_string(r.listed) +
                       " new subfaces.\n");
    EXPECT_EQ(f.m.flip22total, r.flip22s);
    EXPECT_EQ(f.m.flip31total, 1);
    EXPECT_EQ(f.m.surfacecavityboundary->objectcount, r.listed);
    EXPECT_EQ(f.m.surfacecavity->objectcount, 0);
    EXPECT_EQ(f.m.surfacecavitysegments->objectcount, 0);
    EXPECT_EQ(f.m.lawsonstacktop, nullptr);  // no pushes without doflips
    facetgrower::report rep = f.check();
    EXPECT_EQ(rep.subfaces, r.degree - 2);
    EXPECT_EQ(rep.turned, 0);
    EXPECT_EQ(rep.area2, f.polygonarea2(loop));
    for (int64_t i = 0; i < f.m.surfacecavityboundary->objectcount; i++) {
      face *s = static_cast<face *>(f.m.surfacecavityboundary->fastlookup(i));
      EXPECT_FALSE(f.m.isdeadshell(s->shell));
      EXPECT_EQ(f.corners(s->shell).find("0,"), std::string::npos);
    }
    EXPECT_EQ(f.m.checkshells(), 0);
  }
}

TEST(sremovevertex, astarwithcollinearlinkvertices) {
  // After two flips the star of 0 (-7,-1) is 1, 5, 4, 2 with 0 on the line
  // 5-2 and 5 a reflex corner: no pair is strictly convex, and flipping the
  // first edge untested would fold the facet. The flip of 0-4, whose new
  // edge 5-2 runs through 0, is the sound one.
  facetgrower f({{-7, -1, 0}, {-5, -2, 0}, {-7, -2, 0}, {-8, -3, 0}, {-8, 2, 0}, {-7, 0, 0}, {-6, 0, 0}});
  std::vector<std::array<int, 3>> tris;
  for (int i = 1; i <= 6; i++) tris.push_back({0, i, i % 6 + 1});
  f.build(tris, {});
  face h = f.find(0, 1, 2);
  f.m.sremovevertex(f.pts[0], &h, nullptr, 0);
  EXPECT_EQ(f.m.flip22total, 3);
  EXPECT_EQ(f.m.flip31total, 1);
  facetgrower::report r = f.check();
  EXPECT_EQ(r.subfaces, 4);
  EXPECT_EQ(r.turned, 0);
  EXPECT_EQ(r.area2, f.polygonarea2({1, 2, 3, 4, 5, 6}));
  EXPECT_EQ(f.m.checkshells(), 0);
}

TEST(sremovevertex, removalandreinsertiongivethesametriangles) {
  std::mt19937 rng(3);
  std::uniform_int_distribution<int> d(-512, 512);
  std::vector<std::array<double, 3>> c;
  for (int i = 0; i < 40; i++) {
    double x = d(rng) / 64.0, y = d(rng) / 64.0;
    c.push_back({x, y, x / 2 + y / 4});
  }
  facetgrower f(c);
  f.insertrest(f.start());
  const std::vector<std::string> before = f.describe();
  const mpq_class area = f.check().area2;
  int removed = 0;
  for (int i = 0; i < 40; i++) {
    // Interior vertices only: a hull vertex is not removed from a facet.
    face h = f.m.recentsubface;
    ASSERT_EQ(f.m.slocate(f.pts[i], &h, 1, 1, 0), ONEXISTINGVERTEX);
    bool interior = true;
    face s = h;
    for (int k = 0; k < 40 && interior; k++) {  // around the vertex
      face e, n;
      f.m.snext(s, e);
      f.m.snextself(e);
      f.m.spivot(e, n);
      if (!n.shell) {
        interior = false;
      } else {
        if (f.m.sorg(n) != f.pts[i]) f.m.sesymself(n);
        s = n;
        if (s.shell == h.shell) break;
      }
    }
    if (!interior) continue;
    SCOPED_TRACE(i);
    f.m.sremovevertex(f.pts[i], &h, nullptr, 1);
    facetgrower::report rep = f.check();
    EXPECT_EQ(rep.area2, area);
    EXPECT_EQ(rep.notdelaunay, 0);
    EXPECT_EQ(rep.turned, 0);
    EXPECT_EQ(f.m.checkshells(), 0);
    f.m.surfacecavityboundary->restart();
    f.insert(i, 0);
    EXPECT_EQ(f.describe(), before);
    removed++;
  }
  EXPECT_GT(removed, 10);
}

namespace {

// Segment 0 (0,0,0) - 2 (4,0,0) through the segment vertex 1 (2,0,0), on
// facet A (z = 0, y >= 0; marker 1) and facet B (y = 0, z <= 0; marker 2).
// A has 1 of degree five there, B of degree four; the chain goes on
// beyond 0 to 8 and beyond 2 to 9.
struct segmentstar : facetgrower {
  face left, right, before, after;
  segmentstar()
      : facetgrower({{0, 0, 0}, {2, 0, 0}, {4, 0, 0}, {0.5, 1, 0}, {2, 2, 0}, {3.5, 1, 0}, {1, 0, -1},
                     {3, 0, -1}, {-1, 0, 0}, {5, 0, 0}}) {
    build({{0, 1, 3}, {1, 4, 3}, {1, 5, 4}, {1, 2, 5}, {1, 0, 6}, {1, 6, 7}, {1, 7, 2}}, {{0, 1}, {1, 2}});
    for (int k = 0; k < 7; k++) m.setshellmark(subs[k].shell, k < 4 ? 1 : 2);
    left = segat(0, 1);
    right = segat(1, 2);
    before = newseg(8, 0);
    after = newseg(2, 9);
    chain(before, left);
    chain(left, right);
    chain(right, after);
    m.setpointtype(pts[1], PT_SEGSTEINER);
    m.setpointtoshellface(pts[1], sencode(right));
  }
  face segat(int a, int b) {
    face s = find(a, b, a == 0 ? 3 : 5);
    return face(shelladdress(s.shell[6 + (s.shellver >> 1)]), 0);
  }
  face newseg(int a, int b) {
    face s;
    m.makeshellface(m.subsegmentpool, &s);
    s.shell[3] = pts[a];
    s.shell[4] = pts[b];
    m.setshellmark(s.shell, 4);
    return s;
  }
  void chain(const face &a, const face &b) {
    a.shell[1] = sencode2(b.shell, 4);
    b.shell[2] = sencode2(a.shell, 2);
  }
};

}  // namespace

TEST(sremovevertex, asegmentvertexfromthesegmentandbothfacets) {
  segmentstar f;
  ASSERT_EQ(f.m.sorg(f.right), f.pts[1]);
  f.m.setshellmark(f.right.shell, 4);
  face h, seg = f.right;
  f.m.sremovevertex(f.pts[1], &h, &seg, 1);
  EXPECT_EQ(f.m.subsegmentpool->liveitems, 3);
  EXPECT_EQ(f.m.sorg(seg), f.pts[0]);
  EXPECT_EQ(f.m.sdest(seg), f.pts[2]);
  EXPECT_EQ(f.m.shellmark(seg.shell), 4);
  EXPECT_EQ(shelladdress(f.before.shell[1]), seg.shell);
  EXPECT_EQ(shelladdress(f.after.shell[2]), seg.shell);
  face back = seg;
  EXPECT_EQ(f.m.farsorg(back), f.pts[8]);
  // A: 2 flips and one 3-1 flip; B: one and one.
  EXPECT_EQ(f.m.flip31total, 2);
  EXPECT_EQ(f.m.surfacecavityboundary->objectcount, 5);
  EXPECT_FALSE(f.m.isdeadshell(h.shell));
  // The ring of the two final subfaces around the new subsegment.
  face first, s;
  f.m.spivot(seg, first);
  ASSERT_NE(first.shell, nullptr);
  s = first;
  std::set<int> markers;
  for (int k = 0; k < 2; k++) {
    face sg;
    f.m.sspivot(s, sg);
    EXPECT_EQ(sg.shell, seg.shell);
    markers.insert(f.m.shellmark(s.shell));
    f.m.spivotself(s);
  }
  EXPECT_EQ(s.shell, first.shell);
  EXPECT_EQ(markers, (std::set<int>{1, 2}));
  facetgrower::report a = f.check(1), b = f.check(2);
  EXPECT_EQ(a.subfaces, 3);
  EXPECT_EQ(b.subfaces, 2);
  EXPECT_EQ(a.area2, f.polygonarea2({0, 2, 5, 4, 3}, 1));
  EXPECT_EQ(b.area2, f.polygonarea2({0, 2, 7, 6}, 2));
  EXPECT_EQ(a.turned + b.turned, 0);
  EXPECT_EQ(a.notdelaunay + b.notdelaunay, 0);
  EXPECT_EQ(f.m.checkshells(), 0);  // no flat or marked subface left
}

TEST(sremovevertex, asplitsubsegmentringjoinsagain) {
  // Segment 0-1 shared by three one-subface facets: split at 5 and join
  // again; the facets come back as they were.
  facetgrower f({{0, 0, 0}, {2, 0, 0}, {1, 1, 0}, {1, -1, 0}, {1, 0, 1}, {1, 0, 0}});
  f.build({{0, 1, 2}, {1, 0, 3}, {0, 1, 4}}, {{0, 1}});
  const std::vector<std::string> before = f.describe();
  face seg(shelladdress(f.find(0, 1, 2).shell[6]), 0), h;
  f.m.setpointtype(f.pts[5], PT_SEGSTEINER);
  ASSERT_EQ(f.m.sinsertvertex(f.pts[5], &h, &seg, OUTSIDEHULL, 1, 0), ONTETEDGE);
  face right = *static_cast<face *>(f.m.surfacecavitysegments->fastlookup(1));
  f.finish(&seg);
  EXPECT_EQ(f.m.subfacepool->liveitems, 6);
  f.m.sremovevertex(f.pts[5], &h, &right, 0);
  EXPECT_EQ(f.m.flip31total, 3);  // each star: two subfaces and a flat one
  EXPECT_EQ(f.m.subsegmentpool->liveitems, 1);
  EXPECT_EQ(f.describe(), before);
  EXPECT_EQ(f.m.checkshells(), 0);
}
