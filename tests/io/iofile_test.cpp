// iofile_test.cpp: list sizes taken from file headers. A count that the file
// cannot hold fails at the file's end as a short file does, rather than
// taking memory for the count first; long lists that the file does hold are
// read whole.

#include <string>
#include <vector>

#include "io/orvaneio.h"
#include "iotest.h"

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
