// Tests of the insertion radius of a new Steiner point on a facet of the
// split box, for each kind of parent vertex.

#include <gtest/gtest.h>

#include <cmath>

#include "boundary/splitbox.h"

namespace {

// Each case pairs a fresh parent with a fresh point on the x3 facet and passes in a radius of 1. A
// parent radius of 5 comes through as 5 from a neighbouring facet and as 5 * sqrt(2), about 7.07,
// from a segment ending on the facet; a parent radius of 0.5 leaves the 1 standing, as the radius
// is only ever enlarged.
TEST(save_facetpoint_insradius, enlargedOnlyByAdjacentSegmentsAndFacets) {
  splitbox h("pQ");
  h.makemaps();
  const face square = h.onfacet("x3");
  const parentcase cases[] = {
      {"input vertex", PT_FACET, face(), 5, 1},
      {"Steiner point of a segment ending on the facet", PT_SEGSTEINER, h.boxsegment(1, 0, 0, 2, 0, 0), 5, 5 * std::sqrt(2.0)},
      {"Steiner point of a segment in the facet's boundary", PT_SEGSTEINER, h.boxsegment(3, 0, 0, 3, 1, 0), 5, 1},
      {"Steiner point of a neighbouring facet", PT_FACETSTEINER, h.onfacet("y0right"), 5, 5},
      {"same, smaller radius", PT_FACETSTEINER, h.onfacet("y0right"), 0.5, 1},
      {"Steiner point of the same facet", PT_FACETSTEINER, h.onfacet("x3", 1), 5, 1},
      {"Steiner point of a facet apart", PT_FACETSTEINER, h.onfacet("x0"), 5, 1},
      {"volume Steiner point", PT_VOLSTEINER, face(), 5, 1},
  };
  for (const parentcase &c : cases) {
    SCOPED_TRACE(c.name);
    point parent = c.make(h, h.pts[boxpoint(3, 0, 0)]);
    // The zero radius and zero wanted value are fillers, since the check below reads c.want.
    point np = parentcase{"", PT_FACETSTEINER, square, 0, 0}.make(h, nullptr);
    h.m.save_facetpoint_insradius(np, parent, 1.0);
    EXPECT_EQ(h.m.pointinsradius(np), c.want);
  }
  for (point p : h.pts) EXPECT_FALSE(h.m.pinfected(p));
  EXPECT_EQ(h.checkall(), 0);
}

}  // namespace
