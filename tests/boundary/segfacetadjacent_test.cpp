// Tests of the adjacency of whole segments and facets on the split box:
// segment-segment, segment-facet and facet-facet, each a table of pairs.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "boundary/splitbox.h"

namespace {

// The call is wrapped in a std::function so that one table can hold all three kinds of adjacency
// test.
struct pair {
  const char *name;
  std::function<bool(splitbox &)> test;
  bool adjacent;
};

// Adjacent means that two different features touch: pieces of one segment, subfaces of one facet,
// and a segment in the boundary of the facet itself all give false.
TEST(segfacetadjacent, wholeSegmentsAndFacetsTouch) {
  splitbox h("pQ");
  h.makemaps();
  // The handles are captured by value because the parameters are gone once the outer lambda
  // returns, and the inner lambda is mutable because the mesh method takes pointers to non-const
  // faces.
  auto segseg = [](face a, face b) {
    return [a, b](splitbox &h) mutable { return h.m.segsegadjacent(&a, &b); };
  };
  auto segfacet = [](face a, face b) {
    return [a, b](splitbox &h) mutable { return h.m.segfacetadjacent(&a, &b); };
  };
  auto facetfacet = [](face a, face b) {
    return [a, b](splitbox &h) mutable { return h.m.facetfacetadjacent(&a, &b); };
  };
  // Only the piece from x = 1 to 2 is passed, so the true results at x = 3 show that the search
  // goes on to the end of the whole segment.
  const face longright = h.boxsegment(1, 0, 0, 2, 0, 0);  // (1,0,0) to (3,0,0)
  const pair cases[] = {
      {"two pieces of one segment", segseg(longright, h.boxsegment(2, 0, 0, 3, 0, 0)), false},
      {"segments meeting at x = 1", segseg(longright, h.boxsegment(0, 0, 0, 1, 0, 0)), true},
      {"segments meeting at x = 3", segseg(longright, h.boxsegment(3, 0, 0, 3, 1, 0)), true},
      {"parallel segments", segseg(longright, h.boxsegment(1, 1, 0, 2, 1, 0)), false},
      {"segments apart", segseg(longright, h.boxsegment(0, 0, 0, 0, 1, 0)), false},
      {"segment in the facet's boundary", segfacet(longright, h.onfacet("y0right")), false},
      {"segment in the facet's boundary, other side", segfacet(h.boxsegment(1, 0, 0, 1, 0, 1), h.onfacet("y0left", 1)), false},
      {"segment ending on the facet", segfacet(longright, h.onfacet("x3")), true},
      {"segment ending on the inner facet", segfacet(longright, h.onfacet("x1")), true},
      {"segment away from the facet", segfacet(longright, h.onfacet("x0")), false},
      {"two subfaces of one facet", facetfacet(h.onfacet("y0right", 0), h.onfacet("y0right", 3)), false},
      {"facets sharing an edge", facetfacet(h.onfacet("y0right"), h.onfacet("z0right", 2)), true},
      {"inner facet and a side", facetfacet(h.onfacet("x1"), h.onfacet("y1left")), true},
      {"facets apart", facetfacet(h.onfacet("x0"), h.onfacet("x3")), false},
      {"facets apart across the inner facet", facetfacet(h.onfacet("x0"), h.onfacet("z1right")), false},
  };
  for (const pair &c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.test(h), c.adjacent);
    // One mesh serves the whole table, so a mark left on a point could change a later answer;
    // checking after each pair names the pair that left it.
    for (point p : h.pts) EXPECT_FALSE(h.m.pinfected(p));
  }
  EXPECT_EQ(h.checkall(), 0);
}

}  // namespace
