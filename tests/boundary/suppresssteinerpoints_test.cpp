// Tests of Steiner point suppression. End to end, -pY runs on the fixtures
// that need a Steiner point print the stage's lines by the second -Y digit
// and keep the input triangles as the faces. On PLC fixtures meshed and refined in
// the process, every boundary Steiner point is taken off its facet or
// segment: on the hull (one side with volume), inside the domain (two
// sides) and on segments where two or three facets meet; a segment point
// of a facet edge that no other facet shares stays. Each success keeps the
// mesh sound, the hull counted, the facets tiled without the point and the
// volume as it was. On small hand-built stars: a side too flat for a new
// point leaves the mesh exactly as it was, and interior points are removed
// or smoothed, a star that smoothing cannot untangle ending the run.

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "boundary/plcfixture.h"
#include "delaunay/flipfixture.h"
#include "frame/behavior.h"
#include "frame/driverint.h"
#include "harness.h"
#include "io/orvaneio.h"
#include "plccheck.h"
#include "predicates/predicates.h"
#include "io/iotest.h"

namespace {

using iotest::captured;

// A PLC fixture through the driver's stages up to exterior removal, then
// refined with the -q and -a of SWITCHES, in the process.
struct pipeline {
  orvanebehavior b;
  orvaneio in;
  orvanemesh m;

  pipeline(const std::string &fixture, const std::string &switches) : m(&b, &in, nullptr) {
    std::string sw = switches;
    char *argv[1] = {&sw[0]};
    b.parse_commandline(0, argv);
    b.inputkind = POLYFILE;
    const std::string base = plccheck::fixturedir() + "/" + fixture;
    captured([&] {
      EXPECT_TRUE(in.load_plc(base.c_str(), POLYFILE));
      m.initializepools();
      m.transfernodes();
      double extent[3];
      filterextents(m, nullptr, extent);
      exactinit(0, b.noexact, b.nostaticfilter, extent[0], extent[1], extent[2]);
      long t = 0;
      m.incrementaldelaunay(t);
      m.meshsurface();
      m.constraineddelaunay(t);
      m.carveholes();
      if (b.quality) m.delaunayrefinement();
    });
  }

  std::vector<point> points(enum verttype type) {
    std::vector<point> r;
    m.pointpool->traversalinit();
    for (point p = m.pointtraverse(); p != nullptr; p = m.pointtraverse())
      if (m.pointtype(p) == type) r.push_back(p);
    return r;
  }

  long hullfaces() {
    long n = 0;
    m.tetpool->traversalinit();
    for (tetrahedron t = m.alltetrahedrontraverse(); t != nullptr; t = m.alltetrahedrontraverse())
      n += t[7] == m.infinitevertex;
    return n;
  }

  double volume() {
    double v = 0.0;
    m.tetpool->traversalinit();
    for (tetrahedron t = m.tetrahedrontraverse(); t != nullptr; t = m.tetrahedrontraverse())
      v -= orient3d(static_cast<point>(t[4]), static_cast<point>(t[5]), static_cast<point>(t[6]),
                    static_cast<point>(t[7])) / 6.0;
    return v;
  }

  std::map<int, double> facetareas() {
    std::map<int, double> a;
    m.subfacepool->traversalinit();
    for (shellface sh = m.shellfacetraverse(m.subfacepool); sh != nullptr; sh = m.shellfacetraverse(m.subfacepool))
      a[m.shellmark(sh)] += m.triarea(static_cast<point>(sh[3]), static_cast<point>(sh[4]), static_cast<point>(sh[5]));
    return a;
  }

  // True when a live subface or subsegment still has P as a corner.
  bool onsurface(point p) {
    for (memorypool *pool : {m.subfacepool, m.subsegmentpool}) {
      pool->traversalinit();
      for (shellface sh = m.shellfacetraverse(pool); sh != nullptr; sh = m.shellfacetraverse(pool))
        if (sh[3] == p || sh[4] == p || sh[5] == p) return true;
    }
    return false;
  }

  // The mesh by its elements' corners, in pool order, and its counters.
  std::vector<std::string> snapshot() {
    std::vector<std::string> r;
    auto name = [&](void *p) { return p == m.infinitevertex ? std::string("inf") : std::to_string(m.pointindex(static_cast<point>(p))); };
    m.tetpool->traversalinit();
    for (tetrahedron t = m.alltetrahedrontraverse(); t != nullptr; t = m.alltetrahedrontraverse()) {
      std::string s = "t";
      for (int k = 0; k < 4; k++) s += " " + name(t[4 + k]);
      for (int k = 0; k < 4; k++) s += t[k] != nullptr ? " n" : " -";
      s += t[9] != nullptr ? " f" : "";
      r.push_back(s);
    }
    for (memorypool *pool : {m.subfacepool, m.subsegmentpool}) {
      pool->traversalinit();
      for (shellface sh = m.shellfacetraverse(pool); sh != nullptr; sh = m.shellfacetraverse(pool))
        r.push_back("s " + name(sh[3]) + " " + name(sh[4]) + " " + (sh[5] ? name(sh[5]) : ""));
    }
    r.push_back(std::to_string(m.pointpool->liveitems) + " " + std::to_string(m.hullfacecount) + " " +
                std::to_string(m.steinersinside) + " " + std::to_string(m.unusedpointcount));
    return r;
  }

  // The checks of the mesh, and with -A one region attribute on each side
  // of every face that no subface separates.
  int problems() {
    int n = 0;
    captured([&] { n = m.checkmesh(0) + m.checkshells() + m.checksegments(); });
    if (m.tetattribcount == 0) return n;
    m.tetpool->traversalinit();
    for (tetrahedron tet = m.tetrahedrontraverse(); tet != nullptr; tet = m.tetrahedrontraverse()) {
      for (int f = 0; f < 4; f++) {
        triface t(tet, f), u;
        face s;
        orvanemesh::fsym(t, u);
        orvanemesh::tspivot(t, s);
        if (s.shell == nullptr && !m.ishulltet(u))
          n += m.tetattribute(tet, m.tetattribcount - 1) != m.tetattribute(u.tet, m.tetattribcount - 1);
      }
    }
    return n;
  }

  bool workliststempty() {
    for (arraypool *l : {m.cavitytets, m.cavityoldtets, m.surfacecavity, m.surfacecavityboundary,
                         m.surfacecavitysegments})
      if (l->objectcount != 0) return false;
    return true;
  }

  // True when the facet point P lies on the hull: one side is a hull
  // tetrahedron.
  bool onhull(point p) {
    face s;
    sdecode(m.pointtoshellface(p), s);
    for (int side = 0; side < 2; side++, orvanemesh::sesymself(s)) {
      triface t;
      orvanemesh::stpivot(s, t);
      if (m.ishulltet(t)) return true;
    }
    return false;
  }
};

TEST(suppressbdrysteinerpoint, takesboundarypointsofftheboundary) {
  struct row {
    const char *fixture, *switches;
    bool hullfacet, innerfacet, segment;  // kinds expected to be suppressed
    bool lonesegment;  // points on a facet edge that no other facet shares
  };
  const row rows[] = {
      {"cube", "pq1.414a0.02Q", true, false, true, false},
      {"slab", "pq1.414a0.005Q", true, true, true, true},
      {"diagonalcube", "pq1.414a0.02AQ", true, true, true, false},
  };
  for (const row &r : rows) {
    SCOPED_TRACE(r.fixture);
    pipeline f(r.fixture, r.switches);
    ASSERT_EQ(f.problems(), 0);
    const double volume = f.volume();
    const std::map<int, double> areas = f.facetareas();
    int hullfacet = 0, innerfacet = 0, segment = 0, lone = 0, left = 0;
    for (enum verttype type : {PT_SEGSTEINER, PT_FACETSTEINER}) {
      for (point p : f.points(type)) {
        const bool hull = type == PT_FACETSTEINER && f.onhull(p);
        const int64_t segs = f.m.steinersonsegments, facets = f.m.steinersonfacets;
        const int64_t unused = f.m.unusedpointcount, inside = f.m.steinersinside;
        const int64_t pending = f.m.pendingsteinerpoints->objectcount;
        face host;
        sdecode(f.m.pointtoshellface(p), host);
        const bool lonesegment = type == PT_SEGSTEINER && shelladdress(host.shell[0]) != nullptr &&
                                 [&] {
                                   face s, n;
                                   sdecode(host.shell[0], s);
                                   orvanemesh::spivot(s, n);
                                   return n.shell == nullptr || n.shell == s.shell;
                                 }();
        const std::vector<std::string> before = f.snapshot();
        const int done = f.m.suppressbdrysteinerpoint(p);
        ASSERT_TRUE(f.workliststempty());
        if (done == 0) {
          // Left in place, the mesh exactly as it was.
          EXPECT_EQ(f.snapshot(), before);
          EXPECT_EQ(f.m.pointtype(p), type);
          (lonesegment ? lone : left)++;
          continue;
        }
        EXPECT_FALSE(lonesegment);
        EXPECT_EQ(f.m.pointtype(p), PT_UNUSED);
        EXPECT_FALSE(f.onsurface(p));
        // P and the new points that flips removed again.
        EXPECT_GT(f.m.unusedpointcount, unused);
        EXPECT_EQ(f.m.unusedpointcount, static_cast<int64_t>(f.points(PT_UNUSED).size()));
        EXPECT_EQ(f.m.steinersonsegments, segs - (type == PT_SEGSTEINER));
        EXPECT_EQ(f.m.steinersonfacets, facets - (type == PT_FACETSTEINER));
        // The new interior points that flips could not remove are listed.
        const int64_t added = f.m.pendingsteinerpoints->objectcount - pending;
        EXPECT_EQ(f.m.steinersinside, inside + added);
        for (int64_t i = pending; i < f.m.pendingsteinerpoints->objectcount; i++)
          EXPECT_EQ(f.m.pointtype(*static_cast<point *>(f.m.pendingsteinerpoints->fastlookup(i))), PT_VOLSTEINER);
        ASSERT_EQ(f.problems(), 0) << "after point " << f.m.pointindex(p);
        ASSERT_EQ(f.m.hullfacecount, f.hullfaces()) << "type " << type << " hull " << hull << " added " << added;
        (type == PT_SEGSTEINER ? segment : hull ? hullfacet : innerfacet)++;
      }
    }
    EXPECT_EQ(hullfacet > 0, r.hullfacet);
    EXPECT_EQ(innerfacet > 0, r.innerfacet);
    EXPECT_EQ(segment > 0, r.segment);
    EXPECT_EQ(lone > 0, r.lonesegment);
    // A sliver at a point may leave no room for a new one; most have room.
    EXPECT_LT(left, hullfacet + innerfacet + segment);
    EXPECT_NEAR(f.volume(), volume, 1e-12 * volume);
    for (const auto &kv : f.facetareas()) EXPECT_NEAR(kv.second, areas.at(kv.first), 1e-12) << kv.first;
  }
}

// A triangle (0, 1, 2) in z = 0 with the facet point 5 inside, apex 3 above
// and apex 4 below at height -DEPTH, segments on the triangle's sides.
struct bipyramid : flipmesh {
  explicit bipyramid(double depth, const std::string &switches = "pQ")
      : flipmesh(switches, {{0, 0, 0}, {3, 0, 0}, {0, 3, 0}, {1, 1, 2}, {1, 1, -depth}, {1, 1, 0}}) {
    build({{5, 0, 1, 3}, {5, 1, 2, 3}, {5, 2, 0, 3}, {5, 0, 1, 4}, {5, 1, 2, 4}, {5, 2, 0, 4}});
    std::vector<face> subs;
    for (int k = 0; k < 3; k++) subs.push_back(addsubface(find(5, k, (k + 1) % 3, 3)));
    for (face &s : subs) {
      for (int e = 0; e < 3; e++, orvanemesh::snextself(s)) {
        for (face o : subs) {
          for (o.shellver = 0; o.shellver < 6 && o.shell != s.shell; o.shellver++) {
            if (m.sorg(o) == m.sdest(s) && m.sdest(o) == m.sorg(s)) orvanemesh::sbond1(s, o);
          }
        }
      }
    }
    for (int k = 0; k < 3; k++) {
      face seg = addsegment(find(k, (k + 1) % 3, 5, 3));
      for (face s : subs)
        for (s.shellver = 0; s.shellver < 6; s.shellver++)
          if (m.sorg(s) == pts[k] && m.sdest(s) == pts[(k + 1) % 3]) m.ssbond(s, seg);
    }
    m.setpointtype(pts[5], PT_FACETSTEINER);
    m.steinersonfacets = 1;
    m.setpointtoshellface(pts[5], sencode(subs[0]));
  }
};

TEST(suppressbdrysteinerpoint, asidetooflatforanewpointleavesthemeshasitwas) {
  // The side above takes a new point first; the side below is too thin, so
  // that point is released again.
  bipyramid f(1e-10);
  face s;
  sdecode(f.m.pointtoshellface(f.pts[5]), s);
  triface t;
  orvanemesh::stpivot(s, t);
  if (f.m.oppo(t) != f.pts[3] && f.m.apex(t) != f.pts[3] && f.m.org(t) != f.pts[3] && f.m.dest(t) != f.pts[3])
    orvanemesh::sesymself(s);
  f.m.setpointtoshellface(f.pts[5], sencode(s));
  const std::vector<std::string> before = f.snapshot();
  const int64_t points = f.m.pointpool->liveitems, hull = f.m.hullfacecount;
  EXPECT_EQ(f.m.suppressbdrysteinerpoint(f.pts[5]), 0);
  EXPECT_EQ(f.snapshot(), before);
  EXPECT_EQ(f.m.pointpool->liveitems, points);
  EXPECT_EQ(f.m.hullfacecount, hull);
  EXPECT_EQ(f.m.pointtype(f.pts[5]), PT_FACETSTEINER);
  EXPECT_EQ(f.m.steinersonfacets, 1);
  EXPECT_EQ(f.m.steinersinside, 0);
  for (arraypool *l : {f.m.cavitytets, f.m.surfacecavity, f.m.surfacecavitysegments}) EXPECT_EQ(l->objectcount, 0);
  EXPECT_EQ(f.check(true), "");

  // With room on both sides the point leaves the facet, whose triangle
  // closes again, and both new points are flipped away.
  bipyramid g(2);
  EXPECT_EQ(g.m.suppressbdrysteinerpoint(g.pts[5]), 1);
  EXPECT_EQ(g.check(true), "");
  EXPECT_EQ(g.m.subfacepool->liveitems, 1);
  EXPECT_EQ(g.m.tetpool->liveitems - g.m.hullfacecount, 2);
  EXPECT_EQ(g.m.steinersonfacets, 0);
  EXPECT_EQ(g.m.steinersinside, 0);
}

// The stage on a refined mesh's whole list, as the driver calls it: the
// lines of -V, every boundary point gone, the list emptied.
TEST(suppresssteinerpoints, runsthelistatthelevelofthesecondydigit) {
  struct row {
    int level;               // the second -Y digit
    bool removed, smoothed;  // lines that may appear
  };
  const row rows[] = {{2, true, true}, {1, true, false}};
  for (const row &r : rows) {
    SCOPED_TRACE(r.level);
    pipeline f("diagonalcube", "pq1.414a0.02V");
    f.b.steinersuppresslevel = r.level;
    for (enum verttype type : {PT_FACETSTEINER, PT_SEGSTEINER, PT_VOLSTEINER})
      for (point p : f.points(type)) {
        void *slot;
        f.m.pendingsteinerpoints->newindex(&slot);
        *static_cast<point *>(slot) = p;
      }
    const std::string out = captured([&] { EXPECT_EQ(f.m.suppresssteinerpoints(), 1); });
    EXPECT_NE(out.find("Suppressing Steiner points ...\n"), std::string::npos) << out;
    EXPECT_NE(out.find("  Suppressed "), std::string::npos) << out;
    if (!r.removed) {
      EXPECT_EQ(out.find("  Removed "), std::string::npos) << out;
    }
    if (!r.smoothed) {
      EXPECT_EQ(out.find("  Smoothed "), std::string::npos) << out;
    }
    EXPECT_EQ(f.m.pendingsteinerpoints->objectcount, 0);
    EXPECT_EQ(f.m.steinersonfacets, static_cast<int64_t>(f.points(PT_FACETSTEINER).size()));
    EXPECT_EQ(f.m.steinersonsegments, static_cast<int64_t>(f.points(PT_SEGSTEINER).size()));
    EXPECT_EQ(f.m.steinersinside, static_cast<int64_t>(f.points(PT_VOLSTEINER).size()));
    EXPECT_EQ(f.problems(), 0);
    EXPECT_EQ(f.m.hullfacecount, f.hullfaces());
    EXPECT_EQ(f.b.linklevel, pipeline("cube", "pQ").b.linklevel);
  }
}

}  // namespace

namespace {

// A volume Steiner point of the bipyramid at height Z, each of its edges a
// segment so that flips cannot remove it.
struct pinnedpoint : flipmesh {
  explicit pinnedpoint(double z) : flipmesh("pQ", {{0, 0, 0}, {3, 0, 0}, {0, 3, 0}, {1, 1, 2}, {1, 1, -2}, {1, 1, 0.5}}) {
    build({{5, 0, 1, 3}, {5, 1, 2, 3}, {5, 2, 0, 3}, {5, 0, 1, 4}, {5, 1, 2, 4}, {5, 2, 0, 4}});
    for (const std::array<int, 3> &e : std::vector<std::array<int, 3>>{{0, 1, 3}, {1, 2, 3}, {2, 0, 3}, {3, 0, 1}, {4, 0, 1}}) {
      triface t = find(5, e[0], e[1], e[2]);
      if (t.tet == nullptr) t = find(5, e[0], e[2], e[1]);
      addsegment(t);
    }
    m.setpointtype(pts[5], PT_VOLSTEINER);
    m.steinersinside = 1;
    pts[5][2] = z;
    void *slot;
    m.pendingsteinerpoints->newindex(&slot);
    *static_cast<point *>(slot) = pts[5];
  }
};

TEST(suppresssteinerpoints, smoothinguntanglesastarorendstherun) {
  // Just above the top apex: smoothing moves it back inside.
  pinnedpoint f(2.05);
  f.b.verbose = 1;
  const std::string out = captured([&] { f.m.suppresssteinerpoints(); });
  EXPECT_NE(out.find("  Smoothed "), std::string::npos) << out;
  EXPECT_EQ(f.check(true), "");
  EXPECT_EQ(f.m.pointtype(f.pts[5]), PT_VOLSTEINER);
  EXPECT_EQ(f.m.pendingsteinerpoints->objectcount, 0);

  // Far above it no bounded smoothing gets there: the run ends instead of
  // writing inverted tetrahedra.
  childresult c = inchild([] {
    pinnedpoint g(6);
    g.m.suppresssteinerpoints();
  });
  EXPECT_EQ(c.status, 2) << c.out;
  EXPECT_NE(c.out.find("BUG Report!  The mesh contain inverted elements.\n"), std::string::npos) << c.out;
}

}  // namespace

namespace {

TEST(suppresssteinerpoints, ydigitsdecidewhatthestagedoes) {
  struct row {
    const char *fixture, *switches, *volume;  // volume null: not exact
    bool runs, smooths;
  };
  const row rows[] = {
      {"schoenhardt", "-pYO0", nullptr, true, false},
      {"schoenhardt", "-pY1/0O0", nullptr, false, false},
      {"twistedcube", "-pYVO0", "1000", true, true},
      {"twistedcube", "-pY1/1VO0", "1000", true, false},
  };
  for (const row &r : rows) {
    SCOPED_TRACE(std::string(r.fixture) + " " + r.switches);
    plccheck::options opt;
    opt.checkvolume = r.volume != nullptr;
    if (r.volume != nullptr) opt.volume = mpq_class(r.volume);
    const plccheck::fixturerun f = plccheck::runfixture(r.fixture, std::string(r.switches) + "C", opt);
    ASSERT_EQ(f.result.status, 0) << f.result.out;
    EXPECT_EQ(f.rep.failure, "") << f.result.out;
    EXPECT_EQ(f.out.faces.size(), f.in.facets.size()) << f.result.out;  // one triangle per facet
    EXPECT_EQ(f.result.out.find("!!"), std::string::npos) << f.result.out;
    EXPECT_NE(f.result.out.find("Steiner points inside domain:"), std::string::npos) << f.result.out;
    EXPECT_EQ(f.result.out.find("Suppressing Steiner points ...\n") != std::string::npos, r.runs) << f.result.out;
    EXPECT_EQ(f.result.out.find("Steiner suppression seconds:") != std::string::npos, r.runs) << f.result.out;
    EXPECT_EQ(f.result.out.find("  Smoothed ") != std::string::npos, r.smooths) << f.result.out;
  }
}

}  // namespace
