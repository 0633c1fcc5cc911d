// insertpointshell_test.cpp: insertions into a mesh whose subfaces and
// subsegments are attached: splits of a subface, of a subsegment between two
// and between three facets, of a facet edge, points in the volume next to a
// facet, encroachment rejections, and what a cavity detaches.

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>
#include <string>

#include "boundary/splitbox.h"
#include "delaunay/delaunaycheck.h"

namespace {

// The split box with a marker per facet and a start for point location.
struct markedbox : splitbox {
  std::map<std::string, int> markers;

  explicit markedbox(const std::string &sw) : splitbox(sw) {
    for (const face &s : subs) {
      std::string key = boxfacet(s);
      if (!markers.count(key)) markers[key] = static_cast<int>(markers.size()) + 1;
      m.setshellmark(s.shell, markers[key]);
    }
    m.starttet = tets[0];
  }

  // Every facet is covered by live subfaces of its marker, and only by them;
  // every segment by live subsegments: the areas and lengths add up.
  void expectboundarykept() {
    std::map<std::string, double> area;
    m.subfacepool->traversalinit();
    for (shellface sh = m.shellfacetraverse(m.subfacepool); sh != nullptr;
         sh = m.shellfacetraverse(m.subfacepool)) {
      face s(sh, 0);
      std::string key = boxfacet(s);
      ASSERT_TRUE(markers.count(key)) << key;
      EXPECT_EQ(m.shellmark(sh), markers[key]) << key;
      double a = m.triarea(orvanemesh::sorg(s), orvanemesh::sdest(s), orvanemesh::sapex(s));
      EXPECT_GT(a, 0.0);
      area[key] += a;
    }
    for (const auto &k : markers) {
      const double want = k.first.find("right") != std::string::npos ? 2.0 : 1.0;
      EXPECT_NEAR(area[k.first], want, 1e-12) << k.first;
    }
    double length = 0.0;
    m.subsegmentpool->traversalinit();
    for (shellface sh = m.shellfacetraverse(m.subsegmentpool); sh != nullptr;
         sh = m.shellfacetraverse(m.subsegmentpool)) {
      point a = static_cast<point>(sh[3]), b = static_cast<point>(sh[4]);
      int onbox = 0;  // a box edge keeps two coordinates at 0 or 1
      for (int k = 1; k < 3; k++) onbox += a[k] == b[k] && (a[k] == 0.0 || a[k] == 1.0);
      if (a[0] == b[0]) onbox += 1;
      EXPECT_GE(onbox, 2);
      length += std::sqrt((a[0] - b[0]) * (a[0] - b[0]) + (a[1] - b[1]) * (a[1] - b[1]) +
                          (a[2] - b[2]) * (a[2] - b[2]));
    }
    EXPECT_NEAR(length, 3 * 4 + 4 * 3, 1e-12);
  }

  // Faces that carry no subface are locally Delaunay (ties perturbed).
  int delaunayproblems() {
    int n = 0;
    captured([&] { n = m.checkdelaunay(1); });
    return n;
  }

  int allchecks() {
    int n = 0;
    captured([&] { n = m.checkmesh(0) + m.checkshells() + m.checksegments(); });
    return n;
  }

  // Everything a rejected insertion must leave as it was.
  std::vector<int> state() {
    std::vector<int> w = flagwords();
    for (const auto &t : dtest::tetset(m)) w.insert(w.end(), t.begin(), t.end());
    w.push_back(static_cast<int>(m.subfacepool->liveitems));
    w.push_back(static_cast<int>(m.subsegmentpool->liveitems));
    return w;
  }
};

// The flags of the insertion of additional points.
insertvertexflags splitflags() {
  insertvertexflags f;
  f.cavitybyinsphere = 1;
  f.validatecavity = 1;
  f.splitboundary = 1;
  f.respectboundary = 1;
  f.surfacelocation = GIVENSTAR;
  f.surfacecavitybyincircle = 3;
  return f;
}

}  // namespace

// A point in the volume whose Delaunay cavity reaches across the inner facet
// stops at it: the far side is cut off, the subfaces stay attached. A
// subsegment in the volume whose tetrahedra are all in the cavity keeps one.
TEST(insertpointshell, volumepointnearafacetkeepsit) {
  struct row {
    dtest::pt q;
    bool diagonal;  // a subsegment on the first cube's diagonal
  };
  for (const row &r : {row{{0.93, 0.41, 0.57}, false}, row{{1.07, 0.38, 0.61}, false},
                       row{{0.52, 0.37, 0.03}, false}, row{{0.53, 0.47, 0.41}, true}}) {
    const dtest::pt &q = r.q;
    SCOPED_TRACE(q.x);
    markedbox h(r.diagonal ? "pVVVV" : "pQ");
    if (r.diagonal) h.addsegment({boxpoint(0, 0, 0), boxpoint(1, 1, 1)});
    point p = h.addpoint(q.x, q.y, q.z, PT_VOLSTEINER);
    insertvertexflags f = splitflags();
    f.location = OUTSIDEHULL;
    triface start;
    face nosub, noseg;
    int result = 0;
    const std::string out = captured([&] { result = h.m.insertpoint(p, &start, &nosub, &noseg, &f); });
    ASSERT_EQ(result, 1);
    EXPECT_EQ(f.location, INSIDETET);
    // The diagonal's row runs with -VVVV: the cut is reported.
    EXPECT_EQ(out.find("        Cut tet (") != std::string::npos, r.diagonal) << out;
    EXPECT_EQ(h.allchecks(), 0);
    if (r.diagonal) {
      triface edge;
      EXPECT_EQ(h.m.getedge(h.pts[boxpoint(0, 0, 0)], h.pts[boxpoint(1, 1, 1)], &edge), 1);
      EXPECT_EQ(h.m.subsegmentpool->liveitems, static_cast<int64_t>(h.segs.size()));
      continue;
    }
    h.expectboundarykept();
    EXPECT_EQ(h.delaunayproblems(), 0);
  }
}

// A point encroaching a subsegment or subfaces of its cavity is rejected with
// the mesh as it was and the encroached elements listed once each.
TEST(insertpointshell, encroachmentrejects) {
  markedbox h("pQ");
  h.m.encroachedsegs = new arraypool(sizeof(face), 8);
  h.m.encroachedsubfaces = new arraypool(sizeof(badface), 8);
  const std::vector<int> before = h.state();

  point p = h.addpoint(0.5, 0.02, 0.02, PT_VOLSTEINER);
  insertvertexflags f = splitflags();
  f.location = OUTSIDEHULL;
  f.rejectmask = 1;
  triface start;
  EXPECT_EQ(h.m.insertpoint(p, &start, nullptr, nullptr, &f), 0);
  EXPECT_EQ(f.location, ENCROACHESSEGMENT);
  ASSERT_EQ(h.m.encroachedsegs->objectcount, 1);
  face seg = *static_cast<face *>(h.m.encroachedsegs->fastlookup(0));
  EXPECT_EQ(seg.shell, h.boxsegment(0, 0, 0, 1, 0, 0).shell);
  EXPECT_EQ(h.state(), before);

  point r = h.addpoint(0.5, 0.5, 0.1, PT_VOLSTEINER);
  insertvertexflags g = splitflags();
  g.location = OUTSIDEHULL;
  g.rejectmask = 2;
  triface start2;
  EXPECT_EQ(h.m.insertpoint(r, &start2, nullptr, nullptr, &g), 0);
  EXPECT_EQ(g.location, ENCROACHESSUBFACE);
  std::set<shellface> listed;
  int onfloor = 0;
  for (int64_t i = 0; i < h.m.encroachedsubfaces->objectcount; i++) {
    const badface &bf = *static_cast<badface *>(h.m.encroachedsubfaces->fastlookup(i));
    EXPECT_TRUE(listed.insert(bf.subface.shell).second);
    EXPECT_EQ(bf.faceorg, bf.subface.shell[3]);
    if (markedbox::boxfacet(bf.subface) == "z0left") {
      onfloor++;
      EXPECT_DOUBLE_EQ(bf.priority, std::sqrt(0.5));
      EXPECT_DOUBLE_EQ(bf.center[0], 0.5);
      EXPECT_DOUBLE_EQ(bf.center[1], 0.5);
      EXPECT_DOUBLE_EQ(bf.center[2], 0.0);
    }
  }
  EXPECT_EQ(onfloor, 2);
  EXPECT_EQ(h.state(), before);
  EXPECT_EQ(h.allchecks(), 0);
  delete h.m.encroachedsegs;
  delete h.m.encroachedsubfaces;
  h.m.encroachedsegs = h.m.encroachedsubfaces = nullptr;
}

// Without the split and the cuts, a cavity that swallows subfaces and a
// subsegment detaches them: the subfaces go to pendingsubfaces, the
// subsegment to a random position of pendingsegments.
TEST(insertpointshell, detachedelementsarelisted) {
  markedbox h("pQ");
  h.addsegment({boxpoint(0, 0, 0), boxpoint(1, 1, 1)});  // the first cube's diagonal
  const face diagonal = h.segs.back();
  // Three entries already pending: the new one takes a drawn place.
  for (int k = 0; k < 3; k++) {
    void *slot;
    h.m.pendingsegments->newindex(&slot);
    *static_cast<face *>(slot) = h.segs[k];
  }
  point p = h.addpoint(0.53, 0.47, 0.41, PT_VOLSTEINER);
  triface t;
  ASSERT_EQ(h.m.locate(p, &t), INSIDETET);
  insertvertexflags f;
  f.cavitybyinsphere = 1;
  f.location = INSIDETET;
  uint64_t state = h.m.randomstate;  // the insertion's only draw
  state = (state * 1366 + 150889) % 714025;
  const int64_t j = static_cast<int64_t>(state % 4);
  ASSERT_EQ(h.m.insertpoint(p, &t, nullptr, nullptr, &f), 1);

  ASSERT_EQ(h.m.pendingsegments->objectcount, 4);
  face at = *static_cast<face *>(h.m.pendingsegments->fastlookup(j));
  EXPECT_EQ(at.shell, diagonal.shell);
  if (j < 3) {
    face moved = *static_cast<face *>(h.m.pendingsegments->fastlookup(3));
    EXPECT_EQ(moved.shell, h.segs[j].shell);
  }
  EXPECT_EQ(diagonal.shell[9], nullptr);
  EXPECT_FALSE(h.m.sinfected(diagonal));

  // The cavity is the first cube (its corners are cospherical): every
  // subface at it has one side outside, so none is swallowed.
  EXPECT_EQ(h.m.pendingsubfaces->objectcount, 0);
  EXPECT_EQ(h.allchecks(), 0);

  // A point inside the spheres of the first two cubes swallows the inner
  // facet at x = 1.
  markedbox g("pQ");
  point q = g.addpoint(0.93, 0.41, 0.57, PT_VOLSTEINER);
  insertvertexflags e;
  e.cavitybyinsphere = 1;
  e.location = OUTSIDEHULL;
  triface start;
  ASSERT_EQ(g.m.insertpoint(q, &start, nullptr, nullptr, &e), 1);
  ASSERT_EQ(g.m.pendingsubfaces->objectcount, 2);
  for (int k = 0; k < 2; k++) {
    face s = *static_cast<face *>(g.m.pendingsubfaces->fastlookup(k));
    EXPECT_EQ(markedbox::boxfacet(s), "x1");
    EXPECT_EQ(s.shell[9], nullptr);
    EXPECT_EQ(s.shell[10], nullptr);
    EXPECT_EQ(g.m.shellflags(s.shell), 0);
  }
  EXPECT_EQ(g.m.pendingsegments->objectcount, 0);
  int n = 0;
  captured([&] { n = g.m.checkmesh(0) + g.m.checksegments(); });
  EXPECT_EQ(n, 0);
}

// A point on the boundary, inserted as an additional point: the subface or
// subsegment it lies on is split with the facet triangulations around it,
// and the new elements are attached to the new tetrahedra on both sides.
TEST(insertpointshell, pointsontheboundarysplitit) {
  struct row {
    const char *name;
    dtest::pt q;
    enum verttype type;
    int newsubfaces, newsegments;
  };
  const row rows[] = {
      {"inside a hull subface", {0, 0.3, 0.6}, PT_FACETSTEINER, 2, 0},
      {"inside an inner subface", {1, 0.3, 0.6}, PT_FACETSTEINER, 2, 0},
      {"on a facet edge", {0, 0.4, 0.4}, PT_FACETSTEINER, 2, 0},
      {"on a subsegment of two facets", {0, 0.4, 0}, PT_SEGSTEINER, 2, 1},
      {"on a subsegment of three facets", {1, 0.4, 0}, PT_SEGSTEINER, 3, 1},
      {"on a piece of a segment", {1.5, 0, 0}, PT_SEGSTEINER, 2, 1},
  };
  for (const row &r : rows) {
    SCOPED_TRACE(r.name);
    markedbox h("pQ");
    const int64_t subfaces = h.m.subfacepool->liveitems, segments = h.m.subsegmentpool->liveitems;
    point p = h.addpoint(r.q.x, r.q.y, r.q.z, PT_UNUSED);
    h.m.insertconstrainedpoints(&p, 1, 0);
    EXPECT_EQ(h.m.pointtype(p), r.type);
    EXPECT_EQ(h.m.unusedpointcount, 0);
    EXPECT_EQ(h.m.subfacepool->liveitems, subfaces + r.newsubfaces);
    EXPECT_EQ(h.m.subsegmentpool->liveitems, segments + r.newsegments);
    EXPECT_EQ(h.allchecks(), 0);
    h.expectboundarykept();
    EXPECT_EQ(h.delaunayproblems(), 0);
    EXPECT_EQ(h.m.pendingsegments->objectcount + h.m.pendingsubfaces->objectcount, 0);
    EXPECT_EQ(h.delaunayproblems(), 0);
  }
}

// Many points at once, on every kind of boundary element and in the volume,
// each inserted into the mesh the earlier ones left.
TEST(insertpointshell, manypointskeeptheboundary) {
  for (const char *sw : {"pQ", "pQl"}) {
    SCOPED_TRACE(sw);
    markedbox h(sw);
    std::vector<point> points;
    uint32_t state = 12345;
    auto next = [&](int n) {  // a multiple of 1/64 in [0, n]
      state = state * 1103515245u + 12345u;
      return static_cast<double>((state >> 8) % (64 * n + 1)) / 64.0;
    };
    for (int k = 0; k < 90; k++) {
      double c[3] = {next(3), next(1), next(1)};
      switch (k % 3) {
        case 0: c[1 + k % 2] = (k / 3) % 2; break;                 // on a long side
        case 1: c[0] = (k / 3) % 2 ? 1.0 : 3.0; c[2] = k % 2; break;  // x-square or edge
        default: break;                                               // volume
      }
      points.push_back(h.addpoint(c[0], c[1], c[2], PT_UNUSED));
    }
    h.m.insertconstrainedpoints(points.data(), static_cast<int>(points.size()), 0);
    EXPECT_GT(h.m.steinersonfacets, 10);
    EXPECT_GT(h.m.steinersonsegments, 3);
    EXPECT_EQ(h.allchecks(), 0);
    h.expectboundarykept();
    EXPECT_EQ(h.m.pendingsegments->objectcount + h.m.pendingsubfaces->objectcount, 0);
    EXPECT_EQ(h.delaunayproblems(), 0);
  }
}

// With queuemask 1 and 2, the subsegments and subfaces the split made and
// those it re-attached go to the refinement queues.
TEST(insertpointshell, splitsqueuewhattheymade) {
  markedbox h("pQ");
  h.m.badsegmentpool = new refinequeue(sizeof(face), 64);
  h.m.badsubfacepool = new refinequeue(sizeof(face), 64);
  point p = h.addpoint(1, 0.4, 0, PT_SEGSTEINER);
  triface t;
  ASSERT_EQ(h.m.locate(p, &t), ONTETEDGE);
  face seg, sub;
  orvanemesh::tsspivot1(t, seg);
  ASSERT_NE(seg.shell, nullptr);
  insertvertexflags f = splitflags();
  f.location = ONTETEDGE;
  f.queuemask = 3;
  ASSERT_EQ(h.m.insertpoint(p, &t, &sub, &seg, &f), 1);
  EXPECT_EQ(h.allchecks(), 0);
  h.expectboundarykept();
  // Every live shellface at the new point is queued.
  int queuedatp = 0;
  for (memorypool *pool : {h.m.subfacepool, h.m.subsegmentpool}) {
    pool->traversalinit();
    for (shellface sh = h.m.shellfacetraverse(pool); sh != nullptr; sh = h.m.shellfacetraverse(pool)) {
      if (sh[3] != p && sh[4] != p && (pool == h.m.subsegmentpool || sh[5] != p)) continue;
      EXPECT_TRUE(h.m.squeued(face(sh, 0)));
      queuedatp++;
    }
  }
  // At least two subfaces per facet of the ring, and the two pieces.
  EXPECT_GE(queuedatp, 3 * 2 + 2);
  EXPECT_GE(h.m.badsubfacepool->liveitems + h.m.badsegmentpool->liveitems, queuedatp);
  EXPECT_GE(h.m.badsegmentpool->liveitems, 2);
  delete h.m.badsegmentpool;
  delete h.m.badsubfacepool;
  h.m.badsegmentpool = h.m.badsubfacepool = nullptr;
}

// In a carved mesh a point outside the domain stays unused, also when the
// insertion would not check the cavity (-l splits the element it is in).
TEST(insertpointshell, pointsoutsideacarvedmeshstayunused) {
  for (const char *sw : {"pQ", "pQl"}) {
    SCOPED_TRACE(sw);
    markedbox h(sw);
    h.m.carvedmesh = 1;
    const std::vector<int> before = h.state();
    point p = h.addpoint(3.5, 0.5, 0.5, PT_UNUSED);
    h.m.insertconstrainedpoints(&p, 1, 0);
    EXPECT_EQ(h.m.pointtype(p), PT_UNUSED);
    EXPECT_EQ(h.m.unusedpointcount, 1);
    EXPECT_EQ(h.state(), before);
    EXPECT_EQ(h.allchecks(), 0);
  }
}

// Without the split flag (boundary recovery), a point on a subsegment still
// splits it in the facets, but what the cavity swallowed and what the split
// made is detached and listed for recovery: the two pieces in
// pendingsegments, the new and swallowed subfaces in pendingsubfaces.
TEST(insertpointshell, recoverysplitlistswhatitmade) {
  markedbox h("pQ");
  point p = h.addpoint(1, 0.4, 0, PT_SEGSTEINER);
  face seg = h.boxsegment(1, 0, 0, 1, 1, 0), nosub;
  insertvertexflags f;
  f.cavitybyinsphere = 1;
  f.location = OUTSIDEHULL;
  f.surfacelocation = ONTETEDGE;
  f.surfacecavitybyincircle = 1;
  triface start;
  const int64_t segments = h.m.subsegmentpool->liveitems;
  ASSERT_EQ(h.m.insertpoint(p, &start, &nosub, &seg, &f), 1);
  EXPECT_EQ(h.m.subsegmentpool->liveitems, segments + 1);
  ASSERT_EQ(h.m.pendingsegments->objectcount, 2);
  for (int k = 0; k < 2; k++) {
    face piece = *static_cast<face *>(h.m.pendingsegments->fastlookup(k));
    EXPECT_FALSE(orvanemesh::isdeadshell(piece.shell));
    EXPECT_TRUE(piece.shell[3] == p || piece.shell[4] == p);
    EXPECT_EQ(h.m.shellflags(piece.shell), 0);
  }
  // Three facets meet at the segment: at least two new subfaces on each.
  std::set<shellface> pending;
  for (int64_t k = 0; k < h.m.pendingsubfaces->objectcount; k++) {
    face s = *static_cast<face *>(h.m.pendingsubfaces->fastlookup(k));
    EXPECT_FALSE(orvanemesh::isdeadshell(s.shell));
    EXPECT_EQ(s.shell[9], nullptr);
    EXPECT_EQ(s.shell[10], nullptr);
    EXPECT_EQ(h.m.shellflags(s.shell), 0);
    pending.insert(s.shell);
  }
  EXPECT_GE(pending.size(), 6u);
  EXPECT_EQ(static_cast<int64_t>(pending.size()), h.m.pendingsubfaces->objectcount);
  int n = 0;
  captured([&] { n = h.m.checkmesh(0) + h.m.checkshells() + h.m.checksegments(); });
  EXPECT_EQ(n, 0);
}
