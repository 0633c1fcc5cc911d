// save_faces_test.cpp: face and edge files in the layouts the readers take
// for the container's dimension and corners (second-order columns with
// 10-corner elements, the corners per face in a 2D header), so that reading
// them back keeps the markers.

#include <string>
#include <vector>

#include "io/orvaneio.h"
#include "iotest.h"

// Each row sets up the same two faces and two edges, varies only the dimension, the corner count
// and the presence of midpoint lists, and pins the exact text of both files. The files are then
// loaded into a second container, which must hold the corners and markers of the first. The text
// check fixes where the columns stand. The read-back shows that the readers count the same
// columns, since a marker taken from a wrong column would differ.
TEST(save_faces, filesreadbackwiththeirmarkers) {
  struct {
    const char *name;
    int dim, ncorners;
    bool midpoints;  // the container holds the midpoint lists
    const char *face, *edge;
  } cases[] = {
      {"first order", 3, 4, false,
       "2  1\n1      1      2      3  7\n2      1      3      4  -3\n",
       "2  1\n1     1     2  4\n2     3     4  0\n"},
      {"dimension two", 2, 4, false,
       "2  3  1\n1      1      2      3  7\n2      1      3      4  -3\n",
       "2  1\n1     1     2  4\n2     3     4  0\n"},
      {"midpoint lists", 3, 10, true,
       "2  1\n1      1      2      3      5      6      7  7\n"
       "2      1      3      4      8      9     10  -3\n",
       "2  1\n1     1     2     5  4\n2     3     4     9  0\n"},
      {"no midpoint lists", 3, 10, false,
       "2  1\n1      1      2      3      1      2      3  7\n"
       "2      1      3      4      1      3      4  -3\n",
       "2  1\n1     1     2     1  4\n2     3     4     3  0\n"},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    iotest::fixturedir d;
    orvaneio io;
    io.firstnumber = 1;
    io.numberofpoints = 10;
    io.meshdimension = c.dim;
    io.numberofcorners = c.ncorners;
    io.numberoftrianglefaces = 2;
    io.trianglefacelist = new int[6]{1, 2, 3, 1, 3, 4};
    io.trianglefacemarkerlist = new int[2]{7, -3};
    io.numberofedges = 2;
    io.edgelist = new int[4]{1, 2, 3, 4};
    io.edgemarkerlist = new int[2]{4, 0};
    if (c.midpoints) {
      // The first face has midpoints 5 6 7, the second 8 9 10. Without these lists a 10-corner
      // container still gets the extra columns: the expected text repeats corners 1 3 4 for the
      // second face, and the first endpoint, 3, for edge 3 4.
      io.facemidpointlist = new int[6]{5, 6, 7, 8, 9, 10};
      io.edgemidpointlist = new int[2]{5, 9};
    }
    iotest::captured([&] {
      io.save_faces(d.base("s").c_str());
      io.save_edges(d.base("s").c_str());
    });
    EXPECT_EQ(d.read("s.face"), c.face);
    EXPECT_EQ(d.read("s.edge"), c.edge);

    // The second container needs the same dimension and corner count before loading. In the row 1
    // 2 3 5 6 7 7, the column right after the three corners holds midpoint 5, not the marker 7.
    orvaneio back;
    back.firstnumber = 1;
    back.numberofpoints = 10;
    back.meshdimension = c.dim;
    back.numberofcorners = c.ncorners;
    iotest::captured([&] {
      EXPECT_TRUE(back.load_face(d.base("s").c_str()));
      EXPECT_TRUE(back.load_edge(d.base("s").c_str()));
    });
    ASSERT_EQ(back.numberoftrianglefaces, 2);
    EXPECT_EQ(std::vector<int>(back.trianglefacelist, back.trianglefacelist + 6),
              (std::vector<int>{1, 2, 3, 1, 3, 4}));
    EXPECT_EQ(std::vector<int>(back.trianglefacemarkerlist, back.trianglefacemarkerlist + 2),
              (std::vector<int>{7, -3}));
    ASSERT_EQ(back.numberofedges, 2);
    EXPECT_EQ(std::vector<int>(back.edgelist, back.edgelist + 4), (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(std::vector<int>(back.edgemarkerlist, back.edgemarkerlist + 2),
              (std::vector<int>{4, 0}));
  }
}
