// flipinsertfacet_test.cpp: missing facet regions recovered by flips (-L).
// End to end on the constrained fixtures, checked exactly and against the
// run without -L; in the process on small regions: a crossing edge of degree
// three, one through a region edge (the 4-4 flip), a region on the hull, the
// queue order of equal priorities, the lift point beyond the hull, and
// regions that no flip can insert.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "boundary/cdtfixture.h"
#include "boundary/cdtint.h"
#include "plccheck.h"

namespace {

// The number after LABEL in OUT, or -1 when the line is absent.
long countafter(const std::string &out, const std::string &label) {
  const size_t at = out.find(label);
  if (at == std::string::npos) return -1;
  return std::strtol(out.c_str() + at + label.size(), nullptr, 10);
}

// The number of hull tetrahedra in the pool.
long hulltets(orvanemesh &m) {
  long n = 0;
  m.tetpool->traversalinit();
  for (tetrahedron t = m.alltetrahedrontraverse(); t != nullptr; t = m.alltetrahedrontraverse()) {
    n += t[7] == m.infinitevertex;
  }
  return n;
}

}  // namespace

// End to end: orvane -pL writes meshes that hold every facet and segment,
// pass -C, and agree with orvane -p in their nodes and boundary; regions
// crossed by edges take the flip road, not the cavity's.
TEST(flipinsertfacet, plcfixturesgivethesamemeshinvariantsaswithoutflips) {
  struct row {
    const char *name;
    const char *volume;  // null: decimal corners, not checked exactly
    bool fliproad;       // a region is inserted by flips
    const char *totals;  // the exact totals line, when one is expected
  };
  const row rows[] = {
      {"cube", "1", false, nullptr},
      {"cubehole", "992", false, nullptr},
      {"slab", "1", true, "      Total 1 flips. f23(0), f32(1), f44(0).\n"},
      {"wedge", "1", true, nullptr},
      {"nearfacet", nullptr, true, nullptr},
      {"schoenhardt", nullptr, false, nullptr},
      {"twistedcube", "1000", false, nullptr},
  };
  for (const row &r : rows) {
    SCOPED_TRACE(r.name);
    plccheck::options opt;
    opt.checkvolume = r.volume != nullptr;
    if (r.volume != nullptr) opt.volume = mpq_class(r.volume);
    plccheck::fixturerun f = plccheck::runfixture(r.name, "-pLO0CVVV", opt);
    ASSERT_EQ(f.result.status, 0) << f.result.out;
    const std::string &out = f.result.out;
    if (r.volume != nullptr) {
      EXPECT_EQ(f.rep.failure, "") << out;
    }
    for (const char *line : {"the mesh appears to be consistent.", "Mesh boundaries connected correctly.",
                             "Segments are connected properly."}) {
      EXPECT_NE(out.find(line), std::string::npos) << line;
    }
    long steiner = 0;
    for (const char *label : {"Steiner points on input segments:", "Steiner points on input facets:",
                              "Steiner points inside domain:"}) {
      steiner += std::max(0L, countafter(out, label));
    }
    EXPECT_EQ(countafter(out, "Mesh points: "), static_cast<long>(f.out.nodes.size()));
    EXPECT_EQ(static_cast<long>(f.out.nodes.size()), static_cast<long>(f.in.points.size()) + steiner);
    if (r.name == std::string("cube")) {
      EXPECT_EQ(f.out.nodes.size(), 8u);
    }
    EXPECT_EQ(out.find("      Total ") != std::string::npos, r.fliproad) << out;
    if (r.fliproad) {
      EXPECT_EQ(out.find("Carve cavity"), std::string::npos) << out;
    }
    if (r.totals != nullptr) {
      EXPECT_NE(out.find(r.totals), std::string::npos) << out;
    }
    EXPECT_EQ(out.find("!! No flip"), std::string::npos) << out;

    plccheck::fixturerun plain = plccheck::runfixture(r.name, "-pO0", opt);
    ASSERT_EQ(plain.result.status, 0) << plain.result.out;
    EXPECT_EQ(f.out.nodes.size(), plain.out.nodes.size());
    EXPECT_EQ(f.rep.boundaryfaces, plain.rep.boundaryfaces);
    EXPECT_EQ(f.rep.facetfaces, plain.rep.facetfaces);
  }
}

// A stack of twisted prisms: one region no flip inserts falls back to its
// cavity, one side of which grows into a tetrahedron the other side's
// triangulation was already glued to; the fill fails and the cavity must be
// undone with every outer link back before the region is refined.
TEST(flipinsertfacet, afailedfallbackcavityisundonecleanly) {
  plccheck::options opt;
  opt.slack = 1e-12;  // Steiner points on the slanted sides are rounded off them
  plccheck::fixturerun f = plccheck::runfixture("twistedstack", "-pLC", opt);
  ASSERT_EQ(f.result.status, 0) << f.result.out;
  EXPECT_EQ(f.rep.failure, "") << f.result.out;
  for (const char *line : {"the mesh appears to be consistent.", "Mesh boundaries connected correctly.",
                           "Segments are connected properly."}) {
    EXPECT_NE(f.result.out.find(line), std::string::npos) << line;
  }
}

// Regions set up in the process, recovered with -L: the totals line of each,
// the facet recovered with its links and marks clean, the hull count kept
// and every flip record back in its pool.
TEST(flipinsertfacet, smallregionsareinsertedbytheexpectedflips) {
  // A quadrilateral at z = 0.5 (points 8 to 11, diagonal 8-10) and two
  // points whose edge meets the diagonal's middle: four tetrahedra around
  // it, two of their corners in one plane with it, so a 4-4 flip.
  std::vector<dtest::pt> quad = boxpoints();
  quad.resize(8);
  for (const dtest::pt &p : std::vector<dtest::pt>{{0.25, 0.5, 0.5}, {0.45, 0.2, 0.5}, {0.75, 0.5, 0.5},
                                                   {0.6, 0.8, 0.5}, {0.5, 0.5, 0.51}, {0.5, 0.5, 0.49}}) {
    quad.push_back(p);
  }
  // A triangle with a point just above and just below it and nothing else:
  // the three crossed tetrahedra all have faces on the hull.
  const std::vector<dtest::pt> bipyramid = {{0, 0, 0.5}, {1, 0, 0.5}, {0.3, 1, 0.5},
                                            {0.45, 0.4, 0.49}, {0.46, 0.41, 0.51}};
  struct row {
    const char *name;
    std::vector<dtest::pt> points;
    std::vector<std::array<int, 4>> tris;
    const char *crossing;
    const char *totals;
  };
  const row rows[] = {
      {"a crossing edge of degree three", slabpoints(), {{8, 9, 10, 2}}, "    Found 3 crossing faces.\n",
       "      Total 1 flips. f23(0), f32(1), f44(0).\n"},
      {"a crossing edge through a region edge", quad, {{8, 9, 10, 2}, {8, 10, 11, 2}},
       "    Found 4 crossing faces.\n", "      Total 1 flips. f23(0), f32(0), f44(1).\n"},
      {"a crossed set on the hull", bipyramid, {{0, 1, 2, 2}}, "    Found 3 crossing faces.\n",
       "      Total 1 flips. f23(0), f32(1), f44(0).\n"},
  };
  for (const row &r : rows) {
    SCOPED_TRACE(r.name);
    cdtmesh c(r.points, r.tris, {}, "pLQ");
    const int64_t records = c.m.fliprecordpool->liveitems;
    const std::string out = c.recover(3);
    EXPECT_NE(out.find(r.crossing), std::string::npos) << out;
    EXPECT_NE(out.find(r.totals), std::string::npos) << out;
    EXPECT_EQ(out.find("Carve cavity"), std::string::npos) << out;
    c.expectrecovered();
    EXPECT_EQ(c.m.hullfacecount, hulltets(c.m));
    EXPECT_EQ(c.m.fliprecordpool->liveitems, records);
    EXPECT_EQ(c.m.cavitytets->objectcount, 0);
  }
}

namespace {

// The slab's crossed tetrahedra as the cavity leaves them, ready for a
// direct call: the three tetrahedra around the edge from 12 (above) to 11
// (below) infected, the lists of the vertices above and below, each
// followed by the region vertices, which carry the region mark.
struct slabregion {
  cdtmesh c{slabpoints(), {{8, 9, 10, 2}}, {}, "pLQ"};
  orvanemesh &m = c.m;
  arraypool regiontets{sizeof(triface), 10}, upper{sizeof(point), 8}, lower{sizeof(point), 8},
      region{sizeof(point), 8};
  triface edge;  // [12, 11, #, #]
  point pa = nullptr, pb = nullptr, pc = nullptr;

  // UNMARKED: a region vertex left without its mark and out of the lists.
  explicit slabregion(int unmarked = -1) {
    EXPECT_EQ(m.getedge(c.pts[12], c.pts[11], &edge), 1);
    triface t = edge;
    do {
      m.infect(t);
      cdt::push(&regiontets, t);
      orvanemesh::facepivotself(t);
    } while (t.tet != edge.tet);
    cdt::push(&upper, c.pts[12]);
    cdt::push(&lower, c.pts[11]);
    for (int i = 8; i <= 10; i++) {
      cdt::push(&region, c.pts[i]);
      if (i == unmarked) continue;
      m.pmarktest(c.pts[i]);
      cdt::push(&upper, c.pts[i]);
      cdt::push(&lower, c.pts[i]);
    }
    m.calculateabovepoint(&region, &pa, &pb, &pc);
  }
};

}  // namespace

// A new record goes before older ones of equal priority (one face
// certified twice), and records stay sorted by priority. A crossing face
// whose far side is the hull is never queued, wherever the infinite
// vertex's coordinates (the lift point) put it.
TEST(flipinsertfacet, certificationordersequalprioritiesandskipsthehull) {
  slabregion s;
  orvanemesh &m = s.m;
  m.pmarktest2(s.c.pts[12]);
  m.pmarktest3(s.c.pts[11]);
  badface *queue = nullptr;
  triface t = s.edge;
  for (int i = 0; i < 3; i++, orvanemesh::facepivotself(t)) {
    m.flipcertify(&t, &queue, s.pa, s.pb, s.pc);
    if (i == 0) {
      ASSERT_NE(queue, nullptr);
      badface *first = queue;
      m.flipcertify(&t, &queue, s.pa, s.pb, s.pc);
      ASSERT_NE(queue, first);
      EXPECT_EQ(queue->next, first);
      EXPECT_EQ(queue->priority, first->priority);
      EXPECT_EQ(queue->tetface, t);
      EXPECT_EQ(queue->faceorg, m.org(t));
      EXPECT_EQ(queue->faceoppo, m.oppo(t));
    }
  }
  int n = 0;
  for (badface *r = queue; r != nullptr; r = r->next, n++) {
    if (r->next != nullptr) {
      EXPECT_LE(r->priority, r->next->priority);
    }
  }
  EXPECT_EQ(n, 4);
  for (badface *r = queue, *next; r != nullptr; r = next) {
    next = r->next;
    m.fliprecordpool->dealloc(r);
  }
  queue = nullptr;

  // A box corner marked above and one marked below on a hull face: the
  // face crosses, its far side is a hull tetrahedron.
  triface hullface;
  m.tetpool->traversalinit();
  for (tetrahedron t = m.alltetrahedrontraverse(); t != nullptr; t = m.alltetrahedrontraverse()) {
    if (t[7] == m.infinitevertex) {
      orvanemesh::fsym(triface(t, 3), hullface);
      break;
    }
  }
  ASSERT_NE(hullface.tet, nullptr);
  point a = m.org(hullface), b = m.dest(hullface), c = m.apex(hullface), d = m.oppo(hullface);
  m.pmarktest2(a);
  m.pmarktest3(b);
  // Lift points at which the face, were the lift point a vertex, would be
  // queued: the test must be skipped there.
  int tried = 0;
  for (double z : {-50.0, -5.0, 5.0, 50.0}) {
    for (double x : {-50.0, 50.0}) {
      m.infinitevertex[0] = x;
      m.infinitevertex[1] = 0.5;
      m.infinitevertex[2] = z;
      auto h = [&](point p) { return m.pmarktest2ed(p) ? std::fabs(m.orient3dfast(s.pa, s.pb, s.pc, p)) : 0.0; };
      if (orient4d(b, a, c, d, m.infinitevertex, h(b), h(a), h(c), h(d), 0.0) <= 0.0) continue;
      tried++;
      m.flipcertify(&hullface, &queue, s.pa, s.pb, s.pc);
      EXPECT_EQ(queue, nullptr);
    }
  }
  EXPECT_GT(tried, 0);
  m.punmarktest2(a);
  m.punmarktest3(b);
}

// Regions that no flip can insert: an apex around the crossing edge that
// lies on neither side and in no region, or a subface on a face around the
// edge, which a flip would lose. Nothing changes, the postponed faces are
// reported at -V only, and the marks, bits and records are as before.
TEST(flipinsertfacet, aregionnoflipinsertsleavesthemeshasitwas) {
  for (bool blockedbysubface : {false, true}) {
    for (int verbose : {0, 1}) {
      SCOPED_TRACE(std::string(blockedbysubface ? "a subface" : "an unmarked apex") +
                   (verbose ? ", -V" : ""));
      slabregion s(blockedbysubface ? -1 : 10);
      orvanemesh &m = s.m;
      face sub;
      if (blockedbysubface) {
        triface t = s.edge, n;
        orvanemesh::facepivotself(t);
        m.makeshellface(m.subfacepool, &sub);
        m.setshvertices(sub, m.org(t), m.dest(t), m.apex(t));
        m.tsbond(t, sub);
        orvanemesh::fsym(t, n);
        face back;
        orvanemesh::sesym(sub, back);
        m.tsbond(n, back);
      }
      s.c.run.b.verbose = verbose;
      const int64_t tets = m.tetpool->liveitems, records = m.fliprecordpool->liveitems;
      const int64_t flips = m.flip23total + m.flip32total + m.flip44total;
      long result = -1;
      const std::string out = captured([&] {
        result = m.flipinsertfacet(&s.regiontets, &s.upper, &s.lower, &s.region);
      });
      EXPECT_EQ(result, 0);
      EXPECT_EQ(out, verbose > 0 ? "!! No flip is found in 3 faces.\n" : "");
      EXPECT_EQ(m.tetpool->liveitems, tets);
      EXPECT_EQ(m.fliprecordpool->liveitems, records);
      EXPECT_EQ(m.flip23total + m.flip32total + m.flip44total, flips);
      EXPECT_EQ(m.cavitytets->objectcount, 0);
      EXPECT_EQ(s.regiontets.objectcount, 3);
      for (int64_t i = 0; i < s.regiontets.objectcount; i++) {
        const triface t = cdt::at<triface>(&s.regiontets, i);
        EXPECT_FALSE(orvanemesh::isdeadtet(t.tet));
        EXPECT_FALSE(m.infected(t));
        EXPECT_FALSE(m.marktested(t));
      }
      for (point p : s.c.pts) EXPECT_EQ(m.pointtypeflags(p) & 0xfd, 0) << m.pointindex(p);
      if (blockedbysubface) {
        triface t;
        orvanemesh::stpivot(sub, t);
        EXPECT_EQ(m.org(t), orvanemesh::sorg(sub));
        EXPECT_EQ(m.apex(t), orvanemesh::sapex(sub));
      }
      int problems = 0;
      captured([&] { problems = m.checkmesh(0); });
      EXPECT_EQ(problems, 0);
    }
  }
}
