// hilbert_sort3_test.cpp: the insertion order. A lattice sorted to single
// cells follows a Hilbert curve; the multiscale levels are independent Hilbert
// sorts; every -b setting terminates, also on many coincident points.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "delaunay/delaunaycheck.h"

namespace {

// The points of PTS as records of a mesh set up under SWITCHES.
struct sorter {
  orvanebehavior b;
  orvaneio in;
  orvanemesh *m = nullptr;
  std::vector<point> order;
  sorter(const std::vector<dtest::pt> &pts, const char *switches) {
    dtest::setinput(b, in, switches, pts);
    m = new orvanemesh(&b, &in, nullptr);
    m->initializepools();
    m->transfernodes();
    m->hilbert_init(3);
    m->pointpool->traversalinit();
    for (point p = m->pointtraverse(); p != nullptr; p = m->pointtraverse()) order.push_back(p);
  }
  ~sorter() { delete m; }
  void hilbert(point *a, int n) {
    m->hilbert_sort3(a, n, 0, 0, 0, m->bboxxmin, m->bboxxmax, m->bboxymin, m->bboxymax,
                     m->bboxzmin, m->bboxzmax);
  }
};

}  // namespace

TEST(hilbert_sort3, alatticeinsinglecellsfollowsacurve) {
  // Leaf size 0 and no depth limit: every cell ends with one point.
  sorter s(dtest::lattice(8), "Qb64/0.125/0/0");
  s.hilbert(s.order.data(), static_cast<int>(s.order.size()));
  for (size_t i = 1; i < s.order.size(); i++) {
    point a = s.order[i - 1], b = s.order[i];
    double d = std::fabs(a[0] - b[0]) + std::fabs(a[1] - b[1]) + std::fabs(a[2] - b[2]);
    ASSERT_EQ(d, 1.0) << "step " << i;
  }
}

TEST(hilbert_sort3, multiscalelevelsareindependenthilbertsorts) {
  // 1000 points with the defaults: levels of 15, 110 and 875 points.
  std::vector<dtest::pt> pts = dtest::randompoints(1000, 4);
  sorter s(pts, "Q");
  std::vector<point> expected = s.order;
  s.hilbert(expected.data(), 15);
  s.hilbert(expected.data() + 15, 110);
  s.hilbert(expected.data() + 125, 875);
  int levels = 0;
  s.m->brio_multiscale_sort(s.order.data(), 1000, 64, 0.125, levels);
  EXPECT_EQ(levels, 2);
  EXPECT_EQ(s.order, expected);

  // Below the threshold: a single Hilbert sort.
  sorter few(dtest::randompoints(50, 5), "Q");
  std::vector<point> one = few.order;
  few.hilbert(one.data(), 50);
  levels = 0;
  few.m->brio_multiscale_sort(few.order.data(), 50, 64, 0.125, levels);
  EXPECT_EQ(levels, 0);
  EXPECT_EQ(few.order, one);
}

TEST(hilbert_sort3, equalcoordinatesonthesplitgototheback) {
  // Split at x = 0.5 from entry 0, direction 0: the first cell boundary.
  sorter s({{0, 0, 0}, {1, 1, 1}, {0.5, 0, 0}, {0.25, 0, 0}}, "Q");
  std::vector<point> a = s.order;
  int t3 = s.m->hilberttransform[0][0][3], t4 = s.m->hilberttransform[0][0][4];
  ASSERT_EQ((t3 ^ t4) >> 1, 0);  // the x axis
  int front = s.m->hilbert_split(a.data(), 4, t3, t4, 0, 1, 0, 1, 0, 1);
  EXPECT_EQ(front, 2);
  for (int i = 0; i < front; i++) EXPECT_LT(a[i][0], 0.5);
}

TEST(hilbert_sort3, everydepthandleafsizeterminates) {
  // Many coincident points fall into one cell at every depth.
  std::vector<dtest::pt> pts = dtest::randompoints(200, 6);
  for (int i = 0; i < 300; i++) pts.push_back({0.3, 0.3, 0.3});
  for (const char *sw : {"Qb64/0.125/8/0", "Qb64/0.125/-1/-3", "Qb64/0.125/0/1000000000",
                         "Qb64/0.125/8/1"}) {
    SCOPED_TRACE(sw);
    sorter s(pts, sw);
    std::vector<point> before = s.order;
    int levels = 0;
    s.m->brio_multiscale_sort(s.order.data(), static_cast<int>(s.order.size()),
                              s.b.briothreshold, s.b.brioratio, levels);
    std::sort(before.begin(), before.end());
    std::vector<point> after = s.order;
    std::sort(after.begin(), after.end());
    EXPECT_EQ(after, before);
  }
}
