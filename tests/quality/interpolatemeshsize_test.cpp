// interpolatemeshsize_test.cpp: sizes read off a background mesh (-m)
// through the binary: points on a background vertex, edge and face and
// inside it get the linear interpolation of its sizes; a point outside is
// reported and keeps the size it had.

#include <gtest/gtest.h>

#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "harness.h"

namespace {

// One background tetrahedron whose sizes are 10 + x + 2y + 3z at its corners.
const char *bgnode = "4 3 0 0\n1 -1 -1 -1\n2 5 -1 -1\n3 -1 5 -1\n4 -1 -1 5\n";
const char *bgele = "1 4 0\n1 1 2 3 4\n";
const char *bgmtr = "4 1\n4\n10\n16\n22\n";

// Points on background vertex 1, on edge 1-2, on face 1-2-3, inside, outside.
const char *mainnode = "5 3 0 0\n1 -1 -1 -1\n2 2 -1 -1\n3 1 1 -1\n4 0 0 0\n5 9 9 9\n";

std::vector<double> sizes(const std::string &mtr) {
  std::vector<double> v;
  std::istringstream s(mtr);
  int n = 0, k = 0;
  s >> n >> k;
  for (int i = 0; i < n; i++) {
    double x = 0;
    s >> x;
    v.push_back(x);
  }
  return v;
}

bool hasline(const std::string &out, const std::string &line) {
  for (const std::string &l : harness::lines(out)) {
    if (l == line) return true;
  }
  return false;
}

TEST(interpolatemeshsize, sizesfromthebackgroundmesh) {
  struct sizecase {
    const char *inputmtr;  // sizes of the main mesh, or null
    double outside;        // the size the outside point keeps
  } cases[] = {{nullptr, 0.0}, {"5 1\n1\n2\n3\n4\n5\n", 5.0}};
  for (const sizecase &c : cases) {
    SCOPED_TRACE(c.outside);
    std::string dir = harness::tempdir();
    harness::writefile(dir, "t.node", mainnode);
    ASSERT_EQ(0, harness::runorvane(dir, "-Q t").status);
    harness::writefile(dir, "t.1.b.node", bgnode);
    harness::writefile(dir, "t.1.b.ele", bgele);
    harness::writefile(dir, "t.1.b.mtr", bgmtr);
    if (c.inputmtr != nullptr) harness::writefile(dir, "t.1.mtr", c.inputmtr);
    harness::runresult r = harness::runorvane(dir, "-rmVC t.1");
    ASSERT_EQ(0, r.status) << r.out;
    EXPECT_TRUE(hasline(r.out, "Interpolating mesh size ...")) << r.out;
    EXPECT_TRUE(hasline(r.out, "Warnning:  Failed to locate point 5 in source mesh.")) << r.out;
    EXPECT_TRUE(hasline(r.out, "  Interoplated 4 points.")) << r.out;
    EXPECT_TRUE(hasline(r.out, "  Size rangle [4, 10].")) << r.out;
    EXPECT_TRUE(hasline(r.out, "  Mesh boundaries connected correctly.")) << r.out;
    std::vector<double> v = sizes(harness::readfile(dir, "t.2.mtr"));
    ASSERT_EQ(5u, v.size());
    EXPECT_DOUBLE_EQ(4.0, v[0]);
    EXPECT_DOUBLE_EQ(7.0, v[1]);
    EXPECT_DOUBLE_EQ(10.0, v[2]);
    EXPECT_DOUBLE_EQ(10.0, v[3]);
    EXPECT_EQ(c.outside, v[4]);

    r = harness::runorvane(dir, "-rmQ t.1");
    ASSERT_EQ(0, r.status) << r.out;
    EXPECT_EQ(std::string::npos, r.out.find("Warnning")) << r.out;
  }
}

// The size range prints with all 17 digits.
TEST(interpolatemeshsize, sizerangeprintsseventeendigits) {
  std::string dir = harness::tempdir();
  harness::writefile(dir, "t.node", "4 3 0 0\n1 0 0 0\n2 1 0 0\n3 0 1 0\n4 0 0 1\n");
  harness::writefile(dir, "t.b.node", bgnode);
  harness::writefile(dir, "t.b.ele", bgele);
  harness::writefile(dir, "t.b.mtr", "4 1\n0.1\n0.1\n0.1\n0.30000000000000004\n");
  harness::runresult r = harness::runorvane(dir, "-mV t");
  ASSERT_EQ(0, r.status) << r.out;
  EXPECT_TRUE(hasline(r.out, "  Interoplated 4 points.")) << r.out;
  // Sizes 0.1 + 0.2 / 6 and 0.1 + 0.4 / 6, neither of which is short in
  // decimal.
  std::smatch m;
  ASSERT_TRUE(std::regex_search(r.out, m, std::regex("  Size rangle \\[0\\.(\\d+), 0\\.(\\d+)\\]\\.\n")))
      << r.out;
  EXPECT_EQ(17u, m[1].str().size()) << m[0];
  EXPECT_EQ(17u, m[2].str().size()) << m[0];
  EXPECT_EQ("1333333333333", m[1].str().substr(0, 13));
  EXPECT_EQ("1666666666666", m[2].str().substr(0, 13));
}

// A background mesh that is there but unusable is the user's error: elements
// missing, empty or rejected, a flat tetrahedron, a point that is not a
// finite number. Each ends with code 10 and names the background mesh.
TEST(interpolatemeshsize, unusablebackgroundmeshisaninputerror) {
  const char *flatnode = "5 3 0 0\n1 -1 -1 -1\n2 5 -1 -1\n3 -1 5 -1\n4 -1 -1 5\n5 1 1 -1\n";
  struct badcase {
    const char *name;
    const char *node;
    const char *ele;  // null: no element file
    const char *message;
  } cases[] = {
      {"no element file", bgnode, nullptr, "Error:  Cannot read the background mesh t.b (-m)"},
      {"empty element file", bgnode, "", "Error:  Cannot read the background mesh t.b (-m)"},
      {"three corners", bgnode, "1 3 0\n1 1 2 3\n", "Error:  Cannot read the background mesh t.b (-m)"},
      {"infinite coordinate", "4 3 0 0\n1 -1 -1 -1\n2 5 -1 -1\n3 -1 5 -1\n4 -1 -1 1e400\n", bgele,
       "Error:  Cannot read the background mesh t.b (-m)"},
      {"flat tetrahedron", flatnode, "2 4 0\n1 1 2 3 4\n2 1 2 5 3\n",
       "Error:  Tetrahedron 2 of the background mesh t.b (-m) is degenerate: its corners"},
  };
  for (const badcase &c : cases) {
    SCOPED_TRACE(c.name);
    std::string dir = harness::tempdir();
    harness::writefile(dir, "t.node", mainnode);
    harness::writefile(dir, "t.b.node", c.node);
    if (c.ele != nullptr) harness::writefile(dir, "t.b.ele", c.ele);
    harness::runresult r = harness::runorvane(dir, "-m t");
    EXPECT_EQ(10, r.status) << r.out;
    EXPECT_NE(std::string::npos, r.out.find(c.message)) << r.out;
    EXPECT_EQ(std::string::npos, r.out.find("Internal error")) << r.out;
  }
  // No background mesh at all: the run goes on without sizes.
  std::string dir = harness::tempdir();
  harness::writefile(dir, "t.node", mainnode);
  EXPECT_EQ(0, harness::runorvane(dir, "-mQ t").status);
}

// -c keeps the exterior of the mesh being built; the background mesh has
// none and is read as without -c.
TEST(interpolatemeshsize, keepconvexhullappliestothemainmeshonly) {
  std::string dir = harness::tempdir();
  harness::writefile(dir, "t.node", mainnode);
  ASSERT_EQ(0, harness::runorvane(dir, "-Q t").status);
  // The same tetrahedra with a region attribute, as -rc needs.
  std::vector<std::string> rows = harness::lines(harness::readfile(dir, "t.1.ele"));
  std::string ele = "";
  int n = std::stoi(rows[0]);
  ele += std::to_string(n) + " 4 1\n";
  for (int i = 1; i <= n; i++) ele += rows[i] + " 1\n";
  harness::writefile(dir, "t.1.ele", ele);
  harness::writefile(dir, "t.1.b.node", bgnode);
  harness::writefile(dir, "t.1.b.ele", bgele);
  harness::writefile(dir, "t.1.b.mtr", bgmtr);
  harness::runresult r = harness::runorvane(dir, "-rcmVC t.1");
  ASSERT_EQ(0, r.status) << r.out;
  EXPECT_TRUE(hasline(r.out, "  Interoplated 4 points.")) << r.out;
  EXPECT_EQ(5u, sizes(harness::readfile(dir, "t.2.mtr")).size());
}

}  // namespace
