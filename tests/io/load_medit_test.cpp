// load_medit_test.cpp: the Medit reader in both modes: keyword and count
// forms, planar files, facets of triangles and quadrilaterals, the volume
// mesh with its boundary triangles, every error message, and the index
// range check of a volume mesh.

#include <gtest/gtest.h>
#include <unistd.h>

#include "harness.h"
#include "io/orvaneio.h"
#include "readertest.h"

using readertest::capture;
using readertest::facetvertices;

namespace {

readertest::readresult readmedit(orvaneio &io, const std::string &text, int mode) {
  std::string dir = harness::tempdir();
  harness::writefile(dir, "in.mesh", text);
  std::string name = dir + "/in";  // ".mesh" is appended
  return capture(io, [&](orvaneio &c) { return c.load_medit(name.c_str(), mode); });
}

const char *const twotets =
    "MeshVersionFormatted 1\n"
    "Dimension 3\n"
    "# vertices follow\n"
    "Vertices\n"
    "5\n"
    "0 0 0 0\n1 0 0 0\n0 1 0 0\n0 0 1 0\n0 0 -1 0\n"
    "Triangles 2\n"
    "1 2 3 7\n"
    "1 3 4\n"
    "Quadrilaterals\n1\n1 2 3 4 8\n"
    "Tetrahedra 2\n"
    "1 2 3 4 5\n"
    "1 3 2 5\n"
    "Corners 1\n1\n"
    "End\n";

}  // namespace

TEST(load_medit, plcmodereadsfacetsofbothkinds) {
  orvaneio io;
  readertest::readresult r = readmedit(io, twotets, 0);
  ASSERT_TRUE(r.ok) << r.out;
  EXPECT_EQ(io.meshdimension, 3);
  EXPECT_EQ(io.numberofpoints, 5);
  EXPECT_EQ(io.pointlist[3 * 4 + 2], -1.0);
  EXPECT_EQ(io.firstnumber, 1);
  ASSERT_EQ(io.numberoffacets, 3);
  EXPECT_EQ(facetvertices(io, 1), (std::vector<int>{1, 3, 4}));
  EXPECT_EQ(facetvertices(io, 2), (std::vector<int>{1, 2, 3, 4}));
  EXPECT_EQ(io.facetmarkerlist[0], 7);
  EXPECT_EQ(io.facetmarkerlist[1], 0);
  EXPECT_EQ(io.facetmarkerlist[2], 8);
  ASSERT_EQ(io.numberoftetrahedra, 2);  // read in both modes
  EXPECT_EQ(io.tetrahedronattributelist[0], 5.0);
  EXPECT_EQ(io.tetrahedronattributelist[1], 0.0);
}

TEST(load_medit, meshmodereadsthefirstfacesection) {
  orvaneio io;
  readertest::readresult r = readmedit(io, twotets, 1);
  ASSERT_TRUE(r.ok) << r.out;
  ASSERT_EQ(io.numberoftetrahedra, 2);
  EXPECT_EQ(io.numberofcorners, 4);
  EXPECT_EQ(io.numberoftetrahedronattributes, 1);
  EXPECT_EQ(io.tetrahedronlist[4 + 2], 2);
  ASSERT_EQ(io.numberoftrianglefaces, 2);
  EXPECT_EQ(io.trianglefacelist[3 + 2], 4);
  EXPECT_EQ(io.trianglefacemarkerlist[0], 7);
  EXPECT_EQ(io.numberoffacets, 0);

  // Quadrilaterals are not read in this mode; triangles after them are.
  std::string quadsfirst =
      "Dimension\n3\nvertices 4\n0 0 0 1\n1 0 0 1\n0 1 0 1\n0 0 1 1\n"
      "QUADRILATERALS 1\n0 1 2 3\nTriangles 1\n0 1 2\nTetrahedra 1\n0 1 2 3\n";
  orvaneio io2;
  r = readmedit(io2, quadsfirst, 1);
  ASSERT_TRUE(r.ok) << r.out;
  EXPECT_EQ(io2.firstnumber, 0);
  EXPECT_EQ(io2.numberoftrianglefaces, 1);
  EXPECT_EQ(io2.numberoftetrahedra, 1);
}

// Writers split the elements into one section per reference, and list
// vertices that no face uses (the inner points of a volume mesh whose
// surface alone is kept). Every section is read, and a file counting from 1
// stays so however many of its last vertices go unused.
TEST(load_medit, splitsectionsandunusedvertices) {
  const std::string head =
      "MeshVersionFormatted 2\nDimension 3\nVertices\n6\n"
      "0 0 0 1\n1 0 0 1\n0 1 0 1\n0 0 1 1\n0 0 -1 1\n0.1 0.1 0.1 1\n";
  const std::string split = head +
      "Triangles\n2\n1 2 3 7\n1 2 4 7\nTriangles\n1\n1 3 4 8\n"
      "Tetrahedra\n1\n1 2 3 4 1\n Tetrahedra 1\n1 3 2 5 2\n"
      "RequiredTetrahedra\n1\n1\nTrianglesP2\n0\nEnd\n";
  for (int mode = 0; mode <= 1; mode++) {
    SCOPED_TRACE(mode);
    orvaneio io;
    readertest::readresult r = readmedit(io, split, mode);
    ASSERT_TRUE(r.ok) << r.out;
    EXPECT_EQ(io.firstnumber, 1);
    ASSERT_EQ(io.numberoftetrahedra, 2);
    EXPECT_EQ(io.tetrahedronlist[4 + 3], 5);
    EXPECT_EQ(io.tetrahedronattributelist[1], 2.0);
    if (mode == 0) {
      EXPECT_EQ(io.numberoffacets, 3);
      continue;
    }
    ASSERT_EQ(io.numberoftrianglefaces, 3);
    EXPECT_EQ(io.trianglefacelist[3 * 2 + 1], 3);
    EXPECT_EQ(io.trianglefacemarkerlist[1], 7);
    EXPECT_EQ(io.trianglefacemarkerlist[2], 8);
  }

  // The surface alone, its inner vertex 6 unused: still numbered from 1.
  orvaneio io;
  readertest::readresult r = readmedit(io, head + "Triangles 2\n1 2 3 0\n1 2 5 0\n", 0);
  ASSERT_TRUE(r.ok) << r.out;
  EXPECT_EQ(io.firstnumber, 1);

  // Without tetrahedra there is no volume mesh to rebuild.
  orvaneio io2;
  r = readmedit(io2, head + "Triangles 1\n1 2 3 0\n", 1);
  EXPECT_FALSE(r.ok);
  EXPECT_NE(r.out.find("Error:  No tetrahedra were read from file "), std::string::npos) << r.out;
}

TEST(load_medit, planarfile) {
  for (const char *end : {"\n", "\r\n"}) {
    std::string text;
    for (const char *l : {"Dimension 2 Vertices 3", "0 0 1", "2 0 1", "0 2 1", "Triangles", "1", "1 2 3"}) {
      text += std::string(l) + end;
    }
    orvaneio io;
    readertest::readresult r = readmedit(io, text, 0);
    ASSERT_TRUE(r.ok) << r.out;
    EXPECT_EQ(io.meshdimension, 2);
    EXPECT_EQ(io.pointlist[3], 2.0);
    EXPECT_EQ(io.pointlist[5], 0.0);
    EXPECT_EQ(io.pointlist[7], 2.0);
    EXPECT_EQ(facetvertices(io, 0), (std::vector<int>{1, 2, 3}));
  }
}

TEST(load_medit, errors) {
  struct row {
    const char *text;
    const char *message;
  };
  const row rows[] = {
      {"Dimension 4\n", "Unknown dimension in file on line 1 in file "},
      {"Dimension\n", "Unexpected end of file on line 2 in file "},
      {"Dimension 2\nVertices 1\n0 0\n", "Syntax error reading vertex coords on line 3 in file "},
      {"Dimension 3\nVertices 2\n0 0 0 0\n# remark\n",
       "Syntax error reading vertex coords on line 4 in file "},
      {"Dimension 3\nVertices 2\n0 0 0 0\n", "Unexpected end of file on line 4 in file "},
      {"Dimension 3\nVertices 2\n0 0 0 0\n1 1 1 0\n", "A wrong smallest index (3) was detected in file "},
      {"Dimension 3\nVertices 1\n0 0 0 0\nTetrahedra 1\n1 1 1\n",
       "Syntax error reading face on line 5 in file "},
      {"Dimension 3\nVertices 1\n0 0 0 0\nTriangles 2\n1 1 1\n", "Unexpected end of file on line 6 in file "},
      {"Dimension 3\nVertices 1\n0 0 0 0\nTriangles 1\n2 2 2\n",
       "A wrong smallest index (2) was detected in file "},
  };
  for (int mode = 0; mode <= 1; mode++) {
    for (const row &w : rows) {
      SCOPED_TRACE(w.text);
      orvaneio io;
      readertest::readresult r = readmedit(io, w.text, mode);
      EXPECT_FALSE(r.ok);
      EXPECT_NE(r.out.find(w.message), std::string::npos) << r.out;
    }
  }
  orvaneio io;
  readertest::readresult r = capture(io, [](orvaneio &c) { return c.load_medit("/nonexistent/m", 0); });
  EXPECT_EQ(r.out, "Error:  Unable to open file /nonexistent/m.mesh\n");
}

// A volume mesh goes to the reconstruction unchecked otherwise: an index
// outside the vertices ends the run with the input-error code.
TEST(load_medit, meshmodechecksindexranges) {
  const char *const head = "Dimension 3\nVertices 4\n0 0 0 0\n1 0 0 0\n0 1 0 0\n0 0 1 0\n";
  struct row {
    std::string text;
    const char *message;
  };
  const row rows[] = {
      {std::string(head) + "Tetrahedra 2\n0 1 2 3\n1 2 3 4\n",
       "Error:  Tetrahedron 1 has an invalid vertex index."},
      {std::string(head) + "Triangles 1\n0 2 4\nTetrahedra 1\n0 1 2 3\n",
       "Error:  Face 0 has an invalid vertex index."},
  };
  for (const row &w : rows) {
    SCOPED_TRACE(w.text);
    std::string dir = harness::tempdir();
    harness::writefile(dir, "m.mesh", w.text);
    std::string name = dir + "/m.mesh";
    EXPECT_EXIT(
        {
          dup2(2, 1);  // the messages go to standard output
          orvaneio io;
          io.load_medit(name.c_str(), 1);
        },
        testing::ExitedWithCode(10), w.message);
  }
}
