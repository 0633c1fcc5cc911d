// incrementaldelaunay_test.cpp: the Delaunay and regular tetrahedralizations of
// point families under every insertion order, checked exactly; the same
// tetrahedra whatever the order; the messages and counts of rejected points.

#include <gtest/gtest.h>

#include <random>

#include "delaunay/delaunaycheck.h"

using dtest::built;

namespace {

struct family {
  const char *name;
  std::vector<dtest::pt> pts;
  long tets;  // expected real tetrahedra, or -1 when not fixed
};

std::vector<family> families() {
  return {
      {"random", dtest::randompoints(400, 7), -1},
      {"lattice", dtest::lattice(6), 5 * 5 * 5 * 6},
      {"cospherical", dtest::cospherical(), -1},
      {"duplicates", dtest::withduplicates(200, 3), -1},
      {"near-degenerate", dtest::neardegenerate(5, 1e-13, 5), -1},
      {"on planes", dtest::onplanes(300, 11), -1},
  };
}

const char *const orders[] = {"Q", "Qb0", "Qb/1", "QX1", "Qb8/0.5/2/3"};

}  // namespace

TEST(incrementaldelaunay, everyfamilyineveryorderisdelaunay) {
  for (const family &f : families()) {
    for (const char *sw : orders) {
      SCOPED_TRACE(std::string(f.name) + " -" + sw);
      built run(f.pts, sw);
      dtest::report r = dtest::checkdelaunay(*run.m);
      EXPECT_EQ(r.failure, "");
      // A lattice fills its cube: 6 tetrahedra per unit cell whatever the ties.
      if (f.tets >= 0) {
        EXPECT_EQ(r.tets, f.tets);
      }
      EXPECT_EQ(r.vertices + run.m->duplicatepointcount, static_cast<long>(f.pts.size()));
    }
  }
}

TEST(incrementaldelaunay, generalpositiongivesthesametetrahedraineveryorder) {
  std::vector<dtest::pt> pts = dtest::randompoints(500, 21);
  built first(pts, "Q");
  auto expected = dtest::tetset(*first.m);
  for (const char *sw : {"Qb0", "Qb/1", "Qb4/0.3/1/2"}) {
    SCOPED_TRACE(sw);
    built other(pts, sw);
    EXPECT_EQ(dtest::tetset(*other.m), expected);
  }
}

// Exact ties are broken by the point numbers alone, so the lattice gets the
// same tetrahedra whatever the insertion order.
TEST(incrementaldelaunay, tiesarebrokenthesamewayineveryorder) {
  std::vector<dtest::pt> pts = dtest::lattice(4);
  built first(pts, "Q");
  auto expected = dtest::tetset(*first.m);
  for (const char *sw : {"Qb0", "Qb/1"}) {
    SCOPED_TRACE(sw);
    built other(pts, sw);
    EXPECT_EQ(dtest::tetset(*other.m), expected);
  }
}

TEST(incrementaldelaunay, fourpointsmakeonetetrahedronandfourhullfaces) {
  // Given with positive orientation: the first two are swapped.
  std::vector<dtest::pt> pts = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, -1}};
  built run(pts, "Qb/1");
  dtest::report r = dtest::checkdelaunay(*run.m);
  EXPECT_EQ(r.failure, "");
  EXPECT_EQ(r.tets, 1);
  EXPECT_EQ(run.m->hullfacecount, 4);
}

TEST(incrementaldelaunay, weightedpointsgivetheregulartetrahedralization) {
  std::mt19937 gen(5);
  std::uniform_real_distribution<double> u(0.0, 0.05);
  std::vector<dtest::pt> pts = dtest::randompoints(300, 9);
  std::vector<double> weights;
  for (size_t i = 0; i < pts.size(); i++) weights.push_back(u(gen));
  // A heavy point inside makes its neighbours non-regular.
  pts.push_back({0.5, 0.5, 0.5});
  weights.push_back(0.2);
  for (const char *sw : {"Qw", "Qwb0", "Qwb/1"}) {
    SCOPED_TRACE(sw);
    built run(pts, sw, weights);
    dtest::report r = dtest::checkdelaunay(*run.m);
    EXPECT_EQ(r.failure, "");
    EXPECT_GT(run.m->nonregularpoints, 0);
    EXPECT_EQ(r.vertices + run.m->nonregularpoints, static_cast<long>(pts.size()));
  }
}

// Zero weights lift onto the paraboloid: the regular tetrahedralization of a
// cospherical set is then its Delaunay one, with every tie perturbed.
TEST(incrementaldelaunay, zeroweightsgivethedelaunaytetrahedra) {
  std::vector<dtest::pt> pts = dtest::lattice(4);
  built plain(pts, "Q");
  built lifted(pts, "Qw", std::vector<double>(pts.size(), 0.0));
  EXPECT_EQ(dtest::checkdelaunay(*lifted.m).failure, "");
  EXPECT_EQ(dtest::tetset(*lifted.m), dtest::tetset(*plain.m));
}
