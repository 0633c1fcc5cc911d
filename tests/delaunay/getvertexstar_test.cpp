// getvertexstar_test.cpp: the local searches on Delaunay meshes of point
// families with many ties (lattice, cospherical), checked against an
// exhaustive scan of the tetrahedron pool: every vertex star, every edge
// found or refused from either end, every tetrahedron found from its
// corners, and no mark left behind.

#include <gtest/gtest.h>

#include <map>
#include <set>

#include "delaunay/delaunaycheck.h"

namespace {

// The tetrahedra (hull ones included) and linked points of every vertex, by
// a scan of the pool.
struct scannedstars {
  std::map<point, std::set<tetrahedron>> tets;
  std::map<point, std::set<point>> linked;
  std::vector<tetrahedron> real;
  explicit scannedstars(orvanemesh &m) {
    m.tetpool->traversalinit();
    for (tetrahedron t = m.alltetrahedrontraverse(); t != nullptr; t = m.alltetrahedrontraverse()) {
      if (t[7] != m.infinitevertex) real.push_back(t);
      for (int i = 4; i < 8; i++) {
        point p = static_cast<point>(t[i]);
        if (p == m.infinitevertex) continue;
        tets[p].insert(t);
        for (int j = 4; j < 8; j++)
          if (j != i) linked[p].insert(static_cast<point>(t[j]));
      }
    }
  }
};

void expectnomarks(orvanemesh &m, const scannedstars &s) {
  m.tetpool->traversalinit();
  for (tetrahedron t = m.alltetrahedrontraverse(); t != nullptr; t = m.alltetrahedrontraverse())
    ASSERT_EQ(m.tetflags(t) & 1, 0);
  for (const auto &v : s.linked) ASSERT_EQ(m.pointtypeflags(v.first) & 0xff, 0);
}

}  // namespace

TEST(localsearch, agreeswithascanondegeneratemeshes) {
  const struct {
    const char *name;
    std::vector<dtest::pt> pts;
  } families[] = {{"lattice", dtest::lattice(4)},
                  {"cospherical", dtest::cospherical()},
                  {"random", dtest::randompoints(60, 3)}};
  for (const auto &f : families) {
    SCOPED_TRACE(f.name);
    dtest::built run(f.pts, "Q");
    orvanemesh &m = *run.m;
    scannedstars s(m);
    ASSERT_FALSE(s.tets.empty());

    for (const auto &v : s.tets) {  // whole stars with their link vertices
      m.cavitytets->restart();
      m.cavityvertices->restart();
      int n = m.getvertexstar(1, v.first, m.cavitytets, m.cavityvertices, nullptr);
      ASSERT_EQ(n, (int)v.second.size());
      std::set<tetrahedron> got;
      for (int64_t i = 0; i < m.cavitytets->objectcount; i++) {
        const triface &t = *static_cast<triface *>(m.cavitytets->fastlookup(i));
        EXPECT_EQ(m.oppo(t), v.first);
        got.insert(t.tet);
      }
      EXPECT_EQ(got, v.second);
      std::set<point> linked;
      for (int64_t i = 0; i < m.cavityvertices->objectcount; i++)
        linked.insert(*static_cast<point *>(m.cavityvertices->fastlookup(i)));
      EXPECT_EQ((int64_t)linked.size(), m.cavityvertices->objectcount);
      EXPECT_EQ(linked, s.linked[v.first]);
    }
    m.cavitytets->restart();
    m.cavityvertices->restart();
    expectnomarks(m, s);

    int joined = 0;
    for (const auto &a : s.linked) {  // every ordered pair of vertices
      for (const auto &b : s.linked) {
        if (a.first == b.first) continue;
        triface t, scan;
        bool edge = a.second.count(b.first) > 0;
        ASSERT_EQ(m.getedge(a.first, b.first, &t), edge ? 1 : 0);
        ASSERT_EQ(m.search_edge(a.first, b.first, scan), edge ? 1 : 0);
        if (!edge) continue;
        joined++;
        EXPECT_EQ(m.org(t), a.first);
        EXPECT_EQ(m.dest(t), b.first);
      }
    }
    EXPECT_GT(joined, 0);
    EXPECT_EQ(m.cavityboundary->objectcount, 0);
    expectnomarks(m, s);

    for (tetrahedron tet : s.real) {  // every tetrahedron from its corners
      triface t(tet, 11), u;
      point c[4] = {m.org(t), m.dest(t), m.apex(t), m.oppo(t)};
      ASSERT_EQ(m.gettetrahedron(c[0], c[1], c[2], c[3], &u), 1);
      EXPECT_EQ(u.tet, tet);
      ASSERT_EQ(m.gettetrahedron(c[1], c[0], c[2], c[3], &u), 1);
      EXPECT_EQ(u.tet, tet);
    }
    expectnomarks(m, s);
  }
}
