// mergefacets_test.cpp: nearly flat neighbouring facets of one marker become
// one triangulation (the first pass by the merge angle, the second by the
// corner rule), the merged facets are flipped Delaunay, and what must not
// merge (other markers, input edges, folded facets) stays.

#include <gtest/gtest.h>

#include <cmath>

#include "boundary/surfacefixture.h"

namespace {

const double deg = orvanemesh::PI / 180.0;

// The corner sets of the live subfaces.
std::set<std::set<int>> subfacecorners(surfacemesh &h) {
  std::set<std::set<int>> out;
  h.m.subfacepool->traversalinit();
  for (shellface sh = h.m.shellfacetraverse(h.m.subfacepool); sh; sh = h.m.shellfacetraverse(h.m.subfacepool)) {
    out.insert({h.id(static_cast<point>(sh[3])), h.id(static_cast<point>(sh[4])), h.id(static_cast<point>(sh[5]))});
  }
  return out;
}

}  // namespace

// A thin rhombus cut along its long diagonal into two facets. Merged, the
// diagonal goes and the Lawson pass flips it to the short one.
TEST(mergefacets, flatneighboursofonemarkermerge) {
  struct row {
    const char *name;
    int marker2;
    int diagonalmarker;  // the diagonal subsegment's marker before merging
    double lift;         // z of point 3: folds the second facet
    bool merged;
  } rows[] = {
      {"coplanar, one marker", 1, -1, 0.0, true},
      {"coplanar, other markers", 2, -1, 0.0, false},
      {"an input edge on the diagonal", 1, -2, 0.0, false},
      {"folded at 179.95 degrees", 1, -1, 0.3 * std::tan(0.05 * deg), true},
      {"folded at 170 degrees", 1, -1, 0.3 * std::tan(10 * deg), false},
  };
  for (const row &r : rows) {
    SCOPED_TRACE(r.name);
    surfacemesh h("pQ", {{0, 0, 0}, {1, -0.3, 0}, {2, 0, 0}, {1, 0.3, r.lift}});
    h.facet(1, {{0, 1, 2}});
    h.facet(r.marker2, {{0, 2, 3}});
    h.m.unifysegments();
    ASSERT_EQ(h.segmentsat(0, 2).size(), 1u);
    h.m.setshellmark(h.segmentsat(0, 2)[0].shell, r.diagonalmarker);
    h.m.mergefacets();
    EXPECT_EQ(h.segmentsat(0, 2).empty(), r.merged);
    EXPECT_EQ(h.livesegments(), r.merged ? 4 : 5);
    if (r.merged) {
      EXPECT_EQ(subfacecorners(h), (std::set<std::set<int>>{{0, 1, 3}, {1, 2, 3}}));
      EXPECT_EQ(h.m.flip22total, 1);
    } else {
      EXPECT_EQ(subfacecorners(h), (std::set<std::set<int>>{{0, 1, 2}, {0, 2, 3}}));
    }
    EXPECT_EQ(h.m.lawsonstacktop, nullptr);
    EXPECT_EQ(h.m.fliprecordpool->liveitems, 0);
    // The scratch slot of the subsegments is left clear.
    h.m.subsegmentpool->traversalinit();
    for (shellface sh = h.m.shellfacetraverse(h.m.subsegmentpool); sh; sh = h.m.shellfacetraverse(h.m.subsegmentpool)) {
      EXPECT_EQ(sh[6], nullptr);
    }
    EXPECT_EQ(h.checkshells(), 0);
  }
}

// Two facets of one marker meeting at 177 degrees along the side 0-2 of
// the triangle (0, 1, 2). The first pass keeps the side; the second removes
// it only when it makes a corner below 15 degrees with another segment of
// the triangle (here the angle at point 0).
TEST(mergefacets, thecornerrulemergesnearlyflatfacetsatasharpcorner) {
  struct row {
    const char *name;
    std::array<double, 3> p2;
    double fold;  // degrees between the facets
    bool merged;
  } rows[] = {
      {"sharp corner", {10, 1, 0}, 177, true},
      {"wide corner", {5, 5, 0}, 177, false},
      {"sharp corner, too folded", {10, 1, 0}, 170, false},
  };
  for (const row &r : rows) {
    SCOPED_TRACE(r.name);
    // Point 3 lies across the line 0-2 from point 1, turned up out of the
    // plane so that the facets meet at the fold angle.
    const double len = std::sqrt(r.p2[0] * r.p2[0] + r.p2[1] * r.p2[1]);
    const double out[2] = {-r.p2[1] / len, r.p2[0] / len};  // away from point 1
    const double tilt = (180 - r.fold) * deg, reach = 0.6 * len;
    std::array<double, 3> p3 = {r.p2[0] / 2 + reach * std::cos(tilt) * out[0],
                                r.p2[1] / 2 + reach * std::cos(tilt) * out[1], reach * std::sin(tilt)};
    surfacemesh h("pQ", {{0, 0, 0}, {10, 0, 0}, r.p2, p3});
    h.facet(1, {{0, 1, 2}});
    h.facet(1, {{0, 2, 3}});
    h.m.unifysegments();
    h.m.mergefacets();
    EXPECT_EQ(h.segmentsat(0, 2).empty(), r.merged);
    EXPECT_EQ(h.checkshells(), 0);
  }
}

// A flat tetrahedron (tests/fixtures/plc/flatspike.poly) whose two upper
// faces meet at 177 degrees with a 1-degree corner: the corner rule merges
// them, and the Delaunay flip of the pair would rebuild the base and the
// fourth face, which the surface holds already. The flip is refused, so
// the surface keeps four distinct triangles and the run meshes the solid.
TEST(mergefacets, aflipthatwouldjoinverticesjoinedelsewhereisrefused) {
  const plccheck::plc in = plccheck::loadpoly(plccheck::fixturedir(), "flatspike");
  std::vector<std::array<double, 3>> coords(in.points.begin(), in.points.end());
  surfacemesh h("pQ", coords);
  for (const auto &fc : in.facets) h.facet(1, {{fc.polygons[0][0], fc.polygons[0][1], fc.polygons[0][2]}});
  h.m.unifysegments();
  h.m.mergefacets();
  EXPECT_TRUE(h.segmentsat(1, 3).empty());  // merged away by the corner rule
  EXPECT_EQ(subfacecorners(h), (std::set<std::set<int>>{{0, 2, 1}, {3, 1, 2}, {0, 1, 3}, {2, 0, 3}}));
  EXPECT_EQ(h.m.lawsonstacktop, nullptr);
  EXPECT_EQ(h.checkshells(), 0);

  // Merging also drops the side 1-3 between the base and the flat face
  // beyond it, so only -M keeps every side; the solid is whole either way.
  for (const char *sw : {"-pQ", "-pMQ"}) {
    SCOPED_TRACE(sw);
    plccheck::options opt;
    opt.checkvolume = true;
    opt.volume = abs(plccheck::tetvolume(in.points[0], in.points[1], in.points[2], in.points[3]));
    opt.bentmerge = sw[2] != 'M';
    plccheck::fixturerun f = plccheck::runfixture("flatspike", sw, opt);
    ASSERT_EQ(f.result.status, 0) << f.result.out;
    EXPECT_EQ(f.rep.failure, "") << f.result.out;
  }
}
