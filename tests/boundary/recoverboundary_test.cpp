// recoverboundary_test.cpp: boundary recovery that keeps the surface, in the
// process: a boundary already in the mesh, fixtures that need flips or
// volume points, the flip rounds' stall rule read from the round lines, and
// the surface triangulation left as it was.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <set>
#include <string>

#include "boundary/cdtfixture.h"
#include "boundary/plcfixture.h"

namespace {

typedef std::array<point, 3> corners;

// The corner sets of the live subfaces.
std::set<corners> surface(orvanemesh &m) {
  std::set<corners> r;
  m.subfacepool->traversalinit();
  for (shellface sh = m.shellfacetraverse(m.subfacepool); sh != nullptr; sh = m.shellfacetraverse(m.subfacepool)) {
    corners c = {static_cast<point>(sh[3]), static_cast<point>(sh[4]), static_cast<point>(sh[5])};
    std::sort(c.begin(), c.end());
    r.insert(c);
  }
  return r;
}

// One round line of a flip round: its level and the number it starts with.
struct round {
  bool fixed;
  int level;
  long count;
};

// The round lines of WHAT ("segments" or "subfaces") up to the line that
// ends the flip rounds of that phase.
std::vector<round> rounds(const std::string &out, const std::string &what, const std::string &end) {
  std::vector<round> r;
  const std::string head = "    Recover " + what + " [";
  size_t stop = out.find(end);
  for (size_t at = out.find(head); at != std::string::npos && at < stop; at = out.find(head, at + 1)) {
    char kind[8];
    int level;
    long count;
    if (std::sscanf(out.c_str() + at + head.size(), "%7s level = %d] #: %ld.", kind, &level, &count) != 3) break;
    r.push_back({std::string(kind) == "fixed", level, count});
  }
  return r;
}

// The rounds obey the stall rule: each starts with what the one before left
// missing, the automatic level rises by one, and three rounds in a row
// without a new smallest count give exactly one more round at the fixed
// final level.
void expectstallrule(const std::vector<round> &r, long total) {
  ASSERT_FALSE(r.empty());
  EXPECT_FALSE(r[0].fixed);
  EXPECT_EQ(r[0].level, 1);
  EXPECT_EQ(r[0].count, total);
  long best = total;
  int stall = 0;
  for (size_t i = 1; i < r.size(); i++) {
    SCOPED_TRACE(i);
    ASSERT_FALSE(r[i - 1].fixed) << "no round after the fixed one";
    if (r[i].count < best) {
      best = r[i].count;
      if (stall > 0) stall--;
    } else {
      stall++;
    }
    EXPECT_EQ(r[i].fixed, stall > 2);
    EXPECT_EQ(r[i].level, stall > 2 ? 100000 : r[i - 1].level + 1);
  }
}

}  // namespace

TEST(recoverboundary, aboundaryinthemeshtakesoneroundperphase) {
  cdtmesh c(boxpoints(), {{8, 9, 10, 2}});
  const std::set<corners> before = surface(c.m);
  const std::string out = c.recover(2, true);
  c.expectrecovered();
  EXPECT_EQ(surface(c.m), before);
  EXPECT_EQ(c.m.steinersinside + c.m.steinersonsegments + c.m.steinersonfacets, 0);
  EXPECT_EQ(out,
            "Recovering boundaries...\n"
            "  Recovering segments.\n"
            "    Recover segments [auto level =  1] #:  15.\n"
            "  15 (0) segments are recovered (missing).\n"
            "  Recovering facets.\n"
            "    Recover subfaces [auto level =  1] #:  13.\n"
            "  13 (0) subfaces are recovered (missing).\n");
  EXPECT_EQ(c.m.segmentsbonded + c.m.subfacesbonded, 2);
  EXPECT_EQ(c.run.b.linklevel, -1);
}

// Fixtures whose boundary flips or volume points recover: no point is put
// on the boundary, every facet keeps its area and each temporary segment is
// gone. Where every facet is one triangle the subfaces are the input's own;
// elsewhere flips may turn an edge inside a facet.
TEST(recoverboundary, fixturesarerecoveredwiththeirsurfacekept) {
  struct row {
    const char *name;
    bool onetrianglefacets, needsvolumepoint;
  } rows[] = {{"cube", false, false}, {"wedge", false, false}, {"slab", false, false},
              {"schoenhardt", true, true}, {"twistedcube", true, true}};
  for (const row &r : rows) {
    SCOPED_TRACE(r.name);
    cdtmesh c{frompoly(r.name)};
    const std::set<corners> before = surface(c.m);
    const long segments = c.m.subsegmentpool->liveitems;
    const std::string out = c.recover(2, true);
    c.expectrecovered();
    if (r.onetrianglefacets) {
      EXPECT_EQ(surface(c.m), before);
    }
    EXPECT_EQ(c.m.steinersonsegments + c.m.steinersonfacets, 0);
    if (r.needsvolumepoint) {
      EXPECT_GE(c.m.steinersinside, 1);
    }
    expectstallrule(rounds(out, "segments", "segments are recovered (missing)"), segments);
    expectstallrule(rounds(out, "subfaces", "subfaces are recovered (missing)"), c.m.subfacepool->liveitems);
  }
}

namespace {

// The triangles of the input facets (node numbers from 0), sorted corners.
std::set<std::array<int, 3>> inputtriangles(const plccheck::plc &in) {
  std::set<std::array<int, 3>> r;
  for (const auto &f : in.facets) {
    for (const auto &poly : f.polygons) {
      if (poly.size() != 3) continue;
      std::array<int, 3> t = {poly[0], poly[1], poly[2]};
      std::sort(t.begin(), t.end());
      r.insert(t);
    }
  }
  return r;
}

std::set<std::array<int, 3>> boundaryfaces(const plccheck::mesh &out) {
  std::set<std::array<int, 3>> r;
  for (auto t : out.faces) {
    std::sort(t.begin(), t.end());
    r.insert(t);
  }
  return r;
}

// The volume of a polyhedron that is star-shaped from C: the cones from C
// over its convex facet polygons, exactly.
mpq_class starvolume(const plccheck::plc &in, const plccheck::xyz &c) {
  mpq_class v = 0;
  for (const auto &f : in.facets) {
    for (const auto &poly : f.polygons) {
      for (size_t k = 2; k < poly.size(); k++) {
        v += abs(plccheck::tetvolume(c, in.points[poly[0]], in.points[poly[k - 1]], in.points[poly[k]]));
      }
    }
  }
  return v;
}

}  // namespace

// End to end with the surface kept: the boundary faces written are the input
// triangles, the tetrahedra fill the domain exactly, and only volume points
// are added where no tetrahedralization of the corners exists. With the
// second -Y digit 0 nothing is suppressed; by default the points inside are
// suppressed after exterior removal.
TEST(recoverboundary, plcrunskeeptheinputtrianglesasboundaryfaces) {
  struct row {
    const char *name, *switches;
    bool steiner;      // needs a volume point
    plccheck::xyz in;  // a point from which the domain is star-shaped
  } rows[] = {
      {"schoenhardt", "-pY1/0CO0", true, {0, 0, 0.5}},    {"twistedcube", "-pY1/0CO0", true, {5, 5, 5}},
      {"cube", "-pY1/0CO0", false, {0.5, 0.5, 0.5}},     {"schoenhardt", "-pYCO0", true, {0, 0, 0.5}},
      {"twistedcube", "-pYCO0", true, {5, 5, 5}},         {"twistedhexagon", "-pYCO0", true, {0, 0, 0.5}},
  };
  for (const row &r : rows) {
    SCOPED_TRACE(std::string(r.name) + " " + r.switches);
    plccheck::plc in = plccheck::loadpoly(plccheck::fixturedir(), r.name);
    plccheck::options opt;
    opt.checkvolume = true;
    opt.volume = starvolume(in, r.in);
    plccheck::fixturerun f = plccheck::runfixture(r.name, r.switches, opt);
    EXPECT_EQ(f.result.status, 0) << f.result.out;
    if (f.result.status != 0) continue;
    EXPECT_EQ(f.rep.failure, "") << f.result.out;
    EXPECT_NE(f.result.out.find("In my studied opinion, the mesh appears to be consistent."), std::string::npos)
        << f.result.out;
    if (in.facets.size() == inputtriangles(in).size()) {
      EXPECT_EQ(boundaryfaces(f.out), inputtriangles(in));
    }
    EXPECT_EQ(f.out.nodes.size() > in.points.size(), r.steiner) << f.result.out;
    EXPECT_EQ(f.result.out.find("Steiner points inside domain:") != std::string::npos, r.steiner) << f.result.out;
    EXPECT_EQ(f.result.out.find("Steiner points on input"), std::string::npos) << f.result.out;
    const bool suppressing = std::string(r.switches).find("Y1/0") == std::string::npos;
    EXPECT_EQ(f.result.out.find("Suppressing Steiner points ...\n") != std::string::npos, suppressing)
        << f.result.out;
  }
}

TEST(recoverboundary, verboseroundlinesfollowthestallrule) {
  plccheck::fixturerun f = plccheck::runfixture("schoenhardt", "-pY1/0VVO0");
  ASSERT_EQ(f.result.status, 0) << f.result.out;
  const std::string &out = f.result.out;
  EXPECT_NE(out.find("\n    Recover segments [auto level =  1] #:  12.\n"), std::string::npos) << out;
  long recovered = -1, missing = -1;
  const size_t at = out.find(" segments are recovered (missing).");
  ASSERT_NE(at, std::string::npos) << out;
  const size_t start = out.rfind("\n", at) + 1;
  ASSERT_EQ(std::sscanf(out.c_str() + start, "  %ld (%ld)", &recovered, &missing), 2) << out;
  EXPECT_EQ(recovered + missing, 12);
  EXPECT_GE(missing, 1);
  expectstallrule(rounds(out, "segments", "segments are recovered (missing)"), 12);
}

TEST(recoverboundary, avertexonasegmentendstherunwithitsreport) {
  plccheck::fixturerun f = plccheck::runfixture("vertexonsegment", "-pYQ");
  EXPECT_EQ(f.result.status, 3) << f.result.out;
  EXPECT_NE(f.result.out.find("PLC Error:  A vertex lies in a segment.\n"
                              "  Vertex:  [9] (0.5,0,0).\n"
                              "  Segment: [1, 2] #-1 (1)\n"
                              "A self-intersection was detected. Program stopped.\n"
                              "Hint: use -d option to detect all self-intersections.\n"),
            std::string::npos)
      << f.result.out;
}

// Segments that flips and volume points leave missing get points on them,
// which vertex removal takes out again: one leaves its segment for the
// volume ("Suppressed"), the others go ("Removed"). With every such point
// gone the list of boundary points is empty, so a run whose second -Y digit
// is 0 never suppresses, and the boundary faces are the input triangles.
TEST(recoverboundary, segmentpointsaretakenoutagain) {
  struct row {
    const char *switches;
    const char *lines;
  } rows[] = {
      {"-pY1/0/1VO0", "  Added 2 Steiner points in segments.\n  Suppressed 1 Steiner points in segments.\n"
                      "  Removed 1 Steiner points in segments.\n"},
      {"-pY1/0/0VO0", "  Added 3 Steiner points in segments.\n  Suppressed 1 Steiner points in segments.\n"
                      "  Removed 2 Steiner points in segments.\n"},
  };
  for (const row &r : rows) {
    SCOPED_TRACE(r.switches);
    plccheck::plc in = plccheck::loadpoly(plccheck::fixturedir(), "twistedhexagon");
    plccheck::options opt;
    opt.checkvolume = true;
    opt.volume = starvolume(in, {0, 0, 0.5});
    plccheck::fixturerun f = plccheck::runfixture("twistedhexagon", r.switches, opt);
    ASSERT_EQ(f.result.status, 0) << f.result.out;
    EXPECT_EQ(f.rep.failure, "") << f.result.out;
    EXPECT_NE(f.result.out.find(r.lines), std::string::npos) << f.result.out;
    EXPECT_EQ(f.result.out.find("remained in boundary"), std::string::npos) << f.result.out;
    EXPECT_EQ(f.result.out.find("Suppressing"), std::string::npos) << f.result.out;
    EXPECT_EQ(f.result.out.find("Steiner points on input"), std::string::npos) << f.result.out;
    EXPECT_EQ(boundaryfaces(f.out), inputtriangles(in));
  }
}

// With no flip allowed to remove an edge, the inner triangle of the slab
// (crossed by an edge) is split by facet points: first its centroid, then
// each piece's centroid or the midpoint of an edge that cannot be made,
// until every piece is a face. The points stay (vertex removal cannot flip
// either) and are only counted; their list is emptied.
TEST(recoverboundary, subfacesthatflipscannotrecovergetfacetpoints) {
  cdtmesh c(slabpoints(), {{8, 9, 10, 2}});
  c.run.b.flipstarlimit = 1;
  const long subfaces0 = c.m.subfacepool->liveitems;
  const uint64_t work0 = c.m.workmemorybytes;
  const std::string out = c.recover(3, true);
  c.expectrecovered();
  orvanemesh &m = c.m;
  // The facet rounds stall on the one subface and end with the round at the
  // final level, which the stage leaves set.
  expectstallrule(rounds(out, "subfaces", "subfaces are recovered (missing)"), subfaces0);
  EXPECT_EQ(c.run.b.linklevel, 100000);
  // The blocks of the missing-subface list and of the remaining points are
  // counted as work memory.
  EXPECT_GE(m.workmemorybytes - work0, 256 * (sizeof(face) + sizeof(point)));
  ASSERT_GT(m.steinersonfacets, 0);
  EXPECT_EQ(m.steinersonsegments, 0);
  EXPECT_EQ(m.pendingsteinerpoints->objectcount, 0);
  EXPECT_NE(out.find("  12 (1) subfaces are recovered (missing).\n"), std::string::npos) << out;
  const std::string total = "  Added " + std::to_string(m.steinersonfacets) + " Steiner points in facets.\n";
  EXPECT_NE(out.find(total), std::string::npos) << out;
  EXPECT_NE(out.find("  " + std::to_string(m.steinersonfacets) + " Steiner points remained in boundary.\n"),
            std::string::npos)
      << out;

  std::map<int, point> bynumber;
  m.pointpool->traversalinit();
  for (point p = m.pointtraverse(); p != nullptr; p = m.pointtraverse()) bynumber[m.pointindex(p)] = p;
  // Every "Add" line names the element; the point inserted next lies at its
  // centroid or midpoint.
  int subfaces = 0, edges = 0;
  for (size_t at = out.find("      Add a Steiner point in sub"); at != std::string::npos;
       at = out.find("      Add a Steiner point in sub", at + 1)) {
    int a, b, d = -1, made;
    const char *line = out.c_str() + at;
    const bool onedge = std::sscanf(line, "      Add a Steiner point in subedge (%d, %d).", &a, &b) == 2;
    if (!onedge) {
      ASSERT_EQ(std::sscanf(line, "      Add a Steiner point in subface (%d, %d, %d).", &a, &b, &d), 3);
    }
    const size_t ins = out.find("      Insert point ", at);
    ASSERT_NE(ins, std::string::npos);
    ASSERT_EQ(std::sscanf(out.c_str() + ins, "      Insert point %d", &made), 1);
    point p = bynumber.at(made), pa = bynumber.at(a), pb = bynumber.at(b);
    EXPECT_EQ(m.pointtype(p), PT_FACETSTEINER);
    for (int i = 0; i < 3; i++) {
      if (onedge) EXPECT_EQ(p[i], 0.5 * (pa[i] + pb[i]));
      else EXPECT_EQ(p[i], (pa[i] + pb[i] + bynumber.at(d)[i]) / 3.0);
    }
    (onedge ? edges : subfaces)++;
  }
  EXPECT_EQ(subfaces + edges, m.steinersonfacets);
  EXPECT_GE(subfaces, 1);
  EXPECT_NE(out.find("      Add a Steiner point in subface (9, 10, 11).\n"), std::string::npos) << out;
}

// An inner triangle that flips cannot make a face gets a facet point, and
// vertex removal takes it out again. With every such point gone, nothing is
// left for suppression, whatever the second -Y digit says, and the mesh has
// only the input's vertices.
TEST(recoverboundary, facetpointsaretakenoutagain) {
  for (const char *switches : {"-pYVO0", "-pY1/0VO0"}) {
    SCOPED_TRACE(switches);
    plccheck::options opt;
    opt.checkvolume = true;
    opt.volume = 1;
    plccheck::fixturerun f = plccheck::runfixture("pointsbyfacet", switches, opt);
    ASSERT_EQ(f.result.status, 0) << f.result.out;
    EXPECT_EQ(f.rep.failure, "") << f.result.out;
    EXPECT_NE(f.result.out.find("  Added 1 Steiner points in facets.\n  Removed 1 Steiner points in facets.\n"),
              std::string::npos)
        << f.result.out;
    EXPECT_EQ(f.result.out.find("remained in boundary"), std::string::npos) << f.result.out;
    EXPECT_EQ(f.result.out.find("Suppressing"), std::string::npos) << f.result.out;
    EXPECT_EQ(f.out.nodes.size(), 16u);
  }
}
