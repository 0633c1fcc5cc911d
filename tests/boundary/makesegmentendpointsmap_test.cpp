// Tests of the segment numbering and the segment-endpoints map on the split
// box, with chains whose pieces run either way.

#include <gtest/gtest.h>

#include <set>

#include "boundary/splitbox.h"

namespace {

// Every piece of a chain carries one number, different chains different
// numbers, and the map holds the chain's two ends.
void expectsegmentmap(splitbox &h) {
  ASSERT_EQ(h.m.mapsegmentcount, static_cast<int64_t>(h.chains.size()));
  std::set<int> seen;
  for (const auto &chain : h.chains) {
    const int k = h.m.shelltag(chain[0].shell);
    ASSERT_GE(k, 0);
    ASSERT_LT(k, h.m.mapsegmentcount);
    EXPECT_TRUE(seen.insert(k).second) << "two segments numbered " << k;
    std::set<point> pieceends;
    for (const face &s : chain) {
      EXPECT_EQ(h.m.shelltag(s.shell), k);
      for (int c = 3; c < 5; c++) {
        point p = static_cast<point>(s.shell[c]);
        if (!pieceends.insert(p).second) pieceends.erase(p);  // inner joints cancel
      }
    }
    EXPECT_EQ((std::set<point>{h.m.endpointsbysegment[2 * k], h.m.endpointsbysegment[2 * k + 1]}), pieceends);
  }
}

TEST(makesegmentendpointsmap, numbersChainsAndMapsTheirEnds) {
  // Mask per long segment from x = 1 to 3: both pieces forward, the second
  // one backwards (both ends open at an origin), the first one backwards
  // (both ends open at a destination), both backwards.
  splitbox h("pQ", {0, 2, 1, 3});
  const uint64_t before = h.m.workmemorybytes;
  h.m.makesegmentendpointsmap();
  expectsegmentmap(h);
  EXPECT_EQ(h.m.workmemorybytes - before, 16u * 20u);
  // A chain whose pieces all run forward reads from its first origin.
  const face first = h.segment(boxpoint(1, 0, 0), boxpoint(2, 0, 0));
  const int k = h.m.shelltag(first.shell);
  EXPECT_EQ(h.m.endpointsbysegment[2 * k], h.pts[boxpoint(1, 0, 0)]);
  EXPECT_EQ(h.m.endpointsbysegment[2 * k + 1], h.pts[boxpoint(3, 0, 0)]);
  EXPECT_EQ(h.checkall(), 0);
}

TEST(makesegmentendpointsmap, reportsCountsWithV) {
  splitbox h("pV");
  const std::string out = captured([&] { h.m.makesegmentendpointsmap(); });
  EXPECT_EQ(out, "  Creating the segment-endpoints map.\n  Found 20 segments.\n");
  expectsegmentmap(h);
}

TEST(makesegmentendpointsmap, noSubsegmentsGiveAnEmptyMap) {
  shellmesh h("pV", cornerpoints(), {{0, 1, 2, 3}});
  const std::string out = captured([&] { h.m.makesegmentendpointsmap(); });
  EXPECT_EQ(out, "  Creating the segment-endpoints map.\n  Found 0 segments.\n");
  EXPECT_EQ(h.m.mapsegmentcount, 0);
  EXPECT_EQ(h.checkall(), 0);
}

}  // namespace
