// locate_test.cpp: point location (locate, randomsample, scoutpoint) and the
// size interpolation at located points (getpointmeshsize).

#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "boundary/plcfixture.h"
#include "delaunay/delaunaycheck.h"

using dtest::built;

namespace {

std::set<point> corners(orvanemesh &m, const triface &t, int n) {
  std::set<point> s;
  point c[3] = {m.org(t), m.dest(t), m.apex(t)};
  for (int i = 0; i < n; i++) s.insert(c[i]);
  return s;
}

bool same(const double *p, double x, double y, double z) {
  return p[0] == x && p[1] == y && p[2] == z;
}

}  // namespace

TEST(locate, findsvertexedgefaceinsideandoutside) {
  built run(dtest::lattice(3), "Qb/1");
  orvanemesh &m = *run.m;
  double at[][3] = {{1, 1, 1}, {0.5, 1, 1}, {0.25, 0.6, 2}, {0.3, 0.4, 0.45}, {1, 1, 2.5}};
  int expected[] = {ONEXISTINGVERTEX, ONTETEDGE, ONTETFACE, INSIDETET, OUTSIDEHULL};
  for (int i = 0; i < 5; i++) {
    SCOPED_TRACE(i);
    triface t;
    int loc = m.locate(at[i], &t);
    ASSERT_EQ(loc, expected[i]);
    point o = m.org(t), d = m.dest(t), a = m.apex(t);
    switch (loc) {
      case ONEXISTINGVERTEX: EXPECT_TRUE(same(o, 1, 1, 1)); break;
      case ONTETEDGE:  // on the edge [o,d]: collinear, between the ends
        EXPECT_EQ(dtest::exactorient3d(o, d, a, at[i]), 0);
        EXPECT_EQ(std::fabs(o[0] - d[0]) + std::fabs(o[1] - d[1]) + std::fabs(o[2] - d[2]), 1.0);
        EXPECT_TRUE((o[1] == 1 && d[1] == 1 && o[2] == 1 && d[2] == 1));
        break;
      case ONTETFACE: EXPECT_EQ(dtest::exactorient3d(o, d, a, at[i]), 0); break;
      case INSIDETET:
        for (int v = 0; v < 4; v++) {
          triface f(t.tet, m.epivot[v]);
          EXPECT_LT(dtest::exactorient3d(m.org(f), m.dest(f), m.apex(f), at[i]), 0);
        }
        break;
      case OUTSIDEHULL:  // a hull tetrahedron whose real face the point is beyond
        EXPECT_EQ(m.oppo(t), m.infinitevertex);
        EXPECT_LT(dtest::exactorient3d(o, d, a, at[i]), 0);
        break;
    }
  }
}

TEST(locate, randomsamplegrowswiththefourthrootofthepool) {
  built run(dtest::randompoints(300, 3), "Qb/1");
  orvanemesh &m = *run.m;
  triface t;
  double p[3] = {0.5, 0.5, 0.5};
  m.randomsample(p, &t);
  int64_t s = m.samplecount;
  EXPECT_GE(s * s * s * s, m.tetpool->liveitems);
  EXPECT_LT((s - 1) * (s - 1) * (s - 1) * (s - 1), m.tetpool->liveitems);
  ASSERT_NE(t.tet, nullptr);
  EXPECT_FALSE(m.isdeadtet(t.tet));
  EXPECT_NE(m.locate(p, &t), OUTSIDEHULL);
}

TEST(locate, scoutpointwithinthetoleranceofthehull) {
  built run(dtest::lattice(3), "QT1e-6b/1");
  orvanemesh &m = *run.m;
  // Just outside the face x = 2: counted as on it.
  double near[3] = {2 + 1e-9, 0.5, 0.7};
  triface t;
  EXPECT_EQ(m.scoutpoint(near, &t, 0), ONTETFACE);
  EXPECT_NE(m.oppo(t), m.infinitevertex);
  // Far outside: one search over all tetrahedra, counted, and no handle.
  double far[3] = {5, 5, 5};
  triface u;
  EXPECT_EQ(m.scoutpoint(far, &u, 1), OUTSIDEHULL);
  EXPECT_EQ(u.tet, nullptr);
  EXPECT_EQ(m.nonregularpoints, 1);
  // Inside, on an edge within the tolerance.
  double edge[3] = {1 + 1e-9, 1, 0.5};
  triface e;
  EXPECT_EQ(m.scoutpoint(edge, &e, 0), ONTETEDGE);
  EXPECT_EQ(corners(m, e, 2), (std::set<point>{m.org(e), m.dest(e)}));
  EXPECT_TRUE(same(m.org(e), 1, 1, 0) || same(m.org(e), 1, 1, 1));
  EXPECT_TRUE(same(m.dest(e), 1, 1, 0) || same(m.dest(e), 1, 1, 1));
}

TEST(locate, meshsizeinterpolatesthevertexsizeslinearly) {
  // -q keeps one size value; give the vertices a linear size field.
  built run(dtest::lattice(3), "Qqb/1");
  orvanemesh &m = *run.m;
  auto size = [](const double *p) { return 1 + p[0] + 2 * p[1] + 3 * p[2]; };
  m.pointpool->traversalinit();
  for (point p = m.pointtraverse(); p != nullptr; p = m.pointtraverse()) {
    m.pointmetric(p)[0] = size(p);
  }
  double at[][3] = {{0.3, 0.4, 0.45}, {0.5, 0.5, 2}, {0.5, 1, 1}, {1, 1, 1}};
  for (auto &q : at) {
    SCOPED_TRACE(q[0]);
    triface t;
    int loc = m.locate(q, &t);
    EXPECT_NEAR(m.getpointmeshsize(q, &t, loc), size(q), 1e-12);
  }
  // A corner without a size: no interpolation.
  triface t;
  int loc = m.locate(at[0], &t);
  m.pointmetric(m.org(t))[0] = 0.0;
  EXPECT_EQ(m.getpointmeshsize(at[0], &t, loc), 0.0);
}

// A walk through a broken mesh ends the run instead of circling: here the
// tetrahedron's faces lead back into itself and the point lies beyond two
// of them, so the walk would bounce between those two faces for ever.
TEST(locate, awalkthatcirclesendstherun) {
  childresult r = inchild([] {
    meshfixture f("Q");
    f.setup();
    std::vector<triface> t = f.onetet();
    triface real = t[0];
    for (int v = 0; v < 4; v++) {
      triface face(real.tet, f.m.epivot[v]);
      orvanemesh::bond(face, face);
    }
    double p[3] = {-1, -1, 0.3};
    f.m.locate(p, &real);
  });
  EXPECT_EQ(2, r.status) << r.out;
  EXPECT_NE(std::string::npos, r.out.find("Error:  The point location walk does not end.")) << r.out;
}

// A point in the plane of a hull face but beside it, beyond another hull
// face: the walk may stop at the coplanar face, whose tetrahedron does not
// hold the point, so it is outside (or, beside the hull of a carved mesh,
// a vertex of a neighbouring face), never on that face.
TEST(locate, scoutpointbesideacoplanarhullface) {
  built run(dtest::lattice(3), "QT1e-6b/1");
  orvanemesh &m = *run.m;
  double beside[][3] = {{2 + 1e-9, 2.5, 0.5}, {2 + 1e-9, 0.5, -0.5}, {2.5, 2 + 1e-9, 1.5}, {-0.5, 1.5, 2 + 1e-9}};
  for (auto &p : beside) {
    SCOPED_TRACE(p[0] + p[1] + p[2]);
    for (int start = 0; start < 2; start++) {
      triface t;
      EXPECT_EQ(m.scoutpoint(p, &t, start), OUTSIDEHULL);
    }
  }
}
