// load_tet_test.cpp: element files: header forms, index range checks that
// end the run, attributes.

#include <string>
#include <vector>

#include "io/orvaneio.h"
#include "iotest.h"

// A container as the node reader leaves it: NPOINTS points from FIRST.
static void points(orvaneio &io, int npoints, int first) {
  // Only the two numbers that the corner check needs are set; the point list itself is not filled.
  // Valid corners run from FIRST to FIRST + NPOINTS - 1, so ten points allow 1 to 10 or 0 to 9.
  io.numberofpoints = npoints;
  io.firstnumber = first;
}

TEST(load_tet, goodfiles) {
  // A header with only a count means four corners and no attributes. In the attribute case the
  // second line has -1 and nothing more, so its second attribute becomes 0. Numbers beyond the
  // declared fields, such as the 99 after ten corners, are ignored.
  struct {
    const char *name, *text;
    int first, ncorners, nattr;
    std::vector<int> corners;
    std::vector<double> attrs;
  } cases[] = {
      {"count only", "1\n1 1 2 3 10\n", 1, 4, 0, {1, 2, 3, 10}, {}},
      {"from zero", "2 4 0\n0 0 1 2 3\n1 9 8 7 6\n", 0, 4, 0, {0, 1, 2, 3, 9, 8, 7, 6}, {}},
      {"attributes, one missing", "2 4 2\n1 1 2 3 4 0.5 7\n2 1 2 3 5 -1\n", 1, 4, 2,
       {1, 2, 3, 4, 1, 2, 3, 5}, {0.5, 7, -1, 0}},
      {"ten corners", "1 10\n1 1 2 3 4 5 6 7 8 9 10 99\n", 1, 10, 0, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, {}},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    iotest::fixturedir d;
    d.write("a.ele", c.text);
    orvaneio io;
    points(io, 10, c.first);
    bool ok = false;
    std::string out = iotest::captured([&] { ok = io.load_tet(d.base("a").c_str()); });
    EXPECT_TRUE(ok);
    EXPECT_EQ(out, "Opening " + d.base("a.ele") + ".\n");
    EXPECT_EQ(io.numberofcorners, c.ncorners);
    EXPECT_EQ(io.numberoftetrahedronattributes, c.nattr);
    EXPECT_EQ(std::vector<int>(io.tetrahedronlist, io.tetrahedronlist + c.corners.size()), c.corners);
    // The table has no column for the tetrahedron count; it is checked here through the product,
    // for example 2 * 4 = 8 corners for "from zero".
    EXPECT_EQ((size_t)io.numberoftetrahedra * io.numberofcorners, c.corners.size());
    if (c.attrs.empty()) {
      EXPECT_EQ(io.tetrahedronattributelist, nullptr);
    } else {
      EXPECT_EQ(std::vector<double>(io.tetrahedronattributelist,
                                    io.tetrahedronattributelist + c.attrs.size()), c.attrs);
    }
  }
}

TEST(load_tet, rejectedheaders) {
  struct {
    const char *text, *message;
  } cases[] = {
      {"0\n", "Error:  Invalid number of tetrahedra.\n"},
      {"-3 4\n", "Error:  Invalid number of tetrahedra.\n"},
      {"1 8\n1 1 2 3 4 5 6 7 8\n", "Error:  Wrong number of corners 8 (should be 4 or 10).\n"},
      {"1 4 -1\n1 1 2 3 4\n", "Error:  Invalid number of tetrahedron attributes -1.\n"},
      {"# empty\n", "Error:  Unexpected end of file"},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.text);
    iotest::fixturedir d;
    d.write("a.ele", c.text);
    orvaneio io;
    points(io, 10, 1);
    // Starts as true so that the check below passes only if load_tet really returned false.
    bool ok = true;
    std::string out = iotest::captured([&] { ok = io.load_tet(d.base("a").c_str()); });
    EXPECT_FALSE(ok);
    EXPECT_NE(out.find(c.message), std::string::npos) << out;
    EXPECT_EQ(io.tetrahedronlist, nullptr);
    EXPECT_EQ(io.numberoftetrahedra, 0);
    // A rejected header must not leave its values behind: after 8 corners or -1 attributes the
    // container still shows 4 and 0, with no list allocated.
    EXPECT_EQ(io.numberofcorners, 4);
    EXPECT_EQ(io.numberoftetrahedronattributes, 0);
  }
  orvaneio io;
  // A missing file gives false without any message, unlike load_poly, which names the files it
  // could not open.
  EXPECT_EQ(iotest::captured([&] { EXPECT_FALSE(io.load_tet("/nonexistent/a")); }), "");
}

// Out-of-range or missing corners end the run with the input-error code.
TEST(load_tetdeath, badcornersendtherun) {
  // Both ends of the range are tried: 0 and 11 with numbering from 1, and 10 with numbering from
  // 0. The tetrahedron number in the message follows the same numbering, so the first one is 0 in
  // the third row. In the last row the file ends after one of three lines, and this is reported as
  // tetrahedron 2 lacking its first vertex.
  struct {
    const char *text;
    int first;
    const char *message;
  } cases[] = {
      {"1\n1 0 2 3 4\n", 1, "Error:  Tetrahedron 1 has an invalid vertex index.\n"},
      {"1\n1 1 2 3 11\n", 1, "Error:  Tetrahedron 1 has an invalid vertex index.\n"},
      {"1\n0 1 2 3 10\n", 0, "Error:  Tetrahedron 0 has an invalid vertex index.\n"},
      {"2\n1 1 2 3 4\n2 1 2 3\n", 1, "Error:  Tetrahedron 2 is missing vertex 4 in "},
      {"1 10\n1 1 2 3 4 5 6 7 8 9 11\n", 1, "Error:  Tetrahedron 1 has an invalid vertex index.\n"},
      {"3\n1 1 2 3 4\n", 1, "Error:  Tetrahedron 2 is missing vertex 1 in "},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.text);
    iotest::fixturedir d;
    d.write("a.ele", c.text);
    // load_tet is expected to end the run with code 10 instead of returning false, so the
    // container is built inside the call and only the output is checked afterwards.
    std::string out = iotest::fatal(
        [&] {
          orvaneio io;
          points(io, 10, c.first);
          io.load_tet(d.base("a").c_str());
        },
        10);
    EXPECT_NE(out.find(c.message), std::string::npos) << out;
    EXPECT_NE(out.find("An input error was detected. Program stopped."), std::string::npos) << out;
  }
}

// The program ends with the input-error code when a mesh to rebuild names a
// point that does not exist.
TEST(load_tet, commandlinerun) {
  iotest::fixturedir d;
  d.write("a.node", "4\n1 0 0 0\n2 1 0 0\n3 0 1 0\n4 0 0 1\n");
  // Corner 5 lies just past the four points of a.node, which are numbered from 1.
  d.write("a.ele", "1\n1 1 2 3 5\n");
  harness::runresult r = harness::runorvane(d.dir, "-r a");
  EXPECT_EQ(r.status, 10);
  EXPECT_NE(r.out.find("Error:  Tetrahedron 1 has an invalid vertex index.\n"), std::string::npos)
      << r.out;
}
