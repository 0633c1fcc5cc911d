// insertpoint_test.cpp: one insertion at a time into small meshes: the cavity
// of each location kind, points outside the hull, ties on a hull plane, the
// cavity-only and nearest-vertex modes and the rejections.

#include <gtest/gtest.h>

#include <cmath>

#include "delaunay/delaunaycheck.h"

using dtest::built;

namespace {

long realtets(orvanemesh &m) { return static_cast<long>(m.tetpool->liveitems - m.hullfacecount); }

// One tetrahedron; and a bipyramid whose Delaunay tetrahedralization is the
// three tetrahedra around the edge from (1,1,3) to (1,1,-3).
const std::vector<dtest::pt> onetet = {{0, 0, 0}, {4, 0, 0}, {0, 4, 0}, {0, 0, 4}};
const std::vector<dtest::pt> twotets = {{0, 0, 0}, {6, 0, 0}, {0, 6, 0}, {1, 1, 3}, {1, 1, -3}};

}  // namespace

TEST(insertpoint, splitsbylocationwithoutthebowyerwatsongrowth) {
  struct row {
    const char *name;
    std::vector<dtest::pt> mesh;
    dtest::pt p;
    int loc;
    long tetsafter;
  };
  const row rows[] = {
      {"inside", onetet, {1, 1, 1}, INSIDETET, 4},
      {"on a face", twotets, {0.5, 0.5, 0}, ONTETFACE, 3 - 2 + 6},
      {"on an edge", twotets, {1, 1, 1}, ONTETEDGE, 3 * 2},
      // A hull edge: two real and two hull tetrahedra around it.
      {"on a hull edge", twotets, {3, 0, 0}, ONTETEDGE, 3 - 1 + 2},
  };
  for (const row &r : rows) {
    SCOPED_TRACE(r.name);
    built run(r.mesh, "Qb/1");
    orvanemesh &m = *run.m;
    point p = dtest::newpoint(m, r.p.x, r.p.y, r.p.z);
    insertvertexflags flags;
    flags.location = OUTSIDEHULL;
    flags.validatecavity = 1;  // the point sees every face of such a cavity
    triface start;
    ASSERT_EQ(m.insertpoint(p, &start, nullptr, nullptr, &flags), 1);
    EXPECT_EQ(flags.location, r.loc);
    EXPECT_EQ(realtets(m), r.tetsafter);
    EXPECT_EQ(dtest::checkdelaunay(m, false).failure, "");
    EXPECT_EQ(m.cavityoldtets->objectcount + m.cavityboundary->objectcount +
                  m.cavitytets->objectcount + m.cavityvertices->objectcount,
              0);
  }
}

TEST(insertpoint, pointsoutsidethehullextendit) {
  // Beyond one face; beyond three faces; beyond an edge; on the plane of the
  // hull face (0,0,0), (6,0,0), (1,1,-3) (a tie broken through the
  // tetrahedron behind it).
  const dtest::pt outside[] = {{2, 2, -4}, {-5, -5, -5}, {6, -2, 0}, {3, -1, 3}};
  for (const dtest::pt &q : outside) {
    SCOPED_TRACE(q.x);
    built run(twotets, "Qb/1");
    orvanemesh &m = *run.m;
    insertvertexflags flags;
    flags.cavitybyinsphere = 1;
    flags.location = OUTSIDEHULL;
    triface start;
    ASSERT_EQ(m.insertpoint(dtest::newpoint(m, q.x, q.y, q.z), &start, nullptr, nullptr, &flags), 1);
    dtest::report r = dtest::checkdelaunay(m);
    EXPECT_EQ(r.failure, "");
    EXPECT_EQ(r.vertices, 6);
  }
}

TEST(insertpoint, cavityonlyleavesthemeshandlistsforthecaller) {
  built run(dtest::lattice(3), "Qb/1");
  orvanemesh &m = *run.m;
  auto before = dtest::tetset(m);
  point p = dtest::newpoint(m, 0.9, 1.1, 1.05);
  insertvertexflags flags;
  flags.cavitybyinsphere = 1;
  flags.cavityonly = 1;
  flags.findnearest = 1;
  flags.location = OUTSIDEHULL;
  triface start;
  ASSERT_EQ(m.insertpoint(p, &start, nullptr, nullptr, &flags), 1);
  EXPECT_EQ(dtest::tetset(m), before);
  ASSERT_GT(m.cavityoldtets->objectcount, 0);
  for (int64_t i = 0; i < m.cavityoldtets->objectcount; i++) {
    EXPECT_TRUE(m.infected(*static_cast<triface *>(m.cavityoldtets->fastlookup(i))));
  }
  // The nearest lattice point is (1, 1, 1).
  ASSERT_NE(flags.nearestvertex, nullptr);
  EXPECT_EQ(flags.nearestvertex[0], 1.0);
  EXPECT_EQ(flags.nearestvertex[1], 1.0);
  EXPECT_EQ(flags.nearestvertex[2], 1.0);
  EXPECT_DOUBLE_EQ(flags.nearestdistance, std::sqrt(0.01 + 0.01 + 0.0025));
  EXPECT_GT(m.cavityvertices->objectcount, 0);
  m.insertpoint_abort(nullptr, &flags);
  m.cavityvertices->restart();
  m.pointdealloc(p);
  EXPECT_EQ(dtest::checkdelaunay(m).failure, "");
}

TEST(insertpoint, rejectionsleavethemeshasitwas) {
  // A vertex hit, and with -w a point above the lower hull.
  built plain(onetet, "Qb/1");
  point again = dtest::newpoint(*plain.m, 4, 0, 0);
  insertvertexflags flags;
  flags.cavitybyinsphere = 1;
  flags.location = OUTSIDEHULL;
  triface start;
  EXPECT_EQ(plain.m->insertpoint(again, &start, nullptr, nullptr, &flags), 0);
  EXPECT_EQ(flags.location, ONEXISTINGVERTEX);
  EXPECT_EQ(plain.m->org(start)[0], 4.0);
  plain.m->pointdealloc(again);
  EXPECT_EQ(dtest::checkdelaunay(*plain.m).failure, "");

  built lifted(onetet, "Qwb/1", {0, 0, 0, 0});
  point high = dtest::newpoint(*lifted.m, 1, 1, 1);
  high[3] = 1e6;  // far above the paraboloid
  insertvertexflags wflags;
  wflags.cavitybyinsphere = 1;
  wflags.location = OUTSIDEHULL;
  triface wstart;
  auto before = dtest::tetset(*lifted.m);
  EXPECT_EQ(lifted.m->insertpoint(high, &wstart, nullptr, nullptr, &wflags), 0);
  EXPECT_EQ(wflags.location, NOTREGULAR);
  EXPECT_EQ(dtest::tetset(*lifted.m), before);
  lifted.m->pointdealloc(high);
  EXPECT_EQ(dtest::checkdelaunay(*lifted.m).failure, "");

  // Validation cuts every hull tetrahedron whose real face bounds the
  // cavity: a point outside the hull is left with an empty cavity.
  built outside(twotets, "Qb/1");
  point far = dtest::newpoint(*outside.m, 2, 2, -4);
  insertvertexflags vflags;
  vflags.cavitybyinsphere = 1;
  vflags.validatecavity = 1;
  vflags.location = OUTSIDEHULL;
  triface vstart;
  auto kept = dtest::tetset(*outside.m);
  EXPECT_EQ(outside.m->insertpoint(far, &vstart, nullptr, nullptr, &vflags), 0);
  EXPECT_EQ(vflags.location, TARGETNOTINCAVITY);
  EXPECT_EQ(dtest::tetset(*outside.m), kept);
  outside.m->pointdealloc(far);
  EXPECT_EQ(dtest::checkdelaunay(*outside.m).failure, "");
}

// With -p a point nearer than the too-close distance to a vertex is replaced
// by it; with -M (nomergevertices) an input point goes in after a warning,
// while a Steiner point is still rejected.
TEST(insertpoint, tooclosepointswithplc) {
  std::vector<dtest::pt> pts = dtest::lattice(3);
  struct row {
    const char *sw;
    enum verttype type;
    int result;
  };
  const row rows[] = {{"pb/1", PT_VOLUME, 0}, {"pMb/1", PT_VOLUME, 1}, {"pMb/1", PT_VOLSTEINER, 0}};
  for (const row &r : rows) {
    SCOPED_TRACE(r.sw);
    built run(pts, r.sw);
    orvanemesh &m = *run.m;
    point p = dtest::newpoint(m, 1.0 + 1e-10, 1.0, 1.0);
    m.setpointtype(p, r.type);
    insertvertexflags flags;
    flags.cavitybyinsphere = 1;
    flags.location = OUTSIDEHULL;
    triface start;
    testing::internal::CaptureStdout();
    int result = m.insertpoint(p, &start, nullptr, nullptr, &flags);
    std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(result, r.result);
    if (r.result == 0) {
      EXPECT_EQ(flags.location, TOOCLOSETOVERTEX);
      EXPECT_EQ(m.org(start)[0], 1.0);
      EXPECT_EQ(out, "");
      m.pointdealloc(p);
    } else {
      EXPECT_NE(out.find("Warning:  Two points, 28 and 14, are very close.\n"
                         "  Creating a very short edge (len = 1e-10) (< 3.4641e-08).\n"
                         "  You may try a smaller tolerance (-T) (current is 1e-08)\n"
                         "  to avoid this warning.\n"),
                std::string::npos)
          << out;
    }
    EXPECT_EQ(dtest::checkdelaunay(m).failure, "");
  }
}

// A cavity larger than a block of the work lists: every tetrahedron of points
// near a sphere has the centre inside its circumsphere, so inserting the
// centre replaces the whole mesh, and the cavity, its boundary and the growth
// queue each run over several 1024-entry blocks.
TEST(insertpoint, cavitiesspanningseveralblocksofthelists) {
  std::vector<dtest::pt> sphere;
  const double golden = M_PI * (3.0 - std::sqrt(5.0));
  const int n = 900;
  for (int i = 0; i < n; i++) {
    double z = 1.0 - (2.0 * i + 1.0) / n, r = std::sqrt(1.0 - z * z);
    sphere.push_back({r * std::cos(golden * i), r * std::sin(golden * i), z});
  }
  built run(sphere, "Qb/1");
  orvanemesh &m = *run.m;
  const long hull = static_cast<long>(m.hullfacecount);
  const long tets = realtets(m);
  ASSERT_GT(hull, 1024);
  ASSERT_GT(tets, 1024);
  insertvertexflags flags;
  flags.cavitybyinsphere = 1;
  flags.location = OUTSIDEHULL;
  triface start;
  ASSERT_EQ(m.insertpoint(dtest::newpoint(m, 0, 0, 0), &start, nullptr, nullptr, &flags), 1);
  // One tetrahedron from the centre to each hull face; the hull is unchanged.
  EXPECT_EQ(realtets(m), hull);
  EXPECT_EQ(m.hullfacecount, hull);
  dtest::report r = dtest::checkdelaunay(m);
  EXPECT_EQ(r.failure, "");
  EXPECT_EQ(r.vertices, n + 1);
  EXPECT_EQ(m.cavityoldtets->objectcount + m.cavityboundary->objectcount +
                m.cavitytets->objectcount + m.cavityvertices->objectcount,
            0);
}
