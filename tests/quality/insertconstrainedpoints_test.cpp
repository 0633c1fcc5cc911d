// insertconstrainedpoints_test.cpp: the additional points of -i inserted into
// a reconstructed mesh, in the test process (the stages after it are run by
// their own tests), and the run through the binary up to the insertion.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "frame/behavior.h"
#include "harness.h"
#include "io/orvaneio.h"
#include "mesh/orvanemesh.h"
#include "predicates/predicates.h"

namespace {

// The unit cube's corners and a point near its centre, each with one
// attribute (10 + its number).
const char *cubenode =
    "9 3 1 0\n1 0 0 0 11\n2 1 0 0 12\n3 1 1 0 13\n4 0 1 0 14\n5 0 0 1 15\n6 1 0 1 16\n7 1 1 1 17\n"
    "8 0 1 1 18\n9 0.5 0.5 0.45 19\n";

// Additional points: inside, outside the box, inside, on vertex 7, on the
// edge from vertex 1 to vertex 9, inside; attributes 21 to 26.
const char *addnode =
    "6 3 1 0\n1 0.2 0.3 0.3 21\n2 2 2 2 22\n3 0.7 0.2 0.6 23\n4 1 1 1 24\n5 0.25 0.25 0.225 25\n"
    "6 0.25 0.75 0.5 26\n";

bool hasline(const std::string &out, const std::string &line) {
  for (const std::string &l : harness::lines(out)) {
    if (l == line) return true;
  }
  return false;
}

// The cube's Delaunay mesh, written by a point-set run and read back as a
// mesh whose tetrahedra all carry attribute 1 (so -c keeps its hull free of
// subfaces), with the additional points in their own container.
struct cubemesh {
  orvanebehavior b;
  orvaneio in, add;
  orvanemesh m;

  explicit cubemesh(const std::string &switches, const char *additional = addnode) {
    std::string dir = harness::tempdir();
    harness::writefile(dir, "c.node", cubenode);
    harness::writefile(dir, "c.a.node", additional);
    EXPECT_EQ(0, harness::runorvane(dir, "-Q c").status);
    std::vector<char> text(switches.begin(), switches.end());
    text.push_back('\0');
    char *argv[1] = {text.data()};
    b.parse_commandline(0, argv);
    EXPECT_TRUE(in.load_node((dir + "/c.1").c_str()));
    EXPECT_TRUE(in.load_tet((dir + "/c.1").c_str()));
    EXPECT_TRUE(add.load_node((dir + "/c.a").c_str()));
    in.numberoftetrahedronattributes = 1;
    in.tetrahedronattributelist = orvaneio::newlist<double>(in.numberoftetrahedra);
    for (int i = 0; i < in.numberoftetrahedra; i++) in.tetrahedronattributelist[i] = 1.0;
    m.behavior = &b;
    m.input = &in;
    m.extrainput = &add;
    m.initializepools();
    m.transfernodes();
    exactinit(0, 0, 0, 3, 3, 3);
    m.reconstructmesh();
  }

  // The point made from additional point K (1-based, the outside one left out).
  point added(int k) {
    m.pointpool->traversalinit();
    int n = 0;
    for (point p = m.pointtraverse(); p != nullptr; p = m.pointtraverse()) {
      if (n++ == 9 + k - 1 - (k > 2 ? 1 : 0)) return p;
    }
    return nullptr;
  }
};

// Every insertion order and both insertion methods give a consistent
// Delaunay mesh with the inside points as volume Steiner points; the point
// on a vertex is rejected and left unused; the point outside the box makes
// no record, and the points after it keep their own attributes.
TEST(insertconstrainedpoints, insertsintoareconstructedmesh) {
  for (const char *sw : {"rciQ", "rciQl", "rciQb0", "rciQb/1"}) {
    SCOPED_TRACE(sw);
    cubemesh c(sw);
    ASSERT_EQ(0, c.m.subfacepool->liveitems);
    c.m.insertconstrainedpoints(&c.add);
    EXPECT_EQ(0, c.m.checkmesh(0));
    EXPECT_EQ(0, c.m.checkdelaunay(0));
    EXPECT_EQ(14, c.m.pointpool->liveitems);
    EXPECT_EQ(1, c.m.unusedpointcount);
    EXPECT_EQ(9 + 4, c.m.steinersinside);  // no subface: every vertex is inside
    for (int k : {1, 3, 5, 6}) {
      point p = c.added(k);
      ASSERT_NE(nullptr, p);
      EXPECT_EQ(PT_VOLSTEINER, c.m.pointtype(p)) << k;
      EXPECT_EQ(20.0 + k, c.m.pointattributes(p)[0]) << k;
    }
    EXPECT_EQ(PT_UNUSED, c.m.pointtype(c.added(4)));
    EXPECT_EQ(24.0, c.m.pointattributes(c.added(4))[0]);
    EXPECT_EQ(nullptr, c.m.encroachedsegs);
    EXPECT_EQ(nullptr, c.m.encroachedsubfaces);
    EXPECT_EQ(0, c.m.nonregularpoints);
  }
}

// Additional points on the cube's boundary, which -r without -c covers with
// subfaces and puts subsegments on its edges: inside the face x = 1, on the
// edge from (0,0,0) to (1,0,0), inside the face z = 1 near its corner
// (1,1,1), and inside the cube.
const char *boundarynode =
    "4 3 0 0\n1 1 0.3 0.6\n2 0.5 0 0\n3 0.8 0.85 1\n4 0.3 0.6 0.7\n";

// Points on subfaces and subsegments split them, facet by facet: the faces
// and segments are still unions of subfaces and subsegments, all bonded.
TEST(insertconstrainedpoints, splitsthesubfacesandsubsegmentsitlandson) {
  for (const char *sw : {"riQ", "riQl"}) {
    SCOPED_TRACE(sw);
    cubemesh c(sw, boundarynode);
    const int64_t faces = c.m.subfacepool->liveitems, segs = c.m.subsegmentpool->liveitems;
    ASSERT_EQ(faces, 12);
    ASSERT_EQ(segs, 12);
    const int64_t onsegments = c.m.steinersonsegments, onfacets = c.m.steinersonfacets;
    const int64_t inside = c.m.steinersinside;
    c.m.insertconstrainedpoints(&c.add);
    EXPECT_EQ(0, c.m.checkmesh(0));
    EXPECT_EQ(0, c.m.checkshells());
    EXPECT_EQ(0, c.m.checksegments());
    EXPECT_EQ(onsegments + 1, c.m.steinersonsegments);
    EXPECT_EQ(onfacets + 2, c.m.steinersonfacets);
    EXPECT_EQ(inside + 1, c.m.steinersinside);
    EXPECT_EQ(0, c.m.unusedpointcount);
    // Each facet point adds two subfaces, the edge point one per facet at
    // the edge and one subsegment.
    EXPECT_EQ(faces + 2 + 2 + 2, c.m.subfacepool->liveitems);
    EXPECT_EQ(segs + 1, c.m.subsegmentpool->liveitems);
    double area = 0.0;
    c.m.subfacepool->traversalinit();
    for (shellface sh = c.m.shellfacetraverse(c.m.subfacepool); sh != nullptr;
         sh = c.m.shellfacetraverse(c.m.subfacepool)) {
      area += c.m.triarea(static_cast<point>(sh[3]), static_cast<point>(sh[4]), static_cast<point>(sh[5]));
    }
    EXPECT_NEAR(6.0, area, 1e-12);
  }
}

// Through the binary: the progress lines, the ignored point reported with
// -V in the main input's numbering; into a mesh with subfaces the points go
// in, and the run goes on to the optimisation that -i asks for.
TEST(insertconstrainedpoints, runlinesandmeshwithsubfaces) {
  std::string dir = harness::tempdir();
  harness::writefile(dir, "c.node", cubenode);
  ASSERT_EQ(0, harness::runorvane(dir, "-Q c").status);
  harness::writefile(dir, "c.1.a.node", addnode);
  std::string ele = harness::readfile(dir, "c.1.ele");
  // One attribute per tetrahedron: the header's third number and a column.
  std::string withattr;
  bool header = true;
  for (const std::string &l : harness::lines(ele)) {
    if (l.empty() || l[0] == '#') continue;
    if (header) {
      withattr += l.substr(0, l.rfind(' ')) + " 1\n";
      header = false;
    } else {
      withattr += l + " 1\n";
    }
  }
  harness::writefile(dir, "c.1.ele", withattr);
  harness::writefile(dir, "c.1.face", "0 0\n");
  harness::runresult r = harness::runorvane(dir, "-rciV c.1");
  for (const char *line :
       {"Inserting constrained points ...", "Warning:  Point #2 lies outside the bounding box. Ignored",
        "  Inserting 5 constrained points", "  Permuting vertices.", "  Sorting vertices.",
        "  Inserted 4 (0, 0, 4) vertices."}) {
    EXPECT_TRUE(hasline(r.out, line)) << line << "\n" << r.out;
  }
  r = harness::runorvane(dir, "-rciVb/1 c.1");
  EXPECT_TRUE(hasline(r.out, "  Using the input order.")) << r.out;
  EXPECT_FALSE(hasline(r.out, "  Permuting vertices.")) << r.out;

  harness::writefile(dir, "c.1.a.node", boundarynode);
  r = harness::runorvane(dir, "-riV c.1");
  EXPECT_TRUE(hasline(r.out, "  Inserted 4 (1, 2, 1) vertices.")) << r.out;
  EXPECT_EQ(0, r.status) << r.out;
}

}  // namespace
