// load_poly_test.cpp: poly and smesh files: inline and separate points,
// facets with polygons and holes, holes, regions, and each failed load.

#include <string>
#include <vector>

#include "io/orvaneio.h"
#include "iotest.h"

// Points in the form of a node file: 4 points, dimension 3, no attributes, no markers, numbered
// from 1. The tests put this text at the top of a poly or smesh file, or write it to a.node when
// the points are separate. Four is also the smallest count accepted in dimension 3, as the "three
// points" row of failedloads shows.
static const char *fourpoints = "4 3 0 0\n1 0 0 0\n2 1 0 0\n3 0 1 0\n4 0 0 1\n";

// Copies the vertex array into a vector so that length and order are compared in one step.
static std::vector<int> vertices(const orvaneio::polygon &p) {
  return std::vector<int>(p.vertexlist, p.vertexlist + p.numberofvertices);
}

// Passes the name without an extension, so load_poly itself chooses between a.poly and a.smesh.
// OUT is replaced by what this call printed, and the return value of load_poly is handed on.
static bool load(orvaneio &io, const iotest::fixturedir &d, std::string *out) {
  bool ok = false;
  *out = iotest::captured([&] { ok = io.load_poly(d.base("a").c_str()); });
  return ok;
}

TEST(load_poly, polyform) {
  iotest::fixturedir d;
  // After the points come the facet count with marker flag 1, three facets, one hole and two
  // regions. A facet line holds its polygon count, hole count and marker, and missing fields count
  // as 0. The five vertices of the second facet's first polygon continue on the next line.
  d.write("a.poly", std::string(fourpoints) +
                        "3 1\n"
                        "1 0 5\n3 1 2 3\n"                     // one triangle, marker 5
                        "2 1 # two polygons, one hole\n"
                        "5 1 2\n 3 4 1\n2 2 4\n1 0.1 0.2 0.3\n"  // 5 vertices on two lines
                        "1\n1 2 3 4\n"                         // count only: no holes, marker 0
                        "1\n1 0.5 0.5 0.5\n"
                        "2\n1 1 2 3 4 9\n2 0 0 0 2\n");
  orvaneio io;
  std::string out;
  ASSERT_TRUE(load(io, d, &out));
  EXPECT_EQ(out, "Opening " + d.base("a.poly") + ".\n");
  ASSERT_EQ(io.numberoffacets, 3);
  ASSERT_NE(io.facetmarkerlist, nullptr);
  EXPECT_EQ(std::vector<int>(io.facetmarkerlist, io.facetmarkerlist + 3), (std::vector<int>{5, 0, 0}));
  EXPECT_EQ(vertices(io.facetlist[0].polygonlist[0]), (std::vector<int>{1, 2, 3}));
  const orvaneio::facet &f = io.facetlist[1];
  ASSERT_EQ(f.numberofpolygons, 2);
  EXPECT_EQ(vertices(f.polygonlist[0]), (std::vector<int>{1, 2, 3, 4, 1}));
  EXPECT_EQ(vertices(f.polygonlist[1]), (std::vector<int>{2, 4}));
  ASSERT_EQ(f.numberoffacetholes, 1);
  EXPECT_EQ(std::vector<double>(f.facetholelist, f.facetholelist + 3), (std::vector<double>{0.1, 0.2, 0.3}));
  EXPECT_EQ(io.facetlist[2].numberoffacetholes, 0);
  EXPECT_EQ(io.facetlist[2].facetholelist, nullptr);
  // The polygon line is "1 2 3 4": its size 1 takes only vertex 2, and the 3 and 4 after it are
  // dropped.
  EXPECT_EQ(vertices(io.facetlist[2].polygonlist[0]), (std::vector<int>{2}));
  ASSERT_EQ(io.numberofholes, 1);
  EXPECT_EQ(io.holelist[2], 0.5);
  ASSERT_EQ(io.numberofregions, 2);
  // A region takes five numbers: a point, an attribute and a bound. The first line gives 1 2 3, 4
  // and 9; the second gives 0 0 0 and 2, and the 2 is used again for the fifth place.
  EXPECT_EQ(std::vector<double>(io.regionlist, io.regionlist + 10),
            (std::vector<double>{1, 2, 3, 4, 9, 0, 0, 0, 2, 2}));  // no bound: the attribute
}

// In the smesh form each facet is a single polygon written as its size, its indices and an
// optional marker, with no polygon or hole counts before it. In the first case "3 1 2 3 7" has
// marker 7, while "4 1 2" continues on the next line and ends without one, which gives 0. Only
// flag 1 creates the marker list: with no flag the 7 is ignored, and flag 2 also leaves the list
// null.
TEST(load_poly, smeshformandmarkers) {
  struct {
    const char *name, *facets;
    std::vector<int> first, markers;
  } cases[] = {
      {"marker after indices", "2 1\n3 1 2 3 7\n4 1 2\n3 4\n", {1, 2, 3}, {7, 0}},
      {"no marker flag", "2\n3 1 2 3 7\n3 2 3 4\n", {1, 2, 3}, {}},
      {"flag 2 gives no markers", "1 2\n3 4 3 2 1\n", {4, 3, 2}, {}},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    iotest::fixturedir d;
    // No a.poly is written here, because it would be read in place of a.smesh.
    d.write("a.smesh", std::string(fourpoints) + c.facets);
    orvaneio io;
    std::string out;
    ASSERT_TRUE(load(io, d, &out));
    EXPECT_EQ(out, "Opening " + d.base("a.smesh") + ".\n");
    EXPECT_EQ(io.facetlist[0].numberofpolygons, 1);
    EXPECT_EQ(vertices(io.facetlist[0].polygonlist[0]), c.first);
    // An empty expected list stands for a null marker pointer, not for a list of zeros.
    if (c.markers.empty()) {
      EXPECT_EQ(io.facetmarkerlist, nullptr);
    } else {
      EXPECT_EQ(std::vector<int>(io.facetmarkerlist, io.facetmarkerlist + io.numberoffacets), c.markers);
    }
  }
}

TEST(load_poly, pointsfromthenodefileandshortfiles) {
  // A point count of 0 sends the reader to a.node for the points. A file may stop after its
  // points, and a facet count of 0 ends the reading, so the hole listed after it is not counted.
  // With dimension 2 three points are enough and the nonsense line is never parsed. The index 99
  // loads although only four points exist: load_poly does not compare polygon indices with the
  // point count.
  struct {
    const char *name, *poly;
    bool withnode;
    int npoints, nfacets, nholes;
  } cases[] = {
      {"points from node file", "0 3 0 0\n1\n1\n3 1 2 3\n0\n", true, 4, 1, 0},
      {"ends after the points", fourpoints, false, 4, 0, 0},
      {"facet count 0 skips holes", "0\n0\n1\n1 0 0 0\n", true, 4, 0, 0},
      {"dimension 2 reads only points", "3 2\n1 0 0\n2 1 0\n3 0 1\nnonsense 5 5\n", false, 3, 0, 0},
      {"polygon beyond the points", "0\n1\n1\n3 1 2 99\n", true, 4, 1, 0},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    iotest::fixturedir d;
    d.write("a.poly", c.poly);
    if (c.withnode) d.write("a.node", fourpoints);
    orvaneio io;
    std::string out;
    EXPECT_TRUE(load(io, d, &out)) << out;
    EXPECT_EQ(io.numberofpoints, c.npoints);
    EXPECT_EQ(io.numberoffacets, c.nfacets);
    EXPECT_EQ(io.numberofholes, c.nholes);
    // The opening line for a.node must appear exactly when the case takes its points from there.
    EXPECT_EQ(out.find("Opening " + d.base("a.node")) != std::string::npos, c.withnode);
  }
}

TEST(load_poly, polyfilewinsoversmesh) {
  iotest::fixturedir d;
  // The two files differ in their facet count, one against two, so the count alone tells which one
  // was read.
  d.write("a.poly", std::string(fourpoints) + "1\n1\n3 1 2 3\n");
  d.write("a.smesh", std::string(fourpoints) + "2\n3 1 2 3\n3 1 2 4\n");
  orvaneio io;
  std::string out;
  ASSERT_TRUE(load(io, d, &out));
  EXPECT_EQ(io.numberoffacets, 1);
}

// Every failure returns false with its line; NFACETS counts completed facets.
TEST(load_poly, failedloads) {
  // The facet count after a failure shows how far the reader came: when the third of three facets
  // has a bad polygon count, 2 remain. A failure in the hole or region part comes after all facets
  // are read, so the full count of 1 stays.
  struct {
    const char *name, *file, *text, *message;
    int nfacets;
  } cases[] = {
      {"three points", "a.poly", "3\n1 0 0 0\n2 1 0 0\n3 0 1 0\n",
       "Input error:  Orvane needs at least 4 points.", 0},
      {"dimension 4", "a.poly", "5 4\n1 0 0\n2 0 0\n3 0 0\n4 0 0\n5 0 0\n",
       "Input error:  Orvane only works for 2D & 3D point sets.", 0},
      {"polygon count 0", "a.poly", "2\n1\n3 1 2 3\n0\n", "Error:  Wrong number of polygon in 2 facet.", 1},
      {"empty polygon", "a.poly", "1\n2\n3 1 2 3\n0 1\n", "Error:  Wrong polygon 2 in facet 1\n", 0},
      {"polygon cut off", "a.poly", "2\n1\n3 1 2 3\n1\n4 1 2\n", "Error: Missing 2 endpoints of polygon 1 in facet 2\n", 1},
      {"facet hole short", "a.poly", "1\n1 1\n3 1 2 3\n1 0.5 0.5\n", "Error:  Hole 1 in facet 1 has no coordinates\n", 0},
      {"third facet fails", "a.poly", "3\n1\n3 1 2 3\n1\n3 1 2 4\n-1\n", "Error:  Wrong number of polygon in 3 facet.", 2},
      {"smesh empty facet", "a.smesh", "2\n3 1 2 3\n0\n", "Error:  Wrong number of vertex in facet 2\n", 1},
      {"smesh cut off", "a.smesh", "1\n4 1 2 3\n", "Error:  Missing 1 endpoints in facet 1\n", 0},
      {"facets end early", "a.poly", "2\n1\n3 1 2 3\n", "Error:  Unexpected end of file", 1},
      {"hole without z", "a.poly", "1\n1\n3 1 2 3\n1\n1 0 0\n", "Error:  Hole 1 has no z coord.", 1},
      {"hole without x", "a.poly", "1\n1\n3 1 2 3\n1\n1\n", "Error:  Hole 1 has no x coord.", 1},
      {"hole without y", "a.poly", "1\n1\n3 1 2 3\n1\n1 0\n", "Error:  Hole 1 has no y coord.", 1},
      {"region without attribute", "a.poly", "1\n1\n3 1 2 3\n0\n1\n1 0 0 0\n", "Error:  Region 1 has no region attrib.", 1},
      {"region without x", "a.poly", "1\n1\n3 1 2 3\n0\n1\n1\n", "Error:  Region 1 has no x coordinate.", 1},
      {"region without y", "a.poly", "1\n1\n3 1 2 3\n0\n1\n1 0\n", "Error:  Region 1 has no y coordinate.", 1},
      {"region without z", "a.poly", "1\n1\n3 1 2 3\n0\n1\n1 0 0\n", "Error:  Region 1 has no z coordinate.", 1},
      {"region list ends", "a.poly", "1\n1\n3 1 2 3\n0\n2\n1 0 0 0 1\n", "Error:  Unexpected end of file", 1},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    iotest::fixturedir d;
    std::string text = c.text;
    // Rows are picked by name: one whose name contains "points", or is "dimension 4", is written
    // as it stands, and the others get fourpoints in front. A new row with "points" in its name
    // therefore has to supply its own points.
    if (std::string(c.name).find("points") == std::string::npos &&
        std::string(c.name) != "dimension 4") {
      text = std::string(fourpoints) + c.text;  // the others bring their own points
    }
    d.write(c.file, text);
    orvaneio io;
    std::string out;
    EXPECT_FALSE(load(io, d, &out));
    // A substring search is enough, since the opening line comes first and some messages go on
    // with the file name.
    EXPECT_NE(out.find(c.message), std::string::npos) << out;
    EXPECT_EQ(io.numberoffacets, c.nfacets);
  }
}

TEST(load_poly, missingfiles) {
  iotest::fixturedir d;
  orvaneio io;
  std::string out;
  EXPECT_FALSE(load(io, d, &out));
  EXPECT_EQ(out, "  Cannot access file " + d.base("a.poly") + " and " + d.base("a.smesh") + ".\n");
  // The file now exists, but its point count 0 asks for a.node, which is absent, so the load fails
  // at the second file.
  d.write("a.poly", "0\n");
  EXPECT_FALSE(load(io, d, &out));
  EXPECT_NE(out.find("  Cannot access file " + d.base("a.node") + "."), std::string::npos);
}

TEST(load_poly, commandlinerun) {
  iotest::fixturedir d;
  // Three points in dimension 3 fail inside load_poly; this checks that the program turns that
  // failure into exit status 10.
  d.write("a.poly", "3\n1 0 0 0\n2 1 0 0\n3 0 1 0\n");
  harness::runresult r = harness::runorvane(d.dir, "-p a.poly");
  EXPECT_EQ(r.status, 10);
  EXPECT_NE(r.out.find("Input error:  Orvane needs at least 4 points.\n"), std::string::npos) << r.out;
}
