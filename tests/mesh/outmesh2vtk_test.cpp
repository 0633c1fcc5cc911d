// outmesh2vtk_test.cpp: the VTK writer on a mesh built by hand: the layout
// line by line with and without cell data, references from 0 whatever the
// input's first number, the -o2 refusal and a file that cannot be created.

#include <gtest/gtest.h>

#include <sstream>

#include "harness.h"
#include "twotets.h"

TEST(outmesh2vtk, layoutofasmallmesh) {
  struct row {
    const char *switches;
    int firstnumber;
    std::vector<std::string> cells, celldata;
  };
  const row rows[] = {
      {"pQ", 1, {"4     0    1    2    3", "4     1    0    2    4"}, {}},
      {"pAQz1", 0, {"4     1    0    2    3", "4     0    1    2    4"},
       {"CELL_DATA 2", "SCALARS cell_scalars int 1", "LOOKUP_TABLE default", "7", "8", ""}},
  };
  for (const row &w : rows) {
    SCOPED_TRACE(w.switches);
    twotets m(w.switches, w.firstnumber);
    std::string dir = harness::tempdir();
    std::string base = dir + "/out";
    EXPECT_EQ(m.capture([&] { m.f.m.outmesh2vtk(base.c_str()); }), "");
    std::vector<std::string> want = {"# vtk DataFile Version 2.0", "Unstructured Grid", "ASCII",
                                     "DATASET UNSTRUCTURED_GRID", "POINTS 5 double", "0 0 0", "1 0 0",
                                     "0 1 0", "0 0 1", "0 0 -1", "", "CELLS 2 10"};
    want.insert(want.end(), w.cells.begin(), w.cells.end());
    for (const char *l : {"", "CELL_TYPES 2", "10", "10", ""}) want.push_back(l);
    want.insert(want.end(), w.celldata.begin(), w.celldata.end());
    expectlines(harness::readfile(dir, "out.vtk"), want);
  }
}

TEST(outmesh2vtk, refusalsandfailures) {
  twotets m("pQ");
  m.f.b.order = 2;
  std::string dir = harness::tempdir();
  std::string base = dir + "/out";
  EXPECT_EQ(m.capture([&] { m.f.m.outmesh2vtk(base.c_str()); }),
            "  Write VTK not implemented for order 2 elements \n");
  EXPECT_TRUE(harness::listfiles(dir).empty());
  m.f.b.order = 1;
  m.f.b.quiet = 0;
  EXPECT_EQ(m.capture([&] { m.f.m.outmesh2vtk("/nonexistent/dir/out"); }),
            "Writing /nonexistent/dir/out.vtk.\n"
            "File I/O Error:  Cannot create file /nonexistent/dir/out.vtk.\n");
}

// The written grid read back by a reader of its own: counts agree with the
// items that follow, every cell is a tetrahedron of valid point references.
TEST(outmesh2vtk, readsbackasanunstructuredgrid) {
  twotets m("pAQ", 1);
  std::string dir = harness::tempdir();
  m.f.m.outmesh2vtk((dir + "/g").c_str());
  std::istringstream in(harness::readfile(dir, "g.vtk"));
  std::string line, word, type;
  for (int i = 0; i < 4; i++) std::getline(in, line);
  EXPECT_EQ(line, "DATASET UNSTRUCTURED_GRID");
  long npoints = 0, ncells = 0, size = 0, ntypes = 0, ndata = 0;
  ASSERT_TRUE(in >> word >> npoints >> type);
  EXPECT_EQ(word + type, "POINTSdouble");
  std::vector<double> xyz(3 * npoints);
  for (double &v : xyz) ASSERT_TRUE(in >> v);
  ASSERT_TRUE(in >> word >> ncells >> size);
  EXPECT_EQ(word, "CELLS");
  EXPECT_EQ(size, 5 * ncells);
  for (long c = 0; c < ncells; c++) {
    int n;
    ASSERT_TRUE(in >> n);
    EXPECT_EQ(n, 4);
    for (int k = 0; k < n; k++) {
      long v;
      ASSERT_TRUE(in >> v);
      EXPECT_TRUE(v >= 0 && v < npoints) << v;
    }
  }
  ASSERT_TRUE(in >> word >> ntypes);
  EXPECT_EQ(word, "CELL_TYPES");
  EXPECT_EQ(ntypes, ncells);
  for (long c = 0; c < ntypes; c++) {
    int t;
    ASSERT_TRUE(in >> t);
    EXPECT_EQ(t, 10);
  }
  ASSERT_TRUE(in >> word >> ndata);
  EXPECT_EQ(word, "CELL_DATA");
  EXPECT_EQ(ndata, ncells);
  EXPECT_EQ(xyz[3 * 4 + 2], -1.0);
}
