// unifysegments_test.cpp: facets joined at their shared sides: one
// subsegment per edge, the subfaces around it in angular order as a ring,
// the smallest angle kept, overlapping facets reported, and segment
// constraints applied also to subsegments without subfaces.

#include <gtest/gtest.h>

#include <cmath>

#include "boundary/surfacefixture.h"

namespace {

const double deg = orvanemesh::PI / 180.0;

// The edge from point 0 = (0, 0, 0) to point 1 = (1, 0, 0), and one apex
// per angle (degrees) around it.
std::vector<std::array<double, 3>> fan(const std::vector<double> &angles) {
  std::vector<std::array<double, 3>> c = {{0, 0, 0}, {1, 0, 0}};
  for (double a : angles) c.push_back({0.5, std::cos(a * deg), std::sin(a * deg)});
  return c;
}

// True when RING (apex numbers, 2 + the index into ANGLES) runs around the
// edge in the order of the angles, one way or the other.
bool angularorder(const std::vector<int> &ring, const std::vector<double> &angles) {
  std::vector<int> sorted;
  for (size_t i = 0; i < angles.size(); i++) sorted.push_back(static_cast<int>(i) + 2);
  std::sort(sorted.begin(), sorted.end(), [&](int a, int b) { return angles[a - 2] < angles[b - 2]; });
  if (ring.size() != sorted.size()) return false;
  for (int dir : {1, -1}) {
    for (size_t start = 0; start < ring.size(); start++) {
      bool same = true;
      for (size_t k = 0; k < ring.size() && same; k++) {
        size_t at = (start + ring.size() + dir * static_cast<long>(k)) % ring.size();
        same = ring[at] == sorted[k];
      }
      if (same) return true;
    }
  }
  return false;
}

}  // namespace

TEST(unifysegments, ringsholdthefacetsinangularorder) {
  struct row {
    const char *name;
    std::vector<double> angles;  // one triangle facet per angle, in this order
    double smallest;             // degrees between consecutive facets
  } rows[] = {
      {"one facet", {0}, 180},
      {"two facets at a right angle", {0, 90}, 90},
      {"three facets", {0, 100, 230}, 100},
      {"three facets given out of order", {230, 0, 100}, 100},
      {"five facets", {10, 300, 150, 80, 200}, 50},
  };
  for (const row &r : rows) {
    SCOPED_TRACE(r.name);
    surfacemesh h("pQ", fan(r.angles));
    for (size_t i = 0; i < r.angles.size(); i++) h.facet(static_cast<int>(i) + 1, {{0, 1, static_cast<int>(i) + 2}});
    h.m.unifysegments();
    std::vector<int> ring = h.ring(0, 1);
    if (r.angles.size() == 1) {
      EXPECT_EQ(ring, std::vector<int>{2});
      EXPECT_EQ(h.m.mininputdihedral, orvanemesh::PI);
    } else {
      EXPECT_TRUE(angularorder(ring, r.angles)) << ::testing::PrintToString(ring);
      EXPECT_NEAR(h.m.mininputdihedral, r.smallest * deg, 1e-9);
    }
    // The shared side keeps one subsegment; the other sides are their own.
    EXPECT_EQ(h.livesegments(), 1 + 2 * static_cast<int>(r.angles.size()));
    EXPECT_EQ(h.m.fliprecordpool->liveitems, 0);
    EXPECT_EQ(h.checkshells(), 0);
  }
}

// A facet of two triangles has the edge 0-1 inside; a second facet ends
// there. The three subfaces form one ring around the edge, whose subsegment
// names them all.
TEST(unifysegments, aninterioredgejoinsthering) {
  surfacemesh h("pQ", {{0, 0, 0}, {1, 0, 0}, {0.5, 1, 0}, {0.5, -1, 0}, {0.5, 0, 1}});
  h.facet(1, {{0, 1, 2}, {1, 0, 3}});
  face side = h.subsegment(h.pts[0], h.pts[1], -1);  // a polygon side inside the facet
  face a = h.subface(h.pts[0], h.pts[1], h.pts[4], 2);
  orvanemesh::ssbond(a, side);
  h.m.unifysegments();
  std::vector<int> ring = h.ring(0, 1);
  ASSERT_EQ(ring.size(), 3u);
  EXPECT_EQ(std::set<int>(ring.begin(), ring.end()), (std::set<int>{2, 3, 4}));
  EXPECT_NEAR(h.m.mininputdihedral, 90 * deg, 1e-9);
  EXPECT_EQ(h.checkshells(), 0);
}

TEST(unifysegments, overlappingfacetsendtherunwithcode3) {
  struct row {
    const char *name;
    std::vector<std::array<double, 3>> apexes;  // points 2, 3, ...
    std::vector<std::array<int, 2>> facets;     // apex point and marker of each facet
    double tolerance;                            // -p second number
    int status;
    std::string text;
  } rows[] = {
      {"duplicated", {{0.3, 1, 0}}, {{2, 1}, {2, 1}}, 0.1, 3,
       "Found two duplicated facets.\n  1st: [0, 1, 2] #1\n  2nd: [0, 1, 2] #1\n"},
      {"same triangle, other marker", {{0.3, 1, 0}}, {{2, 1}, {2, 2}}, 0.1, 3,
       "Found two overlapping facets.\n  1st: [0, 1, 2] #1\n  2nd: [0, 1, 2] #2\n"},
      {"coplanar on one side", {{0.3, 1, 0}, {0.6, 0.5, 0}}, {{2, 1}, {3, 2}}, 0.1, 3,
       "Found two exactly self-intersecting facets.\n  1st: [0, 1, 2] #1\n  2nd: [0, 1, 3] #2\n"},
      {"third facet coplanar with the first", {{0.3, 1, 0}, {0.5, 0, 1}, {0.6, 0.5, 0}},
       {{2, 1}, {3, 2}, {4, 3}}, 0.1, 3,
       "Found two exactly self-intersecting facets.\n  1st: [0, 1, 2] #1\n  2nd: [0, 1, 4] #3\n"},
      {"folded at 0.05 degrees",
       {{0.5, 1, 0}, {0.5, std::cos(0.05 * deg), std::sin(0.05 * deg)}},
       {{2, 1}, {3, 2}}, 0.1, 3,
       "Found two nearly self-intersecting facets.\n  1st: [0, 1, 2] #1\n  2nd: [0, 1, 3] #2\n"
       "The dihedral angle between them is 0.05 degree.\n"
       "Hint:  You may use -p/# to decrease the dihedral angle  tolerance 0.1 (degree).\n"},
      {"folded at 0.05 degrees, tolerance 0.01",
       {{0.5, 1, 0}, {0.5, std::cos(0.05 * deg), std::sin(0.05 * deg)}},
       {{2, 1}, {3, 2}}, 0.01, 99, ""},
  };
  for (const char *sw : {"p", "pQ"}) {
    for (const row &r : rows) {
      SCOPED_TRACE(std::string(sw) + ": " + r.name);
      std::vector<std::array<double, 3>> c = {{0, 0, 0}, {1, 0, 0}};
      c.insert(c.end(), r.apexes.begin(), r.apexes.end());
      surfacemesh h(sw, c);
      h.b.facetoverlapangle = r.tolerance;
      for (const auto &f : r.facets) h.facet(f[1], {{0, 1, f[0]}});
      childresult res = inchild([&] { h.m.unifysegments(); });
      EXPECT_EQ(res.status, r.status);
      EXPECT_EQ(res.out, r.status == 3 ? r.text + selfintexit() : "");
    }
  }
}

// With -q the first segment constraint on a subsegment's ends gives its
// length bound, also for a subsegment on no facet; a constraint whose
// endpoint is no number matches nothing.
TEST(unifysegments, segmentconstraintsgivelengthbounds) {
  const double nan = std::nan("");
  surfacemesh h("pqQ", {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {5, 5, 5}}, [&](orvaneio &in) {
    in.numberofsegmentconstraints = 4;
    in.segmentconstraintlist = new double[12]{nan, 3, 9.0, 1, 0, 0.25, 3, 0, 0.5, 0, 3, 0.75};
  });
  h.facet(1, {{0, 1, 2}});
  face lone = h.subsegment(h.pts[0], h.pts[3], -1);
  h.m.unifysegments();
  EXPECT_EQ(h.m.shellbound(h.segmentsat(0, 1)[0].shell), 0.25);
  EXPECT_EQ(h.m.shellbound(lone.shell), 0.5);
  EXPECT_EQ(h.m.shellbound(h.segmentsat(1, 2)[0].shell), 0.0);
}
