// calculateabovepoint_test.cpp: the lift point put above a facet into the
// infinite vertex, and the warnings for coincident and collinear facets.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "geometryfixture.h"

namespace {
struct facet {
  geometryfixture f;
  arraypool list{static_cast<int>(sizeof(point)), 4};
  explicit facet(const std::string &switches) : f(switches) { f.setup(); }
  void add(std::vector<std::vector<double>> pts) {
    for (auto &c : pts) {
      void *slot;
      list.newindex(&slot);
      *static_cast<point *>(slot) = f.addpoint(c[0], c[1], c[2]);
    }
  }
  point at(int i) { return *static_cast<point *>(list.fastlookup(i)); }
  // Runs calculateabovepoint and returns what it printed.
  std::string run(bool *result, point *abc) {
    testing::internal::CaptureStdout();
    *result = f.m.calculateabovepoint(&list, &abc[0], &abc[1], &abc[2]);
    fflush(stdout);
    return testing::internal::GetCapturedStdout();
  }
};
}  // namespace

TEST(calculateabovepoint, LiftsHalfTheLongestDistanceAboveThreeSpreadPoints) {
  facet t("");
  // In the plane z = 1; the farthest from the first point is the third, the
  // one farthest from their line is the fifth (ties go to the first listed).
  t.add({{0, 0, 1}, {1, 0, 1}, {4, 0, 1}, {4, 0, 1}, {1, 3, 1}, {2, 3, 1}, {1, -3, 1}});
  bool ok;
  point abc[3] = {nullptr, nullptr, nullptr};
  EXPECT_EQ(t.run(&ok, abc), "");
  ASSERT_TRUE(ok);
  EXPECT_EQ(abc[0], t.at(0));
  EXPECT_EQ(abc[1], t.at(2));
  EXPECT_EQ(abc[2], t.at(4));
  point L = t.f.m.infinitevertex;
  EXPECT_DOUBLE_EQ(L[0], 0.0);
  EXPECT_DOUBLE_EQ(L[1], 0.0);
  EXPECT_DOUBLE_EQ(L[2], 3.0);  // above the counter-clockwise triangle
  // The facet's points are then counter-clockwise or not as seen from L.
  EXPECT_NE(orient3d(abc[0], abc[1], abc[2], L), 0.0);
}

TEST(calculateabovepoint, CoincidentAndCollinearFacetsWarn) {
  struct Case {
    const char *name;
    std::vector<std::vector<double>> pts;
    const char *warning;
  };
  const Case cases[] = {
      {"one point", {{1, 2, 3}}, "Warning:  All points of a facet are coincident with 0.\n"},
      {"coincident", {{1, 2, 3}, {1, 2, 3}, {1, 2, 3}},
       "Warning:  All points of a facet are coincident with 0.\n"},
      {"collinear", {{0, 0, 0}, {1, 1, 1}, {3, 3, 3}, {2, 2, 2}},
       "Warning:  All points of a facet are collinaer with [0, 2].\n"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    for (const char *sw : {"", "Q"}) {
      facet t(sw);
      t.add(c.pts);
      double before[3] = {t.f.m.infinitevertex[0], t.f.m.infinitevertex[1], t.f.m.infinitevertex[2]};
      bool ok = true;
      point abc[3];
      EXPECT_EQ(t.run(&ok, abc), *sw == 'Q' ? "" : c.warning);
      EXPECT_FALSE(ok);
      for (int i = 0; i < 3; i++) EXPECT_EQ(t.f.m.infinitevertex[i], before[i]);
    }
  }
}

TEST(calculateabovepoint4, LiftsAboveTheLargerTriangle) {
  geometryfixture f;
  f.setup();
  point L = f.m.infinitevertex;
  double a[3] = {0, 0, 0}, b[3] = {2, 0, 0}, small[3] = {1, 1, 0}, large[3] = {1, -3, 0};
  // The larger triangle (a, b, large) decides the side: clockwise from +z,
  // so L goes below.
  for (bool swap : {false, true}) {
    f.m.calculateabovepoint4(a, b, swap ? large : small, swap ? small : large);
    EXPECT_DOUBLE_EQ(L[0], 0.0);
    EXPECT_DOUBLE_EQ(L[1], 0.0);
    EXPECT_DOUBLE_EQ(L[2], -2.0);  // |b - a| from a
  }
  // Equal areas take the fourth point's triangle.
  double up[3] = {1, 3, 0}, dn[3] = {1, -3, 0};
  f.m.calculateabovepoint4(a, b, up, dn);
  EXPECT_DOUBLE_EQ(L[2], -2.0);
  f.m.calculateabovepoint4(a, b, dn, up);
  EXPECT_DOUBLE_EQ(L[2], 2.0);
}
