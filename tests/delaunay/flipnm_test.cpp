// flipnm_test.cpp: edge removal by n-to-m flips on hand-built stars of 3 to
// 12 tetrahedra (convex, flat 4-4, hull edges), with and without undo, with
// the lifted-volume and angle vetoes and with subfaces and segments in the
// way; and on Delaunay meshes of random points, every edge at link levels
// 0 to 2, where undo must give back the same tetrahedra.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <set>

#include "delaunaycheck.h"
#include "flipfixture.h"
#include "frame/behavior.h"

namespace {

// The star of n tetrahedra around the edge from a = 0 (below) to b = 1
// (above), through a slightly irregular convex ring 2 .. n + 1 in z = 0.
struct ringstar {
  std::vector<std::array<double, 3>> pts;
  std::vector<std::array<int, 4>> tets;
  explicit ringstar(int n) {
    pts = {{0.01, -0.02, -1.0}, {-0.015, 0.01, 1.2}};
    for (int k = 0; k < n; k++) {
      const double t = 2 * M_PI * k / n + 0.05 * std::sin(3.0 * k);
      const double r = 1.0 + 0.01 * std::cos(5.0 * k);
      pts.push_back({r * std::cos(t), r * std::sin(t), 0.002 * std::sin(7.0 * k)});
    }
    for (int k = 0; k < n; k++) tets.push_back({0, 1, 2 + k, 2 + (k + 1) % n});
  }
};

// [a,b,...] of the tetrahedron of F holding the edge a-b (ids), or none.
triface edgehandle(flipmesh &f, int a, int b) {
  for (triface t : f.alltets())
    for (t.ver = 0; t.ver < 12; t.ver++)
      if (f.id(f.m.org(t)) == a && f.id(f.m.dest(t)) == b) return t;
  return triface();
}

// Every flip counter is 0.
bool countersclear(flipmesh &f) {
  for (const triface &t : f.alltets())
    if (f.m.flipcounter(t) != 0) return false;
  return true;
}

int realtets(flipmesh &f) {
  int n = 0;
  for (const triface &t : f.alltets()) n += !f.m.ishulltet(t);
  return n;
}

int starsize(triface e) {
  int n = 0;
  triface w = e;
  do {
    orvanemesh::facepivotself(w);
    n++;
  } while (w.tet != e.tet && n < 1000);
  return n;
}

void expectvalid(flipmesh &f) {
  EXPECT_EQ(f.check(true), "");
  EXPECT_EQ(f.m.checkmesh(0), 0);
  EXPECT_TRUE(countersclear(f));
}

}  // namespace

TEST(flipnm, RemovesTheEdgeOfAConvexStarOfThreeToTwelve) {
  for (int n = 3; n <= 12; n++) {
    for (int undo = 0; undo < 2; undo++) {
      SCOPED_TRACE(::testing::Message() << n << " tetrahedra, undo " << undo);
      ringstar s(n);
      flipmesh f("Q", s.pts);
      f.build(s.tets);
      flipconstraints fc;
      fc.undoflips = undo;
      fc.recordnewtets = 1;
      f.m.cavitytets->restart();
      triface e = edgehandle(f, 0, 1);
      ASSERT_NE(e.tet, nullptr);
      EXPECT_EQ(f.m.removeedgebyflips(&e, &fc), 2);
      EXPECT_EQ(edgehandle(f, 0, 1).tet, nullptr);
      // n - 2 tetrahedra on each side of the ring's triangulation.
      EXPECT_EQ(realtets(f), 2 * (n - 2));
      EXPECT_EQ(f.m.cavitytets->objectcount, 2 * (n - 2));
      expectvalid(f);
    }
  }
}

// The volume veto refuses the last 3-2 flip: with undo the mesh comes back
// as it was; without, the 2-3 flips stay and three tetrahedra remain. (With
// undo every order of the 2-3 flips is tried, so the work grows with the
// factorial of the star size.)
TEST(flipnm, UndoRestoresTheStarExactly) {
  for (int n = 3; n <= 8; n++) {
    for (int undo = 0; undo < 2; undo++) {
      SCOPED_TRACE(::testing::Message() << n << " tetrahedra, undo " << undo);
      ringstar s(n);
      flipmesh f("Q", s.pts);
      f.build(s.tets);
      const std::vector<std::string> before = f.snapshot();
      flipconstraints fc;
      fc.undoflips = undo;
      fc.recordnewtets = 1;
      fc.trackvolume = 1;
      fc.volumetolerance = 1e300;
      f.m.cavitytets->restart();
      triface e = edgehandle(f, 0, 1);
      const int r = f.m.removeedgebyflips(&e, &fc);
      EXPECT_EQ(r, undo || n == 3 ? n : 3);
      EXPECT_EQ(f.m.org(e), f.pts[0]);
      EXPECT_EQ(f.m.dest(e), f.pts[1]);
      if (undo) {
        EXPECT_EQ(f.snapshot(), before);
        EXPECT_EQ(f.m.cavitytets->objectcount, 0);
        EXPECT_NEAR(fc.volumedelta, 0.0, 1e-8);
      }
      EXPECT_EQ(starsize(e), undo ? n : 3);
      expectvalid(f);
    }
  }
}

// The exact octahedron: around [a,b] the apexes d, e next to any face are
// coplanar with a and b, so the edge goes by a 2-3 flip to a flat
// tetrahedron and a 3-2 flip (the 4-4 flip in two steps). When the volume
// veto refuses the 3-2 flip the flat tetrahedron is undone even without undo.
TEST(flipnm, FlatFourFourFlipGoesInTwoStepsOrNotAtAll) {
  const std::vector<std::array<double, 3>> pts = {{0, 0, -1}, {0, 0, 1}, {1, 0, 0},
                                                  {0, 1, 0},  {-1, 0, 0}, {0, -1, 0}};
  ringstar s(4);
  for (int veto = 0; veto < 2; veto++) {
    SCOPED_TRACE(veto ? "3-2 flip refused" : "removed");
    flipmesh f("Q", pts);
    f.build(s.tets);
    const std::vector<std::string> before = f.snapshot();
    flipconstraints fc;
    fc.trackvolume = veto;
    fc.volumetolerance = veto ? 1e300 : 0.0;
    triface e = edgehandle(f, 0, 1);
    EXPECT_EQ(f.m.removeedgebyflips(&e, &fc), veto ? 4 : 2);
    if (veto) EXPECT_EQ(f.snapshot(), before);
    else EXPECT_EQ(realtets(f), 4);
    expectvalid(f);
  }
}

// A hull edge: the diagonal a-b of the square base of a pyramid goes to the
// other diagonal only when the base is exactly flat, with the apex as the
// witness.
TEST(flipnm, HullEdgeFlipsOnlyInAFlatHullFace) {
  for (double lift : {0.0, 0.01}) {
    SCOPED_TRACE(::testing::Message() << "corner c lifted by " << lift);
    const std::vector<std::array<double, 3>> pts = {
        {0, 0, 0}, {2, 2, 0}, {2, 0, lift}, {0, 2, 0}, {1, 1, 2}};
    flipmesh f("Q", pts);
    f.build({{0, 1, 2, 4}, {0, 1, 3, 4}});
    const std::vector<std::string> before = f.snapshot();
    flipconstraints fc;
    fc.undoflips = 1;
    triface e = edgehandle(f, 0, 1);
    const int r = f.m.removeedgebyflips(&e, &fc);
    if (lift == 0.0) {
      EXPECT_EQ(r, 2);
      EXPECT_NE(edgehandle(f, 2, 3).tet, nullptr);
    } else {
      EXPECT_NE(r, 2);
      EXPECT_EQ(f.snapshot(), before);
    }
    expectvalid(f);
  }
}

// A subface on a face of the star, a segment on the edge, and an angle
// target the new tetrahedra cannot meet each keep the edge.
TEST(flipnm, ConstraintsStopTheFlips) {
  struct Case {
    const char *name;
    int n;
    std::function<void(flipmesh &, flipconstraints &)> prepare;
    int result;
  };
  const Case cases[] = {
      {"subface on a face of a star of three", 3,
       [](flipmesh &f, flipconstraints &) { f.addsubface(f.find(0, 1, 2, 3)); }, 3},
      {"subface on a face of a star of six", 6,
       [](flipmesh &f, flipconstraints &) { f.addsubface(f.find(0, 1, 2, 3)); }, 6},
      {"segment on the edge", 5,
       [](flipmesh &f, flipconstraints &fc) {
         f.addsegment(edgehandle(f, 0, 1));
         fc.collectsegments = 1;
       },
       0},
      {"angle target out of reach", 5,
       [](flipmesh &f, flipconstraints &fc) {
         (void)f;
         fc.improveangle = fc.checkeligibility = 1;
         fc.maxcosinein = 0.99;  // nearly flat dihedral angles only
       },
       5},
      {"vertex under removal gains no edge", 5,
       [](flipmesh &f, flipconstraints &fc) {
         fc.checkeligibility = 1;
         fc.removevertex = f.pts[2];
       },
       2},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    ringstar s(c.n);
    flipmesh f("pQ", s.pts);
    f.build(s.tets);
    flipconstraints fc;
    fc.undoflips = 1;
    c.prepare(f, fc);
    const std::vector<std::string> before = f.snapshot();
    triface e = edgehandle(f, 0, 1);
    EXPECT_EQ(f.m.removeedgebyflips(&e, &fc), c.result);
    if (fc.collectsegments) {
      e = edgehandle(f, 0, 1);
      EXPECT_EQ(f.m.removeedgebyflips(&e, &fc), 0);
      EXPECT_EQ(f.m.lostsegments->objectcount, 1);  // listed once
    }
    if (c.result == 2) {
      EXPECT_EQ(edgehandle(f, 2, 4).tet, nullptr);
      EXPECT_EQ(edgehandle(f, 2, 5).tet, nullptr);
    } else {
      EXPECT_EQ(f.snapshot(), before);
    }
    expectvalid(f);
  }
}

namespace {

struct edgekey {
  int a, b;
  bool operator<(const edgekey &o) const { return a != o.a ? a < o.a : b < o.b; }
};

std::set<edgekey> meshedges(orvanemesh &m) {
  std::set<edgekey> out;
  m.tetpool->traversalinit();
  for (tetrahedron tet = m.tetrahedrontraverse(); tet; tet = m.tetrahedrontraverse())
    for (int v = 0; v < 12; v++) {
      triface t(tet, v);
      int a = m.pointindex(m.org(t)), b = m.pointindex(m.dest(t));
      if (a < b) out.insert({a, b});
    }
  return out;
}

std::map<int, point> pointsbynumber(orvanemesh &m) {
  std::map<int, point> out;
  m.pointpool->traversalinit();
  for (point p = m.pointtraverse(); p; p = m.pointtraverse()) out[m.pointindex(p)] = p;
  return out;
}

bool anycounter(orvanemesh &m) {
  m.tetpool->traversalinit();
  for (tetrahedron tet = m.alltetrahedrontraverse(); tet; tet = m.alltetrahedrontraverse())
    if (m.flipcounter(triface(tet, 0)) != 0) return true;
  return false;
}

}  // namespace

// Every edge of a Delaunay mesh of random points, one at a time in a fresh
// mesh: an edge removed at link level 0 is removed at level 1 too, link
// edges remove more, and the mesh stays valid with its volume.
TEST(flipnm, LinkLevelsRemoveMoreEdgesOfARandomMesh) {
  const std::vector<dtest::pt> pts = dtest::randompoints(30, 7);
  std::set<edgekey> edges;
  {
    dtest::built d(pts, "Q");
    edges = meshedges(*d.m);
  }
  std::map<int, std::set<edgekey>> removed;
  for (int level = 0; level <= 2; level++) {
    for (const edgekey &k : edges) {
      dtest::built d(pts, "Q");
      d.b.linklevel = level;
      orvanemesh &m = *d.m;
      std::map<int, point> byno = pointsbynumber(m);
      triface e;
      ASSERT_TRUE(m.getedge(byno[k.a], byno[k.b], &e));
      flipconstraints fc;
      if (m.removeedgebyflips(&e, &fc) == 2) removed[level].insert(k);
      SCOPED_TRACE(::testing::Message() << "level " << level << ", edge " << k.a << "-" << k.b);
      ASSERT_EQ(m.checkmesh(0), 0);
      ASSERT_EQ(dtest::checkdelaunay(m, false).failure, "");
      ASSERT_FALSE(anycounter(m));
    }
  }
  for (const edgekey &k : removed[0]) EXPECT_EQ(removed[1].count(k), 1u);
  EXPECT_GT(removed[1].size(), removed[0].size());
  EXPECT_GE(removed[2].size(), removed[0].size());
}

// With undo and a volume veto no removal can succeed; every attempt, at
// every depth of nesting, gives the mesh back with the same tetrahedra.
TEST(flipnm, UndoAtEveryLinkLevelGivesBackTheMesh) {
  dtest::built d(dtest::randompoints(40, 11), "Q");
  orvanemesh &m = *d.m;
  d.b.linklevel = 2;
  const std::set<std::array<int, 4>> before = dtest::tetset(m);
  std::map<int, point> byno = pointsbynumber(m);
  int nested = 0;
  for (const edgekey &k : meshedges(m)) {
    SCOPED_TRACE(::testing::Message() << "edge " << k.a << "-" << k.b);
    triface e;
    ASSERT_TRUE(m.getedge(byno[k.a], byno[k.b], &e));
    flipconstraints fc;
    fc.undoflips = fc.trackvolume = fc.recordnewtets = 1;
    fc.volumetolerance = 1e300;
    const int64_t flips = m.flip23total;
    m.cavitytets->restart();
    EXPECT_NE(m.removeedgebyflips(&e, &fc), 2);
    if (m.flip23total > flips) nested++;
    ASSERT_EQ(dtest::tetset(m), before);
    ASSERT_EQ(m.cavitytets->objectcount, 0);
    ASSERT_FALSE(anycounter(m));
  }
  EXPECT_GT(nested, 0);
  EXPECT_EQ(m.checkmesh(0), 0);
}

// A face goes by one 2-3 flip when the edge between its opposite vertices
// crosses it, else with the edge that blocks that flip; a hull face stays.
TEST(flipnm, RemovesAFace) {
  struct Case {
    const char *name;
    std::vector<std::array<double, 3>> pts;
    std::vector<std::array<int, 4>> tets;
    std::array<int, 4> face;  // [a,b,c] and the opposite vertex
    int result, realtets;
  };
  const std::vector<std::array<double, 3>> quad = {{0, 0, -1}, {0, 0, 1},  {1, 0, 0},
                                                   {0.1, 1, 0}, {-0.2, 0.1, 0}, {0, -1, 0}};
  const std::vector<std::array<int, 4>> quadstar = {{0, 1, 2, 3}, {0, 1, 3, 4}, {0, 1, 4, 5},
                                                    {0, 1, 5, 2}};
  const Case cases[] = {
      {"crossed face", bipyramidpoints(), {{0, 1, 2, 3}, {1, 0, 2, 4}}, {0, 1, 2, 3}, 1, 3},
      {"face blocked at its edge 0-1", quad, quadstar, {0, 1, 4, 5}, 1, 4},
      {"hull face", bipyramidpoints(), {{0, 1, 2, 3}, {1, 0, 2, 4}}, {0, 1, 3, 2}, 0, 2},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    flipmesh f("Q", c.pts);
    f.build(c.tets);
    triface t = f.find(c.face[0], c.face[1], c.face[2], c.face[3]);
    if (!t.tet) t = f.find(c.face[1], c.face[0], c.face[2], c.face[3]);
    ASSERT_NE(t.tet, nullptr);
    flipconstraints fc;
    EXPECT_EQ(f.m.removefacebyflips(&t, &fc), c.result);
    EXPECT_EQ(realtets(f), c.realtets);
    if (c.result == 1) {
      bool face = false;
      for (triface u : f.alltets())
        for (u.ver = 0; u.ver < 12; u.ver++) {
          std::set<int> k = {f.id(f.m.org(u)), f.id(f.m.dest(u)), f.id(f.m.apex(u))};
          face |= k == std::set<int>{c.face[0], c.face[1], c.face[2]};
        }
      EXPECT_FALSE(face);
    }
    expectvalid(f);
  }
}
