// constraineddelaunay_test.cpp: the constrained Delaunay stage on PLCs set up
// in the process: its messages, boundaries already present, and a thin slab
// whose inner triangle is crossed by an edge, which forces a cavity.

#include <gtest/gtest.h>

#include "boundary/cdtfixture.h"

namespace {

// A box around the inner triangle (points 8, 9, 10) at z = 0.5.
std::vector<dtest::pt> boxpoints() {
  std::vector<dtest::pt> p;
  for (int z = 0; z < 2; z++)
    for (int y = 0; y < 2; y++)
      for (int x = 0; x < 2; x++) p.push_back({-1.0 + 3.0 * x, -1.0 + 3.0 * y, -1.0 + 3.0 * z});
  p.push_back({0.1, 0.2, 0.5});
  p.push_back({0.9, 0.1, 0.5});
  p.push_back({0.4, 0.9, 0.5});
  return p;
}

// Two points 0.02 apart straddling the inner triangle.
std::vector<dtest::pt> slabpoints() {
  std::vector<dtest::pt> p = boxpoints();
  p.push_back({0.45, 0.4, 0.49});
  p.push_back({0.46, 0.41, 0.51});
  return p;
}

}  // namespace

TEST(constraineddelaunay, aboundarythatisinthemeshisattachedwithoutsteinerpoints) {
  cdtmesh c(boxpoints(), {{8, 9, 10, 2}});
  const std::string out = c.recover(1);
  c.expectrecovered();
  EXPECT_EQ(c.m.steinersonsegments, 0);
  EXPECT_EQ(c.m.steinersonfacets, 0);
  EXPECT_EQ(c.m.remeshedcavitycount, 0);
  EXPECT_EQ(out,
            "Constrained Delaunay...\n"
            "  Creating the segment-endpoints map.\n"
            "  Found 15 segments.\n"
            "  Creating the facet vertices map.\n"
            "  Found 7 facets.\n"
            "  Delaunizing segments.\n"
            "  Inserted 0 Steiner points.\n"
            "  Constraining facets.\n");
}

TEST(constraineddelaunay, quietandplainrunsprintlittle) {
  cdtmesh q(boxpoints(), {{8, 9, 10, 2}});
  EXPECT_EQ(q.recover(), "");
  cdtmesh p(boxpoints(), {{8, 9, 10, 2}});
  EXPECT_EQ(p.recover(0), "Constrained Delaunay...\n");
}

TEST(constraineddelaunay, athinslabisrecoveredbyacavity) {
  cdtmesh c(slabpoints(), {{8, 9, 10, 2}});
  const std::string out = c.recover(3);
  c.expectrecovered();
  EXPECT_EQ(c.m.steinersonsegments + c.m.steinersonfacets, 0);
  EXPECT_EQ(c.m.remeshedcavitycount, 1);
  EXPECT_NE(out.find("      Formed cavity: "), std::string::npos) << out;
  EXPECT_NE(out.find("  Remeshed 1 cavities.\n"), std::string::npos) << out;
  EXPECT_NE(out.find("      Carve cavity: "), std::string::npos) << out;
  EXPECT_EQ(out.find("refine points"), std::string::npos) << out;
}
