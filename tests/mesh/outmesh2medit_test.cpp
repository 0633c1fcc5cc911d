// outmesh2medit_test.cpp: the Medit writer on a mesh built by hand: the
// layout line by line, numbering from 1 whatever the input's first number,
// the corners left after duplicate removal, the -z1 swap, a file that
// cannot be created, and reading the file back with the Medit reader.

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "harness.h"
#include "io/orvaneio.h"
#include "twotets.h"

namespace {

std::vector<std::string> expectedmedit(const std::vector<std::string> &vertices,
                                       const std::vector<std::string> &tetrahedra, int corners,
                                       bool edges) {
  std::string sharedface = std::string("    2      3      1    ") + (edges ? "5" : "0");
  std::vector<std::string> w = {"MeshVersionFormatted 2", "", "Dimension", "3", "", "",
                                "# Set of mesh vertices", "Vertices", "5"};
  w.insert(w.end(), vertices.begin(), vertices.end());
  for (const char *l : {"", "# Set of Triangles", "Triangles", "7", "    4      3      2    0",
                        "    4      1      3    0", "    2      1      4    0",
                        sharedface.c_str(), "    5      3      1    0",
                        "    5      2      3    0", "    1      2      5    0", "",
                        "# Set of Tetrahedra", "Tetrahedra", "2"}) {
    w.push_back(l);
  }
  w.insert(w.end(), tetrahedra.begin(), tetrahedra.end());
  w.push_back("");
  w.push_back("Corners");
  w.push_back(std::to_string(corners));
  for (int i = 1; i <= corners; i++) w.push_back("   " + std::to_string(i));
  if (edges) {
    for (const char *l : {"", "Edges", "1", "    2      4    8"}) w.push_back(l);
  }
  w.push_back("");
  w.push_back("End");
  return w;
}

}  // namespace

TEST(outmesh2medit, layoutofasmallmesh) {
  struct row {
    const char *switches;
    int firstnumber;
    bool attributes;
    std::vector<std::string> vertices, tetrahedra;
    bool edges;
  };
  const row rows[] = {
      {"pQ", 1, false,
       {"0  0  0    0", "1  0  0    0", "0  1  0    0", "0  0  1    0", "0  0  -1    0"},
       {"    1      2      3      4  0", "    2      1      3      5  0"}, true},
      // Numbered from 0 in the input: the file still counts from 1. -A gives
      // the tetrahedra their region attribute; -z1 swaps the first two corners.
      {"pAQz1", 0, true,
       {"0  0  0  0.5", "1  0  0  1.5", "0  1  0  2.5", "0  0  1  3.5", "0  0  -1  4.5"},
       {"    2      1      3      4  7.9000000000000004", "    1      2      3      5  8.9000000000000004"},
       true},
      // A point set: no Edges section, and the shared face has no marker.
      {"Q", 1, false,
       {"0  0  0    0", "1  0  0    0", "0  1  0    0", "0  0  1    0", "0  0  -1    0"},
       {"    1      2      3      4  0", "    2      1      3      5  0"}, false},
  };
  for (const row &w : rows) {
    SCOPED_TRACE(w.switches);
    twotets m(w.switches, w.firstnumber, w.attributes);
    std::string dir = harness::tempdir();
    std::string base = dir + "/out";
    std::string said = m.capture([&] { m.f.m.outmesh2medit(base.c_str()); });
    EXPECT_EQ(said, "");
    expectlines(harness::readfile(dir, "out.mesh"), expectedmedit(w.vertices, w.tetrahedra, 5, w.edges));
  }
}

// After duplicate points were removed (an STL input has many), only the
// input points still present are corners.
TEST(outmesh2medit, cornersareonlytheinputpointsleft) {
  std::string dir = harness::tempdir();
  harness::writefile(dir, "d.node",
                     "7 3 0 0\n1 0 0 0\n2 1 0 0\n3 0 1 0\n4 0 0 1\n5 0 0 -1\n6 1 0 0\n7 1 1 1\n");
  harness::runresult r = harness::runorvane(dir, "-g d.node");
  ASSERT_EQ(r.status, 0) << r.out;
  EXPECT_NE(r.out.find("Writing d.1.mesh.\n"), std::string::npos) << r.out;
  std::vector<std::string> got = harness::lines(harness::readfile(dir, "d.1.mesh"));
  auto at = std::find(got.begin(), got.end(), "Corners");
  ASSERT_NE(at, got.end());
  EXPECT_EQ(std::vector<std::string>(at, got.end()),
            (std::vector<std::string>{"Corners", "6", "   1", "   2", "   3", "   4", "   5", "   6", "",
                                      "End"}));
}

TEST(outmesh2medit, unwritablefileisreportedandtherungoeson) {
  twotets m("pQ");
  std::string said = m.capture([&] { m.f.m.outmesh2medit("/nonexistent/dir/out"); });
  EXPECT_EQ(said, "File I/O Error:  Cannot create file /nonexistent/dir/out.mesh.\n");
}

// The written file is a volume mesh the project's own reader takes back.
TEST(outmesh2medit, readsbackasavolumemesh) {
  twotets m("pQ", 0);
  std::string dir = harness::tempdir();
  std::string base = dir + "/back";
  m.f.m.outmesh2medit(base.c_str());
  orvaneio io;
  fflush(stdout);
  testing::internal::CaptureStdout();
  bool ok = io.load_medit(base.c_str(), 1);
  testing::internal::GetCapturedStdout();
  ASSERT_TRUE(ok);
  EXPECT_EQ(io.firstnumber, 1);
  ASSERT_EQ(io.numberofpoints, 5);
  EXPECT_EQ(io.pointlist[3 * 4 + 2], -1.0);
  ASSERT_EQ(io.numberoftetrahedra, 2);
  EXPECT_EQ(std::vector<int>(io.tetrahedronlist, io.tetrahedronlist + 8),
            (std::vector<int>{1, 2, 3, 4, 2, 1, 3, 5}));
  ASSERT_EQ(io.numberoftrianglefaces, 7);
  EXPECT_EQ(io.trianglefacemarkerlist[3], 5);
}

// A command-line run with -g and -k: the Medit file reads back with the
// project's reader, and its tetrahedra, like the VTK cells, are those of the
// element file written beside it.
TEST(outmesh2medit, commandlinefilesagreewiththeelementfile) {
  std::string dir = harness::tempdir();
  harness::writefile(dir, "p.node", "6 3 0 0\n1 0 0 0\n2 1 0 0\n3 0 1 0\n4 0 0 1\n5 0 0 -1\n6 1 1 1\n");
  harness::runresult r = harness::runorvane(dir, "-gkQ p.node");
  ASSERT_EQ(r.status, 0) << r.out;

  std::istringstream ele(harness::readfile(dir, "p.1.ele"));
  long ntets = 0, corners = 0, attributes = 0;
  ASSERT_TRUE(ele >> ntets >> corners >> attributes);
  std::vector<int> tets;
  for (long i = 0; i < ntets; i++) {
    int number, v;
    ASSERT_TRUE(ele >> number);
    for (int k = 0; k < 4; k++) {
      ASSERT_TRUE(ele >> v);
      tets.push_back(v);
    }
  }

  orvaneio io;
  fflush(stdout);
  testing::internal::CaptureStdout();
  bool ok = io.load_medit((dir + "/p.1.mesh").c_str(), 1);
  testing::internal::GetCapturedStdout();
  ASSERT_TRUE(ok);
  EXPECT_EQ(io.numberofpoints, 6);
  ASSERT_EQ(io.numberoftetrahedra, ntets);
  EXPECT_EQ(std::vector<int>(io.tetrahedronlist, io.tetrahedronlist + 4 * ntets), tets);
  // Every face once: hull faces plus four per tetrahedron, halved.
  EXPECT_GT(io.numberoftrianglefaces, 2 * ntets);

  std::vector<std::string> vtk = harness::lines(harness::readfile(dir, "p.1.vtk"));
  auto cells = std::find(vtk.begin(), vtk.end(), "CELLS " + std::to_string(ntets) + " " +
                                                     std::to_string(5 * ntets));
  ASSERT_NE(cells, vtk.end());
  for (long i = 0; i < ntets; i++) {
    std::istringstream cell(*(cells + 1 + i));
    int n, v;
    cell >> n;
    EXPECT_EQ(n, 4);
    for (int k = 0; k < 4; k++) {
      cell >> v;
      EXPECT_EQ(v, tets[4 * i + k] - 1);  // from 0
    }
  }
}
