// save_poly_test.cpp: the poly, smesh and neighbour writers' line formats.

#include <string>

#include "io/orvaneio.h"
#include "iotest.h"

// Fills small containers by hand, saves them and compares the whole file text, so spacing and line
// breaks count too. The tests cover the facet and segment forms of the poly file, the smesh file
// with and without markers, and the neighbour file. Where firstnumber is not set, numbering starts
// at its default 0.
TEST(save_poly, facetlayout) {
  iotest::fixturedir d;
  orvaneio io;
  io.numberoffacets = 1;
  io.facetlist = new orvaneio::facet[1]();
  orvaneio::facet &f = io.facetlist[0];
  f.numberofpolygons = 1;
  f.polygonlist = new orvaneio::polygon[1]();
  // The 25 vertices show the wrapping: the first line takes 9 after the count, the next 10, and
  // the last the remaining 6. Each vertex equals its position, so a lost or repeated one shows.
  f.polygonlist[0].numberofvertices = 25;
  f.polygonlist[0].vertexlist = new int[25];
  for (int k = 0; k < 25; k++) f.polygonlist[0].vertexlist[k] = k + 1;
  io.numberofholes = 1;
  io.holelist = new double[3]{0.5, 0.25, 1};
  io.numberofregions = 1;
  io.regionlist = new double[5]{1, 2, 3, 4, 0.5};
  iotest::captured([&] { io.save_poly(d.base("p").c_str()); });
  EXPECT_EQ(d.read("p.poly"),
            "0  3  0  0\n"
            "1  0\n"
            "1  0  0  # 0\n"
            "25    1  2  3  4  5  6  7  8  9\n"
            "    10  11  12  13  14  15  16  17  18  19\n"
            "    20  21  22  23  24  25\n"
            "1\n0  0.5  0.25  1\n"
            "1\n0  1  2  3  4  0.5\n");
}

TEST(save_poly, segmentsindimensiontwo) {
  iotest::fixturedir d;
  orvaneio io;
  io.meshdimension = 2;
  io.firstnumber = 1;
  io.numberofedges = 1;
  io.edgelist = new int[2]{1, 2};
  io.edgemarkerlist = new int[1]{5};
  io.numberofholes = 1;
  io.holelist = new double[2]{0.5, 0.5};
  io.numberofregions = 1;
  // In dimension two a region has four values instead of five, as its point has two coordinates.
  // The 0.1 comes out as 0.10000000000000001 because 17 significant digits are written.
  io.regionlist = new double[4]{0.1, 0.2, 3, 1};
  iotest::captured([&] { io.save_poly(d.base("p").c_str()); });
  EXPECT_EQ(d.read("p.poly"),
            "0  2  0  0\n1  1\n1     1     2  5\n1\n1  0.5  0.5\n1\n1  0.10000000000000001  "
            "0.20000000000000001  3  1\n");
}

TEST(save_faces2smesh, layout) {
  iotest::fixturedir d;
  orvaneio io;
  io.numberoftrianglefaces = 3;
  io.trianglefacelist = new int[9]{0, 1, 2, 0, 1, 3, 1, 2, 3};
  iotest::captured([&] { io.save_faces2smesh(d.base("s").c_str()); });
  EXPECT_EQ(d.read("s.smesh"), "0  3  0  0\n3  0\n3  0 1 2\n3  0 1 3\n3  1 2 3\n0\n0\n");
  // Adding the list to the same container turns the second number of the facet header from 0 to 1
  // and appends a marker to each face line.
  io.trianglefacemarkerlist = new int[3]{4, 5, 6};
  iotest::captured([&] { io.save_faces2smesh(d.base("s").c_str()); });
  EXPECT_EQ(d.read("s.smesh"), "0  3  0  0\n3  1\n3  0 1 2  4\n3  0 1 3  5\n3  1 2 3  6\n0\n0\n");
}

TEST(save_neighbors, layout) {
  iotest::fixturedir d;
  orvaneio io;
  io.numberoftetrahedra = 2;
  io.neighborlist = new int[8]{1, -1, -1, -1, 0, -1, -1, -1};
  iotest::captured([&] { io.save_neighbors(d.base("t").c_str()); });
  EXPECT_EQ(d.read("t.neigh"), "2  4\n0      1     -1     -1     -1\n1      0     -1     -1     -1\n");
}
