// meshsurface_test.cpp: the surface mesh of a PLC. In process: on every PLC
// fixture each subface lies in an input facet with its marker and the
// subfaces tile each facet exactly; without merging every polygon side is
// a subsegment. End to end: the polygon warnings, the merge gate, the
// reports of overlapping facets, and runs that go on to the next stage.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <set>

#include "boundary/surfacefixture.h"
#include "frame/behavior.h"
#include "frame/driverint.h"
#include "harness.h"
#include "io/orvaneio.h"
#include "plccheck.h"

namespace {

// The pipeline of one run up to the surface mesh, in process.
struct surfacerun {
  orvanebehavior b;
  orvaneio in;
  orvanemesh m;
  std::string out;  // what the stages printed

  surfacerun(const std::string &fixture, const std::string &switches) : m(&b, &in, nullptr) {
    std::string sw = switches;
    char *argv[1] = {&sw[0]};
    b.parse_commandline(0, argv);
    b.inputkind = POLYFILE;
    const std::string base = plccheck::fixturedir() + "/" + fixture;
    out = captured([&] {
      EXPECT_TRUE(in.load_plc(base.c_str(), POLYFILE));
      m.initializepools();
      m.transfernodes();
      double extent[3];
      filterextents(m, nullptr, extent);
      exactinit(0, b.noexact, b.nostaticfilter, extent[0], extent[1], extent[2]);
      long sorted = 0;
      m.incrementaldelaunay(sorted);
      m.meshsurface();
    });
  }

  int number(point p) const { return m.pointindex(p) - in.firstnumber; }

  // The live subfaces by corner numbers from 0, and their markers.
  void subfaces(std::vector<std::array<int, 3>> *faces, std::vector<int> *markers) {
    m.subfacepool->traversalinit();
    for (shellface sh = m.shellfacetraverse(m.subfacepool); sh; sh = m.shellfacetraverse(m.subfacepool)) {
      faces->push_back({number(static_cast<point>(sh[3])), number(static_cast<point>(sh[4])),
                        number(static_cast<point>(sh[5]))});
      markers->push_back(m.shellmark(sh));
    }
  }
  std::set<std::array<int, 2>> segments() {
    std::set<std::array<int, 2>> s;
    m.subsegmentpool->traversalinit();
    for (shellface sh = m.shellfacetraverse(m.subsegmentpool); sh; sh = m.shellfacetraverse(m.subsegmentpool)) {
      const int a = number(static_cast<point>(sh[3])), b = number(static_cast<point>(sh[4]));
      s.insert({std::min(a, b), std::max(a, b)});
    }
    return s;
  }
};

std::vector<plccheck::xyz> points(const plccheck::plc &p) { return p.points; }

}  // namespace

TEST(meshsurface, subfacestileeveryfacetwiththeirmarkers) {
  const char *fixtures[] = {"cube",       "cubehole",    "schoenhardt", "twistedcube", "slab",
                            "wedge",      "holestrip",   "notch",       "threefacets", "coplanarsquares",
                            "sharededge", "touchvertex", "holestrippierced"};
  for (const char *name : fixtures) {
    for (const char *sw : {"pQ", "pQM"}) {
      SCOPED_TRACE(std::string(name) + " -" + sw);
      surfacerun r(name, sw);
      plccheck::plc in = plccheck::loadpoly(plccheck::fixturedir(), name);
      std::vector<std::array<int, 3>> faces;
      std::vector<int> markers;
      r.subfaces(&faces, &markers);
      EXPECT_EQ(plccheck::checksurface(in, points(in), faces, markers), "");
      // Kept apart, every polygon side is one subsegment.
      if (r.b.nomergefacets) {
        std::set<std::array<int, 2>> segs = r.segments();
        for (const auto &fc : in.facets) {
          for (const auto &poly : fc.polygons) {
            const size_t n = poly.size();
            for (size_t i = 0; n > 1 && i < (n == 2 ? 1 : n); i++) {
              const int a = poly[i], b = poly[(i + 1) % n];
              EXPECT_TRUE(segs.count({std::min(a, b), std::max(a, b)})) << a << "-" << b;
            }
          }
        }
      }
      EXPECT_EQ(r.m.inputsegmentcount, r.m.subsegmentpool->liveitems);
      int problems = 0;
      captured([&] { problems = r.m.checkshells(); });
      EXPECT_EQ(problems, 0);
      // No point keeps a mark.
      r.m.pointpool->traversalinit();
      for (point p = r.m.pointtraverse(); p; p = r.m.pointtraverse()) EXPECT_EQ(r.m.pointtypeflags(p) & 0xff, 0);
    }
  }
}

// Three facets on one segment form one ring in angular order; the smallest
// angle between neighbours is kept.
TEST(meshsurface, threefacetsononesegmentformonering) {
  surfacerun r("threefacets", "pQ");
  face seg;
  r.m.subsegmentpool->traversalinit();
  for (shellface sh = r.m.shellfacetraverse(r.m.subsegmentpool); sh; sh = r.m.shellfacetraverse(r.m.subsegmentpool)) {
    std::set<int> ends = {r.number(static_cast<point>(sh[3])), r.number(static_cast<point>(sh[4]))};
    if (ends == std::set<int>{0, 1}) {
      EXPECT_EQ(seg.shell, nullptr) << "one subsegment on the shared side";
      seg = face(sh, 0);
    }
  }
  ASSERT_NE(seg.shell, nullptr);
  face first, s;
  sdecode(seg.shell[0], first);
  std::vector<int> apexes;
  s = first;
  for (int k = 0; k < 4 && s.shell != nullptr; k++) {
    apexes.push_back(r.number(orvanemesh::sapex(s)));
    orvanemesh::spivotself(s);
    if (s.shell == first.shell) break;
  }
  EXPECT_EQ(apexes.size(), 3u);
  EXPECT_EQ(std::set<int>(apexes.begin(), apexes.end()), (std::set<int>{2, 3, 4}));
  EXPECT_NEAR(r.m.mininputdihedral, 100.0 / 180.0 * orvanemesh::PI, 1e-9);
}

// Merging is decided by the fields: -M keeps coplanar facets apart, -M0
// merges again, a plain -Y keeps them, -Y0 merges. The two squares merged
// lose the subsegment of their shared side.
TEST(meshsurface, themergegatefollowstheswitchfields) {
  struct row {
    const char *switches;
    const char *count;
  } rows[] = {
      {"-pV", "  4 (6) subfaces (segments)."},  {"-pVM", "  4 (7) subfaces (segments)."},
      {"-pVM0", "  4 (6) subfaces (segments)."}, {"-pVY", "  4 (7) subfaces (segments)."},
      {"-pVY0", "  4 (6) subfaces (segments)."}, {"-pVM0/1", "  4 (6) subfaces (segments)."},
  };
  for (const row &w : rows) {
    SCOPED_TRACE(w.switches);
    fixturefile f("coplanarsquares.poly", w.switches);
    EXPECT_TRUE(f.printed("Creating surface mesh ...")) << f.r.out;
    EXPECT_TRUE(f.printed(w.count)) << f.r.out;
    EXPECT_NE(f.r.status, 3) << f.r.out;
  }
}

// Overlapping facets at a shared side, and sides of one facet that meet
// where they should not, end a -p run with the report and code 3, also
// under -Q.
TEST(meshsurface, overlappingfacetsendthe_p_runwithcode3) {
  struct row {
    const char *file, *switches, *report;
  } rows[] = {
      {"overlapshared.poly", "-p",
       "Found two exactly self-intersecting facets.\n  1st: [1, 2, 3] #1\n  2nd: [1, 2, 4] #2\n"},
      {"overlapshared.poly", "-pQ",
       "Found two exactly self-intersecting facets.\n  1st: [1, 2, 3] #1\n  2nd: [1, 2, 4] #2\n"},
      {"duplicate.poly", "-p", "Found two duplicated facets.\n  1st: [1, 2, 3] #5\n  2nd: [1, 2, 3] #5\n"},
      // Sides of one facet that cross, or a vertex of the facet on a side.
      {"crossingsides.poly", "-pQ",
       "PLC Error:  Two segments intersect at point (0.5,0.2,0.5), in facet #7.\n  Segment 1: [13, 14]\n"
       "  Segment 2: [9, 10]\n"},
      {"vertexonside.poly", "-pQ",
       "PLC Error:  A vertex lies in a segment in facet #7.\n  Vertex:  [9] (0.5,0.2,0.5).\n"
       "  Segment: [13, 14]\n"},
  };
  for (const row &w : rows) {
    SCOPED_TRACE(std::string(w.file) + " " + w.switches);
    fixturefile f(w.file, w.switches);
    EXPECT_EQ(f.r.status, 3) << f.r.out;
    const std::string tail = std::string(w.report) +
                             "A self-intersection was detected. Program stopped.\n"
                             "Hint: use -d option to detect all self-intersections.\n";
    ASSERT_GE(f.r.out.size(), tail.size()) << f.r.out;
    EXPECT_EQ(f.r.out.substr(f.r.out.size() - tail.size()), tail) << f.r.out;
  }
}

namespace {

// Facets given by their polygons (point numbers from 0) in the container.
void setfacets(orvaneio &in, const std::vector<std::vector<std::vector<int>>> &facets) {
  in.numberoffacets = static_cast<int>(facets.size());
  in.facetlist = new orvaneio::facet[facets.size()];
  for (size_t i = 0; i < facets.size(); i++) {
    orvaneio::facet &f = in.facetlist[i];
    f.numberofpolygons = static_cast<int>(facets[i].size());
    f.polygonlist = new orvaneio::polygon[facets[i].size()];
    f.facetholelist = nullptr;
    f.numberoffacetholes = 0;
    for (size_t j = 0; j < facets[i].size(); j++) {
      const std::vector<int> &vs = facets[i][j];
      f.polygonlist[j].numberofvertices = static_cast<int>(vs.size());
      f.polygonlist[j].vertexlist = new int[vs.size() + 1];
      for (size_t k = 0; k < vs.size(); k++) f.polygonlist[j].vertexlist[k] = vs[k];
    }
  }
}

}  // namespace

// Invalid and repeated polygon vertices are warned about by position and
// skipped; a facet of one vertex makes nothing, of two one subsegment (none
// for two records at one place), and duplicates are redirected in the
// container.
TEST(meshsurface, polygonsarereadwiththeirwarnings) {
  for (const char *sw : {"p", "pQ"}) {
    SCOPED_TRACE(sw);
    surfacemesh h(sw, {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {5, 5, 5}, {6, 6, 6}, {7, 7, 7}, {8, 8, 8}, {8, 8, 8}});
    for (point p : h.pts) h.m.setpointtype(p, PT_VOLUME);
    h.m.setpointtype(h.pts[8], PT_DUPLICATE);
    h.m.setpointtopoint(h.pts[8], h.pts[7]);
    h.m.duplicatepointcount = 1;
    setfacets(h.in, {{{0, 1, 0}, {3, 3}},           // a closing side back onto its start; a repeated pair
                     {{9, 0, 1}, {0, 9, 1, 2}},     // an invalid first vertex; an invalid vertex
                     {{4}},                         // one vertex
                     {{5, 6}},                      // one side
                     {{7, 8}}});                    // a point and its duplicate
    std::string out = captured([&] { h.m.meshsurface(); });
    EXPECT_EQ(out, h.b.quiet ? ""
                             : "Creating surface mesh ...\n"
                               "Warning:  Polygon 1 has two identical verts in facet 1.\n"
                               "Warning:  Invalid the 1st vertex 9 of polygon 1 in facet 2.\n"
                               "Warning:  Invalid vertex 9 in polygon 2 in facet 2.\n");
    EXPECT_EQ(h.livesubfaces(), 2);
    EXPECT_EQ(h.segmentsat(5, 6).size(), 1u);
    EXPECT_EQ(h.in.facetlist[4].polygonlist[0].vertexlist[1], 7);
    const verttype want[9] = {PT_FACET, PT_FACET, PT_FACET, PT_FACET, PT_VOLUME, PT_FACET, PT_FACET, PT_VOLUME, PT_DUPLICATE};
    for (int i = 0; i < 9; i++) EXPECT_EQ(h.m.pointtype(h.pts[i]), want[i]) << i;
    EXPECT_EQ(h.m.inputsegmentcount, h.livesegments());
    EXPECT_EQ(h.checkshells(), 0);
  }
}

// A facet that cannot be triangulated is skipped with its warning and
// leaves nothing behind; the other facets are made. (A side that meets a
// vertex or another side is an input error instead: see the code-3 runs.)
TEST(meshsurface, facetsthatcannotbetriangulatedareskipped) {
  struct row {
    const char *name;
    std::vector<std::array<double, 3>> points;  // the facet's, then a triangle 0-1-last
    std::vector<std::vector<int>> polygons;
    std::string text;
  } rows[] = {
      {"three collinear vertices", {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {0, 0, 5}}, {{0, 1, 2}},
       "Warning:  All points of a facet are collinaer with [0, 2].\n"
       "Warning:  Unable to triangulate facet #-1. Skipped!\n"},
      {"four collinear vertices", {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}, {0, 0, 5}}, {{0, 1, 2, 3}},
       "Warning:  All points of a facet are collinaer with [0, 3].\n"
       "Warning:  Unable to triangulate facet #-1. Skipped!\n"},
      // The fourth vertex sits where the facet's lift point goes: no walk
      // in the facet's plane can place it.
      {"a vertex that cannot be located", {{0, 0, 0}, {4, 0, 0}, {0, 4, 0}, {0, 0, 2}, {0, 0, 5}}, {{0, 1, 2, 3}},
       "Warning:  Facet 1 is not planar: a vertex lies 2 off its plane.\n"
       "Warning:  Fail to triangulate facet #-1. Skipped!\n"},
  };
  for (const row &r : rows) {
    SCOPED_TRACE(r.name);
    surfacemesh h("p", r.points);
    for (point p : h.pts) h.m.setpointtype(p, PT_VOLUME);
    const int last = static_cast<int>(r.points.size()) - 1;
    setfacets(h.in, {r.polygons, {{0, 1, last}}});
    std::string out = captured([&] { h.m.meshsurface(); });
    EXPECT_EQ(out, "Creating surface mesh ...\n" + r.text);
    EXPECT_EQ(h.livesubfaces(), 1);
    EXPECT_EQ(h.livesegments(), 3);
    EXPECT_EQ(h.checkshells(), 0);
  }
}

// With -q the first facet constraint on a facet's marker bounds the area of
// its subfaces. Constraint numbers that are no int (NaN, beyond the range)
// end the run with an input error before any facet uses them.
TEST(meshsurface, facetconstraintsboundtheareas) {
  const double nan = std::nan("");
  auto build = [](const std::function<void(orvaneio &)> &prepare) {
    auto h = std::make_unique<surfacemesh>("pqQ", std::vector<std::array<double, 3>>{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}}, prepare);
    for (point p : h->pts) h->m.setpointtype(p, PT_VOLUME);
    setfacets(h->in, {{{0, 1, 2}}, {{0, 1, 3}}});
    h->in.facetmarkerlist = new int[2]{3, 4};
    return h;
  };
  auto h = build([](orvaneio &in) {
    in.numberoffacetconstraints = 3;
    in.facetconstraintlist = new double[6]{2, 9.0, 3, 0.25, 3, 0.5};
  });
  h->m.meshsurface();
  h->m.subfacepool->traversalinit();
  for (shellface sh = h->m.shellfacetraverse(h->m.subfacepool); sh; sh = h->m.shellfacetraverse(h->m.subfacepool)) {
    EXPECT_EQ(h->m.shellbound(sh), h->m.shellmark(sh) == 3 ? 0.25 : 0.0);
  }

  struct row {
    const char *name;
    std::vector<double> facet, segment;
    std::string text;
  } rows[] = {
      {"a facet marker beyond the ints", {1e300, 1.0}, {}, "Error:  Facet constraint 0 has an invalid facet marker 1e+300.\n"},
      {"a facet marker NaN", {3, 1.0, nan, 1.0}, {}, "Error:  Facet constraint 1 has an invalid facet marker nan.\n"},
      {"a segment endpoint NaN", {}, {0, nan, 1.0}, "Error:  Segment constraint 0 has an invalid endpoint nan.\n"},
  };
  for (const row &r : rows) {
    SCOPED_TRACE(r.name);
    auto bad = build([&](orvaneio &in) {
      in.numberoffacetconstraints = static_cast<int>(r.facet.size() / 2);
      in.facetconstraintlist = r.facet.empty() ? nullptr : new double[r.facet.size()];
      std::copy(r.facet.begin(), r.facet.end(), in.facetconstraintlist);
      in.numberofsegmentconstraints = static_cast<int>(r.segment.size() / 3);
      in.segmentconstraintlist = r.segment.empty() ? nullptr : new double[r.segment.size()];
      std::copy(r.segment.begin(), r.segment.end(), in.segmentconstraintlist);
    });
    childresult res = inchild([&] { bad->m.meshsurface(); });
    EXPECT_EQ(res.status, 10);
    EXPECT_EQ(res.out, r.text + "An input error was detected. Program stopped.\n");
  }
}

// The detail lines: the subface and segment counts with -V, one line per
// facet with three -V.
TEST(meshsurface, verboselinescountsubfacesandfacets) {
  fixturefile f("holestrip.poly", "-pVVV");
  EXPECT_TRUE(f.printed("      f1:  8 vertices, 8 segments, 1 holes.")) << f.r.out;
  EXPECT_TRUE(f.printed("      f2:  4 vertices, 4 segments.")) << f.r.out;
  EXPECT_TRUE(f.printed("  10 (12) subfaces (segments).")) << f.r.out;
}

namespace {

// The box [0, 2]^3 as six quadrilateral facets, its corners turned by a
// fixed rotation and moved by SHIFT, printed with 17 digits; corner 8
// (2, 2, 2) is moved out along the diagonal by LIFT in each coordinate
// before the turn, which bends the three facets around it.
std::string turnedbox(double shift, double lift) {
  const double c = std::cos(0.7), s = std::sin(0.7), c2 = std::cos(0.3), s2 = std::sin(0.3);
  std::string text = "8 3 0 0\n";
  for (int k = 0; k < 8; k++) {
    const double out = k == 7 ? lift : 0.0;
    const double p[3] = {2.0 * (k & 1) + out, 2.0 * ((k >> 1) & 1) + out, 2.0 * (k >> 2) + out};
    const double x = c * p[0] - s * p[1], y = s * p[0] + c * p[1];
    const double q[3] = {x, c2 * y - s2 * p[2], s2 * y + c2 * p[2]};
    char line[160];
    std::snprintf(line, sizeof line, "%d %.17g %.17g %.17g\n", k + 1, q[0] + shift, q[1] + shift, q[2] + shift);
    text += line;
  }
  text += "6 0\n1\n4 1 3 4 2\n1\n4 5 6 8 7\n1\n4 1 2 6 5\n1\n4 3 7 8 4\n1\n4 1 5 7 3\n1\n4 2 4 8 6\n0\n0\n";
  return text;
}

}  // namespace

// A facet whose vertices lie off one plane is warned about once, by its
// number; one planar up to the rounding of its coordinates is not, also far
// from the origin. A bent facet that stays clear of the rest meshes; one
// that twists through the domain ends with the self-intersection report
// (code 3), also under -Q, which drops the warning.
TEST(meshsurface, facetsoffoneplanearewarnedabout) {
  struct row {
    const char *name;
    std::string text;
    const char *switches;
    int status;
    std::vector<int> warned;  // facet numbers
  };
  const std::string twisted = harness::readfile(plccheck::fixturedir(), "twistedlid.poly");
  const row rows[] = {
      {"turned box", turnedbox(0.0, 0.0), "-p", 0, {}},
      {"turned box far out", turnedbox(12345.678, 0.0), "-p", 0, {}},
      {"a corner lifted by 1e-5", turnedbox(0.0, 1e-5), "-p", 0, {2, 4, 6}},
      {"a corner lifted, far out", turnedbox(12345.678, 1e-3), "-p", 0, {2, 4, 6}},
      {"twisted lid", twisted, "-p", 3, {2}},
      {"twisted lid, quiet", twisted, "-pQ", 3, {}},
  };
  for (const row &r : rows) {
    SCOPED_TRACE(r.name);
    const std::string dir = harness::tempdir();
    harness::writefile(dir, "box.poly", r.text);
    const harness::runresult run = harness::runorvane(dir, std::string(r.switches) + " box.poly");
    EXPECT_EQ(run.status, r.status) << run.out;
    std::vector<int> warned;
    for (const std::string &l : harness::lines(run.out)) {
      int n;
      double off;
      if (std::sscanf(l.c_str(), "Warning:  Facet %d is not planar: a vertex lies %lg off its plane.", &n, &off) == 2) {
        warned.push_back(n);
        EXPECT_GT(off, 0.0);
      }
    }
    EXPECT_EQ(warned, r.warned) << run.out;
    if (r.status == 3) {
      EXPECT_NE(run.out.find("PLC Error:  A segment and a facet intersect at point (0,1,1).\n"
                             "  Segment: [3,5] #-1 (2)\n  Facet:   [7,1,3] #5\n"),
                std::string::npos)
          << run.out;
    }
  }
}
