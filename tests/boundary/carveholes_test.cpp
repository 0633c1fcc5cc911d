// Tests of the exterior removal on the cube [0,3]^3 of 27 unit cubes (six
// tetrahedra each around their diagonals), with subfaces and segments put
// by hand on the boundary of boxes of unit cubes: the cube with an inner
// cubic cavity cut by a hole point or a hole mesh, an inner cube whose
// outside is the exterior, facets and segments dangling in the exterior,
// exterior Steiner points, -c, regions, and the checks of the region input.

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstring>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "boundary/plcfixture.h"
#include "boundary/splitbox.h"
#include "harness.h"
#include "plccheck.h"

namespace {

inline int gridpoint(int x, int y, int z) { return x + 4 * y + 16 * z; }

std::vector<std::array<double, 3>> gridcoords() {
  std::vector<std::array<double, 3>> c;
  for (int z = 0; z < 4; z++)
    for (int y = 0; y < 4; y++)
      for (int x = 0; x < 4; x++) c.push_back({double(x), double(y), double(z)});
  return c;
}

// Six tetrahedra per unit cube, each a path from the cube's lowest corner
// raising one coordinate at a time; neighbouring cubes then share faces.
std::vector<std::array<int, 4>> gridtets() {
  std::vector<std::array<int, 4>> t;
  const int perms[6][3] = {{0, 1, 2}, {0, 2, 1}, {1, 0, 2}, {1, 2, 0}, {2, 0, 1}, {2, 1, 0}};
  for (int z = 0; z < 3; z++)
    for (int y = 0; y < 3; y++)
      for (int x = 0; x < 3; x++)
        for (const auto &p : perms) {
          int c[3] = {x, y, z};
          std::array<int, 4> tet;
          tet[0] = gridpoint(c[0], c[1], c[2]);
          for (int k = 0; k < 3; k++) {
            c[p[k]]++;
            tet[k + 1] = gridpoint(c[0], c[1], c[2]);
          }
          t.push_back(tet);
        }
  return t;
}

struct gridbox : shellmesh {
  explicit gridbox(const std::string &switches) : shellmesh(switches, gridcoords(), gridtets()) {
    for (point p : pts) m.setpointtype(p, PT_FACET);
    m.subfacesbonded = m.segmentsbonded = 1;
    m.starttet = tets[0];
  }

  int id(point p) const { return gridpoint(int(p[0]), int(p[1]), int(p[2])); }

  // Subfaces on the faces with all corners on the plane AXIS = C inside the
  // rectangle LO..HI of the other two coordinates.
  void addsquare(int axis, int c, std::array<int, 3> lo, std::array<int, 3> hi) {
    for (const triface &t0 : tets) {
      for (int f = 0; f < 4; f++) {
        triface t(t0.tet, f);
        point q[3] = {m.org(t), m.dest(t), m.apex(t)};
        bool in = true;
        for (point p : q)
          for (int a = 0; a < 3; a++)
            in = in && (a == axis ? p[a] == c : p[a] >= lo[a] && p[a] <= hi[a]);
        if (in) addsubface(id(q[0]), id(q[1]), id(q[2]));
      }
    }
  }
  // The surface of the box LO..HI with segments on its twelve edges.
  void addbox(std::array<int, 3> lo, std::array<int, 3> hi) {
    for (int a = 0; a < 3; a++) {
      addsquare(a, lo[a], lo, hi);
      addsquare(a, hi[a], lo, hi);
    }
    linkrings();
    for (int a = 0; a < 3; a++) {
      const int b = (a + 1) % 3, c = (a + 2) % 3;
      for (int corner = 0; corner < 4; corner++) {
        std::array<int, 3> p = lo;
        p[b] = corner & 1 ? hi[b] : lo[b];
        p[c] = corner & 2 ? hi[c] : lo[c];
        std::vector<int> path;
        for (p[a] = lo[a]; p[a] <= hi[a]; p[a]++) path.push_back(gridpoint(p[0], p[1], p[2]));
        addsegment(path);
      }
    }
  }

  double volume() {
    double v = 0;
    m.tetpool->traversalinit();
    for (tetrahedron t = m.tetrahedrontraverse(); t; t = m.tetrahedrontraverse()) {
      point *c = reinterpret_cast<point *>(t);
      v -= orient3d(c[4], c[5], c[6], c[7]);
    }
    return v / 6.0;
  }
  long tetcount() const { return static_cast<long>(m.tetpool->liveitems - m.hullfacecount); }

  // Hull tetrahedra counted, each on a subface; live point links; no
  // infected mark on any tetrahedron or subface. Empty when all hold.
  std::string invariants() {
    std::string err;
    long hull = 0;
    std::set<tetrahedron> live;
    m.tetpool->traversalinit();
    for (tetrahedron t = m.alltetrahedrontraverse(); t; t = m.alltetrahedrontraverse()) live.insert(t);
    for (tetrahedron tet : live) {
      triface t(tet, 11);
      if (m.infected(t)) err += "infected tetrahedron\n";
      if (!m.ishulltet(t)) continue;
      hull++;
      face s;
      orvanemesh::tspivot(t, s);
      if (m.carvedmesh && s.shell == nullptr) err += "hull face without subface\n";
    }
    if (hull != m.hullfacecount) err += "hullfacecount\n";
    m.subfacepool->traversalinit();
    for (shellface s = m.shellfacetraverse(m.subfacepool); s; s = m.shellfacetraverse(m.subfacepool))
      if (m.sinfected(face(s, 0))) err += "infected subface\n";
    m.pointpool->traversalinit();
    for (point p = m.pointtraverse(); p; p = m.pointtraverse()) {
      if (m.pointtype(p) == PT_UNUSED) continue;
      tetrahedron t = tetaddress(m.pointtotet(p));
      if (live.count(t) == 0 || (t[4] != p && t[5] != p && t[6] != p && t[7] != p))
        err += "point link of " + std::to_string(id(p)) + "\n";
    }
    return err;
  }

  int checks() {
    int n = 0;
    const std::string out = captured([&] { n = m.checkmesh(0) + m.checkshells() + m.checksegments(); });
    if (n != 0) ADD_FAILURE() << out;
    return n;
  }
};

struct carvecase {
  const char *name;
  const char *switches;
  bool outerbox;                 // subfaces on the cube's surface
  std::vector<double> holes;     // hole points
  long tets, hullfaces, subfaces, segments, unused;
  double volume;
  std::vector<std::string> lines;  // each must appear in the output
};

const std::array<int, 3> lo0 = {0, 0, 0}, hi3 = {3, 3, 3}, lo1 = {1, 1, 1}, hi2 = {2, 2, 2};

TEST(carveholes, RemovesTheExteriorAndHoles) {
  const carvecase cases[] = {
      {"a hole point in the cavity", "pV", true, {1.5, 1.5, 1.5}, 156, 120, 120, 48, 0, 26,
       {"Removing exterior tetrahedra ...\n"}},
      {"a closed cube without holes keeps everything", "pV", true, {}, 162, 108, 120, 48, 0, 27, {}},
      {"a hole point outside the hull", "p", true, {1.5, 1.5, 1.5, 5, 5, 5}, 156, 120, 120, 48, 0, 26,
       {"Warning:  The 2-th hole point lies outside the convex hull.\n"}},
      {"the outside of an inner cube", "pV", false, {}, 6, 12, 12, 12, 56, 1,
       {"  Removed 56 exterior input vertices.\n"}},
  };
  for (const carvecase &c : cases) {
    SCOPED_TRACE(c.name);
    gridbox g(c.switches);
    if (c.outerbox) g.addbox(lo0, hi3);
    g.addbox(lo1, hi2);
    g.in.numberofholes = static_cast<int>(c.holes.size() / 3);
    g.in.holelist = c.holes.empty() ? nullptr : new double[c.holes.size()];
    std::copy(c.holes.begin(), c.holes.end(), g.in.holelist);
    ASSERT_EQ(g.checks(), 0);
    const std::string out = captured([&] { g.m.carveholes(); });
    EXPECT_EQ(g.tetcount(), c.tets);
    EXPECT_EQ(g.m.hullfacecount, c.hullfaces);
    EXPECT_EQ(g.m.subfacepool->liveitems, c.subfaces);
    EXPECT_EQ(g.m.subsegmentpool->liveitems, c.segments);
    EXPECT_EQ(g.m.unusedpointcount, c.unused);
    EXPECT_DOUBLE_EQ(g.volume(), c.volume);
    EXPECT_EQ(g.m.carvedmesh, 1);
    for (const std::string &l : c.lines) EXPECT_NE(out.find(l), std::string::npos) << l << out;
    EXPECT_EQ(g.invariants(), "");
    EXPECT_EQ(g.checks(), 0);
    // A hole leaves no centroid of a kept tetrahedron in the cavity.
    int incavity = 0;
    g.m.tetpool->traversalinit();
    for (tetrahedron t = g.m.tetrahedrontraverse(); t; t = g.m.tetrahedrontraverse()) {
      double x = 0, y = 0, z = 0;
      for (int k = 4; k < 8; k++) {
        x += static_cast<point>(t[k])[0] / 4;
        y += static_cast<point>(t[k])[1] / 4;
        z += static_cast<point>(t[k])[2] / 4;
      }
      incavity += x > 1 && x < 2 && y > 1 && y < 2 && z > 1 && z < 2;
    }
    EXPECT_EQ(incavity, (c.outerbox && !c.holes.empty()) || c.tets == 0 ? 0 : 6);
    delete[] g.in.holelist;
    g.in.holelist = nullptr;
    g.in.numberofholes = 0;
  }
}

// An inner cube whose inside is a hole: nothing is left, which ends the
// run as an input error before anything is deleted.
TEST(carveholes, NothingLeftEndsTheRun) {
  gridbox g("pQ");
  g.addbox(lo1, hi2);
  double hole[3] = {1.5, 1.5, 1.5};
  g.in.numberofholes = 1;
  g.in.holelist = hole;
  EXPECT_EXIT(g.m.carveholes(), ::testing::ExitedWithCode(10), "");
  g.in.holelist = nullptr;
  g.in.numberofholes = 0;
}

// Facets and segments with the exterior on every side go, with the
// subsegments that bordered only them; the ring of a kept facet edge that
// a dangling facet shared is mended.
TEST(carveholes, DeletesDanglingFacetsSegmentsAndSteinerPoints) {
  gridbox g("pV");
  g.addbox(lo1, hi2);
  const int64_t kept = g.m.subfacepool->liveitems;
  // A dangling square on the hull (z = 0) and one inside the exterior
  // (x = 1, y 2..3, z 0..1), which touches the cube at its corner (1,2,1).
  g.addsquare(2, 0, {0, 0, 0}, {1, 1, 0});
  g.addsquare(0, 1, {1, 2, 0}, {1, 3, 1});
  g.linkrings();
  g.addsegment({gridpoint(0, 0, 0), gridpoint(1, 0, 0)});  // on the hull square's border
  g.addsegment({gridpoint(1, 2, 0), gridpoint(1, 3, 0)});  // on the inner square's border
  g.addsegment({gridpoint(3, 3, 2), gridpoint(3, 3, 3)});  // alone in the exterior
  // The corner (3,3,3), the last point made, is a Steiner point in the
  // volume; the budget gets its point back.
  g.in.numberofpoints = 63;
  point steiner = g.pts[gridpoint(3, 3, 3)];
  g.m.setpointtype(steiner, PT_VOLSTEINER);
  g.m.steinersinside = 1;
  g.m.steinerbudget = 4;
  ASSERT_EQ(g.checks(), 0);
  const std::string out = captured([&] { g.m.carveholes(); });
  EXPECT_EQ(g.tetcount(), 6);
  EXPECT_EQ(g.m.subfacepool->liveitems, kept);
  EXPECT_EQ(g.m.subsegmentpool->liveitems, 12);
  EXPECT_EQ(g.m.steinersinside, 0);
  EXPECT_EQ(g.m.steinerbudget, 5);
  EXPECT_EQ(g.m.pointtype(steiner), PT_UNUSED);
  EXPECT_EQ(g.m.unusedpointcount, 56);
  EXPECT_NE(out.find("  Deleted 4 subfaces.\n"), std::string::npos) << out;
  EXPECT_NE(out.find("  Deleted 3 segments.\n"), std::string::npos) << out;
  EXPECT_NE(out.find("  Removed 55 exterior input vertices.\n  Removed 1 exterior Steiner vertices.\n"),
            std::string::npos)
      << out;
  // Only the first subface is named.
  const size_t first = out.find("Warning:  Removed an exterior face");
  ASSERT_NE(first, std::string::npos);
  EXPECT_EQ(out.find("Warning:  Removed an exterior face", first + 1), std::string::npos);
  EXPECT_EQ(g.invariants(), "");
  EXPECT_EQ(g.checks(), 0);
}

}  // namespace

namespace {

// The attributes of the kept tetrahedra: (attribute, count).
std::map<double, int> attributes(gridbox &g) {
  std::map<double, int> a;
  g.m.tetpool->traversalinit();
  for (tetrahedron t = g.m.tetrahedrontraverse(); t; t = g.m.tetrahedrontraverse())
    a[g.m.tetattribute(t, g.m.tetattribcount - 1)]++;
  return a;
}

// With -c nothing is removed: the cavity's tetrahedra carry -1, the rest of
// the domain its region attribute, and the mesh is not carved. With -A the
// region of a region point gets its attribute and, with -a, its bound.
TEST(carveholes, MarksWithKeptHullAndSpreadsRegions) {
  struct Case {
    const char *name, *switches;
    std::vector<double> regions;
    long tets, hullfaces;
    std::map<double, int> attribs;
    double bound;  // of every kept tetrahedron, with -a
    int carved;
  } cases[] = {
      {"-c marks the cavity", "pcQ", {}, 162, 108, {{-1, 6}, {1, 156}}, 0, 0},
      {"-c with a region", "pcQ", {0.5, 0.5, 0.5, 4, 0}, 162, 108, {{-1, 6}, {4, 156}}, 0, 0},
      {"-A with a region and its bound", "pAaQ", {2.5, 2.5, 2.5, 7.9, 0.25}, 156, 120, {{7, 156}}, 0.25, 1},
      {"-A with a region point in the hole", "pAQ", {1.5, 1.4, 1.3, 3, 0}, 156, 120, {{1, 156}}, 0, 1},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    gridbox g(c.switches);
    g.addbox(lo0, hi3);
    g.addbox(lo1, hi2);
    double hole[3] = {1.5, 1.5, 1.5};
    g.in.numberofholes = 1;
    g.in.holelist = hole;
    std::vector<double> regions = c.regions;
    g.in.numberofregions = static_cast<int>(regions.size() / 5);
    g.in.regionlist = regions.empty() ? nullptr : regions.data();
    captured([&] { g.m.carveholes(); });
    g.in.holelist = nullptr;
    g.in.regionlist = nullptr;
    EXPECT_EQ(g.tetcount(), c.tets);
    EXPECT_EQ(g.m.hullfacecount, c.hullfaces);
    EXPECT_EQ(g.m.subfacepool->liveitems, 120);
    EXPECT_EQ(g.m.carvedmesh, c.carved);
    EXPECT_EQ(attributes(g), c.attribs);
    if (g.b.variablevolume) {
      g.m.tetpool->traversalinit();
      for (tetrahedron t = g.m.tetrahedrontraverse(); t; t = g.m.tetrahedrontraverse())
        EXPECT_EQ(g.m.volumebound(t), c.bound);
    }
    EXPECT_EQ(g.invariants(), "");
    EXPECT_EQ(g.checks(), 0);
  }
}

// A hole mesh given by -H: the centroid of each of its tetrahedra locates a
// hole tetrahedron. Its name may end in ".ele"; ten-corner elements give
// their first four corners; a missing mesh is ignored.
TEST(carveholes, HoleMeshes) {
  const std::string dir = harness::tempdir();
  harness::writefile(dir, "hole.node",
                     "4 3 0 0\n1 1.1 1.1 1.1\n2 1.9 1.2 1.1\n3 1.2 1.9 1.1\n4 1.3 1.3 1.9\n");
  harness::writefile(dir, "hole.ele", "1 4 0\n1 1 2 3 4\n");
  harness::writefile(dir, "hole10.node",
                     "4 3 0 0\n0 1.1 1.1 1.1\n1 1.9 1.2 1.1\n2 1.2 1.9 1.1\n3 1.3 1.3 1.9\n");
  harness::writefile(dir, "hole10.ele", "1 10 0\n0 0 1 2 3 0 1 2 3 0 1\n");
  struct Case {
    const char *name, *file;
    long tets;
    std::vector<std::string> lines;
  } cases[] = {
      {"a hole mesh", "hole", 156, {"  Adding hole tets from the mesh " + dir + "/hole\n", "    Added "}},
      {"a name ending in .ele", "hole.ele", 156, {"  Adding hole tets from the mesh " + dir + "/hole.ele\n"}},
      {"ten corners, numbered from 0", "hole10", 156, {}},
      {"a missing hole mesh", "nothere", 162, {}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    gridbox g("pV");
    g.addbox(lo0, hi3);
    g.addbox(lo1, hi2);
    g.b.holemesh = 1;
    std::snprintf(g.b.holemeshfilename, sizeof g.b.holemeshfilename, "%s/%s", dir.c_str(), c.file);
    const std::string out = captured([&] { g.m.carveholes(); });
    EXPECT_EQ(g.tetcount(), c.tets);
    for (const std::string &l : c.lines) EXPECT_NE(out.find(l), std::string::npos) << l << out;
    EXPECT_EQ(g.invariants(), "");
    EXPECT_EQ(g.checks(), 0);
  }
}

// A region attribute is stored as an int, so one that is not a number in
// that range ends the run as an input error; so does a NaN volume bound.
TEST(carveholes, RejectsRegionsThatCannotBeStored) {
  struct Case {
    const char *name, *switches;
    double attrib, bound;
    const char *line;
  } cases[] = {
      {"a NaN attribute", "pAQ", NAN, 0, "Error:  The 1-th region's attribute nan is not a number in the range of an int.\n"},
      {"a huge attribute", "pAQ", 1e10, 0, "Error:  The 1-th region's attribute 1e+10 is not a number in the range of an int.\n"},
      {"a NaN volume bound", "pAaQ", 1, NAN, "Error:  The 1-th region's volume bound is not a number.\n"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    childresult r = inchild([&] {
      gridbox g(c.switches);
      double region[5] = {0.5, 0.5, 0.5, c.attrib, c.bound};
      g.in.numberofregions = 1;
      g.in.regionlist = region;
      g.m.carveholes();
    });
    EXPECT_EQ(r.status, 10);
    EXPECT_NE(r.out.find(c.line), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("An input error was detected. Program stopped.\n"), std::string::npos);
  }
}

}  // namespace

// End to end: orvane -p on the PLC fixtures, the written files checked
// exactly (orientation, gluing, volume, facets and segments covered).
namespace {

// The attributes of the .ele file of RUN: (attribute, count).
std::map<double, int> eleattributes(const plccheck::fixturerun &run, const std::string &name) {
  std::map<double, int> a;
  std::vector<std::string> rows = harness::lines(harness::readfile(run.dir, name + ".1.ele"));
  for (size_t i = 1; i < rows.size(); i++) {
    if (rows[i].empty() || rows[i][0] == '#') continue;
    double n, c[4], attrib;
    if (std::sscanf(rows[i].c_str(), "%lf %lf %lf %lf %lf %lf", &n, &c[0], &c[1], &c[2], &c[3], &attrib) == 6) a[attrib]++;
  }
  return a;
}

TEST(carveholes, PlcRunsEndToEnd) {
  struct Case {
    const char *fixture, *switches;
    long volume;
    std::vector<double> attributes;  // the distinct region attributes written
  } cases[] = {
      {"cube", "-pC", 1, {}},
      {"cubehole", "-pCC", 992, {}},
      {"cubehole", "-pA", 992, {1}},
      {"cubehole", "-pc", 1000, {-1, 1}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(std::string(c.fixture) + " " + c.switches);
    plccheck::options opt;
    opt.checkvolume = true;
    opt.volume = c.volume;
    plccheck::fixturerun run = plccheck::runfixture(c.fixture, c.switches, opt);
    ASSERT_EQ(run.result.status, 0) << run.result.out;
    EXPECT_EQ(run.rep.failure, "");
    EXPECT_EQ(run.result.out.find("!!"), std::string::npos) << run.result.out;
    std::map<double, int> attribs = eleattributes(run, c.fixture);
    std::vector<double> seen;
    for (auto &kv : attribs) seen.push_back(kv.first);
    EXPECT_EQ(seen, c.attributes);
  }
}

// The cube with a cubic hole whose hole point is left out: a hole mesh of
// one tetrahedron inside the hole, given with -H, removes it instead.
TEST(carveholes, HoleMeshEndToEnd) {
  std::string poly = harness::readfile(plccheck::fixturedir(), "cubehole.poly");
  const size_t at = poly.find("1\n1  5 5 5\n");
  ASSERT_NE(at, std::string::npos);
  poly.replace(at, std::string("1\n1  5 5 5\n").size(), "0\n");
  const std::string dir = harness::tempdir();
  harness::writefile(dir, "open.poly", poly);
  harness::writefile(dir, "hole.node", "4 3 0 0\n1 4.5 4.5 4.5\n2 5.5 4.5 4.5\n3 4.5 5.5 4.5\n4 4.5 4.5 5.5\n");
  harness::writefile(dir, "hole.ele", "1 4 0\n1 1 2 3 4\n");
  const struct {
    const char *args;
    long volume;
  } cases[] = {{"-pC open.poly", 1000}, {"-pCV -H hole.ele open.poly", 992}};
  for (const auto &c : cases) {
    SCOPED_TRACE(c.args);
    harness::runresult r = harness::runorvane(dir, c.args);
    ASSERT_EQ(r.status, 0) << r.out;
    EXPECT_EQ(r.out.find("!!"), std::string::npos) << r.out;
    plccheck::options opt;
    opt.checkvolume = true;
    opt.volume = c.volume;
    plccheck::report rep = plccheck::check(plccheck::loadpoly(dir, "open"), plccheck::loadmesh(dir, "open.1"), opt);
    EXPECT_EQ(rep.failure, "");
  }
}

// The cavity of the cube with a cubic hole as a second region: -pAa gives
// each subdomain its region's attribute.
TEST(carveholes, RegionsEndToEnd) {
  std::string poly = harness::readfile(plccheck::fixturedir(), "cubehole.poly");
  const std::string holes = "1\n1  5 5 5\n0\n";
  const size_t at = poly.find(holes);
  ASSERT_NE(at, std::string::npos);
  poly.replace(at, holes.size(), "0\n2\n1 5 5 5 2 0.5\n2 1 1 1 3 10\n");
  const std::string dir = harness::tempdir();
  harness::writefile(dir, "two.poly", poly);
  harness::runresult r = harness::runorvane(dir, "-pAaC two.poly");
  ASSERT_EQ(r.status, 0) << r.out;
  EXPECT_EQ(r.out.find("!!"), std::string::npos) << r.out;
  plccheck::options opt;
  opt.checkvolume = true;
  opt.volume = 1000;
  plccheck::mesh out = plccheck::loadmesh(dir, "two.1");
  EXPECT_EQ(plccheck::check(plccheck::loadpoly(dir, "two"), out, opt).failure, "");
  // Each tetrahedron's attribute tells whether its centroid is in the cavity.
  std::vector<std::string> rows = harness::lines(harness::readfile(dir, "two.1.ele"));
  int inner = 0, outer = 0;
  for (size_t i = 1; i < rows.size(); i++) {
    int n, c[4];
    double attrib;
    if (std::sscanf(rows[i].c_str(), "%d %d %d %d %d %lf", &n, &c[0], &c[1], &c[2], &c[3], &attrib) != 6) continue;
    double x = 0, y = 0, z = 0;
    for (int k : c) {
      x += out.nodes[k - 1][0] / 4;
      y += out.nodes[k - 1][1] / 4;
      z += out.nodes[k - 1][2] / 4;
    }
    const bool incavity = x > 4 && x < 6 && y > 4 && y < 6 && z > 4 && z < 6;
    EXPECT_EQ(attrib, incavity ? 2 : 3);
    (incavity ? inner : outer)++;
  }
  EXPECT_GT(inner, 0);
  EXPECT_GT(outer, 0);
}

}  // namespace

// Inputs that leave nothing of the domain end with code 10 and say why,
// rather than writing an empty mesh; with -c the hull is kept and meshed.
TEST(carveholes, EmptyDomainIsAnInputError) {
  const std::string cube = harness::readfile(plccheck::fixturedir(), "cube.poly");
  auto edited = [&](const std::string &from, const std::string &to) {
    std::string s = cube;
    const size_t at = s.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) s.replace(at, from.size(), to);
    return s;
  };
  const std::string dir = harness::tempdir();
  // Without its last facet the box is open along that facet's sides.
  harness::writefile(dir, "open.poly", edited("6 1\n", "5 1\n").substr(0, cube.find("1 0 6\n")) + "0\n0\n");
  harness::writefile(dir, "open.a.node", "2 3 0 0\n1 0.5 0.5 0.5\n2 0.25 0.5 0.75\n");
  // A polygon naming a vertex the file does not have is dropped.
  harness::writefile(dir, "typo.poly", edited("4  4 1 5 8", "4  4 1 5 9"));
  harness::writefile(dir, "allhole.poly", edited("0\n0\n", "1\n1 0.5 0.5 0.5\n0\n"));
  std::string nodes = cube.substr(0, cube.find("6 1\n"));
  harness::writefile(dir, "points.node", nodes);
  const struct {
    const char *args, *says;
  } cases[] = {
      {"-p open.poly", "Error:  The surface is not closed: the edge ("},
      {"-pi open.poly", "Error:  The surface is not closed: the edge ("},
      {"-pY open.poly", "Error:  The surface is not closed: the edge ("},
      {"-p typo.poly", "Error:  The surface is not closed: the edge ("},
      {"-pQ allhole.poly", "Error:  Every region of the domain is a hole"},
      {"-q points.node", "Error:  The input has no facets"},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.args);
    harness::runresult r = harness::runorvane(dir, c.args);
    EXPECT_EQ(r.status, 10) << r.out;
    EXPECT_NE(r.out.find(c.says), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("An input error was detected. Program stopped."), std::string::npos);
    for (const std::string &f : harness::listfiles(dir)) EXPECT_EQ(f.find(".1.ele"), std::string::npos) << f;
  }
  // The open box's sides: the edges of the missing facet (4 1 5 8).
  harness::runresult open = harness::runorvane(dir, "-pQ open.poly");
  const size_t at = open.out.find("the edge (");
  ASSERT_NE(at, std::string::npos);
  int a = 0, b = 0;
  ASSERT_EQ(std::sscanf(open.out.c_str() + at, "the edge (%d, %d)", &a, &b), 2);
  const std::set<std::set<int>> sides = {{4, 1}, {1, 5}, {5, 8}, {8, 4}};
  EXPECT_EQ(sides.count({a, b}), 1u) << open.out;

  for (const char *args : {"-pcQ open.poly", "-pciQ open.poly", "-qcQ points.node"}) {
    SCOPED_TRACE(args);
    harness::runresult r = harness::runorvane(dir, args);
    ASSERT_EQ(r.status, 0) << r.out;
    const std::string base = std::string(args).find("points") != std::string::npos ? "points.1" : "open.1";
    plccheck::mesh out = plccheck::loadmesh(dir, base);
    mpq_class volume = 0;
    for (const auto &t : out.tets) volume += plccheck::tetvolume(out.nodes[t[0]], out.nodes[t[1]], out.nodes[t[2]], out.nodes[t[3]]);
    EXPECT_EQ(abs(volume), 1);
  }
}
