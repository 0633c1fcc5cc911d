// tri_edge_tail_test.cpp: segment-triangle contacts in space and in the
// plane, on hand-picked cases and on generated degenerate and near-
// degenerate ones checked against exact rational classification.

#include <gtest/gtest.h>

#include <set>

#include "geometryfixture.h"
#include "intersectoracle.h"

namespace {

// code is the return value: 0 for no contact, 2 for a contact of a segment that leaves the
// triangle's plane, 4 for one within it. type0, tri0, seg0 are compared with types[0], pos[0],
// pos[1], and type1, tri1, seg1 with types[1], pos[2], pos[3].
struct contactcase {
  const char *name;
  std::array<double, 3> p, q;
  int code, type0, tri0, seg0, type1, tri1, seg1;
};

// Triangle (0,0,0), (4,0,0), (0,4,0), counter-clockwise seen from +z.
const double A[3] = {0, 0, 0}, B[3] = {4, 0, 0}, C[3] = {0, 4, 0};

const int N = NOINTERSECTION;
// In the THROUGH rows vertices A, B, C are 0, 1, 2 and edges A-B, B-C, C-A are 0, 1, 2; 3 marks
// the face. For instance (1,1,0) to (5,1,0) starts on the face and leaves at (3,1,0), where x + y
// = 4, on edge 1. With an end on the face, seg is 0 for p and 1 for q.
const contactcase handcases[] = {
    {"through the face", {1, 1, 1}, {1, 1, -1}, 2, THROUGHFACE, 3, 0, N, 0, 0},
    {"through an edge", {2, 0, 1}, {2, 0, -1}, 2, THROUGHEDGE, 0, 0, N, 0, 0},
    {"through a vertex", {0, 4, 1}, {0, 4, -1}, 2, THROUGHVERTEX, 2, 0, N, 0, 0},
    {"end on an edge, other end above", {2, 0, 0}, {2, 0, 1}, 2, ENDONEDGE, 0, 0, N, 0, 0},
    {"end on an edge, other end below", {2, 0, 0}, {2, 0, -1}, 2, ENDONEDGE, 1, 0, N, 0, 0},
    {"end on the face", {1, 1, 0}, {3, -2, 5}, 2, ENDONFACE, 3, 0, N, 0, 0},
    {"end on the face from below", {1, 1, 0}, {3, -2, -5}, 2, ENDONFACE, 3, 0, N, 0, 0},
    {"second end on the face", {3, -2, 5}, {1, 1, 0}, 2, ENDONFACE, 3, 1, N, 0, 0},
    {"end at a vertex", {4, 0, 0}, {1, 1, 1}, 2, COMMONVERTEX, 1, 0, N, 0, 0},
    {"misses beside the triangle", {3, 3, 1}, {3, 3, -1}, 0, N, 0, 0, N, 0, 0},
    {"stops short of the plane", {1, 1, 2}, {1, 1, 1}, 0, N, 0, 0, N, 0, 0},
    {"plane: into the face, out of an edge", {1, 1, 0}, {5, 1, 0}, 4, ENDONFACE, 3, 0,
     THROUGHEDGE, 1, 0},
    {"plane: line through pa", {1, 1, 0}, {5, 5, 0}, 4, ENDONFACE, 3, 0, THROUGHEDGE, 1, 0},
    {"plane: line through pb", {-2, 2, 0}, {1, 1, 0}, 4, ENDONFACE, 3, 1, THROUGHEDGE, 2, 1},
    {"plane: across two vertices", {5, -1, 0}, {-1, 5, 0}, 4, THROUGHVERTEX, 1, 0, THROUGHVERTEX,
     2, 0},
    {"plane: through a vertex and an edge", {-1, -1, 0}, {5, 5, 0}, 4, THROUGHVERTEX, 0, 0,
     THROUGHEDGE, 1, 0},
    {"plane: on an edge", {0, 0, 0}, {4, 0, 0}, 4, COMMONEDGE, 0, 0, N, 0, 0},
    {"plane: line touches a vertex outside the segment", {-2, 6, 0}, {-1, 5, 0}, 0, N, 0, 0, N,
     0, 0},
    {"plane: disjoint", {5, 5, 0}, {6, 2, 0}, 0, N, 0, 0, N, 0, 0},
};

TEST(tri_edge_tail, HandPickedContacts) {
  geometryfixture f;
  for (const contactcase &c : handcases) {
    SCOPED_TRACE(c.name);
    double p[3] = {c.p[0], c.p[1], c.p[2]}, q[3] = {c.q[0], c.q[1], c.q[2]};
    int types[2] = {-1, -1}, pos[4] = {-1, -1, -1, -1};
    int r = f.m.tri_edge_test(const_cast<double *>(A), const_cast<double *>(B),
                              const_cast<double *>(C), p, q, nullptr, 1, types, pos);
    ASSERT_EQ(r, c.code);
    if (r == 0) continue;
    EXPECT_EQ(types[0], c.type0);
    EXPECT_EQ(pos[0], c.tri0);
    EXPECT_EQ(pos[1], c.seg0);
    EXPECT_EQ(types[1], c.type1);
    if (c.type1 != N) {
      EXPECT_EQ(pos[2], c.tri1);
      EXPECT_EQ(pos[3], c.seg1);
    }
  }
}

// Triangles on a lattice of step 6 so that edge midpoints and centroids are
// lattice points; segment ends at corners, midpoints, centroids, their
// reflections through another such point, or anywhere, then optionally
// moved by one unit in the last place off the plane or the line.
struct generator {
  // Seeded with a fixed number, so a trial named in a failure message can be reproduced, given the
  // same standard library: how the distributions map the raw numbers is left to the
  // implementation.
  std::mt19937 rng;
  bool planar;  // all five points in the plane z = x + 2y
  explicit generator(unsigned seed, bool inplane) : rng(seed), planar(inplane) {}
  int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); }
  // lo and hi must be multiples of step: (0, 12, 6) draws from 0, 6 and 12. In planar mode the
  // drawn z is replaced by x + 2y, which is again a multiple of step.
  std::array<double, 3> lattice(int lo, int hi, int step) {
    std::array<double, 3> p;
    for (double &x : p) x = step * std::uniform_int_distribution<int>(lo / step, hi / step)(rng);
    if (planar) p[2] = p[0] + 2 * p[1];
    return p;
  }
  // k picks a corner, an edge midpoint, the centroid or a free lattice point. Corner coordinates
  // are multiples of 6, so dividing by 2 or 3 is exact, and in planar mode the averages stay in
  // the plane.
  std::array<double, 3> special(const std::array<double, 3> t[3]) {
    std::array<double, 3> x;
    int k = pick(4), i = pick(3);
    for (int d = 0; d < 3; d++) {
      if (k == 0) x[d] = t[i][d];
      else if (k == 1) x[d] = (t[i][d] + t[(i + 1) % 3][d]) / 2;
      else if (k == 2) x[d] = (t[0][d] + t[1][d] + t[2][d]) / 3;
    }
    if (k == 3) x = lattice(-12, 24, 1);
    return x;
  }
  void make(std::array<double, 3> t[3], std::array<double, 3> &p, std::array<double, 3> &q) {
    for (int i = 0; i < 3; i++) t[i] = lattice(0, 12, 6);
    p = special(t);
    std::array<double, 3> x = special(t);
    switch (pick(3)) {
      case 0: q = x; break;
      // Puts x exactly halfway between p and q, so the segment runs through it: p = (0, 6, 0) and
      // x = (3, 3, 0) give q = (6, 0, 0).
      case 1: for (int d = 0; d < 3; d++) q[d] = 2 * x[d] - p[d]; break;
      default: q = lattice(-12, 24, 1);
    }
    // About one trial in four moves a single coordinate of one end. z is not recomputed
    // afterwards, so in planar mode this can take the end just off the plane.
    if (pick(4) == 0) {
      std::array<double, 3> &e = pick(2) ? p : q;
      double &c = e[pick(3)];
      c = exactoracle::ulps(c, pick(2) ? 1 : -1);
    }
  }
};

bool degenerate(const std::array<double, 3> t[3]) {
  using namespace intersectoracle;
  vec n = cross(sub(v(t[1].data()), v(t[0].data())), sub(v(t[2].data()), v(t[0].data())));
  return n[0] == 0 && n[1] == 0 && n[2] == 0;
}

void checkagainstoracle(bool planar, unsigned seed, std::set<int> &seen) {
  geometryfixture f;
  generator g(seed, planar);
  for (int trial = 0; trial < 6000; trial++) {
    std::array<double, 3> t[3], p, q;
    g.make(t, p, q);
    // With so few corner positions, repeated and collinear corners do turn up, and p and q can be
    // drawn as the same special point. Such trials are dropped, not redrawn.
    if (degenerate(t) || p == q) continue;
    intersectoracle::result want =
        intersectoracle::classify(t[0].data(), t[1].data(), t[2].data(), p.data(), q.data());
    int types[2] = {-1, -1}, pos[4] = {-1, -1, -1, -1};
    int r = f.m.tri_edge_test(t[0].data(), t[1].data(), t[2].data(), p.data(), q.data(), nullptr,
                              1, types, pos);
    // Level 0 asks just whether they meet: 1 stands for either nonzero code, and the -1 marks show
    // that the arrays are left alone.
    int untouched[2] = {-1, -1}, untouchedpos[4] = {-1, -1, -1, -1};
    int meets = f.m.tri_edge_test(t[0].data(), t[1].data(), t[2].data(), p.data(), q.data(),
                                  nullptr, 0, untouched, untouchedpos);
    SCOPED_TRACE(::testing::Message()
                 << "trial " << trial << ": (" << t[0][0] << "," << t[0][1] << "," << t[0][2]
                 << ") (" << t[1][0] << "," << t[1][1] << "," << t[1][2] << ") (" << t[2][0]
                 << "," << t[2][1] << "," << t[2][2] << ") p (" << p[0] << "," << p[1] << ","
                 << p[2] << ") q (" << q[0] << "," << q[1] << "," << q[2] << ")");
    // A failing ASSERT leaves this function but not the calling test, whose check of seen still
    // runs on what was gathered so far.
    ASSERT_EQ(r, want.code);
    ASSERT_EQ(meets, want.code == 0 ? 0 : 1);
    ASSERT_EQ(untouched[0], -1);
    ASSERT_EQ(untouchedpos[0], -1);
    if (r == 0) continue;
    ASSERT_EQ(types[0], want.types[0]);
    ASSERT_EQ(pos[0], want.positions[0]);
    ASSERT_EQ(pos[1], want.positions[1]);
    ASSERT_EQ(types[1], want.types[1]);
    if (want.types[1] != NOINTERSECTION) {
      ASSERT_EQ(pos[2], want.positions[2]);
      ASSERT_EQ(pos[3], want.positions[3]);
    }
    seen.insert(types[0]);
    seen.insert(types[1]);
  }
}

TEST(tri_edge_tail, MatchesExactClassificationInSpace) {
  std::set<int> seen;
  checkagainstoracle(false, 7, seen);
  // Agreement with the oracle would prove little for a kind the generator did not produce.
  // COMMONEDGE is not asked for, since a segment along an edge lies in the plane.
  for (int t : {COMMONVERTEX, ENDONEDGE, ENDONFACE, THROUGHVERTEX, THROUGHEDGE, THROUGHFACE})
    EXPECT_TRUE(seen.count(t)) << "never produced contact type " << t;
}

TEST(tri_edge_2d, MatchesExactClassificationInATiltedPlane) {
  std::set<int> seen;
  checkagainstoracle(true, 11, seen);
  for (int t : {COMMONVERTEX, COMMONEDGE, ENDONEDGE, ENDONFACE, THROUGHVERTEX, THROUGHEDGE})
    EXPECT_TRUE(seen.count(t)) << "never produced contact type " << t;
}

TEST(tri_edge_2d, GivenLiftPointAndDegenerateTriangle) {
  geometryfixture f;
  double a[3] = {0, 0, 0}, b[3] = {4, 0, 0}, c[3] = {0, 4, 0};
  double p[3] = {-1, -1, 0}, q[3] = {5, 5, 0};
  // A lift point below the plane instead of above gives the same contacts.
  double below[3] = {1, 1, -3};
  int types[2], pos[4];
  // The segment enters at corner a, vertex 0, and leaves at (2, 2, 0) on b-c, edge 1. From below
  // the corners run the other way round, yet the numbers must still follow the order a, b, c.
  ASSERT_EQ(f.m.tri_edge_2d(a, b, c, p, q, below, 1, types, pos), 4);
  EXPECT_EQ(types[0], THROUGHVERTEX);
  EXPECT_EQ(pos[0], 0);
  EXPECT_EQ(types[1], THROUGHEDGE);
  EXPECT_EQ(pos[2], 1);
  // Three corners on one line, no lift point: disjoint.
  double d[3] = {2, 2, 0};
  // Corners a, d and q lie on y = x, and the segment e-g crosses that line at d itself, so the
  // expected 0 comes from the triangle having no area, not from a miss.
  double e[3] = {2, -1, 0}, g[3] = {2, 5, 0};
  EXPECT_EQ(f.m.tri_edge_2d(a, d, q, e, g, nullptr, 1, types, pos), 0);
}

}  // namespace
