// Tests of the region attributes and volume bounds on the box cut into
// subdomains by inner facets: seeded and fresh numbers, truncation, volume
// bounds, two seeds in one subdomain, seeds outside the hull and in the
// exterior, and the closing counts.

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "boundary/splitbox.h"

namespace {

typedef std::array<double, 5> region;  // x, y, z, attribute, volume bound

struct regioncase {
  const char *name;
  const char *switches;
  std::vector<int> cuts;        // inner facets at these x
  std::vector<region> regions;  // a negative x: the centroid of tets[3]
  int exterior;                 // cube marked exterior with -1 (as -c does), or -1
  std::array<double, 3> attrib;  // wanted attribute of the cubes x = 0, 1, 2
  std::array<double, 3> bound;   // wanted volume bound (with -a)
  double tet3attrib, tet3bound;  // wanted for tets[3], the first cube's fourth
  std::string out;
};

const region inleft = {0.3, 0.6, 0.2, 0, 0}, inmiddle = {1.7, 0.4, 0.5, 0, 0},
             inright = {2.5, 0.5, 0.8, 0, 0};
region with(region r, double attrib, double bound) {
  r[3] = attrib;
  r[4] = bound;
  return r;
}

TEST(regionattributes, spreadsSeedsAndNumbersTheRest) {
  const region intet3 = {-1, 0, 0, 7, 0.2};
  const region outside = {-5, 0.5, 0.5, 3, 1};
  const regioncase cases[] = {
      {"no regions", "pAaV", {1, 2}, {}, -1, {1, 2, 3}, {-1, -1, -1}, 1, -1,
       "Spreading region attributes.\n  Found 3 subdomains.\n"},
      {"attributes 5 and 2 and an unseeded subdomain", "pAaV", {1, 2},
       {with(inmiddle, 5, 0.5), with(inleft, 2, 0.25)}, -1, {2, 5, 6}, {0.25, 0.5, -1}, 2, 0.25,
       "Spreading region attributes.\n  Found 3 subdomains.\n"},
      {"attributes truncated towards zero", "pAQ", {1, 2},
       {with(inleft, 2.7, 0), with(inright, -1.5, 0)}, -1, {2, 3, -1}, {0, 0, 0}, 2, 0, ""},
      {"a negative attribute starts fresh numbers at 1", "pAQ", {1, 2},
       {with(inleft, -1.5, 0)}, -1, {-1, 1, 2}, {0, 0, 0}, -1, 0, ""},
      {"two seeds in one subdomain", "pAaV", {1, 2}, {with(inleft, 4, 0.1), intet3}, -1,
       {4, 8, 9}, {0.1, -1, -1}, 7, 0.2, "Spreading region attributes.\n  Found 4 subdomains.\n"},
      {"a seed outside the hull", "pA", {1}, {with(inright, 3, 0), outside}, -1, {4, 3, 3},
       {0, 0, 0}, 4, 0,
       "Warning:  The 2-th region point lies outside the convex hull.\nSpreading region attributes.\n"},
      {"a seed outside the hull, quiet", "pAQ", {1}, {outside}, -1, {1, 2, 2}, {0, 0, 0}, 1, 0, ""},
      {"a seed in the exterior", "pAV", {1, 2}, {with(inright, 9, 0), with(inleft, 3, 0)}, 2,
       {3, 4, -1}, {0, 0, 0}, 3, 0,
       "Warning:  The 1-th region point lies in the exterior of the domain.\n"
       "Spreading region attributes.\n  Found 2 subdomains.\n"},
      {"a seed in the exterior, not verbose", "pA", {1, 2}, {with(inright, 9, 0)}, 2, {1, 2, -1},
       {0, 0, 0}, 1, 0, "Spreading region attributes.\n"},
      {"the walk's messages at -VVV", "pAVVV", {1}, {with(inright, 3, 0)}, -1, {4, 3, 3},
       {0, 0, 0}, 4, 0,
       "      Random sampling tetrahedra for searching point 0.\n"
       "Spreading region attributes.\n  Found 2 subdomains.\n"},
      {"one subdomain", "pAV", {}, {}, -1, {1, 1, 1}, {0, 0, 0}, 1, 0,
       "Spreading region attributes.\n  Found 1 domain.\n"},
      {"no subdomain left", "pAV", {}, {with(inleft, 2, 0)}, -2, {-1, -1, -1}, {0, 0, 0}, -1, 0,
       "Warning:  The 1-th region point lies in the exterior of the domain.\n"
       "Spreading region attributes.\n  Found 0 domain.\n"},
  };
  for (const regioncase &c : cases) {
    SCOPED_TRACE(c.name);
    splitbox h(c.switches, {0, 0, 0, 0}, c.cuts);
    ASSERT_EQ(h.m.tetattribcount, 1);
    std::vector<double> list;
    for (region r : c.regions) {
      if (r[0] == -1) {  // the centroid of tets[3]
        for (int k = 0; k < 3; k++) {
          r[k] = 0;
          for (int v = 4; v < 8; v++) r[k] += static_cast<point>(h.tets[3].tet[v])[k] / 4;
        }
      }
      list.insert(list.end(), r.begin(), r.end());
    }
    h.in.numberofregions = static_cast<int>(c.regions.size());
    h.in.regionlist = list.empty() ? nullptr : list.data();
    h.m.starttet = h.tets[0];
    arraypool worklist(sizeof(triface), 10);
    const std::string out = captured([&] {
      h.m.regionattributes_locate();
      // The exterior flood of carveholes, kept as -c keeps it.
      for (const triface &t : h.tets) {
        const int cube = int(h.m.org(t)[0] + h.m.dest(t)[0] + h.m.apex(t)[0] + h.m.oppo(t)[0]) / 4;
        if (c.exterior == cube || c.exterior == -2) {
          h.m.infect(t);
          h.m.settetattribute(t.tet, 0, -1);
        }
      }
      h.m.regionattributes_dropexterior();
      h.m.regionattributes_spread(&worklist);
    });
    h.in.regionlist = nullptr;
    EXPECT_EQ(out, c.out);
    for (size_t i = 0; i < h.tets.size(); i++) {
      const triface &t = h.tets[i];
      const int cube = static_cast<int>(i / 6);
      SCOPED_TRACE(i);
      EXPECT_EQ(h.m.tetattribute(t.tet, 0), i == 3 ? c.tet3attrib : c.attrib[cube]);
      if (h.b.variablevolume) {
        EXPECT_EQ(h.m.volumebound(t.tet), i == 3 ? c.tet3bound : c.bound[cube]);
      }
    }
    EXPECT_EQ(h.m.regionseeds, nullptr);
    EXPECT_EQ(worklist.objectcount, 0);
    EXPECT_EQ(h.checkall(), 0);  // no tetrahedron left infected
  }
}

}  // namespace
