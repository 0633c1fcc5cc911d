// inittables_test.cpp: the version tables and the bonding primitives, checked
// for every version on small hand-built records.

#include <gtest/gtest.h>

#include "mesh/orvanemesh.h"

namespace {

// Tetrahedron and shellface records outside any pool, 16-byte aligned.
struct alignas(16) tetrecord { void *slot[16] = {}; };
struct alignas(16) shellrecord { void *slot[16] = {}; };

double corners[4][3] = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}};

void setcorners(tetrecord &r, point a, point b, point c, point d) {
  r.slot[4] = a; r.slot[5] = b; r.slot[6] = c; r.slot[7] = d;
}

}  // namespace

class versiontables : public ::testing::Test {
 protected:
  void SetUp() override { orvanemesh::inittables(); }
  orvanemesh m;
};

TEST_F(versiontables, OneStepTablesMatchTheirRules) {
  for (int v = 0; v < 12; v++) {
    SCOPED_TRACE(v);
    triface t(nullptr, v), u;
    orvanemesh::enext(t, u);
    orvanemesh::enextself(u); orvanemesh::enextself(u);
    EXPECT_EQ(u.ver, v);  // three enext steps
    orvanemesh::eprev(t, u); orvanemesh::enextself(u);
    EXPECT_EQ(u.ver, v);
    orvanemesh::esym(t, u); orvanemesh::esymself(u);
    EXPECT_EQ(u.ver, v);
    orvanemesh::eorgoppo(t, u); orvanemesh::eorgoppoself(u);
    EXPECT_EQ(u.ver, v);
    orvanemesh::edestoppo(t, u); orvanemesh::edestoppoself(u);
    EXPECT_EQ(u.ver, v);
    EXPECT_EQ(orvanemesh::enextesymtbl[v], orvanemesh::esymtbl[(v + 4) % 12]);
    EXPECT_EQ(orvanemesh::eprevesymtbl[v], orvanemesh::esymtbl[(v + 8) % 12]);
    EXPECT_EQ(orvanemesh::facepivot1[v], orvanemesh::esymtbl[v] & 3);
    // Edge numbers and their representative versions agree.
    EXPECT_EQ(orvanemesh::ver2edge[orvanemesh::edge2ver[orvanemesh::ver2edge[v]]], orvanemesh::ver2edge[v]);
  }
}

TEST_F(versiontables, CornersOfEachVersionAsListed) {
  // Corner slots (origin, destination, apex, opposite) of every version, and
  // the corner relations the composite steps promise.
  tetrecord r;
  setcorners(r, corners[0], corners[1], corners[2], corners[3]);
  for (int v = 0; v < 12; v++) {
    SCOPED_TRACE(v);
    triface t(r.slot, v), u;
    point o = m.org(t), d = m.dest(t), a = m.apex(t), p = m.oppo(t);
    EXPECT_NE(o, d); EXPECT_NE(o, a); EXPECT_NE(o, p); EXPECT_NE(d, a); EXPECT_NE(d, p); EXPECT_NE(a, p);
    EXPECT_EQ(p, static_cast<point>(r.slot[4 + (v & 3)]));  // face v & 3 is opposite corner v & 3
    orvanemesh::enext(t, u);
    EXPECT_EQ(m.org(u), d); EXPECT_EQ(m.dest(u), a); EXPECT_EQ(m.apex(u), o); EXPECT_EQ(m.oppo(u), p);
    orvanemesh::esym(t, u);
    EXPECT_EQ(m.org(u), d); EXPECT_EQ(m.dest(u), o); EXPECT_EQ(m.apex(u), p); EXPECT_EQ(m.oppo(u), a);
    orvanemesh::eorgoppo(t, u);
    EXPECT_EQ(m.org(u), p); EXPECT_EQ(m.dest(u), a); EXPECT_EQ(m.apex(u), d);
    orvanemesh::edestoppo(t, u);
    EXPECT_EQ(m.org(u), a); EXPECT_EQ(m.dest(u), p); EXPECT_EQ(m.apex(u), o);
    // epivot names the same face with its highest corner as apex.
    triface e(r.slot, orvanemesh::epivot[v]);
    EXPECT_EQ(e.ver & 3, v & 3);
    int highest = (v & 3) == 3 ? 2 : 3;
    EXPECT_EQ(m.apex(e), static_cast<point>(r.slot[4 + highest]));
  }
  triface t11(r.slot, 11);
  EXPECT_EQ(m.org(t11), corners[0]);
  EXPECT_EQ(m.dest(t11), corners[1]);
  EXPECT_EQ(m.apex(t11), corners[2]);
  EXPECT_EQ(m.oppo(t11), corners[3]);
  // Edge e joins the listed corners.
  const int ends[6][2] = {{3, 2}, {3, 0}, {1, 0}, {1, 2}, {1, 3}, {0, 2}};
  for (int e = 0; e < 6; e++) {
    triface t(r.slot, orvanemesh::edge2ver[e]);
    EXPECT_EQ(m.org(t), corners[ends[e][0]]);
    EXPECT_EQ(m.dest(t), corners[ends[e][1]]);
  }
}

TEST_F(versiontables, BondThenFsymAndFacepivotForEveryVersionPair) {
  for (int v = 0; v < 12; v++) {
    for (int w = 0; w < 12; w++) {
      SCOPED_TRACE(testing::Message() << v << " " << w);
      tetrecord a, b;
      triface t(a.slot, v), u(b.slot, w), x, y;
      orvanemesh::bond(t, u);
      orvanemesh::fsym(t, x);
      EXPECT_EQ(x, u);
      orvanemesh::fsym(u, x);
      EXPECT_EQ(x, t);
      // Any version of the face reaches the matching version beyond it.
      orvanemesh::enext(t, y);
      orvanemesh::fsym(y, x);
      orvanemesh::eprev(u, y);
      EXPECT_EQ(x, y);
      // facepivot equals esym then fsym.
      triface s;
      orvanemesh::esym(u, s);  // turning about the edge of s crosses to t
      orvanemesh::facepivot(s, x);
      orvanemesh::esym(s, y);
      orvanemesh::fsymself(y);
      EXPECT_EQ(x, y);
    }
  }
}

TEST_F(versiontables, BondedNeighboursShareTheirEdgeReversed) {
  tetrecord a, b;
  setcorners(a, corners[0], corners[1], corners[2], corners[3]);
  // b shares face (0, 1, 2) of a, seen from the other side.
  static double e[3] = {0.2, 0.2, -1};
  setcorners(b, corners[1], corners[0], corners[2], e);
  triface t(a.slot, 11), u(b.slot, 11), x;
  ASSERT_EQ(m.org(t), m.dest(u));
  ASSERT_EQ(m.dest(t), m.org(u));
  orvanemesh::bond(t, u);
  for (int k = 0; k < 3; k++) {
    orvanemesh::fsym(t, x);
    EXPECT_EQ(m.org(x), m.dest(t));
    EXPECT_EQ(m.dest(x), m.org(t));
    EXPECT_EQ(m.apex(x), m.apex(t));
    EXPECT_EQ(m.oppo(x), e);
    orvanemesh::enextself(t);
  }
}

TEST_F(versiontables, ShellfaceTablesAndTetSubfaceBonds) {
  for (int s = 0; s < 6; s++) {
    face f(nullptr, s), g;
    orvanemesh::snext(f, g);
    orvanemesh::snextself(g);
    orvanemesh::snextself(g);
    EXPECT_EQ(g.shellver, s);
    EXPECT_EQ(orvanemesh::snextpivot[s], s % 2 == 0 ? (s + 2) % 6 : (s + 4) % 6);
    EXPECT_EQ(orvanemesh::sdestpivot[s], orvanemesh::sorgpivot[s ^ 1]);
  }
  for (int r = 0; r < 3; r++)
    for (int s = 0; s < 6; s++)
      EXPECT_EQ(orvanemesh::tspivottbl[4 * r][orvanemesh::tsbondtbl[4 * r][s]], s);

  // tsbond with every tetrahedron version and every subface version whose
  // edge matches it; the link arrays come from the mesh's pool.
  memorypool linkpool(32, 16, 8, 8);
  m.tetsubfacepool = &linkpool;
  for (int v = 0; v < 12; v++) {
    for (int s = 0; s < 6; s++) {
      SCOPED_TRACE(testing::Message() << v << " " << s);
      tetrecord a;
      shellrecord sub;
      setcorners(a, corners[0], corners[1], corners[2], corners[3]);
      triface t(a.slot, v), x;
      face f(sub.slot, s), g;
      m.setshvertices(f, m.org(t), m.dest(t), m.apex(t));
      m.tsbond(t, f);
      ASSERT_NE(a.slot[9], nullptr);
      for (int k = 0; k < 3; k++) {
        orvanemesh::tspivot(t, g);
        EXPECT_EQ(g, f);
        EXPECT_EQ(m.sorg(g), m.org(t));
        EXPECT_EQ(m.sdest(g), m.dest(t));
        orvanemesh::stpivot(f, x);
        EXPECT_EQ(x, t);
        orvanemesh::enextself(t);
        orvanemesh::snextself(f);
      }
      // The reversed subface reads the other side, empty here.
      face rev;
      orvanemesh::sesym(f, rev);
      orvanemesh::stpivot(rev, x);
      EXPECT_EQ(x.tet, nullptr);
      // Clearing the subface's tetrahedra clears the tetrahedron's link too.
      orvanemesh::stdissolve(f);
      orvanemesh::tspivot(t, g);
      EXPECT_EQ(g.shell, nullptr);
    }
  }
  // A tetrahedron without a link array, or with an empty slot, has no subface.
  tetrecord bare;
  face g(bare.slot, 3);
  orvanemesh::tspivot(triface(bare.slot, 0), g);
  EXPECT_EQ(g.shell, nullptr);
  m.tetsubfacepool = nullptr;
}

TEST_F(versiontables, SubsegmentLinksAtTetrahedronEdges) {
  memorypool linkpool(48, 16, 8, 8);
  m.tetsegmentpool = &linkpool;
  tetrecord a;
  shellrecord seg;
  for (int v = 0; v < 12; v++) {
    triface t(a.slot, v);
    face s(seg.slot, v & 1), g;
    m.tssbond1(t, s);
    triface u;
    orvanemesh::esym(t, u);  // the same edge from the other face
    orvanemesh::tsspivot1(u, g);
    EXPECT_EQ(g, s);
    orvanemesh::tssdissolve1(t);
    orvanemesh::tsspivot1(u, g);
    EXPECT_EQ(g.shell, nullptr);
  }
  m.tetsegmentpool = nullptr;
}
