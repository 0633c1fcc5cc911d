// delaunayrefinement_test.cpp: Delaunay refinement through the binary on a
// reconstructed unit cube (eight corners and the centre, tetrahedralized by
// a first run, refined with -r): the -S budget and its messages, the -D
// phases, the volume and radius-edge bounds, the checks, and repeatability.
// Every refined mesh is checked exactly against the cube.

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "harness.h"
#include "plccheck.h"

namespace {

using plccheck::xyz;

// A folder with cube.1.*: the Delaunay tetrahedralization of the cube's
// corners and centre, which -r reads back with its hull faces as facets.
std::string reconstructedcube() {
  std::string dir = harness::tempdir();
  harness::writefile(dir, "cube.node", harness::readfile(ORVANE_EXAMPLES, "cube.node"));
  harness::runresult r = harness::runorvane(dir, "-Q cube.node");
  EXPECT_EQ(0, r.status) << r.out;
  return dir;
}

double dist(const xyz &a, const xyz &b) {
  return std::sqrt((a[0] - b[0]) * (a[0] - b[0]) + (a[1] - b[1]) * (a[1] - b[1]) + (a[2] - b[2]) * (a[2] - b[2]));
}

// Circumradius over shortest edge of the tetrahedron T of MESH.
double radiusedge(const plccheck::mesh &mesh, const std::array<int, 4> &t) {
  const xyz &d = mesh.nodes[t[3]];
  double a[3][3], rhs[3];
  for (int i = 0; i < 3; i++) {
    for (int j = 0; j < 3; j++) a[i][j] = mesh.nodes[t[i]][j] - d[j];
    rhs[i] = 0.5 * (a[i][0] * a[i][0] + a[i][1] * a[i][1] + a[i][2] * a[i][2]);
  }
  // Cramer's rule: the centre c - d solves a (c - d) = rhs.
  auto det = [](double m[3][3]) {
    return m[0][0] * (m[1][1] * m[2][2] - m[1][2] * m[2][1]) - m[0][1] * (m[1][0] * m[2][2] - m[1][2] * m[2][0]) +
           m[0][2] * (m[1][0] * m[2][1] - m[1][1] * m[2][0]);
  };
  const double full = det(a);
  double x[3];
  for (int k = 0; k < 3; k++) {
    double m[3][3];
    for (int i = 0; i < 3; i++) {
      for (int j = 0; j < 3; j++) m[i][j] = j == k ? rhs[i] : a[i][j];
    }
    x[k] = det(m) / full;
  }
  const double r = std::sqrt(x[0] * x[0] + x[1] * x[1] + x[2] * x[2]);
  double shortest = 1e300;
  for (int i = 0; i < 4; i++) {
    for (int j = i + 1; j < 4; j++) shortest = std::min(shortest, dist(mesh.nodes[t[i]], mesh.nodes[t[j]]));
  }
  return r / shortest;
}

// The smallest dihedral angle of the tetrahedron T of MESH, in degrees.
double smallestdihedral(const plccheck::mesh &mesh, const std::array<int, 4> &t) {
  double smallest = 180.0;
  for (int i = 0; i < 4; i++) {
    for (int j = i + 1; j < 4; j++) {
      // The edge (i, j) and the two other corners k, l.
      int k = 0;
      while (k == i || k == j) k++;
      int l = 6 - i - j - k;
      const xyz &a = mesh.nodes[t[i]], &b = mesh.nodes[t[j]], &c = mesh.nodes[t[k]], &d = mesh.nodes[t[l]];
      double e[3], u[3], w[3];
      for (int q = 0; q < 3; q++) e[q] = b[q] - a[q];
      const double ee = e[0] * e[0] + e[1] * e[1] + e[2] * e[2];
      const double cu = ((c[0] - a[0]) * e[0] + (c[1] - a[1]) * e[1] + (c[2] - a[2]) * e[2]) / ee;
      const double du = ((d[0] - a[0]) * e[0] + (d[1] - a[1]) * e[1] + (d[2] - a[2]) * e[2]) / ee;
      for (int q = 0; q < 3; q++) {
        u[q] = c[q] - a[q] - cu * e[q];  // c's offset from the edge line
        w[q] = d[q] - a[q] - du * e[q];
      }
      const double cosine = (u[0] * w[0] + u[1] * w[1] + u[2] * w[2]) /
                            std::sqrt((u[0] * u[0] + u[1] * u[1] + u[2] * u[2]) * (w[0] * w[0] + w[1] * w[1] + w[2] * w[2]));
      smallest = std::min(smallest, std::acos(std::max(-1.0, std::min(1.0, cosine))) * 180.0 / M_PI);
    }
  }
  return smallest;
}

bool onboundary(const xyz &p) {
  for (double c : p) {
    if (c == 0.0 || c == 1.0) return true;
  }
  return false;
}

bool oncubeedge(const xyz &p) {
  int ends = 0;
  for (double c : p) ends += (c == 0.0 || c == 1.0) ? 1 : 0;
  return ends >= 2;
}

bool hasline(const std::string &out, const std::string &line) {
  for (const std::string &l : harness::lines(out)) {
    if (l == line) return true;
  }
  return false;
}

int countlines(const std::string &out, const std::string &line) {
  int n = 0;
  for (const std::string &l : harness::lines(out)) n += l == line ? 1 : 0;
  return n;
}

// Refines the reconstructed cube with SWITCHES; checks the exit, then the
// files against the cube exactly, and returns the mesh.
plccheck::mesh refine(const std::string &switches, std::string *out = nullptr, std::string *dirout = nullptr) {
  std::string dir = reconstructedcube();
  harness::runresult r = harness::runorvane(dir, switches + " cube.1");
  EXPECT_EQ(0, r.status) << r.out;
  if (out != nullptr) *out = r.out;
  if (dirout != nullptr) *dirout = dir;
  plccheck::mesh mesh = plccheck::loadmesh(dir, "cube.2");
  plccheck::options opt;
  opt.markers = false;  // the faces of the first run carry no markers
  opt.checkvolume = true;
  opt.volume = 1;
  plccheck::report rep = plccheck::check(plccheck::loadpoly(plccheck::fixturedir(), "cube"), mesh, opt);
  EXPECT_EQ("", rep.failure) << switches;
  return mesh;
}

TEST(delaunayrefinement, volumeandratiobounds) {
  std::string out;
  plccheck::mesh mesh = refine("-rqa0.001CCO0", &out);
  EXPECT_TRUE(hasline(out, "  In my studied opinion, the mesh appears to be consistent.")) << out;
  EXPECT_TRUE(hasline(out, "  Mesh boundaries connected correctly.")) << out;
  EXPECT_TRUE(hasline(out, "  Segments are connected properly.")) << out;
  EXPECT_TRUE(hasline(out, "  The mesh is Delaunay.")) << out;
  size_t good = 0;
  for (const auto &t : mesh.tets) {
    const double v = plccheck::tetvolume(mesh.nodes[t[0]], mesh.nodes[t[1]], mesh.nodes[t[2]], mesh.nodes[t[3]]).get_d();
    EXPECT_LE(std::fabs(v), 0.001);
    if (radiusedge(mesh, t) <= 2.0) good++;
  }
  EXPECT_GE(good * 100, mesh.tets.size() * 99);
  for (const auto &e : mesh.edges) EXPECT_LE(dist(mesh.nodes[e[0]], mesh.nodes[e[1]]), 0.1);
}

TEST(delaunayrefinement, phasesbylevel) {
  // -D1: the twelve edges, each of length 1, halved until their cubes are
  // below 0.001: 16 pieces, 15 points each.
  plccheck::mesh d1 = refine("-rqa0.001D1O0");
  EXPECT_EQ(9u + 12u * 15u, d1.nodes.size());
  for (size_t i = 9; i < d1.nodes.size(); i++) EXPECT_TRUE(oncubeedge(d1.nodes[i]));
  for (const auto &e : d1.edges) EXPECT_DOUBLE_EQ(0.0625, dist(d1.nodes[e[0]], d1.nodes[e[1]]));
  // -D2: the facets too, nothing inside.
  plccheck::mesh d2 = refine("-rqa0.001D2O0");
  EXPECT_GT(d2.nodes.size(), d1.nodes.size());
  for (size_t i = 9; i < d2.nodes.size(); i++) EXPECT_TRUE(onboundary(d2.nodes[i]));
}

TEST(delaunayrefinement, steinerbudget) {
  struct budgetcase {
    const char *switches;
    size_t nodes;
  };
  // The centre is an input vertex that reconstruction counts among the
  // Steiner points; the budget is the number of points the run adds.
  const budgetcase cases[] = {{"-rqa0.001S0VO0", 9}, {"-rqa0.001S1O0", 10}, {"-rqa0.001S5VO0", 14}};
  for (const budgetcase &c : cases) {
    SCOPED_TRACE(c.switches);
    std::string out;
    plccheck::mesh mesh = refine(c.switches, &out);
    EXPECT_EQ(c.nodes, mesh.nodes.size());
    const std::string limit = std::string(c.switches).substr(10, 1);
    EXPECT_TRUE(hasline(out, "Warnning:  The desired number of Steiner points (" + limit + ") is reached.")) << out;
  }
  // With -V every repair call after the budget is spent says so: all three
  // phases with -S0, the subface and tetrahedron phases with -S5 (the
  // segments need more than five points).
  std::string out;
  refine("-rqa0.001S0VO0", &out);
  EXPECT_EQ(3, countlines(out, "The desired number of Steiner points is reached.")) << out;
  EXPECT_TRUE(hasline(out, "  Added 0 Steiner points.")) << out;
  EXPECT_TRUE(hasline(out, "  Added 0 (0,0) Steiner points.")) << out;
  EXPECT_TRUE(hasline(out, "  Added 0 (0,0,0) Steiner points.")) << out;
  refine("-rqa0.001S5VO0", &out);
  EXPECT_TRUE(hasline(out, "  Added 5 Steiner points.")) << out;
  EXPECT_EQ(3, countlines(out, "The desired number of Steiner points is reached.")) << out;
}

TEST(delaunayrefinement, dihedralboundlinesandrepeatability) {
  std::string out, dir;
  plccheck::mesh mesh = refine("-rq1.414/10a0.001VO0", &out, &dir);
  for (const auto &t : mesh.tets) EXPECT_GE(smallestdihedral(mesh, t), 10.0);
  for (const char *line : {"Refining mesh...", "  Min radius-edge ratio = 1.414.", "  Min dihedral   angle  = 10.",
                           "  Splitting encroached subsegments.", "  Splitting encroached subfaces.",
                           "  Splitting bad quality tets."}) {
    EXPECT_TRUE(hasline(out, line)) << line << "\n" << out;
  }
  // A second run writes the same files, byte for byte.
  const std::string ele = harness::readfile(dir, "cube.2.ele"), node = harness::readfile(dir, "cube.2.node");
  harness::runresult again = harness::runorvane(dir, "-rq1.414/10a0.001VO0 cube.1");
  ASSERT_EQ(0, again.status);
  EXPECT_EQ(node, harness::readfile(dir, "cube.2.node"));
  EXPECT_EQ(ele, harness::readfile(dir, "cube.2.ele"));
}

}  // namespace

namespace {

TEST(delaunayrefinement, segmentlengthbound) {
  // The .var file bounds the edge from (0,0,0) to (1,0,0) to 0.3: its pieces
  // are quarters. Only that segment has a bound.
  std::string dir = reconstructedcube();
  harness::writefile(dir, "cube.1.var", "0\n1\n1 1 2 0.3\n");
  harness::runresult r = harness::runorvane(dir, "-rqO0 cube.1");
  ASSERT_EQ(0, r.status) << r.out;
  plccheck::mesh mesh = plccheck::loadmesh(dir, "cube.2");
  int pieces = 0;
  for (const auto &e : mesh.edges) {
    const xyz &a = mesh.nodes[e[0]], &b = mesh.nodes[e[1]];
    if (a[1] == 0 && a[2] == 0 && b[1] == 0 && b[2] == 0) {
      pieces++;
      EXPECT_DOUBLE_EQ(0.25, dist(a, b));
    }
  }
  EXPECT_EQ(4, pieces);
}

}  // namespace

namespace {

TEST(delaunayrefinement, sizesfromthemtrfile) {
  // Size 0.2 at the corners, 0.05 at the centre: no segment piece is longer
  // than twice the smaller size at its ends, at most 0.4.
  std::string dir = reconstructedcube();
  harness::writefile(dir, "cube.1.mtr", "9 1\n0.2\n0.2\n0.2\n0.2\n0.2\n0.2\n0.2\n0.2\n0.05\n");
  harness::runresult r = harness::runorvane(dir, "-rqmO0 cube.1");
  ASSERT_EQ(0, r.status) << r.out;
  plccheck::mesh mesh = plccheck::loadmesh(dir, "cube.2");
  EXPECT_GT(mesh.nodes.size(), 9u + 12u * 2u);
  for (const auto &e : mesh.edges) EXPECT_LE(dist(mesh.nodes[e[0]], mesh.nodes[e[1]]), 0.4);
}

}  // namespace

namespace {

TEST(delaunayrefinement, plccubetable) {
  struct tablecase {
    const char *switches;
    size_t nodes, faces, edges;
  };
  const tablecase cases[] = {
      {"-pq1.414O0", 8, 12, 12},
      {"-pq1.414a0.001D1O0", 188, 372, 192},
      {"-pq1.414a0.001S0O0", 8, 12, 12},
      {"-pq1.414a0.001S5O0", 13, 22, 17},
  };
  plccheck::options opt;
  opt.checkvolume = true;
  opt.volume = 1;
  for (const tablecase &c : cases) {
    SCOPED_TRACE(c.switches);
    plccheck::fixturerun run = plccheck::runfixture("cube", c.switches, opt);
    ASSERT_EQ(0, run.result.status) << run.result.out;
    EXPECT_EQ("", run.rep.failure);
    EXPECT_EQ(c.nodes, run.out.nodes.size());
    EXPECT_EQ(c.faces, run.out.faces.size());
    EXPECT_EQ(c.edges, run.out.edges.size());
  }
}

}  // namespace

namespace {

// A volume bound far below the tolerance cannot be met: a rebuilt mesh
// must stop with the small-feature exit as the PLC run of the same input
// does, not split on until its budget (or memory) is spent, nor break.
TEST(delaunayrefinement, rebuiltmeshstopsatasmallfeature) {
  for (const char *name : {"cube", "twistedstack"}) {
    SCOPED_TRACE(name);
    const plccheck::fixturerun first = plccheck::runfixture(name, "-pQ");
    ASSERT_EQ(0, first.result.status) << first.result.out;
    const harness::runresult plc = harness::runorvane(first.dir, std::string("-pqa1e-25S3000Q ") + name + ".poly");
    const harness::runresult rebuilt = harness::runorvane(first.dir, std::string("-rqa1e-25S3000Q ") + name + ".1");
    EXPECT_EQ(4, plc.status) << plc.out;
    EXPECT_EQ(4, rebuilt.status) << rebuilt.out;
    EXPECT_NE(rebuilt.out.find("Error:  A Steiner point falls within"), std::string::npos) << rebuilt.out;
  }
}

}  // namespace

// Merged with a strong merge angle, a bumpy lid is one curved facet that
// can pass by the far edge of a hull sliver (bumpylid): removing that
// sliver would make the edge a second time an edge of the facet, so the
// sliver stays. The surface cavity of a split in such a facet can come back
// to one of its corners from another side (bumpylid2): the subface that
// would close it so stays out. Refinement meshes both boxes.
TEST(delaunayrefinement, curvedmergedfacets) {
  for (const char *name : {"bumpylid", "bumpylid2"}) {
    for (const char *angle : {"165", "170", "175"}) {
      SCOPED_TRACE(std::string(name) + " -p" + angle);
      const std::string dir = harness::tempdir();
      harness::writefile(dir, "lid.poly", harness::readfile(plccheck::fixturedir(), std::string(name) + ".poly"));
      const harness::runresult r = harness::runorvane(dir, std::string("-p") + angle + "qa0.001Q lid.poly");
      ASSERT_EQ(0, r.status) << r.out;
      plccheck::options opt;
      opt.bentmerge = true;
      const plccheck::report rep =
          plccheck::check(plccheck::loadpoly(plccheck::fixturedir(), name), plccheck::loadmesh(dir, "lid.1"), opt);
      EXPECT_EQ("", rep.failure);
    }
  }
}
