// identifyinputedges_test.cpp: input edges become subsegments with their
// markers: a facet side takes the marker, an edge inside a facet is made and
// linked to both subfaces, an edge on no facet stands alone (once, however
// often it is given); degenerate edges, also through a duplicate point, are
// warned about and skipped.

#include <gtest/gtest.h>

#include "boundary/surfacefixture.h"

namespace {

// The unit square (points 0-3) as one facet of two triangles, point 4 off
// it and point 5 a duplicate of point 4.
struct edgecase {
  const char *name;
  std::vector<std::array<int, 2>> edges;
  std::vector<int> markers;  // empty: the input has no edge markers
  int newsegments;           // beyond the four sides of the square
  std::string text;          // printed after "Inserting edges ...\n"
};

}  // namespace

TEST(identifyinputedges, edgesbecomesegmentswiththeirmarkers) {
  const edgecase cases[] = {
      {"a side", {{0, 1}}, {}, 0, ""},
      {"a side, reversed, with a marker", {{1, 0}}, {7}, 0, ""},
      {"the diagonal inside the facet", {{0, 2}}, {5}, 1, ""},
      {"on no facet", {{1, 4}}, {}, 1, ""},
      {"on no facet, given twice", {{1, 4}, {4, 1}}, {3, 9}, 1, ""},
      {"through the duplicate point", {{5, 1}, {1, 4}}, {}, 1, ""},
      {"degenerate", {{3, 3}, {0, 1}}, {}, 0, "Warning:  Edge #0 is degenerated. Skipped.\n"},
      {"degenerate through the duplicate", {{0, 2}, {4, 5}}, {}, 1,
       "Warning:  Edge #1 is degenerated. Skipped.\n"},
      {"invalid vertex", {{1, 17}}, {}, 0, "Warning:  Edge #0 has an invalid vertex. Skipped.\n"},
  };
  for (const edgecase &c : cases) {
    SCOPED_TRACE(c.name);
    surfacemesh h("p", {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}, {0.5, 0.5, 1}, {0.5, 0.5, 1}});
    h.m.setpointtype(h.pts[5], PT_DUPLICATE);
    h.m.setpointtopoint(h.pts[5], h.pts[4]);
    h.in.numberofedges = static_cast<int>(c.edges.size());
    h.in.edgelist = new int[2 * c.edges.size()];
    for (size_t k = 0; k < c.edges.size(); k++) {
      h.in.edgelist[2 * k] = c.edges[k][0];
      h.in.edgelist[2 * k + 1] = c.edges[k][1];
    }
    if (!c.markers.empty()) h.in.edgemarkerlist = new int[c.markers.size()];
    for (size_t k = 0; k < c.markers.size(); k++) h.in.edgemarkerlist[k] = c.markers[k];
    h.facet(1, {{0, 1, 2}, {0, 2, 3}});
    h.m.unifysegments();
    point *map;
    h.m.makeindex2pointmap(map);
    std::string out = captured([&] { h.m.identifyinputedges(map); });
    delete[] map;
    EXPECT_EQ(out, "Inserting edges ...\n" + c.text);
    EXPECT_EQ(h.livesegments(), 4 + c.newsegments);

    // Every valid edge is one subsegment carrying the last marker given.
    auto ends = [&](size_t k) {
      std::set<int> e;
      for (int v : c.edges[k]) e.insert(v == 5 ? 4 : v);  // the duplicate is point 4
      return e;
    };
    for (size_t k = 0; k < c.edges.size(); k++) {
      const std::set<int> e = ends(k);
      if (e.size() == 1 || *e.rbegin() > 5) continue;
      std::vector<face> segs = h.segmentsat(*e.begin(), *e.rbegin());
      ASSERT_EQ(segs.size(), 1u);
      int want = -2;
      for (size_t j = 0; j < c.edges.size(); j++) {
        if (ends(j) == e && !c.markers.empty()) want = c.markers[j];
      }
      EXPECT_EQ(h.m.shellmark(segs[0].shell), want);
      face first;
      sdecode(segs[0].shell[0], first);
      EXPECT_EQ(first.shell == nullptr, e.count(4) > 0);  // on no facet
    }
    // The diagonal sits between the two subfaces, both naming it.
    if (!h.segmentsat(0, 2).empty()) {
      EXPECT_EQ(h.ring(0, 2).size(), 2u);
    }
    EXPECT_EQ(h.checkshells(), 0);
  }
}
