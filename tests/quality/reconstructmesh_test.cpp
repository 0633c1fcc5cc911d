// reconstructmesh_test.cpp: mesh reconstruction (-r) through the binary: the
// mesh written equals the mesh read and passes the checks; orientation,
// bonding, subfaces of faces, hull and region interfaces, subsegments of
// edges and of bent hull edges, vertex types; the warning and error paths.

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "frame/behavior.h"
#include "frame/orvane.h"
#include "harness.h"
#include "io/orvaneio.h"
#include "mesh/orvanemesh.h"
#include "plccheck.h"
#include "predicates/predicates.h"

namespace {

// Two tetrahedra (1,2,3,4) and (2,3,4,5) sharing the face (2,3,4); the first
// is listed with positive orientation.
const char *twonode = "5 3 0 0\n1 0 0 0\n2 1 0 0\n3 0 1 0\n4 0 0 1\n5 1 1 1\n";
const char *twoele = "2 4 1\n1 2 1 3 4 1\n2 2 3 4 5 2\n";

// The unit cube's corners, its centre and the midpoint of edge 1-2.
const char *cubenode =
    "10 3 0 0\n1 0 0 0\n2 1 0 0\n3 1 1 0\n4 0 1 0\n5 0 0 1\n6 1 0 1\n7 1 1 1\n8 0 1 1\n"
    "9 0.5 0.5 0.45\n10 0.5 0 0\n";

// Data rows of a native file: comment lines and the header dropped.
std::vector<std::vector<std::string>> rows(const std::string &text) {
  std::vector<std::vector<std::string>> out;
  bool header = true;
  for (const std::string &l : harness::lines(text)) {
    if (l.empty() || l[0] == '#') continue;
    if (header) {
      header = false;
      continue;
    }
    std::istringstream s(l);
    std::vector<std::string> w;
    for (std::string x; s >> x;) w.push_back(x);
    out.push_back(w);
  }
  return out;
}

// Marker of each face or edge of a face or edge file, by its sorted corners.
std::map<std::vector<int>, int> markers(const std::string &text, int corners) {
  std::map<std::vector<int>, int> m;
  for (const auto &r : rows(text)) {
    std::vector<int> key;
    for (int k = 1; k <= corners; k++) key.push_back(std::stoi(r[k]));
    std::sort(key.begin(), key.end());
    EXPECT_EQ(0u, m.count(key)) << "listed twice";
    m[key] = std::stoi(r[corners + 1]);
  }
  return m;
}

bool hasline(const std::string &out, const std::string &line) {
  for (const std::string &l : harness::lines(out)) {
    if (l == line) return true;
  }
  return false;
}

// The lines the -C and -CC checks print for a sound mesh.
void expectchecksclean(const std::string &out, bool delaunay) {
  EXPECT_TRUE(hasline(out, "  In my studied opinion, the mesh appears to be consistent.")) << out;
  EXPECT_TRUE(hasline(out, "  Mesh boundaries connected correctly.")) << out;
  EXPECT_TRUE(hasline(out, "  Segments are connected properly.")) << out;
  if (delaunay) {
    EXPECT_TRUE(hasline(out, "  The mesh is Delaunay.")) << out;
  }
  EXPECT_EQ(std::string::npos, out.find("!!")) << out;
}

// A Delaunay mesh written by a point-set run reads back as the same mesh,
// for every check level, and its boundary comes out as the hull: 12 cube
// faces of two triangles each, and the 12 cube edges (flat diagonals give
// no subsegment; the cube edge split at its midpoint gives two).
TEST(reconstructmesh, roundtripofadelaunaymesh) {
  std::string dir = harness::tempdir();
  harness::writefile(dir, "c.node", cubenode);
  ASSERT_EQ(0, harness::runorvane(dir, "-Q c").status);
  for (const char *sw : {"-r", "-rC", "-rCC"}) {
    SCOPED_TRACE(sw);
    harness::runresult r = harness::runorvane(dir, std::string(sw) + " c.1");
    ASSERT_EQ(0, r.status) << r.out;
    EXPECT_TRUE(hasline(r.out, "Reconstructing mesh ...")) << r.out;
    EXPECT_EQ(rows(harness::readfile(dir, "c.1.ele")), rows(harness::readfile(dir, "c.2.ele")));
    EXPECT_EQ(rows(harness::readfile(dir, "c.1.node")), rows(harness::readfile(dir, "c.2.node")));
    if (std::string(sw) != "-r") expectchecksclean(r.out, std::string(sw) == "-rCC");
    std::map<std::vector<int>, int> faces = markers(harness::readfile(dir, "c.2.face"), 3);
    EXPECT_EQ(14u, faces.size());  // the split edge adds one triangle on two sides
    std::map<std::vector<int>, int> edges = markers(harness::readfile(dir, "c.2.edge"), 2);
    EXPECT_EQ(13u, edges.size());
    EXPECT_EQ(1u, edges.count({1, 10}));
    EXPECT_EQ(1u, edges.count({2, 10}));
    EXPECT_EQ(0u, edges.count({1, 2}));
    for (const auto &e : edges) EXPECT_EQ(-1, e.second);
    // Point 10 lies on the straight run 1-10-2, the centre inside, and the
    // corners where three subsegments meet stay corners.
    EXPECT_TRUE(hasline(r.out, "  Steiner points on input segments:  1")) << r.out;
    EXPECT_TRUE(hasline(r.out, "  Steiner points inside domain: 1")) << r.out;
    EXPECT_FALSE(hasline(r.out, "  Steiner points on input facets:  0")) << r.out;
  }
  // With -Y and no constraint lists no point becomes a Steiner point.
  harness::runresult r = harness::runorvane(dir, "-rY c.1");
  ASSERT_EQ(0, r.status) << r.out;
  EXPECT_EQ(std::string::npos, r.out.find("Steiner points")) << r.out;
}

// Orientation: a positive tetrahedron is stored with its first two corners
// swapped, a negative one as given; the shared face is bonded whatever the
// order of the two tetrahedra; region interfaces get subfaces.
TEST(reconstructmesh, orientationbondingandregions) {
  struct elecase {
    const char *ele;
    std::vector<std::vector<std::string>> written;  // corner columns 1-4
    size_t faces;                                   // lines of the face file
  } cases[] = {
      {"2 4 1\n1 2 1 3 4 1\n2 2 3 4 5 2\n", {{"1", "2", "3", "4"}, {"2", "3", "4", "5"}}, 7},
      {"2 4 1\n1 2 3 4 5 1\n2 1 2 3 4 1\n", {{"2", "3", "4", "5"}, {"1", "2", "3", "4"}}, 6},
      {"2 4 0\n1 3 2 4 5\n2 1 2 3 4\n", {{"2", "3", "4", "5"}, {"1", "2", "3", "4"}}, 6},
  };
  for (const elecase &c : cases) {
    SCOPED_TRACE(c.ele);
    std::string dir = harness::tempdir();
    harness::writefile(dir, "t.node", twonode);
    harness::writefile(dir, "t.ele", c.ele);
    harness::runresult r = harness::runorvane(dir, "-rC t");
    ASSERT_EQ(0, r.status) << r.out;
    expectchecksclean(r.out, false);
    std::vector<std::vector<std::string>> ele = rows(harness::readfile(dir, "t.1.ele"));
    ASSERT_EQ(2u, ele.size());
    for (size_t i = 0; i < 2; i++) {
      EXPECT_EQ(c.written[i], std::vector<std::string>(ele[i].begin() + 1, ele[i].begin() + 5));
    }
    std::map<std::vector<int>, int> faces = markers(harness::readfile(dir, "t.1.face"), 3);
    EXPECT_EQ(c.faces, faces.size());
    EXPECT_EQ(c.faces == 7 ? 1u : 0u, faces.count({2, 3, 4}));
    EXPECT_EQ(9u, markers(harness::readfile(dir, "t.1.edge"), 2).size());
  }
}

// Face and edge lists: the later marker of a face or edge listed twice wins,
// marker 0 leaves it to the hull rule, entries not in the mesh are reported
// and skipped.
TEST(reconstructmesh, faceandedgelists) {
  std::string dir = harness::tempdir();
  harness::writefile(dir, "t.node", twonode);
  harness::writefile(dir, "t.ele", twoele);
  harness::writefile(dir, "t.face", "4 1\n1 1 2 3 5\n2 3 2 1 7\n3 1 2 4 0\n4 1 2 5 3\n");
  harness::writefile(dir, "t.edge", "3 1\n1 1 2 4\n2 1 5 6\n3 2 1 9\n");
  harness::runresult r = harness::runorvane(dir, "-rC t");
  ASSERT_EQ(0, r.status) << r.out;
  expectchecksclean(r.out, false);
  EXPECT_TRUE(hasline(r.out, "Warning:  Subface #4 [1,2,5] mark=3 is not found.")) << r.out;
  EXPECT_TRUE(hasline(r.out, "Warning:  Segment #2 [1,5] is missing.")) << r.out;
  std::map<std::vector<int>, int> faces = markers(harness::readfile(dir, "t.1.face"), 3);
  EXPECT_EQ(7u, faces.size());
  EXPECT_EQ(7, (faces[{1, 2, 3}]));
  EXPECT_EQ(-1, (faces[{1, 2, 4}]));
  std::map<std::vector<int>, int> edges = markers(harness::readfile(dir, "t.1.edge"), 2);
  EXPECT_EQ(9u, edges.size());
  EXPECT_EQ(9, (edges[{1, 2}]));

  // -Q keeps the warnings quiet; -VV also reports the full searches.
  r = harness::runorvane(dir, "-rQ t");
  EXPECT_EQ(std::string::npos, r.out.find("Warning")) << r.out;
  r = harness::runorvane(dir, "-rVV t");
  EXPECT_TRUE(hasline(r.out, "Warning:  Searching subface #4 [1,2,5] mark=3.")) << r.out;
  EXPECT_TRUE(hasline(r.out, "Warning:  Searching segment #2 [1,5] mark=6.")) << r.out;
}

// A flat tetrahedron is reported and kept; -c needs tetrahedron attributes.
TEST(reconstructmesh, degenerateandkeptconvexhull) {
  std::string dir = harness::tempdir();
  harness::writefile(dir, "t.node", "5 3 0 0\n1 0 0 0\n2 1 0 0\n3 0 1 0\n4 0 0 1\n5 1 1 0\n");
  harness::writefile(dir, "t.ele", "2 4 0\n1 1 2 3 4\n2 2 3 5 1\n");
  harness::runresult r = harness::runorvane(dir, "-r t");
  ASSERT_EQ(0, r.status) << r.out;
  EXPECT_TRUE(hasline(r.out, "Warning:  Tet #2 is degenerate.")) << r.out;
  EXPECT_EQ(2u, rows(harness::readfile(dir, "t.1.ele")).size());

  // -c without the region attribute is the user's error, said plainly.
  r = harness::runorvane(dir, "-rc t");
  EXPECT_EQ(10, r.status) << r.out;
  EXPECT_TRUE(hasline(r.out, "Error:  -c with -r needs a tetrahedron attribute (the region attribute) in the")) << r.out;
  EXPECT_EQ(std::string::npos, r.out.find("Internal error")) << r.out;

  dir = harness::tempdir();
  harness::writefile(dir, "t.node", twonode);
  harness::writefile(dir, "t.ele", twoele);
  r = harness::runorvane(dir, "-rcC t");
  ASSERT_EQ(0, r.status) << r.out;
  expectchecksclean(r.out, false);
  // Only the interface between the two regions has subfaces.
  EXPECT_EQ(1u, markers(harness::readfile(dir, "t.1.face"), 3).size());
}

// A library caller's container is not checked by a reader: a corner index
// outside the points ends the run as an input error.
TEST(reconstructmesh, invalidcornerindexisaninputerror) {
  // The child's standard output goes to its error stream, where the
  // death-test matcher reads.
  auto run = [](int badcorner) {
    std::fflush(stdout);
    dup2(2, 1);
    orvanebehavior b;
    char sw[] = "rQ";
    char *argv[] = {sw, nullptr};
    b.parse_commandline(0, argv);
    orvaneio in;
    in.firstnumber = 1;
    in.numberofpoints = 4;
    in.pointlist = orvaneio::newlist<double>(12);
    const double xyz[12] = {0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1};
    for (int i = 0; i < 12; i++) in.pointlist[i] = xyz[i];
    in.numberoftetrahedra = 1;
    in.tetrahedronlist = orvaneio::newlist<int>(4);
    const int corners[4] = {1, 2, 3, badcorner};
    for (int i = 0; i < 4; i++) in.tetrahedronlist[i] = corners[i];
    orvaneio out;
    tetrahedralize(&b, &in, &out, nullptr, nullptr);
    std::exit(0);
  };
  for (int bad : {0, 5, -7}) {
    SCOPED_TRACE(bad);
    EXPECT_EXIT(run(bad), testing::ExitedWithCode(10), "Error:  Tetrahedron 1 has an invalid vertex index.");
  }
  EXPECT_EXIT(run(4), testing::ExitedWithCode(0), "");
}

// With -q the area bounds go to the subfaces of their marker and the length
// bounds to the subsegment from the first point to the second; a pair that
// is no subsegment changes nothing.
TEST(reconstructmesh, constraintbounds) {
  orvanebehavior b;
  char sw[] = "rqQ";
  char *argv[] = {sw, nullptr};
  b.parse_commandline(0, argv);
  orvaneio in;
  in.firstnumber = 1;
  in.numberofpoints = 5;
  in.pointlist = orvaneio::newlist<double>(15);
  const double xyz[15] = {0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1, 1, 1, 1};
  for (int i = 0; i < 15; i++) in.pointlist[i] = xyz[i];
  in.numberoftetrahedra = 2;
  in.tetrahedronlist = orvaneio::newlist<int>(8);
  const int tets[8] = {1, 2, 3, 4, 2, 3, 4, 5};
  for (int i = 0; i < 8; i++) in.tetrahedronlist[i] = tets[i];
  in.numberoftrianglefaces = 1;
  in.trianglefacelist = orvaneio::newlist<int>(3);
  in.trianglefacemarkerlist = orvaneio::newlist<int>(1);
  in.trianglefacelist[0] = 1, in.trianglefacelist[1] = 2, in.trianglefacelist[2] = 3;
  in.trianglefacemarkerlist[0] = 5;
  in.numberoffacetconstraints = 1;
  in.facetconstraintlist = orvaneio::newlist<double>(2);
  in.facetconstraintlist[0] = 5, in.facetconstraintlist[1] = 0.25;
  in.numberofsegmentconstraints = 3;
  in.segmentconstraintlist = orvaneio::newlist<double>(9);
  const double segc[9] = {1, 2, 0.5, 5, 4, 0.75, 1, 5, 9};
  for (int i = 0; i < 9; i++) in.segmentconstraintlist[i] = segc[i];

  orvanemesh m(&b, &in, nullptr);
  m.initializepools();
  m.transfernodes();
  exactinit(0, 0, 0, 3, 3, 3);
  m.reconstructmesh();
  ASSERT_EQ(1, m.shellhasbound);
  int bounded = 0;
  m.subfacepool->traversalinit();
  for (shellface sh = m.shellfacetraverse(m.subfacepool); sh != nullptr;
       sh = m.shellfacetraverse(m.subfacepool)) {
    EXPECT_EQ(m.shellmark(sh) == 5 ? 0.25 : 0.0, m.shellbound(sh));
    bounded += m.shellmark(sh) == 5;
  }
  EXPECT_EQ(1, bounded);
  EXPECT_EQ(9, m.subsegmentpool->liveitems);
  m.subsegmentpool->traversalinit();
  for (shellface sh = m.shellfacetraverse(m.subsegmentpool); sh != nullptr;
       sh = m.shellfacetraverse(m.subsegmentpool)) {
    int e[2] = {m.pointindex(static_cast<point>(sh[3])), m.pointindex(static_cast<point>(sh[4]))};
    std::sort(e, e + 2);
    double want = (e[0] == 1 && e[1] == 2) ? 0.5 : (e[0] == 4 && e[1] == 5) ? 0.75 : 0.0;
    EXPECT_EQ(want, m.shellbound(sh)) << e[0] << "-" << e[1];
  }
  EXPECT_EQ(0, m.checkmesh(0));
  EXPECT_EQ(0, m.checkshells());
  EXPECT_EQ(0, m.checksegments());
}

}  // namespace

// Elements that overlap are no mesh: a tetrahedron listed twice, a face
// with a third tetrahedron, two tetrahedra on one side of a face. Each is
// an input error naming the tetrahedra, also with -C, which must not call
// such a mesh consistent.
TEST(reconstructmesh, overlappingelementsareaninputerror) {
  const char *node = "6 3 0 0\n1 0 0 0\n2 1 0 0\n3 0 1 0\n4 0 0 1\n5 0 0 -1\n6 0.1 0.1 0.5\n";
  struct Case {
    const char *name, *ele, *message;
  } cases[] = {
      {"listed twice alone", "2 4 0\n1 1 2 3 4\n2 1 2 3 4\n",
       "Error:  The face (2, 3, 4) is claimed by tetrahedra 1 and 2."},
      {"listed twice with a neighbour", "3 4 0\n1 1 2 3 4\n2 1 2 3 5\n3 1 2 3 4\n",
       "Error:  The face (2, 3, 4) is claimed by tetrahedra 1 and 3."},
      {"third tetrahedron at a face", "3 4 0\n1 1 2 3 4\n2 1 2 3 5\n3 1 2 3 6\n",
       "Error:  The face (1, 2, 3) is claimed by tetrahedra 1, 2 and 3."},
      {"same side of a face", "2 4 0\n1 1 2 3 4\n2 1 2 3 6\n",
       "Error:  The face (1, 2, 3) is claimed by tetrahedra 1 and 2."},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    std::string dir = harness::tempdir();
    harness::writefile(dir, "t.node", node);
    harness::writefile(dir, "t.ele", c.ele);
    harness::runresult r = harness::runorvane(dir, "-rC t");
    EXPECT_EQ(10, r.status) << r.out;
    EXPECT_TRUE(hasline(r.out, c.message)) << r.out;
    EXPECT_EQ(std::string::npos, r.out.find("appears to be consistent")) << r.out;
  }
  // Two tetrahedra on opposite sides of their face are a mesh.
  std::string dir = harness::tempdir();
  harness::writefile(dir, "t.node", node);
  harness::writefile(dir, "t.ele", "2 4 0\n1 1 2 3 4\n2 1 2 3 5\n");
  harness::runresult r = harness::runorvane(dir, "-rC t");
  ASSERT_EQ(0, r.status) << r.out;
  expectchecksclean(r.out, false);
}

// Domains that touch along an edge (the exterior reaches it from two or
// three sides) or at a corner only, meshed with -p and rebuilt: the rebuilt
// mesh has one ring of tetrahedra around a touching edge, so each edge is
// written once, as many segments as -p wrote and, with -e, one line per
// mesh edge; refining the rebuilt mesh keeps it exact.
TEST(reconstructmesh, domainstouchingalonganedgeoratacorner) {
  const struct {
    const char *fixture;
    const char *volume;
    bool slanted;  // a Steiner point on a slanted facet is rounded off it
  } fixtures[] = {{"touchingboxes", "2", false},
                  {"checkerboxes", "4", false},
                  {"threewedges", "3/2", true},
                  {"cornerboxes", "2", false}};
  const struct {
    const char *switches;
    bool samesegments;  // nothing is split
  } runs[] = {{"-rC", true}, {"-reC", true}, {"-rqeC", true}, {"-rqa0.01C", false}};
  for (const auto &f : fixtures) {
    const plccheck::fixturerun p = plccheck::runfixture(f.fixture, "-p");
    ASSERT_EQ(0, p.result.status) << p.result.out;
    ASSERT_EQ("", p.rep.failure);
    for (const auto &w : runs) {
      SCOPED_TRACE(std::string(f.fixture) + " " + w.switches);
      harness::runresult r = harness::runorvane(p.dir, std::string(w.switches) + " " + f.fixture + ".1");
      ASSERT_EQ(0, r.status) << r.out;
      expectchecksclean(r.out, false);
      const plccheck::mesh out = plccheck::loadmesh(p.dir, std::string(f.fixture) + ".2");
      std::set<std::array<int, 2>> listed, meshedges;
      for (const auto &e : out.edges) listed.insert({std::min(e[0], e[1]), std::max(e[0], e[1])});
      EXPECT_EQ(listed.size(), out.edges.size()) << "an edge listed twice";
      for (const auto &t : out.tets) {
        for (int a = 0; a < 4; a++) {
          for (int b = a + 1; b < 4; b++) meshedges.insert({std::min(t[a], t[b]), std::max(t[a], t[b])});
        }
      }
      if (std::string(w.switches).find('e') != std::string::npos) {
        EXPECT_EQ(meshedges.size(), out.edges.size());
      } else if (w.samesegments) {
        EXPECT_EQ(p.out.edges.size(), out.edges.size());
      }
      plccheck::options opt;
      const bool rounded = f.slanted && !w.samesegments;
      opt.checkvolume = !rounded;
      opt.volume = mpq_class(f.volume);
      opt.slack = rounded ? 1e-12 : 0;
      EXPECT_EQ("", plccheck::check(p.in, out, opt).failure);
    }
  }
}
