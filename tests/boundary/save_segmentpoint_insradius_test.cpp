// Tests of the insertion radius of a new Steiner point on a segment of the
// split box, for each kind of parent vertex.

#include <gtest/gtest.h>

#include <cmath>

#include "boundary/splitbox.h"

namespace {

// The table turns on where the parent's host touches the segment. A segment sharing an end hands
// on its radius of 5 unchanged, a facet met at one end gives 5 / sqrt(2), about 3.54, and a facet
// holding the segment leaves the passed radius of 1.
TEST(save_segmentpoint_insradius, enlargedOnlyByAdjacentSegmentsAndFacets) {
  splitbox h("pQ");
  h.makemaps();
  // The handle is the piece from x = 1 to 2, yet the case at x = 3 counts as touching, because
  // adjacency is judged on the whole segment.
  const face longright = h.boxsegment(1, 0, 0, 2, 0, 0);  // (1,0,0) to (3,0,0)
  const parentcase cases[] = {
      {"input vertex", PT_FACET, face(), 5, 1},
      {"Steiner point of the same segment", PT_SEGSTEINER, h.boxsegment(2, 0, 0, 3, 0, 0), 5, 1},
      {"Steiner point of a segment at its end", PT_SEGSTEINER, h.boxsegment(3, 0, 0, 3, 1, 0), 5, 5},
      {"same, smaller radius", PT_SEGSTEINER, h.boxsegment(3, 0, 0, 3, 1, 0), 0.5, 1},
      {"Steiner point of a segment apart", PT_SEGSTEINER, h.boxsegment(0, 0, 0, 0, 1, 0), 5, 1},
      {"Steiner point of a facet at one end", PT_FACETSTEINER, h.onfacet("x3"), 5, 5 / std::sqrt(2.0)},
      {"Steiner point of a facet holding the segment", PT_FACETSTEINER, h.onfacet("y0right"), 5, 1},
      {"volume Steiner point", PT_VOLSTEINER, face(), 5, 1},
  };
  for (const parentcase &c : cases) {
    SCOPED_TRACE(c.name);
    point parent = c.make(h, h.pts[boxpoint(1, 0, 0)]);
    point np = parentcase{"", PT_SEGSTEINER, longright, 0, 0}.make(h, nullptr);
    h.m.save_segmentpoint_insradius(np, parent, 1.0);
    EXPECT_EQ(h.m.pointinsradius(np), c.want);
    // Checked inside the loop so that a mark left on this parent is traced to its case.
    EXPECT_FALSE(h.m.pinfected(parent));
  }
  for (point p : h.pts) EXPECT_FALSE(h.m.pinfected(p));
  EXPECT_EQ(h.checkall(), 0);
}

}  // namespace
