// splitsegment_test.cpp: the split of a subsegment of a hand-built
// bipyramid with its whole boundary: a point at the midpoint splits the
// subsegment and the subfaces around it; the split-failed mark blocks only
// splits without a bound; a point that encroaches a subsegment of an
// adjacent facet is dropped without a mark; a point within the -T tolerance
// of a vertex is an input feature too small to mesh (exit 4).

#include <gtest/gtest.h>

#include "quality/handmesh.h"

namespace {

struct splitcase {
  const char *name;
  bool failedmark;
  int sizeflag;
  int result;
};

TEST(splitsegment, marksboundsandadjacentfacets) {
  const splitcase cases[] = {
      {"bound: split at the midpoint", false, 1, 1},
      {"bound ignores the failed mark", true, 1, 1},
      {"failed mark blocks encroachment splits", true, 0, 0},
      {"midpoint encroaches the facets' other segments", false, 0, 0},
  };
  for (const splitcase &c : cases) {
    SCOPED_TRACE(c.name);
    boundedbipyramid h("pq");
    h.m.makesegmentendpointsmap();
    h.m.makefacetverticesmap();
    face seg = h.segat(0, 1);
    if (c.failedmark) h.m.smarksplitfailed(seg);
    const int64_t points = h.m.pointpool->liveitems, segments = h.m.subsegmentpool->liveitems;
    EXPECT_EQ(c.result, h.m.splitsegment(&seg, nullptr, 0.0, nullptr, nullptr, c.sizeflag, 0));
    EXPECT_EQ(points + c.result, h.m.pointpool->liveitems);
    EXPECT_EQ(segments + c.result, h.m.subsegmentpool->liveitems);
    EXPECT_EQ(c.result, h.m.steinersonsegments);
    if (c.result == 0) {
      EXPECT_EQ(c.failedmark, h.m.ssplitfailed(seg));  // never set by a drop
    }
    if (c.result == 1) {
      // The new point is the midpoint (1,0,0), on the two halves.
      point p = nullptr;
      h.m.pointpool->traversalinit();
      for (point q = h.m.pointtraverse(); q != nullptr; q = h.m.pointtraverse()) {
        if (h.m.pointtype(q) == PT_SEGSTEINER) p = q;
      }
      ASSERT_NE(nullptr, p);
      EXPECT_EQ(1.0, p[0]);
      EXPECT_EQ(0.0, p[1]);
      EXPECT_EQ(0.0, p[2]);
      EXPECT_GT(h.m.pointinsradius(p), 0.0);
    }
    EXPECT_EQ(0, h.m.checkmesh(0));
    EXPECT_EQ(0, h.m.checkshells());
    EXPECT_EQ(0, h.m.checksegments());
  }
}

TEST(splitsegmentDeathTest, toocloseisasmallfeature) {
  boundedbipyramid h("pq");
  h.m.makesegmentendpointsmap();
  h.m.makefacetverticesmap();
  h.m.tooclosedistance = 10.0;  // every vertex is too close now
  face seg = h.segat(0, 1);
  EXPECT_EXIT(h.m.splitsegment(&seg, nullptr, 0.0, nullptr, nullptr, 1, 0), testing::ExitedWithCode(4), "");
}

}  // namespace
