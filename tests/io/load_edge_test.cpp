// load_edge_test.cpp: edge files: marker flag sign, second-order nodes, and
// the index checks that end the run.

#include <string>
#include <vector>

#include "io/orvaneio.h"
#include "iotest.h"

// Loads small edge files from a fresh directory and compares the container with each table row.
// The point count is set before every load, because the vertex indices are checked against it.
// Good files load in this process with their output captured; bad ones load in a child, since a
// bad index ends the run with status 10.
TEST(load_edge, goodfiles) {
  struct {
    const char *name, *text;
    int ncorners, nedges;
    std::vector<int> ends, markers;
  } cases[] = {
      {"markers", "2 1\n0 0 9 3\n1 4 5\n", 4, 2, {0, 9, 4, 5}, {3, 0}},
      {"flag -1 reads no markers", "1 -1\n0 1 2 3\n", 4, 1, {1, 2}, {}},
      {"second order", "1 1\n0 1 2 7 -4\n", 10, 1, {1, 2}, {-4}},
      {"count zero", "0\n", 4, 0, {}, {}},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    iotest::fixturedir d;
    d.write("a.edge", c.text);
    orvaneio io;
    io.numberofpoints = 10;
    // With 10 corners a node follows the two ends: in 0 1 2 7 -4 the 7 is passed over and -4 is
    // the marker.
    io.numberofcorners = c.ncorners;
    bool ok = false;
    std::string out = iotest::captured([&] { ok = io.load_edge(d.base("a").c_str()); });
    EXPECT_TRUE(ok);
    EXPECT_EQ(io.numberofedges, c.nedges);
    if (c.nedges > 0) {
      EXPECT_EQ(std::vector<int>(io.edgelist, io.edgelist + 2 * c.nedges), c.ends);
    }
    if (c.markers.empty()) {
      EXPECT_EQ(io.edgemarkerlist, nullptr);
    } else {
      EXPECT_EQ(std::vector<int>(io.edgemarkerlist, io.edgemarkerlist + c.nedges), c.markers);
    }
  }
}

TEST(load_edgedeath, badendsendtherun) {
  struct {
    const char *text, *message;
  } cases[] = {
      {"1\n0 0 10\n", "Error:  Edge 0 has an invalid vertex index.\n"},
      {"1\n0 -1 2\n", "Error:  Edge 0 has an invalid vertex index.\n"},
      {"1\n0 3\n", "Error:  Edge 0 is missing vertex 2 in "},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.text);
    iotest::fixturedir d;
    d.write("a.edge", c.text);
    std::string out = iotest::fatal(
        [&] {
          orvaneio io;
          // Ten points counted from 0 make 9 the largest valid index, so 10 just fails.
          io.numberofpoints = 10;
          io.load_edge(d.base("a").c_str());
        },
        10);
    EXPECT_NE(out.find(c.message), std::string::npos) << out;
  }
}
