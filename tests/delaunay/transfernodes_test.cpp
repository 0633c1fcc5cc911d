// transfernodes_test.cpp: point records made from the container: weights and
// lifted heights, size values within the reserved slots, surface parameters,
// the box and the trivial-set error.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "delaunay/delaunaycheck.h"
#include "harness.h"

namespace {

// Transfers POINTS under SWITCHES with the container fields set by FILL.
struct transfer {
  // The mesh is built on the addresses of b and in, so they live beside it as members; the
  // destructor body deletes m while both still exist.
  orvanebehavior b;
  orvaneio in;
  orvanemesh *m = nullptr;
  // Order matters: fill runs after setinput, so it can add to or override the container, and
  // before the mesh is made from it. initializepools has to come before transfernodes, which puts
  // its records into the point pool.
  template <class F>
  transfer(const std::vector<dtest::pt> &pts, const char *switches, F fill) {
    dtest::setinput(b, in, switches, pts);
    fill(in);
    m = new orvanemesh(&b, &in, nullptr);
    m->initializepools();
    m->transfernodes();
  }
  ~transfer() { delete m; }
  // Restarts the pool's traversal, so a repeated call returns the same record; the tests rely on
  // it being the first input point.
  point first() {
    m->pointpool->traversalinit();
    return m->pointtraverse();
  }
};

const std::vector<dtest::pt> square = {{1, 2, 3}, {-2, 0, 1}, {0, 5, -1}, {4, 1, 0}};

}  // namespace

TEST(transfernodes, liftedheightsofbothweightforms) {
  struct row {
    const char *sw;
    bool attributes;
    double height;  // of the first point (1, 2, 3)
  };
  // For (1, 2, 3), |p|^2 is 14, so the rows expect 13.5, 0.5, 11 and 3. These are exact in binary,
  // so the check needs no tolerance. The fallback 3 is the largest |coordinate| of this point, not
  // the 5 found elsewhere in the set.
  const row rows[] = {
      {"Qw", true, 1 + 4 + 9 - 0.5},   // |p|^2 - weight
      {"Qw1", true, 0.5},              // the weight is the height
      {"Qw", false, 1 + 4 + 9 - 3.0},  // no weights: the largest |coordinate|
      {"Qw1", false, 3.0},
  };
  for (const row &r : rows) {
    SCOPED_TRACE(std::string(r.sw) + (r.attributes ? " weights" : " none"));
    transfer t(square, r.sw, [&](orvaneio &in) {
      if (!r.attributes) return;
      in.numberofpointattributes = 1;
      in.pointattributelist = new double[4]{0.5, 1, 2, 3};
    });
    EXPECT_EQ(t.first()[3], r.height);
  }
}

TEST(transfernodes, sizevaluesstaywithinthereservedslots) {
  // -q reserves one size value and, as it implies -p, the insertion radius
  // after it; a side file with six values per point must not overwrite the
  // radius, the point's links, its number or its kind.
  transfer t(square, "Qq", [](orvaneio &in) {
    // Six values for each of 4 points make 24. Just the first is 0.25 and the rest are 1e300, so a
    // surplus value written past the size slot would show in the fields checked below.
    in.numberofpointmtrs = 6;
    in.pointmtrlist = new double[24];
    for (int i = 0; i < 24; i++) in.pointmtrlist[i] = 1e300;
    in.pointmtrlist[0] = 0.25;
  });
  ASSERT_EQ(t.m->metricsize, 2);
  ASSERT_EQ(t.m->trackinsertradius, 1);
  point p = t.first();
  EXPECT_EQ(t.m->pointmetric(p)[0], 0.25);
  EXPECT_EQ(t.m->pointinsradius(p), 0.0);
  EXPECT_EQ(t.m->pointtotet(p), nullptr);
  EXPECT_EQ(t.m->pointtopoint(p), nullptr);
  EXPECT_EQ(t.m->pointindex(p), 0);
  EXPECT_EQ(t.m->pointtype(p), PT_UNUSED);
}

TEST(transfernodes, surfaceparameterswhengivenandskippedwhennot) {
  transfer with(square, "Qs", [](orvaneio &in) {
    in.pointparamlist = new orvaneio::pointparam[4];
    // Types 0, 1 and 2 map to kinds of their own; 7 lies outside that range and must give
    // PT_UNUSED. uv and tag differ from point to point, so a mixed-up record would be noticed.
    const int types[4] = {0, 1, 2, 7};
    for (int i = 0; i < 4; i++) {
      in.pointparamlist[i].uv[0] = i;
      in.pointparamlist[i].uv[1] = -i;
      in.pointparamlist[i].tag = 10 + i;
      in.pointparamlist[i].type = types[i];
    }
  });
  const enum verttype kinds[4] = {PT_CORNER, PT_SEGSTEINER, PT_FACETSTEINER, PT_UNUSED};
  with.m->pointpool->traversalinit();
  for (int i = 0; i < 4; i++) {
    point p = with.m->pointtraverse();
    EXPECT_EQ(with.m->pointparams(p)[0], i);
    EXPECT_EQ(with.m->pointparams(p)[1], -i);
    EXPECT_EQ(with.m->pointgeomtag(p), 10 + i);
    EXPECT_EQ(with.m->pointtype(p), kinds[i]);
  }
  // -s on input without surface parameters: nothing to copy.
  transfer without(square, "Qs", [](orvaneio &) {});
  EXPECT_EQ(without.m->pointtype(without.first()), PT_UNUSED);
}

TEST(transfernodes, boxdiagonalandtooclosedistance) {
  transfer t(square, "QT1e-3", [](orvaneio &) {});
  EXPECT_EQ(t.m->bboxxmin, -2);
  EXPECT_EQ(t.m->bboxxmax, 4);
  EXPECT_EQ(t.m->bboxymin, 0);
  EXPECT_EQ(t.m->bboxymax, 5);
  EXPECT_EQ(t.m->bboxzmin, -1);
  EXPECT_EQ(t.m->bboxzmax, 3);
  // The box sides are 6, 5 and 4, so the diagonal is sqrt(77), about 8.775. The -T factor is
  // relative to it: 1e-3 gives a distance of about 0.008775.
  EXPECT_DOUBLE_EQ(t.m->bboxdiagonal, std::sqrt(36.0 + 25.0 + 16.0));
  EXPECT_DOUBLE_EQ(t.m->tooclosedistance, 1e-3 * std::sqrt(77.0));
}

TEST(transfernodes, apointsetwithoutextentisaninputerror) {
  std::string dir = harness::tempdir();
  harness::writefile(dir, "same.node", "3 3 0 0\n1 1 1 1\n2 1 1 1\n3 1 1 1\n");
  harness::writefile(dir, "none.node", "0 3 0 0\n");
  for (const char *name : {"same.node", "none.node"}) {
    SCOPED_TRACE(name);
    harness::runresult r = harness::runorvane(dir, std::string("-Q ") + name);
    EXPECT_EQ(r.status, 10);
    EXPECT_NE(r.out.find("Error:  The point set is trivial.\n"), std::string::npos) << r.out;
  }
}

// The same points in general position, scaled from 1e-40 to 1e40, give the
// same tetrahedra, checked and Delaunay at every scale; beyond the range
// the exact predicates decide, the input is refused as such, never meshed
// wrongly or misreported as degenerate.
TEST(transfernodes, coordinaterangeoftheexactpredicates) {
  const double base[][3] = {{0.11, 0.93, 0.27}, {0.82, 0.14, 0.61}, {0.35, 0.48, 0.96},
                            {0.67, 0.71, 0.05}, {0.03, 0.22, 0.44}, {0.91, 0.86, 0.79},
                            {0.52, 0.07, 0.18}, {0.29, 0.63, 0.58}, {0.74, 0.39, 0.33}};
  // Scales by appending an exponent to the printed decimal: 0.11 with e-40 becomes 0.110000e-40.
  // to_string keeps six decimals, enough for these two-digit values. A null weight drops the
  // attribute column and sets its count in the header to 0.
  auto nodefile = [&](const std::string &scale, const char *weight) {
    std::string s = std::to_string(std::size(base)) + " 3 " + (weight != nullptr ? "1" : "0") + " 0\n";
    for (size_t i = 0; i < std::size(base); i++) {
      s += std::to_string(i + 1);
      for (double c : base[i]) s += " " + std::to_string(c) + scale;
      if (weight != nullptr) s += std::string(" ") + weight;
      s += "\n";
    }
    return s;
  };
  // Reduces an .ele file to a set of sorted corner quadruples, so neither the order of the
  // tetrahedra nor that of their corners affects the comparison. Row 0 is the header; a row
  // without five leading integers is skipped.
  auto tets = [](const std::string &ele) {
    std::set<std::array<int, 4>> set;
    std::vector<std::string> rows = harness::lines(ele);
    for (size_t i = 1; i < rows.size(); i++) {
      std::array<int, 4> t;
      int n;
      if (std::sscanf(rows[i].c_str(), "%d %d %d %d %d", &n, &t[0], &t[1], &t[2], &t[3]) != 5) continue;
      std::sort(t.begin(), t.end());
      set.insert(t);
    }
    return set;
  };
  std::string dir = harness::tempdir();
  harness::writefile(dir, "p.node", nodefile("", nullptr));
  ASSERT_EQ(0, harness::runorvane(dir, "-Q p").status);
  const std::set<std::array<int, 4>> expected = tets(harness::readfile(dir, "p.1.ele"));
  // Keeps the comparisons below from passing on an empty or nearly empty reference mesh.
  ASSERT_GT(expected.size(), 5u);
  for (int e = -40; e <= 40; e += 10) {
    std::string scale = "e" + std::to_string(e);
    SCOPED_TRACE(scale);
    harness::writefile(dir, "s.node", nodefile(scale, nullptr));
    harness::runresult r = harness::runorvane(dir, "-CCV s");
    ASSERT_EQ(0, r.status) << r.out;
    EXPECT_NE(r.out.find("appears to be consistent"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("The mesh is Delaunay."), std::string::npos) << r.out;
    EXPECT_EQ(tets(harness::readfile(dir, "s.1.ele")), expected);
  }
  // Two rows pin the coordinate named for point 1, (0.11, 0.93, 0.27): 0.11e-47 is 1.1e-48 at the
  // small end, 0.93e58 is 9.3e+57 at the large end. In the last row |p|^2 is about 0.95, lost
  // against a weight of 1e300, so the height prints as -1e+300.
  struct refused {
    const char *scale, *weight, *message;
  } cases[] = {
      {"e-47", nullptr, "Error:  Point 1 has the coordinate 1.1e-48, outside the range in which the exact"},
      {"e-70", nullptr, "outside the range in which the exact"},
      {"e-300", nullptr, "outside the range in which the exact"},
      {"e58", nullptr, "Error:  Point 1 has the coordinate 9.3e+57, outside the range in which the exact"},
      {"e100", nullptr, "outside the range in which the exact"},
      {"e300", nullptr, "outside the range in which the exact"},
      {"", "1e300", "has the lifted height -1e+300 (from its weight), outside the range"},
  };
  for (const refused &c : cases) {
    SCOPED_TRACE(std::string(c.scale) + (c.weight != nullptr ? c.weight : ""));
    harness::writefile(dir, "s.node", nodefile(c.scale, c.weight));
    harness::runresult r = harness::runorvane(dir, c.weight != nullptr ? "-w s" : "s");
    EXPECT_EQ(10, r.status) << r.out;
    EXPECT_NE(r.out.find(c.message), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("Rescale"), std::string::npos) << r.out;
  }
}
