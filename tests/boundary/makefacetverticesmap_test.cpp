// Tests of the facet numbering and the facet vertices map: the split box,
// whose right-hand facets carry segment Steiner points, a facet of Steiner
// points only, and a mesh without subfaces.

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "boundary/splitbox.h"

namespace {

TEST(makefacetverticesmap, numbersFacetsAndListsTheirInputVertices) {
  splitbox h("pQ");
  const uint64_t before = h.m.workmemorybytes;
  h.m.makefacetverticesmap();
  ASSERT_EQ(h.m.mapfacetcount, 11);
  EXPECT_EQ(h.m.verticesbyfacetstart[0], 0);

  std::map<std::string, int> number;         // facet of the box -> its number
  std::map<std::string, std::set<point>> want;  // -> its corners off x = 2
  for (const face &s : h.subs) {
    const std::string key = splitbox::boxfacet(s);
    const int k = h.m.shelltag(s.shell);
    if (number.count(key)) {
      EXPECT_EQ(number[key], k) << key;
    }
    number[key] = k;
    for (point p : {orvanemesh::sorg(s), orvanemesh::sdest(s), orvanemesh::sapex(s)})
      if (p[0] != 2) want[key].insert(p);
  }
  ASSERT_EQ(number.size(), 11u);
  std::set<int> numbers;
  for (const auto &kv : number) {
    SCOPED_TRACE(kv.first);
    numbers.insert(kv.second);
    const int k = kv.second;
    std::multiset<point> listed(h.m.verticesbyfacet + h.m.verticesbyfacetstart[k],
                                h.m.verticesbyfacet + h.m.verticesbyfacetstart[k + 1]);
    EXPECT_EQ(listed.size(), 4u);
    EXPECT_EQ(std::set<point>(listed.begin(), listed.end()), want[kv.first]);
  }
  EXPECT_EQ(numbers.size(), 11u);
  EXPECT_EQ(h.m.workmemorybytes - before, 8u * 44u + 4u * 12u);
  for (point p : h.pts) EXPECT_FALSE(h.m.pinfected(p));
  EXPECT_EQ(h.checkall(), 0);  // no subface left infected
}

TEST(makefacetverticesmap, facetOfSteinerPointsListsNothing) {
  shellmesh h("pQ", cornerpoints(), {{0, 1, 2, 3}});
  for (point p : h.pts) h.m.setpointtype(p, PT_FACETSTEINER);
  h.addsubface(0, 1, 2);  // whichever way round the face runs
  h.addsubface(1, 0, 2);
  h.addsubface(0, 1, 3);
  h.addsubface(1, 0, 3);
  h.linkrings();
  h.m.makefacetverticesmap();
  ASSERT_EQ(h.m.mapfacetcount, 1);
  EXPECT_EQ(h.m.verticesbyfacetstart[0], 0);
  EXPECT_EQ(h.m.verticesbyfacetstart[1], 0);
  for (const face &s : h.subs) EXPECT_EQ(h.m.shelltag(s.shell), 0);
  EXPECT_EQ(h.checkall(), 0);
}

TEST(makefacetverticesmap, noSubfacesGiveOneStartEntry) {
  shellmesh h("pV", cornerpoints(), {{0, 1, 2, 3}});
  const std::string out = captured([&] { h.m.makefacetverticesmap(); });
  EXPECT_EQ(out, "  Creating the facet vertices map.\n  Found 0 facets.\n");
  EXPECT_EQ(h.m.mapfacetcount, 0);
  EXPECT_EQ(h.m.verticesbyfacetstart[0], 0);
  EXPECT_EQ(h.checkall(), 0);
}

}  // namespace
