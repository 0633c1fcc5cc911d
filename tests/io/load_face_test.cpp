// load_face_test.cpp: face files: marker flag, markers as truncated reals,
// second-order nodes, 2D headers, and the index checks that end the run.

#include <string>
#include <vector>

#include "io/orvaneio.h"
#include "iotest.h"

// Loads small face files by base name and checks the corner list, the marker list and the printed
// text. The container must already hold the point count, first number, dimension and corner count,
// because these decide how a line is split and which indices are valid. Files with a bad or
// missing corner end the run, so they load in a child process that must exit with status 10.
TEST(load_face, goodfiles) {
  struct {
    const char *name, *text;
    int dim, ncorners, nfaces;
    std::vector<int> corners, markers;
  } cases[] = {
      {"markers truncated", "3 1\n1 1 2 3 2.9\n2 2 3 4 -1.5\n3 1 2 4\n", 3, 4, 3,
       {1, 2, 3, 2, 3, 4, 1, 2, 4}, {2, -1, 0}},
      {"no marker flag", "1\n1 1 2 3 5\n", 3, 4, 1, {1, 2, 3}, {}},
      {"second order", "1 1\n1 1 2 3 7 8 9 4\n", 3, 10, 1, {1, 2, 3}, {4}},
      {"dimension two header", "1 3 1\n1 1 2 3 6\n", 2, 4, 1, {1, 2, 3}, {6}},
      {"count zero", "0 1\n", 3, 4, 0, {}, {}},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    iotest::fixturedir d;
    d.write("a.face", c.text);
    orvaneio io;
    io.numberofpoints = 10;
    io.firstnumber = 1;
    io.meshdimension = c.dim;
    io.numberofcorners = c.ncorners;
    bool ok = false;
    std::string out = iotest::captured([&] { ok = io.load_face(d.base("a").c_str()); });
    EXPECT_TRUE(ok);
    EXPECT_EQ(out, "Opening " + d.base("a.face") + ".\n");
    EXPECT_EQ(io.numberoftrianglefaces, c.nfaces);
    if (c.nfaces == 0) {
      EXPECT_EQ(io.trianglefacelist, nullptr);
      // The count zero row sets the marker flag, yet the face list must still be null, so nothing
      // is left to compare.
      continue;
    }
    // Three entries per face: the nodes 7 8 9 of the second-order row do not appear here.
    EXPECT_EQ(std::vector<int>(io.trianglefacelist, io.trianglefacelist + 3 * c.nfaces), c.corners);
    if (c.markers.empty()) {
      EXPECT_EQ(io.trianglefacemarkerlist, nullptr);
    } else {
      // Truncation goes toward zero, so 2.9 gives 2 and -1.5 gives -1; a missing marker gives 0.
      EXPECT_EQ(std::vector<int>(io.trianglefacemarkerlist, io.trianglefacemarkerlist + c.nfaces),
                c.markers);
    }
  }
}

TEST(load_facedeath, badcornersendtherun) {
  struct {
    const char *text, *message;
  } cases[] = {
      {"1\n1 1 2 11\n", "Error:  Face 1 has an invalid vertex index.\n"},
      {"2\n1 1 2 3\n2 1\n", "Error:  Face 2 is missing vertex 2 in "},
      {"2\n1 1 2 3\n", "Error:  Face 2 is missing vertex 1 in "},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.text);
    iotest::fixturedir d;
    d.write("a.face", c.text);
    std::string out = iotest::fatal(
        [&] {
          orvaneio io;
          io.numberofpoints = 10;
          // Counting from 1 makes 10 the last valid index, so 11 fails.
          io.firstnumber = 1;
          io.load_face(d.base("a").c_str());
        },
        10);
    EXPECT_NE(out.find(c.message), std::string::npos) << out;
  }
}
