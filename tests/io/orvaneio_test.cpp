// orvaneio_test.cpp: set-up defaults and the deep, repeatable release of the
// container. Leaks and double frees show under the asan preset.

#include <gtest/gtest.h>

#include "io/orvaneio.h"
#include "iotest.h"

TEST(orvaneio, initializegivesthedefaults) {
  orvaneio io;
  EXPECT_EQ(io.firstnumber, 0);
  EXPECT_EQ(io.meshdimension, 3);
  EXPECT_EQ(io.useindex, 1);
  EXPECT_EQ(io.numberofcorners, 4);
  EXPECT_EQ(io.numberofpoints, 0);
  EXPECT_EQ(io.pointlist, nullptr);
  EXPECT_EQ(io.facetlist, nullptr);
  EXPECT_EQ(io.voronoicelllist, nullptr);
  EXPECT_EQ(io.tetsplittest, nullptr);
  io.deinitialize();  // nothing to release
  EXPECT_EQ(io.numberofcorners, 4);
}

// Three facets, the second with two polygons and a facet hole; Voronoi facets
// and cells partly without their inner lists.
TEST(orvaneio, deinitializereleasesdeepandtwice) {
  orvaneio io;
  io.numberofpoints = 4;
  io.pointlist = new double[4 * 3]();
  io.pointmarkerlist = new int[4]();
  io.numberoftetrahedra = 1;
  io.tetrahedronlist = new int[1 * 4]();
  io.numberoffacets = 3;
  io.facetlist = new orvaneio::facet[3]();
  for (int i = 0; i < 3; i++) {
    orvaneio::facet &f = io.facetlist[i];
    f.numberofpolygons = i == 1 ? 2 : 1;
    f.polygonlist = new orvaneio::polygon[f.numberofpolygons]();
    for (int j = 0; j < f.numberofpolygons; j++) {
      f.polygonlist[j].numberofvertices = 3;
      f.polygonlist[j].vertexlist = new int[3]();
    }
  }
  io.facetlist[1].numberoffacetholes = 1;
  io.facetlist[1].facetholelist = new double[1 * 3]();
  io.numberofvoronoifacets = 2;
  io.voronoifacetlist = new orvaneio::voronoifacet[2]();
  io.voronoifacetlist[1].edgeindexlist = new int[4]();
  io.numberofvoronoicells = 2;
  io.voronoicelllist = new int *[2]();
  io.voronoicelllist[0] = new int[3]();

  io.deinitialize();
  EXPECT_EQ(io.pointlist, nullptr);
  EXPECT_EQ(io.pointmarkerlist, nullptr);
  EXPECT_EQ(io.tetrahedronlist, nullptr);
  EXPECT_EQ(io.facetlist, nullptr);
  EXPECT_EQ(io.voronoifacetlist, nullptr);
  EXPECT_EQ(io.voronoicelllist, nullptr);
  EXPECT_EQ(io.numberofpoints, 0);
  EXPECT_EQ(io.numberoffacets, 0);
  EXPECT_EQ(io.numberofvoronoicells, 0);
  io.deinitialize();  // and the destructor releases once more
}

TEST(orvaneio, emptyfacetarrayreleasesonlythearray) {
  orvaneio io;
  io.facetlist = new orvaneio::facet[0]();
  io.numberoffacets = 0;
  io.deinitialize();
  EXPECT_EQ(io.facetlist, nullptr);
}


TEST(orvaneiodeath, oversizedlistisoutofmemory) {
  for (long long count : {1LL << 62, -1LL}) {
    SCOPED_TRACE(count);
    std::string out = iotest::fatal([&] { orvaneio::newlist<double>(count, 8); }, 1);
    EXPECT_EQ(out, "Error:  Out of memory.\n");
  }
}
