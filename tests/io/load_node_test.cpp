// load_node_test.cpp: node files of every header form, and each failed load
// with its message and the state it leaves.

#include <string>
#include <vector>

#include "io/orvaneio.h"
#include "iotest.h"

// Loads node files by base name and checks the points, attributes, markers and surface parameters
// they leave in the container. Unlike the other readers here, this one takes the point count and
// dimension from the file, so a default container is enough. Failures return false instead of
// ending the run, so every case stays in this process, and the captured text is compared along
// with the container.
TEST(load_node, goodfiles) {
  struct {
    const char *name, *text;
    int npoints, dim, nattr, firstnumber;
    std::vector<double> coords, attrs;
    std::vector<int> markers;
  } cases[] = {
      {"standard", "3 3 0 0\n1 0 0 0\n2 1 0 0\n3 0 1 0.5\n", 3, 3, 0, 1,
       {0, 0, 0, 1, 0, 0, 0, 1, 0.5}, {}, {}},
      {"dimension two", "2 2\n0 1 2\n1 3 4\n", 2, 2, 0, 0, {1, 2, 0, 3, 4, 0}, {}, {}},
      {"count zero", "0 3\n1 2 3 4\n", 0, 3, 0, 0, {}, {}, {}},
      {"index 5 keeps firstnumber", "1\n5 1 2 3\n", 1, 3, 0, 0, {1, 2, 3}, {}, {}},
      {"indices never compared", "3\n1 0 0 0\n7 1 0 0\n3 2 0 0\n", 3, 3, 0, 1,
       {0, 0, 0, 1, 0, 0, 2, 0, 0}, {}, {}},
      {"missing attributes and markers", "2 3 2 1\n0 0 0 0 9 4\n1 1 1 1 8\n", 2, 3, 2, 0,
       {0, 0, 0, 1, 1, 1}, {9, 4, 8, 0}, {0, 0}},
      {"separators and comments", "# head\n1 3 0 1\n\n1, 0.5,1.5 \t2  7 # c\n", 1, 3, 0, 1,
       {0.5, 1.5, 2}, {}, {7}},
      {"semicolon token as index", "1\n1;2 3 4 5\n", 1, 3, 0, 1, {3, 4, 5}, {}, {}},
      {"leading word", "1\nv 1 2 3 4 # 5\n", 1, 3, 0, 1, {2, 3, 4}, {}, {}},
      {"point list", "3 rbox 8 D3\n2\n0 0 0\n1 2 3\n", 2, 3, 0, 0, {0, 0, 0, 1, 2, 3}, {}, {}},
      {"point list dim 2", "2 # rbox\n1 extra\n4 5 6\n", 1, 2, 0, 0, {4, 5, 0}, {}, {}},
      {"dimension four stored", "1 4\n0 1 2 3\n", 1, 4, 0, 0, {1, 2, 0}, {}, {}},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    iotest::fixturedir d;
    d.write("a.node", c.text);
    orvaneio io;
    bool ok = false;
    std::string out = iotest::captured([&] { ok = io.load_node(d.base("a").c_str()); });
    EXPECT_TRUE(ok);
    EXPECT_EQ(out, "Opening " + d.base("a.node") + ".\n");
    // In the point list rows the first number is the dimension and the count opens the next line:
    // 3 rbox 8 D3 followed by 2 gives two points in 3D, whose lines have no index.
    EXPECT_EQ(io.numberofpoints, c.npoints);
    EXPECT_EQ(io.meshdimension, c.dim);
    EXPECT_EQ(io.numberofpointattributes, c.nattr);
    // The first point's index sets this when it is 0 or 1; a 5 leaves the default 0. Later indices
    // do not matter, as in the row numbered 1, 7, 3.
    EXPECT_EQ(io.firstnumber, c.firstnumber);
    if (c.npoints > 0) {
      EXPECT_EQ(std::vector<double>(io.pointlist, io.pointlist + 3 * c.npoints), c.coords);
    }
    if (!c.attrs.empty()) {
      // Missing attributes become 0: with two per point, a second line that ends after 8 gives 8,
      // 0.
      EXPECT_EQ(std::vector<double>(io.pointattributelist,
                                    io.pointattributelist + c.attrs.size()), c.attrs);
    }
    // Without the marker flag the list stays null; with it, a line too short to hold a marker gets
    // 0.
    if (c.markers.empty()) {
      EXPECT_EQ(io.pointmarkerlist, nullptr);
    } else {
      EXPECT_EQ(std::vector<int>(io.pointmarkerlist, io.pointmarkerlist + c.npoints), c.markers);
    }
  }
}

TEST(load_node, surfaceparameters) {
  iotest::fixturedir d;
  // The header gives two points, dimension 3, one attribute, a marker flag and a parameter flag.
  // After the index and coordinates, the first line holds attribute 5, marker 2, uv 0.25 0.5, tag
  // 7 and type 2.
  d.write("a.node", "2 3 1 1 1\n0 0 0 0 5 2 0.25 0.5 7 2\n1 1 1 1 6 3 1 2 8 0\n");
  orvaneio io;
  iotest::captured([&] { EXPECT_TRUE(io.load_node(d.base("a").c_str())); });
  // Stops the test here on a null list, since the checks below index into it.
  ASSERT_NE(io.pointparamlist, nullptr);
  EXPECT_EQ(io.pointattributelist[1], 6);
  EXPECT_EQ(io.pointmarkerlist[0], 2);
  EXPECT_EQ(io.pointparamlist[0].uv[0], 0.25);
  EXPECT_EQ(io.pointparamlist[0].uv[1], 0.5);
  EXPECT_EQ(io.pointparamlist[0].tag, 7);
  EXPECT_EQ(io.pointparamlist[0].type, 2);
  EXPECT_EQ(io.pointparamlist[1].type, 0);
}

// Every failure returns false, prints its line and leaves no point list.
TEST(load_node, failedloads) {
  // A comment sign cuts the line short: 1 0 0 # 1 2 leaves an index and two coordinates, hence the
  // missing z.
  struct {
    const char *name, *text, *message;
  } cases[] = {
      {"no x", "2\n1 0 0 0\n2\n", "Error:  Point 2 has no x coordinate."},
      {"no y", "1\n0 1\n", "Error:  Point 0 has no y coordinate."},
      {"no z", "1\n1 0 0 # 1 2\n", "Error:  Point 1 has no z coordinate."},
      {"file ends early", "3\n1 0 0 0\n", "Error:  Point 2 has no x coordinate."},
      {"no header", "# nothing\n", "Error:  Unexpected end of file"},
      {"no point count", "3 rbox\n", "Error:  Unexpected end of file"},
      {"no uv[0]", "1 3 0 0 1\n0 1 2 3\n", "Error:  Point 0 has no uv[0]."},
      {"no uv[1]", "1 3 0 0 1\n0 1 2 3 0.5\n", "Error:  Point 0 has no uv[1]."},
      {"no tag", "1 3 0 0 1\n0 1 2 3 0.5 0.5\n", "Error:  Point 0 has no tag."},
      {"no type", "1 3 0 0 1\n0 1 2 3 0.5 0.5 1\n", "Error:  Point 0 has no type."},
      {"bad type", "1 3 0 0 1\n1 1 2 3 0.5 0.5 1 3\n", "Error:  Point 1 has an invalid type."},
      {"negative count", "-5 3\n", "Error:  Invalid number of points -5"},
      {"negative attributes", "1 3 -2\n0 1 2 3\n", "Error:  Invalid number of point attributes -2"},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    iotest::fixturedir d;
    d.write("a.node", c.text);
    orvaneio io;
    bool ok = true;
    std::string out = iotest::captured([&] { ok = io.load_node(d.base("a").c_str()); });
    EXPECT_FALSE(ok);
    EXPECT_NE(out.find(c.message), std::string::npos) << out;
    EXPECT_EQ(io.pointlist, nullptr);
    EXPECT_EQ(io.pointparamlist, nullptr);
    // The count must drop back to 0 with the list, even when the header and some points were read
    // before the failure.
    EXPECT_EQ(io.numberofpoints, 0);
    // The -2 from the negative attributes row must not stay in the container.
    EXPECT_GE(io.numberofpointattributes, 0);
  }
}

TEST(load_node, missingfile) {
  // Nothing is written to the directory, so the load fails before any Opening line is printed.
  iotest::fixturedir d;
  orvaneio io;
  bool ok = true;
  std::string out = iotest::captured([&] { ok = io.load_node(d.base("none").c_str()); });
  EXPECT_FALSE(ok);
  EXPECT_EQ(out, "  Cannot access file " + d.base("none.node") + ".\n");
}
