// insphere_s_test.cpp: the perturbed in-sphere and lifted tests: the exact
// value off ties, and on ties a sign from the point numbers that is
// antisymmetric in the arguments and independent of the numbering's values.

#include <gtest/gtest.h>

#include "delaunay/delaunaycheck.h"
#include "predicates/predicates.h"

namespace {

// Five points of a mesh numbered 0..4 in the given order.
struct five {
  orvanebehavior b;
  orvaneio in;
  orvanemesh *m = nullptr;
  point p[5];
  explicit five(const std::vector<dtest::pt> &pts) {
    dtest::setinput(b, in, "Q", pts);
    m = new orvanemesh(&b, &in, nullptr);
    m->initializepools();
    m->transfernodes();
    exactinit(0, 0, 0, 10, 10, 10);
    m->pointpool->traversalinit();
    for (point &q : p) q = m->pointtraverse();
  }
  ~five() { delete m; }
};

int sign(double v) { return (v > 0) - (v < 0); }

// Four points of the sphere |p| = 5 and a fifth on it too (no four coplanar),
// or off it.
const std::vector<dtest::pt> onsphere = {{5, 0, 0}, {0, 5, 0}, {0, 0, 5}, {3, 4, 0}, {0, -3, -4}};
const std::vector<dtest::pt> offsphere = {{5, 0, 0}, {0, 5, 0}, {0, 0, 5}, {3, 4, 0}, {1, 1, 1}};

}  // namespace

TEST(insphere_s, offatiethevalueistheexactone) {
  five f(offsphere);
  point *p = f.p;
  EXPECT_EQ(f.m->insphere_s(p[0], p[1], p[2], p[3], p[4]), insphere(p[0], p[1], p[2], p[3], p[4]));
  EXPECT_EQ(sign(f.m->insphere_s(p[0], p[1], p[2], p[3], p[4])),
            dtest::exactinsphere(p[0], p[1], p[2], p[3], p[4]));
  double h[5];
  for (int i = 0; i < 5; i++) h[i] = 0.1 * i;
  EXPECT_EQ(f.m->orient4d_s(p[0], p[1], p[2], p[3], p[4], h[0], h[1], h[2], h[3], h[4]),
            orient4d(p[0], p[1], p[2], p[3], p[4], h[0], h[1], h[2], h[3], h[4]));
}

TEST(insphere_s, tiesfollowthepointnumbers) {
  five f(onsphere);
  point *p = f.p;
  ASSERT_EQ(dtest::exactinsphere(p[0], p[1], p[2], p[3], p[4]), 0);
  // Ascending numbers: the orientation of the four highest.
  EXPECT_EQ(sign(f.m->insphere_s(p[0], p[1], p[2], p[3], p[4])),
            dtest::exactorient3d(p[1], p[2], p[3], p[4]));
  // One pair out of order: the negated orientation without the second point.
  EXPECT_EQ(sign(f.m->insphere_s(p[1], p[0], p[2], p[3], p[4])),
            -dtest::exactorient3d(p[1], p[2], p[3], p[4]));
  // Antisymmetric in any two arguments.
  int base = sign(f.m->insphere_s(p[0], p[1], p[2], p[3], p[4]));
  ASSERT_NE(base, 0);
  for (int i = 0; i < 5; i++) {
    for (int j = i + 1; j < 5; j++) {
      point q[5] = {p[0], p[1], p[2], p[3], p[4]};
      std::swap(q[i], q[j]);
      EXPECT_EQ(sign(f.m->insphere_s(q[0], q[1], q[2], q[3], q[4])), -base) << i << " " << j;
    }
  }
  // Only the order of the numbers counts.
  for (int i = 0; i < 5; i++) f.m->setpointindex(p[i], 10 * i + 7);
  EXPECT_EQ(sign(f.m->insphere_s(p[0], p[1], p[2], p[3], p[4])), base);
  // The lifted test on heights of one hyperplane ties and perturbs alike.
  double h[5];
  for (int i = 0; i < 5; i++) h[i] = p[i][0] * p[i][0] + p[i][1] * p[i][1] + p[i][2] * p[i][2];
  EXPECT_EQ(sign(f.m->orient4d_s(p[0], p[1], p[2], p[3], p[4], h[0], h[1], h[2], h[3], h[4])),
            base);
}

TEST(insphere_s, coplanarhighestfourusethesecondquadruple) {
  // Points 1..4 lie on the plane z = 0 and on the sphere |p| = 5.
  five f({{0, 0, 5}, {5, 0, 0}, {0, 5, 0}, {-5, 0, 0}, {3, -4, 0}});
  point *p = f.p;
  ASSERT_EQ(dtest::exactinsphere(p[0], p[1], p[2], p[3], p[4]), 0);
  ASSERT_EQ(dtest::exactorient3d(p[1], p[2], p[3], p[4]), 0);
  EXPECT_EQ(sign(f.m->insphere_s(p[0], p[1], p[2], p[3], p[4])),
            -dtest::exactorient3d(p[0], p[2], p[3], p[4]));
}

TEST(insphere_sDeathTest, fivecoplanarpointsareaninternalerror) {
  five f({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}, {2, 3, 0}});
  point *p = f.p;
  EXPECT_EXIT(f.m->insphere_s(p[0], p[1], p[2], p[3], p[4]), testing::ExitedWithCode(2), "");
}
