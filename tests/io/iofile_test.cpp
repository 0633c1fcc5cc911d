// iofile_test.cpp: list sizes taken from file headers. A count that the file
// cannot hold fails at the file's end as a short file does, rather than
// taking memory for the count first; long lists that the file does hold are
// read whole.

#include <limits>
#include <string>
#include <vector>

#include "io/orvaneio.h"
#include "iotest.h"
#include "harness.h"
#include "readertest.h"

// A count no file here holds; lists of it would take gigabytes.
#define HUGECOUNT "2000000000"

static const char *fourpoints = "4 3 0 0\n1 0 0 0\n2 1 0 0\n3 0 1 0\n4 0 0 1\n";

TEST(filecapacity, hugecountsfailatthefileend) {
  struct {
    const char *name, *file, *text;
    bool (orvaneio::*reader)(const char *);
    const char *message;
  } cases[] = {
      {"points", "a.node", HUGECOUNT "\n1 0 0 0\n", &orvaneio::load_node,
       "Error:  Point 2 has no x coordinate."},
      {"facets", "a.poly", HUGECOUNT "\n1\n3 1 2 3\n", &orvaneio::load_poly,
       "Error:  Unexpected end of file"},
      {"polygons", "a.poly", "1\n" HUGECOUNT "\n3 1 2 3\n", &orvaneio::load_poly,
       "Error:  Unexpected end of file"},
      {"polygon vertices", "a.poly", "1\n1\n" HUGECOUNT " 1 2\n3\n", &orvaneio::load_poly,
       "Error: Missing 1999999997 endpoints of polygon 1 in facet 1"},
      {"smesh vertices", "a.smesh", "1\n" HUGECOUNT " 1 2 3\n", &orvaneio::load_poly,
       "Error:  Missing 1999999997 endpoints in facet 1"},
      {"facet holes", "a.poly", "1\n1 " HUGECOUNT "\n3 1 2 3\n1 0 0 0\n", &orvaneio::load_poly,
       "Error:  Unexpected end of file"},
      {"holes", "a.poly", "1\n1\n3 1 2 3\n" HUGECOUNT "\n1 0 0 0\n", &orvaneio::load_poly,
       "Error:  Unexpected end of file"},
      {"regions", "a.poly", "1\n1\n3 1 2 3\n0\n" HUGECOUNT "\n1 0 0 0 1\n", &orvaneio::load_poly,
       "Error:  Unexpected end of file"},
      {"volume bounds", "a.vol", HUGECOUNT "\n1 0.5\n", &orvaneio::load_vol,
       "Error:  Unexpected end of file"},
      {"constraints", "a.var", HUGECOUNT "\n1 3 0.25\n", &orvaneio::load_var,
       "Error:  Unexpected end of file"},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    iotest::fixturedir d;
    std::string text = c.text;
    if (std::string(c.file) != "a.node" && c.reader == &orvaneio::load_poly) text = fourpoints + text;
    d.write(c.file, text);
    orvaneio io;
    io.numberoftetrahedra = 2000000000;  // what the volume file must match
    bool ok = true;
    std::string out = iotest::captured([&] { ok = (io.*c.reader)(d.base("a").c_str()); });
    EXPECT_FALSE(ok);
    EXPECT_NE(out.find(c.message), std::string::npos) << out;
    // The counts left behind stay within lists sized by the file.
    EXPECT_LE(io.numberoffacets, 1);
    EXPECT_LT(io.numberofholes, 100);
    EXPECT_LT(io.numberofregions, 100);
  }
}

TEST(filecapacitydeath, hugecountsendtherunatthefileend) {
  struct {
    const char *name, *file, *text;
    bool (orvaneio::*reader)(const char *);
    const char *message;
  } cases[] = {
      {"tetrahedra", "a.ele", HUGECOUNT "\n1 1 2 3 4\n", &orvaneio::load_tet,
       "Error:  Tetrahedron 2 is missing vertex 1 in "},
      {"faces", "a.face", HUGECOUNT "\n1 1 2 3\n", &orvaneio::load_face,
       "Error:  Face 2 is missing vertex 1 in "},
      {"edges", "a.edge", HUGECOUNT " 1\n1 1 2\n", &orvaneio::load_edge,
       "Error:  Edge 2 is missing vertex 1 in "},
      {"metrics", "a.mtr", HUGECOUNT " 1\n0.5\n", &orvaneio::load_mtr,
       "Error:  Metric 2 is missing value #1 in "},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    iotest::fixturedir d;
    d.write(c.file, c.text);
    std::string out = iotest::fatal(
        [&] {
          orvaneio io;
          io.firstnumber = 1;
          io.numberofpoints = 2000000000;
          (io.*c.reader)(d.base("a").c_str());
        },
        10);
    EXPECT_NE(out.find(c.message), std::string::npos) << out;
  }
}

// Lists beyond the small-list size are read whole, and reading goes on at the
// right place after the size check.
TEST(filecapacity, longlistsarereadwhole) {
  const int n = 70000;
  std::string node = std::to_string(n) + " 3 0 0\n", polygon = std::to_string(n);
  for (int i = 1; i <= n; i++) {
    node += std::to_string(i) + " " + std::to_string(i) + " 0 0\n";
    polygon += " " + std::to_string(i) + (i % 7 == 0 ? "\n" : "");
  }
  iotest::fixturedir d;
  d.write("a.node", node);
  d.write("a.poly", "0\n1\n1\n" + polygon + "\n1\n1 0.5 0.5 0.5\n");
  orvaneio io;
  std::string out;
  bool ok = false;
  out = iotest::captured([&] { ok = io.load_poly(d.base("a").c_str()); });
  ASSERT_TRUE(ok) << out;
  ASSERT_EQ(io.numberofpoints, n);
  EXPECT_EQ(io.pointlist[3 * (n - 1)], n);
  ASSERT_EQ(io.numberoffacets, 1);
  const orvaneio::polygon &p = io.facetlist[0].polygonlist[0];
  ASSERT_EQ(p.numberofvertices, n);
  EXPECT_EQ(p.vertexlist[0], 1);
  EXPECT_EQ(p.vertexlist[n - 1], n);
  ASSERT_EQ(io.numberofholes, 1);
  EXPECT_EQ(io.holelist[0], 0.5);
}

// A coordinate that is not a finite number is an input error in every
// reader, naming the point and the file: text literals beyond the double
// range (they read as infinite) and NaN in binary STL and VTK.
TEST(finitepoints, everyreaderrefusesnonfinitecoordinates) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  readertest::bytes stl;
  stl.raw(std::string(80, ' ')).u32(1);
  stl.f32(0).f32(0).f32(1).f32(0).f32(0).f32(0).f32(1).f32(0).f32(0).f32(0).f32((float)nan).f32(0);
  stl.raw(std::string(2, '\0'));
  readertest::bytes vtk;
  vtk.bigendian = true;
  vtk.raw("# vtk DataFile Version 2.0\nt\nBINARY\nDATASET POLYDATA\nPOINTS 3 double\n");
  for (double v : {0.0, 0.0, 0.0, 1.0, 0.0, nan, 0.0, 1.0, 0.0}) vtk.f64(v);
  vtk.raw("\nPOLYGONS 1 4\n").u32(3).u32(0).u32(1).u32(2);
  struct Case {
    const char *file, *args;
    std::string text;
    const char *message;
  };
  const Case cases[] = {
      {"t.node", "t", "4 3 0 0\n1 0 0 0\n2 1 0 0\n3 0 1 0\n4 0 0 -1e400\n",
       "Error:  Point 4 in t.node has the coordinate -inf, which is not a finite number."},
      {"t.poly", "-p t.poly",
       "3 3 0 0\n1 0 0 0\n2 1e999 0 0\n3 0 1 0\n1 0\n1\n3 1 2 3\n0\n0\n",
       "Error:  Point 2 in t.poly has the coordinate inf, which is not a finite number."},
      {"t.poly", "-p t.poly",
       "4 3 0 0\n1 0 0 0\n2 1 0 0\n3 0 1 0\n4 0 0 1\n1 0\n1\n3 1 2 3\n1\n1 0 1e999 0\n",
       "Error:  Hole 1 in t.poly has the coordinate inf, which is not a finite number."},
      {"t.off", "-p t.off", "OFF\n3 1 0\n0 0 0\n1 0 0\n0 1 -2e308\n3 0 1 2\n",
       "Error:  Point 2 in t.off has the coordinate -inf, which is not a finite number."},
      {"t.ply", "-p t.ply",
       "ply\nformat ascii 1.0\nelement vertex 3\nproperty float x\nproperty float y\nproperty float z\n"
       "element face 1\nproperty list uchar int vertex_index\nend_header\n0 0 0\n1e400 0 0\n0 1 0\n3 0 1 2\n",
       "Error:  Point 1 in t.ply has the coordinate inf, which is not a finite number."},
      {"t.stl", "-p t.stl", "solid t\nfacet normal 0 0 1\nouter loop\nvertex 0 0 0\nvertex 1 0 0\n"
       "vertex 0 1e400 0\nendloop\nendfacet\nendsolid t\n",
       "Error:  Point 3 in t.stl has the coordinate inf, which is not a finite number."},
      {"t.stl", "-p t.stl", stl.data,
       "Error:  Point 3 in t.stl has the coordinate nan, which is not a finite number."},
      {"t.vtk", "-p t.vtk", vtk.data,
       "Error:  Point 1 in t.vtk has the coordinate nan, which is not a finite number."},
      {"t.mesh", "-p t.mesh",
       "MeshVersionFormatted 1\nDimension 3\nVertices\n3\n0 0 0 1\n1 0 0 1\n0 1 1e400 1\nTriangles\n1\n1 2 3 1\nEnd\n",
       "Error:  Point 3 in t.mesh has the coordinate inf, which is not a finite number."},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(std::string(c.file) + " " + c.message);
    std::string dir = harness::tempdir();
    harness::writefile(dir, c.file, c.text);
    harness::runresult r = harness::runorvane(dir, c.args);
    EXPECT_EQ(10, r.status) << r.out;
    EXPECT_NE(std::string::npos, r.out.find(c.message)) << r.out;
  }
  // -r writes no "-inf" back: the reconstructed input is refused too.
  std::string dir = harness::tempdir();
  harness::writefile(dir, "t.node", "4 3 0 0\n1 0 0 0\n2 1 0 0\n3 0 1 0\n4 0 0 -1e400\n");
  harness::writefile(dir, "t.ele", "1 4 0\n1 1 2 3 4\n");
  harness::runresult r = harness::runorvane(dir, "-r t");
  EXPECT_EQ(10, r.status) << r.out;
  EXPECT_FALSE(harness::fileexists(dir, "t.1.node"));
}

// A header of a few bytes may not make a reader take gigabytes: counts the
// rest of the file cannot hold fail as a file that ends early, and lists
// whose items are far wider than the file could fill are refused as out of
// memory, before anything is allocated for them. (Unrefused, these lists
// took gigabytes and the runs went on or failed later with other messages.)
TEST(checklistsize, tinyfileswithhugeheaderstakenomemory) {
  const std::string four = "1 0 0 0\n2 1 0 0\n3 0 1 0\n4 0 0 1\n";
  struct Case {
    const char *name, *file, *args;
    std::string text;
    int status;
    const char *message;
  };
  const Case cases[] = {
      {"poly with 2^31 - 1 point attributes", "t.poly", "-p t.poly",
       "4 3 2147483647 0\n" + four + "1 0\n1\n3 1 2 3\n0\n0\n", 1, "Error:  Out of memory."},
      {"node with 2^24 point attributes", "t.node", "t", "4 3 16777216 0\n" + four, 1,
       "Error:  Out of memory."},
      {"element file with 2^24 attributes", "t.ele", "-r t", "1 4 16777216\n1 1 2 3 4\n", 1,
       "Error:  Out of memory."},
      {"off with 10^8 vertices", "t.off", "-p t.off", "OFF\n100000000 1 0\n0 0 0\n", 10,
       "Error:  Unexpected end of file"},
      {"ply with 10^8 faces", "t.ply", "-p t.ply",
       "ply\nformat ascii 1.0\nelement vertex 3\nelement face 100000000\nend_header\n0 0 0\n", 10,
       "Error:  Unexpected end of file"},
      {"ascii vtk with 10^8 points", "t.vtk", "-p t.vtk",
       "# vtk DataFile Version 2.0\nt\nASCII\nDATASET POLYDATA\nPOINTS 100000000 float\n0 0 0\n", 10,
       "Unexpected end of file"},
      {"medit with 10^8 vertices", "t.mesh", "-p t.mesh",
       "MeshVersionFormatted 1\nDimension 3\nVertices\n100000000\n0 0 0 1\n", 10,
       "Error:  Unexpected end of file"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    std::string dir = harness::tempdir();
    harness::writefile(dir, "t.node", "4 3 0 0\n" + four);
    harness::writefile(dir, c.file, c.text);
    harness::runresult r = harness::runorvane(dir, c.args);
    EXPECT_EQ(c.status, r.status) << r.out;
    EXPECT_NE(std::string::npos, r.out.find(c.message)) << r.out;
  }
}
