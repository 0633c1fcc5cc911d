// incrementalflip_test.cpp: construction by flips (-l): every point split
// into its element and Lawson-flipped, the hull grown by hull flips. Checked
// exactly, and against the cavity construction where the answer is unique.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <random>
#include <set>

#include "delaunay/delaunaycheck.h"
#include "harness.h"

using dtest::built;

namespace {

// Each point lies outside the hull of the points before it: radii grow by
// more than the hull of the earlier ones can reach.
std::vector<dtest::pt> growingspiral(int n) {
  std::vector<dtest::pt> pts;
  double r = 1.0;
  for (int k = 0; k < n; k++, r *= 1.15) {
    double z = -1.0 + 2.0 * (k * 0.618034 - std::floor(k * 0.618034));
    double s = std::sqrt(1.0 - z * z), phi = k * 2.399963;
    pts.push_back({r * s * std::cos(phi), r * s * std::sin(phi), r * z});
  }
  return pts;
}

std::vector<double> smallweights(size_t n, unsigned seed) {
  std::mt19937 gen(seed);
  std::uniform_real_distribution<double> u(0.0, 0.002);
  std::vector<double> w;
  for (size_t i = 0; i < n; i++) w.push_back(u(gen));
  return w;
}

}  // namespace

// Point families with exact ties, in every insertion order, and the input
// orders in which every point lies outside the current hull.
TEST(incrementalflip, constructionbyflipsisdelaunay) {
  struct Case {
    const char *name;
    std::vector<dtest::pt> pts;
    const char *switches;
    std::vector<double> weights;
    long tets;  // expected real tetrahedra, or -1
  };
  const std::vector<dtest::pt> random = dtest::randompoints(200, 13);
  const Case cases[] = {
      {"random", random, "Ql", {}, -1},
      {"lattice", dtest::lattice(5), "Ql", {}, 4 * 4 * 4 * 6},
      {"lattice, random order", dtest::lattice(5), "Qlb0", {}, 4 * 4 * 4 * 6},
      {"cospherical", dtest::cospherical(), "Ql", {}, -1},
      {"cospherical, input order (each point outside the hull)",
       dtest::cospherical(),
       "Qlb/1",
       {},
       -1},
      {"growing spiral, input order (each point outside the hull)",
       growingspiral(40),
       "Qlb/1",
       {},
       -1},
      {"duplicates", dtest::withduplicates(150, 4), "Ql", {}, -1},
      {"on planes", dtest::onplanes(200, 6), "Ql", {}, -1},
      {"near-degenerate", dtest::neardegenerate(5, 1e-13, 5), "Ql", {}, -1},
      {"lattice, static filters off", dtest::lattice(4), "QlX1", {}, 3 * 3 * 3 * 6},
      {"weighted", random, "Qlw", smallweights(random.size(), 2), -1},
      {"weighted lattice", dtest::lattice(4), "Qlwb/1", smallweights(64, 3), -1},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    built run(c.pts, c.switches, c.weights);
    dtest::report r = dtest::checkdelaunay(*run.m);
    EXPECT_EQ(r.failure, "");
    if (c.tets >= 0) {
      EXPECT_EQ(r.tets, c.tets);
    }
    EXPECT_EQ(r.vertices + run.m->duplicatepointcount + run.m->nonregularpoints,
              static_cast<long>(c.pts.size()));
    EXPECT_GT(run.m->flip23total + run.m->flip32total, 0);
    EXPECT_EQ(run.m->lawsonstacktop, nullptr);
    // No queued face or tested tetrahedron, no marked point is left behind.
    orvanemesh &m = *run.m;
    long marked = 0;
    m.tetpool->traversalinit();
    for (tetrahedron t = m.alltetrahedrontraverse(); t; t = m.alltetrahedrontraverse())
      marked += (m.tetflags(t) & 0x3f) != 0;
    m.pointpool->traversalinit();
    for (point p = m.pointtraverse(); p; p = m.pointtraverse())
      marked += (m.pointtypeflags(p) & 0xff) != 0;
    EXPECT_EQ(marked, 0);
  }
}

// In general position the Delaunay (regular) tetrahedralization is unique:
// flips and cavities give the same tetrahedra; equal weights give the
// unweighted ones.
TEST(incrementalflip, samestetrahedraasthecavityconstruction) {
  const std::vector<dtest::pt> pts = dtest::randompoints(400, 31);
  const std::vector<double> weights = smallweights(pts.size(), 8);
  built plain(pts, "Q"), weighted(pts, "Qw", weights);
  const auto expected = dtest::tetset(*plain.m);
  for (const char *sw : {"Ql", "Qlb0", "Qlb/1"}) {
    SCOPED_TRACE(sw);
    built run(pts, sw);
    EXPECT_EQ(dtest::tetset(*run.m), expected);
  }
  built flipweighted(pts, "Qlw", weights);
  EXPECT_EQ(dtest::tetset(*flipweighted.m), dtest::tetset(*weighted.m));
  built equalweights(pts, "Qlw", std::vector<double>(pts.size(), 0.01));
  EXPECT_EQ(dtest::tetset(*equalweights.m), expected);
}

namespace {
// The tetrahedra of an element file as sorted corner numbers.
std::set<std::array<int, 4>> elements(const std::string &text) {
  std::set<std::array<int, 4>> tets;
  std::vector<std::string> rows = harness::lines(text);
  for (size_t i = 1; i < rows.size(); i++) {
    std::array<int, 4> c;
    int n;
    if (rows[i].empty() || rows[i][0] == '#') continue;
    if (std::sscanf(rows[i].c_str(), "%d %d %d %d %d", &n, &c[0], &c[1], &c[2], &c[3]) != 5)
      continue;
    std::sort(c.begin(), c.end());
    tets.insert(c);
  }
  return tets;
}
}  // namespace

TEST(incrementalflip, commandlinewritesthesamemesh) {
  std::string dir = harness::tempdir();
  harness::writefile(dir, "pts.node", dtest::nodefile(dtest::randompoints(300, 17)));
  harness::runresult byflips = harness::runorvane(dir, "-lQ pts.node");
  ASSERT_EQ(byflips.status, 0) << byflips.out;
  std::string flipped = harness::readfile(dir, "pts.1.ele");
  harness::runresult bycavities = harness::runorvane(dir, "-Q pts.node");
  ASSERT_EQ(bycavities.status, 0) << bycavities.out;
  std::set<std::array<int, 4>> expected = elements(harness::readfile(dir, "pts.1.ele"));
  EXPECT_GT(expected.size(), 300u);
  EXPECT_EQ(elements(flipped), expected);
}

// Five weighted points whose fourth-inserted one becomes redundant when the
// heavy last one arrives: the cavity construction drops it, and the flip
// construction removes it by flips, so both write the same regular
// tetrahedralization and neither folds a tetrahedron over another; so do
// random weighted points.
TEST(incrementalflip, redundantweightedvertexisremovedbyflips) {
  const char *nodes =
      "5 3 1 0\n"
      "1 0.4949826938891777 0.19223084224268217 0.8305212736329717 0.0\n"
      "2 0.6201679619366842 0.3772051342407533 0.6608431716118325 0.01\n"
      "3 0.23441919454411098 0.08605490995631015 0.9033919770249825 0.08\n"
      "4 0.2856532302299146 0.3566967387127844 0.8780765043655034 0.0\n"
      "5 0.5097908203084482 0.07142083203883498 0.9032206301146894 0.08\n";
  // And 400 random points with random weights, many of them redundant.
  std::vector<double> weights;
  unsigned state = 5;
  for (int i = 0; i < 400; i++) {
    state = state * 1103515245u + 12345u;
    weights.push_back((state >> 8) % 1000 * 0.00008);
  }
  const std::string inputs[2] = {nodes, dtest::nodefile(dtest::randompoints(400, 5), weights)};
  for (const std::string &input : inputs) {
    std::set<std::array<int, 4>> results[2];
    const char *switches[2] = {"-wCC", "-wlVVCC"};
    for (int k = 0; k < 2; k++) {
      SCOPED_TRACE(switches[k]);
      std::string dir = harness::tempdir();
      harness::writefile(dir, "w.node", input);
      harness::runresult r = harness::runorvane(dir, std::string(switches[k]) + " w.node");
      EXPECT_EQ(r.status, 0) << r.out;
      EXPECT_EQ(r.out.find("!!"), std::string::npos) << r.out;
      EXPECT_NE(r.out.find("Skipped non-regular points: "), std::string::npos) << r.out;
      if (k == 1) {
        EXPECT_NE(r.out.find("is non-regular after the insertion of #"), std::string::npos);
      }
      results[k] = elements(harness::readfile(dir, "w.1.ele"));
    }
    EXPECT_FALSE(results[0].empty());
    EXPECT_EQ(results[1], results[0]);
  }
}
