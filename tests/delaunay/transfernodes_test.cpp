// transfernodes_test.cpp: point records made from the container: weights and
// lifted heights, size values within the reserved slots, surface parameters,
// the box and the trivial-set error.

#include <gtest/gtest.h>

#include <cmath>

#include "delaunay/delaunaycheck.h"
#include "harness.h"

namespace {

// Transfers POINTS under SWITCHES with the container fields set by FILL.
struct transfer {
  orvanebehavior b;
  orvaneio in;
  orvanemesh *m = nullptr;
  template <class F>
  transfer(const std::vector<dtest::pt> &pts, const char *switches, F fill) {
    dtest::setinput(b, in, switches, pts);
    fill(in);
    m = new orvanemesh(&b, &in, nullptr);
    m->initializepools();
    m->transfernodes();
  }
  ~transfer() { delete m; }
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
