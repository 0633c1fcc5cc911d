// getedge_test.cpp: the local searches (finddirection, getedge,
// gettetrahedron, getvertexstar, search_face, search_edge) on a hand-built
// octahedron split into eight tetrahedra around its centre.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

#include "mesh/meshfixture.h"
#include "predicates/predicates.h"

namespace {

struct octahedron {
  meshfixture f;
  std::vector<point> p;  // 0 centre, 1 +x, 2 -x, 3 +y, 4 -y, 5 +z, 6 -z
  std::vector<triface> tets;
  explicit octahedron(const char *switches = "Q") : f(switches) {
    f.in.numberofpoints = 7;
    f.setup();
    exactinit(0, 0, 0, 2.0, 2.0, 2.0);
    const double xyz[7][3] = {{0, 0, 0}, {1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
    for (const auto &c : xyz) p.push_back(f.addpoint(c[0], c[1], c[2]));
    std::vector<std::array<int, 4>> corners;
    for (int x : {1, 2})
      for (int y : {3, 4})
        for (int z : {5, 6}) {
          std::array<int, 4> c = {x, y, z, 0};
          if (orient3d(p[c[0]], p[c[1]], p[c[2]], p[c[3]]) > 0) std::swap(c[0], c[1]);
          corners.push_back(c);
        }
    tets = f.buildtets(p, corners);
  }
  orvanemesh &m() { return f.m; }
  bool joined(int a, int b) {  // every pair but the opposite corners
    return a == 0 || b == 0 || (a + 1) / 2 != (b + 1) / 2;
  }
  // No tetrahedron or point mark is left behind.
  void expectnomarks() {
    m().tetpool->traversalinit();
    for (tetrahedron t = m().alltetrahedrontraverse(); t != nullptr; t = m().alltetrahedrontraverse())
      EXPECT_EQ(m().tetflags(t), 0);
    for (point q : p) EXPECT_EQ(m().pointtypeflags(q) & 0xff, 0);
  }
};

TEST(getedge, everypairofvertices) {
  octahedron o;
  for (int a = 0; a < 7; a++)
    for (int b = 0; b < 7; b++) {
      if (a == b) continue;
      SCOPED_TRACE(testing::Message() << a << " " << b);
      triface t;
      int found = o.m().getedge(o.p[a], o.p[b], &t);
      EXPECT_EQ(found, o.joined(a, b) ? 1 : 0);
      if (found) {
        EXPECT_EQ(o.m().org(t), o.p[a]);
        EXPECT_EQ(o.m().dest(t), o.p[b]);
        triface r;
        orvanemesh::esym(t, r);  // a reversed candidate is turned round at once
        EXPECT_EQ(o.m().getedge(o.p[a], o.p[b], &r), 1);
        EXPECT_EQ(r, t);
      }
      o.expectnomarks();
    }
}

// A carved mesh in which the straight walks between the two ends of the
// edge e1 e2 both leave the mesh: e1 (0,0,0) and e2 (0,0,1) share one
// tetrahedron, a wedge over the quarter between q0 and q1 of a ring at
// z = 0.5; three-quarter fans hang below e1 (apex b) and above e2 (apex t),
// and each end starts its search in the fan's last quarter.
TEST(getedge, searchesthelinkwhenthewalksfail) {
  meshfixture f("Q");
  f.in.numberofpoints = 8;
  f.setup();
  exactinit(0, 0, 0, 4.0, 4.0, 4.0);
  const double xyz[8][3] = {{0, 0, 0}, {0, 0, 1}, {0, 0, -1}, {0, 0, 2},
                            {1, 0, 0.5}, {0, 1, 0.5}, {-1, 0, 0.5}, {0, -1, 0.5}};
  std::vector<point> p;
  for (const auto &c : xyz) p.push_back(f.addpoint(c[0], c[1], c[2]));
  enum { E1, E2, B, T, Q0 };
  std::vector<std::array<int, 4>> corners = {{E1, E2, Q0, Q0 + 1}};
  for (int i = 0; i < 3; i++) corners.push_back({E1, Q0 + i, Q0 + i + 1, B});
  for (int i = 0; i < 3; i++) corners.push_back({E2, Q0 + i, Q0 + i + 1, T});
  std::swap(corners[3], corners[5]);  // each end's last tetrahedron: its fan's last quarter
  for (auto &c : corners)
    if (orient3d(p[c[0]], p[c[1]], p[c[2]], p[c[3]]) > 0) std::swap(c[0], c[1]);
  f.buildtets(p, corners);
  f.m.carvedmesh = 1;

  for (int end = 0; end < 2; end++) {  // the walks alone miss the edge
    triface t;
    decode(f.m.pointtotet(p[end]), t);
    for (t.ver = 0; f.m.org(t) != p[end];) t.ver++;
    f.m.finddirection(&t, p[1 - end]);
    ASSERT_NE(f.m.dest(t), p[1 - end]);
  }
  triface t;
  ASSERT_EQ(f.m.getedge(p[E1], p[E2], &t), 1);
  EXPECT_EQ(f.m.org(t), p[E1]);
  EXPECT_EQ(f.m.dest(t), p[E2]);
  triface none;
  EXPECT_EQ(f.m.getedge(p[B], p[Q0 + 3], &none), 1);
  EXPECT_EQ(f.m.getedge(p[E1], p[T], &none), 0);
  EXPECT_EQ(f.m.cavityboundary->objectcount, 0);
  f.m.tetpool->traversalinit();
  for (tetrahedron x = f.m.alltetrahedrontraverse(); x != nullptr; x = f.m.alltetrahedrontraverse())
    EXPECT_EQ(f.m.tetflags(x), 0);
}

TEST(finddirection, towardsvertexfaceandedge) {
  octahedron o;
  struct dir {
    const char *name;
    double target[3];
    enum interresult result;
    int destination;  // point expected as the handle's destination, or -1
  };
  const dir cases[] = {{"through +x", {3, 0, 0}, THROUGHVERTEX, 1},
                       {"at -z", {0, 0, -1}, THROUGHVERTEX, 6},
                       {"through a face", {1, 1, 1}, THROUGHFACE, -1},
                       {"through an edge", {1, 1, 0}, THROUGHEDGE, -1}};
  for (const dir &d : cases) {
    SCOPED_TRACE(d.name);
    for (int start = 0; start < 8; start++) {
      triface t(o.tets[start].tet, 0);
      while (o.m().org(t) != o.p[0]) t.ver++;
      double target[3] = {d.target[0], d.target[1], d.target[2]};
      EXPECT_EQ(o.m().finddirection(&t, target), d.result);
      EXPECT_EQ(o.m().org(t), o.p[0]);
      if (d.destination >= 0) {
        EXPECT_EQ(o.m().dest(t), o.p[d.destination]);
      }
      if (d.result == THROUGHFACE) {  // the face [b,c,d] opposite the centre is crossed
        EXPECT_LT(orient3d(o.m().dest(t), o.m().apex(t), o.m().oppo(t), target), 0);
      }
      if (d.result == THROUGHEDGE) {  // target lies on the plane of centre, b, c
        EXPECT_EQ(orient3d(o.m().org(t), o.m().dest(t), o.m().apex(t), target), 0);
      }
    }
  }
}

TEST(gettetrahedron, eitherorientation) {
  octahedron o;
  for (const triface &t : o.tets) {
    point c[4] = {o.m().org(t), o.m().dest(t), o.m().apex(t), o.m().oppo(t)};
    triface u;
    ASSERT_EQ(o.m().gettetrahedron(c[0], c[1], c[2], c[3], &u), 1);
    EXPECT_EQ(u.tet, t.tet);
    // The same corners named across the face [c1,c0,c2]: found on the fsym.
    ASSERT_EQ(o.m().gettetrahedron(c[1], c[0], c[2], c[3], &u), 1);
    EXPECT_EQ(o.m().oppo(u), c[3]);
  }
  o.expectnomarks();
}

TEST(getvertexstar, interiorandhullvertices) {
  octahedron o;
  arraypool tets(sizeof(triface), 8), verts(sizeof(point), 8);
  struct star {
    int vertex, tetcount, vertcount;
    bool hull;
  };
  // The centre: eight tetrahedra, six neighbours. A corner: four real and
  // four hull tetrahedra, the centre, four corners and the infinite vertex.
  const star cases[] = {{0, 8, 6, false}, {1, 8, 6, true}, {6, 8, 6, true}};
  for (const star &s : cases) {
    SCOPED_TRACE(s.vertex);
    tets.restart();
    verts.restart();
    EXPECT_EQ(o.m().getvertexstar(1, o.p[s.vertex], &tets, &verts, nullptr), s.tetcount);
    EXPECT_EQ(tets.objectcount, s.tetcount);
    std::set<tetrahedron> distinct;
    for (int i = 0; i < tets.objectcount; i++) {
      triface t = *static_cast<triface *>(tets.lookup(i));
      EXPECT_EQ(o.m().oppo(t), o.p[s.vertex]);
      distinct.insert(t.tet);
    }
    EXPECT_EQ(distinct.size(), (size_t)s.tetcount);
    std::set<point> linked;
    for (int i = 0; i < verts.objectcount; i++) linked.insert(*static_cast<point *>(verts.lookup(i)));
    EXPECT_EQ(linked.size(), (size_t)verts.objectcount);
    EXPECT_EQ((int)verts.objectcount, s.vertcount);
    EXPECT_EQ(linked.count(o.m().infinitevertex) == 1, s.hull);
    o.expectnomarks();
  }
}

// From a hull corner towards a point outside: the hull of a carved mesh is
// reached through a face; in a convex mesh that is an inconsistency.
TEST(finddirection, leavingthehull) {
  octahedron o;
  double outside[3] = {3, 0.5, 0.5};
  triface t;
  decode(o.m().pointtotet(o.p[1]), t);
  for (t.ver = 0; o.m().org(t) != o.p[1];) t.ver++;
  o.m().carvedmesh = 1;
  EXPECT_EQ(o.m().finddirection(&t, outside), THROUGHFACE);
  EXPECT_EQ(o.m().org(t), o.p[1]);
  EXPECT_EQ(o.m().oppo(t), o.m().infinitevertex);
  o.m().carvedmesh = 0;
  decode(o.m().pointtotet(o.p[1]), t);
  for (t.ver = 0; o.m().org(t) != o.p[1];) t.ver++;
  EXPECT_EXIT(o.m().finddirection(&t, outside), testing::ExitedWithCode(2), "");
}

// Subfaces on the four faces in z = 0 around the centre cut its star in
// two: without fullstar the walk stays on one side and lists each subface
// once; with it the walk crosses them and gathers the whole star.
TEST(getvertexstar, subfacesstopthewalk) {
  octahedron o("pQ");
  std::vector<face> subs;
  for (const triface &t : o.tets) {
    for (int v = 0; v < 12; v++) {
      triface u(t.tet, v), w;
      point q[3] = {o.m().org(u), o.m().dest(u), o.m().apex(u)};
      if (q[0] != o.p[0] || q[1][2] != 0 || q[2][2] != 0) continue;
      face sh, r;
      orvanemesh::tspivot(u, sh);
      if (sh.shell != nullptr) continue;
      o.m().makeshellface(o.m().subfacepool, &sh);
      o.m().setshvertices(sh, q[0], q[1], q[2]);
      o.m().tsbond(u, sh);  // both sides, each seeing the subface its way round
      orvanemesh::fsym(u, w);
      orvanemesh::sesym(sh, r);
      o.m().tsbond(w, r);
      subs.push_back(sh);
    }
  }
  ASSERT_EQ(subs.size(), 4u);
  arraypool tets(sizeof(triface), 8), shs(sizeof(face), 8);
  EXPECT_EQ(o.m().getvertexstar(0, o.p[0], &tets, nullptr, &shs), 4);
  EXPECT_EQ(shs.objectcount, 4);
  std::set<shellface> met;
  for (int i = 0; i < shs.objectcount; i++) met.insert(static_cast<face *>(shs.lookup(i))->shell);
  EXPECT_EQ(met.size(), 4u);
  tets.restart();
  shs.restart();
  EXPECT_EQ(o.m().getvertexstar(1, o.p[0], &tets, nullptr, &shs), 8);
  // Met from one side or both; from both, once in each orientation.
  std::map<shellface, std::set<int>> sides;
  for (int i = 0; i < shs.objectcount; i++) {
    const face *sh = static_cast<face *>(shs.lookup(i));
    EXPECT_TRUE(sides[sh->shell].insert(sh->shellver & 1).second);
  }
  EXPECT_EQ(sides.size(), 4u);
  for (const face &sh : subs) EXPECT_FALSE(o.m().sinfected(sh));
  o.expectnomarks();
}

TEST(search_face, faceandedgebyscan) {
  octahedron o;
  triface t;
  ASSERT_EQ(o.m().search_face(o.p[0], o.p[1], o.p[3], t), 1);
  EXPECT_EQ(o.m().org(t), o.p[0]);
  EXPECT_EQ(o.m().dest(t), o.p[1]);
  EXPECT_EQ(o.m().apex(t), o.p[3]);
  ASSERT_EQ(o.m().search_face(o.p[0], o.p[3], o.p[1], t), 1);
  EXPECT_EQ(o.m().dest(t), o.p[3]);
  EXPECT_EQ(o.m().apex(t), o.p[1]);
  EXPECT_EQ(o.m().search_face(o.p[1], o.p[2], o.p[3], t), 0);  // +x, -x are not joined
  o.expectnomarks();

  ASSERT_EQ(o.m().search_edge(o.p[5], o.p[1], t), 1);
  std::set<point> ends = {o.m().org(t), o.m().dest(t)};
  EXPECT_EQ(ends, (std::set<point>{o.p[5], o.p[1]}));
  EXPECT_EQ(o.m().search_edge(o.p[5], o.p[6], t), 0);
  EXPECT_EQ(t.tet, nullptr);
}

}  // namespace
