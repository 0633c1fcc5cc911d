// incrementaldelaunay_test.cpp: the Delaunay and regular tetrahedralizations of
// point families under every insertion order, checked exactly; the same
// tetrahedra whatever the order; the messages and counts of rejected points.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <random>

#include "delaunay/delaunaycheck.h"
#include "harness.h"

using dtest::built;

namespace {

struct family {
  const char *name;
  std::vector<dtest::pt> pts;
  long tets;  // expected real tetrahedra, or -1 when not fixed
};

std::vector<family> families() {
  return {
      {"random", dtest::randompoints(400, 7), -1},
      {"lattice", dtest::lattice(6), 5 * 5 * 5 * 6},
      {"cospherical", dtest::cospherical(), -1},
      {"duplicates", dtest::withduplicates(200, 3), -1},
      {"near-degenerate", dtest::neardegenerate(5, 1e-13, 5), -1},
      {"on planes", dtest::onplanes(300, 11), -1},
  };
}

const char *const orders[] = {"Q", "Qb0", "Qb/1", "QX1", "Qb8/0.5/2/3", "Ql"};

}  // namespace

TEST(incrementaldelaunay, everyfamilyineveryorderisdelaunay) {
  for (const family &f : families()) {
    for (const char *sw : orders) {
      SCOPED_TRACE(std::string(f.name) + " -" + sw);
      built run(f.pts, sw);
      dtest::report r = dtest::checkdelaunay(*run.m);
      EXPECT_EQ(r.failure, "");
      // A lattice fills its cube: 6 tetrahedra per unit cell whatever the ties.
      if (f.tets >= 0) {
        EXPECT_EQ(r.tets, f.tets);
      }
      EXPECT_EQ(r.vertices + run.m->duplicatepointcount, static_cast<long>(f.pts.size()));
    }
  }
}

TEST(incrementaldelaunay, generalpositiongivesthesametetrahedraineveryorder) {
  std::vector<dtest::pt> pts = dtest::randompoints(500, 21);
  built first(pts, "Q");
  auto expected = dtest::tetset(*first.m);
  for (const char *sw : {"Qb0", "Qb/1", "Qb4/0.3/1/2"}) {
    SCOPED_TRACE(sw);
    built other(pts, sw);
    EXPECT_EQ(dtest::tetset(*other.m), expected);
  }
}

// Exact ties are broken by the point numbers alone, so the lattice gets the
// same tetrahedra whatever the insertion order.
TEST(incrementaldelaunay, tiesarebrokenthesamewayineveryorder) {
  std::vector<dtest::pt> pts = dtest::lattice(4);
  built first(pts, "Q");
  auto expected = dtest::tetset(*first.m);
  for (const char *sw : {"Qb0", "Qb/1"}) {
    SCOPED_TRACE(sw);
    built other(pts, sw);
    EXPECT_EQ(dtest::tetset(*other.m), expected);
  }
}

TEST(incrementaldelaunay, fourpointsmakeonetetrahedronandfourhullfaces) {
  // Given with positive orientation: the first two are swapped.
  std::vector<dtest::pt> pts = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, -1}};
  built run(pts, "Qb/1");
  dtest::report r = dtest::checkdelaunay(*run.m);
  EXPECT_EQ(r.failure, "");
  EXPECT_EQ(r.tets, 1);
  EXPECT_EQ(run.m->hullfacecount, 4);
}

TEST(incrementaldelaunay, weightedpointsgivetheregulartetrahedralization) {
  std::mt19937 gen(5);
  std::uniform_real_distribution<double> u(0.0, 0.05);
  std::vector<dtest::pt> pts = dtest::randompoints(300, 9);
  std::vector<double> weights;
  for (size_t i = 0; i < pts.size(); i++) weights.push_back(u(gen));
  // A heavy point inside makes its neighbours non-regular.
  pts.push_back({0.5, 0.5, 0.5});
  weights.push_back(0.2);
  for (const char *sw : {"Qw", "Qwb0", "Qwb/1"}) {
    SCOPED_TRACE(sw);
    built run(pts, sw, weights);
    dtest::report r = dtest::checkdelaunay(*run.m);
    EXPECT_EQ(r.failure, "");
    EXPECT_GT(run.m->nonregularpoints, 0);
    EXPECT_EQ(r.vertices + run.m->nonregularpoints, static_cast<long>(pts.size()));
  }
}

// Zero weights lift onto the paraboloid: the regular tetrahedralization of a
// cospherical set is then its Delaunay one, with every tie perturbed.
TEST(incrementaldelaunay, zeroweightsgivethedelaunaytetrahedra) {
  std::vector<dtest::pt> pts = dtest::lattice(4);
  built plain(pts, "Q");
  built lifted(pts, "Qw", std::vector<double>(pts.size(), 0.0));
  EXPECT_EQ(dtest::checkdelaunay(*lifted.m).failure, "");
  EXPECT_EQ(dtest::tetset(*lifted.m), dtest::tetset(*plain.m));
}

// ---- end to end ---------------------------------------------------------------

namespace {

int elementcount(const std::string &dir, const std::string &base) {
  std::string ele = harness::readfile(dir, base + ".1.ele");
  return ele.empty() ? -1 : std::atoi(ele.c_str());
}

}  // namespace

TEST(incrementaldelaunay, degeneratesetsendwithanexception) {
  struct row {
    const char *name;
    const char *nodes;
    const char *sw;
    const char *message;
  };
  const row rows[] = {
      {"identical", "3 3 0 0\n1 0 0 0\n2 1 0 0\n3 -1 0 0\n", "-QT0.6b/1",
       "Exception:  All vertices are (nearly) identical (Tol = 0.6).\n"},
      {"two points", "2 3 0 0\n1 0 0 0\n2 1 2 3\n", "-Q",
       "Exception:  All vertices are (nearly) collinear (Tol = 1e-08).\n"},
      {"collinear", "4 3 0 0\n1 0 0 0\n2 1 1 1\n3 2 2 2\n4 0.5 0.5 0.5\n", "-Q",
       "Exception:  All vertices are (nearly) collinear (Tol = 1e-08).\n"},
      {"coplanar", "5 3 0 0\n1 0 0 0\n2 1 0 0\n3 0 1 0\n4 1 1 0\n5 3 7 0\n", "-Q",
       "Exception:  All vertices are coplanar (Tol = 1e-08).\n"},
      // -T0 keeps no flat first tetrahedron: the exact test finds them coplanar.
      {"coplanar at -T0", "4 3 0 0\n1 0 0 0\n2 1 0 0\n3 0 1 0\n4 1 1 0\n", "-QT0",
       "Exception:  All vertices are coplanar (Tol = 0).\n"},
  };
  for (const row &r : rows) {
    SCOPED_TRACE(r.name);
    std::string dir = harness::tempdir();
    harness::writefile(dir, "in.node", r.nodes);
    harness::runresult run = harness::runorvane(dir, std::string(r.sw) + " in.node");
    EXPECT_EQ(run.status, 10);
    EXPECT_NE(run.out.find(r.message), std::string::npos) << run.out;
    EXPECT_FALSE(harness::fileexists(dir, "in.1.ele"));
  }
}

// Sets whose first edge is short: their first points span a thin triangle,
// yet every point kept apart lies far off its line or plane (1e-3 against a
// diagonal near 28), so a solid first tetrahedron is found.
TEST(incrementaldelaunay, ashortfirstedgedoesnotmakeasetflat) {
  struct row {
    const char *name, *nodes, *sw;
  };
  const row rows[] = {
      {"in input order", "4 3 0 0\n1 0 0 0\n2 0.001 0 0\n3 20 0.001 0\n4 0 0 20\n", "-Qb/1"},
      {"sorted", "5 3 0 0\n1 0 10000 0\n2 0 10000.003000000001 0\n3 0.0060000000000000001 10009.003000000001 0\n"
       "4 18.756 10007.878000000001 4.125\n5 18.756 10001.128000000001 4.125\n", "-Q"},
  };
  for (const row &r : rows) {
    SCOPED_TRACE(r.name);
    std::string dir = harness::tempdir();
    harness::writefile(dir, "in.node", r.nodes);
    harness::runresult run = harness::runorvane(dir, std::string(r.sw) + " in.node");
    EXPECT_EQ(run.status, 0) << run.out;
    EXPECT_GE(elementcount(dir, "in"), 1);
  }
}

TEST(incrementaldelaunay, atoleranceofzerostillgivesasolidfirsttetrahedron) {
  // In input order the first points repeat and lie in one plane.
  std::string dir = harness::tempdir();
  harness::writefile(dir, "in.node",
                     "6 3 0 0\n1 0 0 0\n2 0 0 0\n3 1 0 0\n4 0 1 0\n5 1 1 0\n6 0 0 1\n");
  harness::runresult run = harness::runorvane(dir, "-QT0b/1 in.node");
  EXPECT_EQ(run.status, 0) << run.out;
  EXPECT_EQ(elementcount(dir, "in"), 2);
}

TEST(incrementaldelaunay, coincidentpointsarewarnedaboutandleftout) {
  std::string nodes = "6 3 0 0\n1 0 0 0\n2 1 0 0\n3 0 1 0\n4 0 0 1\n5 1 1 1\n6 0 1 0\n";
  struct row {
    const char *sw;
    bool warned;
  };
  for (const row &r : {row{"-b/1", true}, row{"-Qb/1", false}}) {
    SCOPED_TRACE(r.sw);
    std::string dir = harness::tempdir();
    harness::writefile(dir, "in.node", nodes);
    harness::runresult run = harness::runorvane(dir, std::string(r.sw) + " in.node");
    EXPECT_EQ(run.out.find("Warning:  Point #6 is coincident with #3. Ignored!\n") !=
                  std::string::npos,
              r.warned)
        << run.out;
    if (r.sw[1] == 'Q') {
      EXPECT_EQ(run.status, 0);
    }
    std::string node = harness::readfile(dir, "in.1.node");
    EXPECT_EQ(std::atoi(node.c_str()), 5) << node;
  }
}

// A triangle soup repeats every shared corner; those repeats are expected and
// not warned about.
TEST(incrementaldelaunay, stlcornersarenotwarnedabout) {
  const char *const corners[4][3] = {{"0 0 0", "1 0 0", "0 1 0"},
                                     {"0 0 0", "0 1 0", "0 0 1"},
                                     {"0 0 0", "0 0 1", "1 0 0"},
                                     {"1 0 0", "0 0 1", "0 1 0"}};
  std::string stl = "solid t\n";
  for (const auto &tri : corners) {
    stl += "facet normal 0 0 0\nouter loop\n";
    for (const char *c : tri) stl += std::string("vertex ") + c + "\n";
    stl += "endloop\nendfacet\n";
  }
  stl += "endsolid t\n";
  std::string dir = harness::tempdir();
  harness::writefile(dir, "t.stl", stl);
  harness::runresult run = harness::runorvane(dir, "-p t.stl");
  ASSERT_NE(run.out.find("Delaunizing vertices...\n"), std::string::npos) << run.out;
  EXPECT_EQ(run.out.find("coincident"), std::string::npos) << run.out;
}

TEST(incrementaldelaunay, verboseordermessages) {
  std::string dir = harness::tempdir();
  harness::writefile(dir, "in.node", dtest::nodefile(dtest::randompoints(20, 1)));
  struct row {
    const char *sw;
    std::vector<const char *> lines;
  };
  const row rows[] = {
      {"-QV", {}},
      {"-V",
       {"Delaunizing vertices...\n", "  Permuting vertices.\n", "  Sorting vertices.\n",
        "  Incrementally inserting vertices.\n"}},
      {"-Vb0", {"  Permuting vertices.\n", "  Incrementally inserting vertices.\n"}},
      {"-Vb/1", {"  Using the input order.\n", "  Incrementally inserting vertices.\n"}},
  };
  for (const row &r : rows) {
    SCOPED_TRACE(r.sw);
    harness::runresult run = harness::runorvane(dir, std::string(r.sw) + " in.node");
    size_t at = 0;
    for (const char *line : r.lines) {
      size_t found = run.out.find(line, at);
      EXPECT_NE(found, std::string::npos) << line << run.out;
      if (found != std::string::npos) at = found;
    }
    if (std::string(r.sw) == "-QV") {
      EXPECT_EQ(run.out.find("Delaunizing"), std::string::npos);
    }
    if (std::string(r.sw) == "-Vb0") {
      EXPECT_EQ(run.out.find("  Sorting vertices."), std::string::npos);
    }
  }
}

// The per-point lines of -VVV; the given order of the first four points has
// positive orientation, so the first two are swapped.
TEST(incrementaldelaunay, verboseinsertionlines) {
  std::string dir = harness::tempdir();
  harness::writefile(dir, "in.node",
                     "5 3 0 0\n1 0 0 0\n2 0 0 1\n3 0 1 0\n4 1 0 0\n5 0.2 0.2 0.2\n");
  struct row {
    const char *sw;
    const char *line;
    bool shown;
  };
  const row rows[] = {
      {"-VVVb/1", "      Create init tet (2, 1, 3, 4)\n", true},
      {"-VVVb/1", "      Insert point 5\n", true},
      {"-VVVb0", "      Random sampling tetrahedra for searching point ", true},
      {"-VVb/1", "      Create init tet", false},
      {"-VVb/1", "      Insert point", false},
      {"-VVVb/1", "      Random sampling", false},
  };
  for (const row &r : rows) {
    SCOPED_TRACE(std::string(r.sw) + " " + r.line);
    harness::runresult run = harness::runorvane(dir, std::string(r.sw) + " in.node");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out.find(r.line) != std::string::npos, r.shown) << run.out;
  }
}

// A weighted point on an existing vertex: with a greater lifted height it is
// not regular, otherwise it is a duplicate; neither is an internal error.
TEST(incrementaldelaunay, weightedcoincidentpoints) {
  std::vector<dtest::pt> pts = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {1, 1, 1}, {1, 0, 0}};
  struct row {
    double weight;  // of the repeated point; the one it repeats has 0.1
    long duplicates, nonregular;
  };
  for (const row &r : {row{0.1, 1, 0}, row{0.0, 0, 1}, row{0.2, 1, 0}}) {
    SCOPED_TRACE(r.weight);
    std::vector<double> w = {0.1, 0.1, 0.1, 0.1, 0.1, r.weight};
    built run(pts, "Qwb/1", w);
    EXPECT_EQ(dtest::checkdelaunay(*run.m).failure, "");
    EXPECT_EQ(run.m->duplicatepointcount, r.duplicates);
    EXPECT_EQ(run.m->nonregularpoints, r.nonregular);
  }
  std::string dir = harness::tempdir();
  harness::writefile(dir, "in.node", dtest::nodefile(pts, {0.1, 0.1, 0.1, 0.1, 0.1, 0.1}));
  harness::runresult run = harness::runorvane(dir, "-wb/1 in.node");
  EXPECT_NE(run.out.find("Warning:  Point #6 is coincident with #2. Ignored!\n"), std::string::npos)
      << run.out;
  EXPECT_EQ(elementcount(dir, "in"), dtest::tetset(*built(pts, "Qb/1").m).size());
}

TEST(incrementaldelaunay, nonregularpointsarereportedatverbose) {
  // The centre point has a tiny weight among heavy corners: it is skipped.
  std::vector<dtest::pt> pts = {{0, 0, 0}, {2, 0, 0}, {0, 2, 0}, {0, 0, 2},
                                {2, 2, 2}, {0.5, 0.5, 0.5}};
  std::string dir = harness::tempdir();
  harness::writefile(dir, "in.node", dtest::nodefile(pts, {3, 3, 3, 3, 3, 0}));
  harness::runresult run = harness::runorvane(dir, "-wVb/1 in.node");
  EXPECT_NE(run.out.find("  Point #6 is non-regular, skipped.\n"), std::string::npos) << run.out;
  // Inserted first, the light point is removed by the heavy ones later.
  harness::writefile(dir, "late.node",
                     dtest::nodefile({{0, 0, 0}, {2, 0, 0}, {0, 2, 0}, {0, 0, 2}, {0.5, 0.5, 0.5},
                                      {2, 2, 2}},
                                     {1, 1, 1, 0.0, 0.0, 30}));
  run = harness::runorvane(dir, "-wVVb/1 late.node");
  EXPECT_NE(run.out.find("    Point #5 is non-regular after the insertion of #6.\n"),
            std::string::npos)
      << run.out;
}

// Plain arithmetic (-X) may give inconsistent signs on nearly cospherical
// points; the run may then stop as an internal error, but never crash.
TEST(incrementaldelaunay, plainarithmeticneverbreaksthemesh) {
  std::mt19937 gen(3);
  std::normal_distribution<double> g(0.0, 1.0);
  std::vector<dtest::pt> pts;
  for (int i = 0; i < 3000; i++) {
    double x = g(gen), y = g(gen), z = g(gen), r = std::sqrt(x * x + y * y + z * z);
    pts.push_back({x / r, y / r, z / r});
  }
  std::string dir = harness::tempdir();
  harness::writefile(dir, "sphere.node", dtest::nodefile(pts));
  harness::runresult run = harness::runorvane(dir, "-QX sphere.node");
  EXPECT_TRUE(run.status == 0 || run.status == 2) << run.status << run.out;
  if (run.status == 2) {
    EXPECT_NE(run.out.find("Internal error."), std::string::npos);
  }
}

// With -p an input point too close to a vertex is replaced by it; with -M the
// later point is inserted after the insertion's own warning.
TEST(incrementaldelaunay, closeinputpointswithplc) {
  std::vector<dtest::pt> pts = dtest::lattice(3);
  pts.push_back({2.0, 2.0, 2.0 - 1e-9});
  struct row {
    const char *sw;
    const char *warning;
    long duplicates;
  };
  const row rows[] = {
      {"pb/1",
       "Warning:  Point 28 is replaced by point 27.\n"
       "  Avoid creating a very short edge (len = 1e-09) (< 3.4641e-08).\n"
       "  You may try a smaller tolerance (-T) (current is 1e-08)\n"
       "  or use the option -M0/1 to avoid such replacement.\n",
       1},
      {"pMb/1", "Warning:  Two points, 28 and 27, are very close.\n", 0},
  };
  for (const row &r : rows) {
    SCOPED_TRACE(r.sw);
    testing::internal::CaptureStdout();
    built run(pts, r.sw);
    std::string out = testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find(r.warning), std::string::npos) << out;
    EXPECT_EQ(run.m->duplicatepointcount, r.duplicates);
    EXPECT_EQ(dtest::checkdelaunay(*run.m).failure, "");
  }
}
