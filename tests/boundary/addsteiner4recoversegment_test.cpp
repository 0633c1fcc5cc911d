// addsteiner4recoversegment_test.cpp: Steiner points for segments that flips
// cannot recover. In process, on PLCs set up as boundary recovery with the
// surface kept meets them (the segments that are edges attached, the others
// missing): the polyhedron point of the twisted prism, the three ways of
// splitting a segment blocked by another one, the filters of the closest
// approach, and the runs that end with code 2.

#include <gtest/gtest.h>

#include <cmath>

#include "boundary/cdtfixture.h"
#include "boundary/cdtint.h"
#include "boundary/plcfixture.h"
#include "frame/behavior.h"

namespace {

// A PLC after its segments that are edges were attached; MISSING holds the
// others. With FLIPS the segments that edge recovery can flip in, from
// either end at the deepest level and then with the full search, are
// recovered first, as the flip rounds before the Steiner points do.
struct segmentphase {
  cdtmesh c;
  orvanemesh &m;
  std::vector<face> missing;

  explicit segmentphase(const polyinput &p, bool flips = false)
      : c(p.points, p.tris, p.edges, "pYQ", false), m(c.m) {
    m.segmentsbonded = 1;
    const int level = m.behavior->linklevel;
    m.behavior->linklevel = 100000;
    for (const face &seg : c.segs) {
      point o = orvanemesh::sorg(seg), d = orvanemesh::sdest(seg);
      triface t;
      face reported = seg;
      if (m.getedge(o, d, &t) ||
          (flips && (m.recoveredgebyflips(o, d, &reported, &t, 0) ||
                     m.recoveredgebyflips(d, o, &reported, &t, 0) ||
                     m.recoveredgebyflips(o, d, &reported, &t, 1)))) {
        cdt::bondsegmentaround(&m, seg, t);
      } else {
        missing.push_back(seg);
      }
    }
    m.behavior->linklevel = level;
  }

  // The points made after the input, in pool order.
  std::vector<point> newpoints() {
    std::vector<point> r;
    m.pointpool->traversalinit();
    for (point p = m.pointtraverse(); p != nullptr; p = m.pointtraverse()) {
      if (std::find(c.pts.begin(), c.pts.end(), p) == c.pts.end()) r.push_back(p);
    }
    return r;
  }

  // The mesh, subfaces and segments sound, every temporary tetrahedron
  // released (M5 counts them), no segment left marked, work lists empty.
  void expectsound() {
    int problems = 0;
    std::string out = captured([&] { problems = m.checkmesh(0) + m.checkshells() + m.checksegments(); });
    EXPECT_EQ(problems, 0) << out;
    long real = 0, hull = 0;
    m.tetpool->traversalinit();
    for (tetrahedron t = m.alltetrahedrontraverse(); t != nullptr; t = m.alltetrahedrontraverse()) {
      (t[7] == m.infinitevertex ? hull : real)++;
    }
    EXPECT_EQ(hull, m.hullfacecount);
    EXPECT_EQ(real + hull, m.tetpool->liveitems);
    m.subsegmentpool->traversalinit();
    for (shellface sh = m.shellfacetraverse(m.subsegmentpool); sh; sh = m.shellfacetraverse(m.subsegmentpool)) {
      EXPECT_EQ(m.shellflags(sh), 0);
    }
    for (arraypool *list : {m.cavitytets, m.cavityoldtets, m.cavityboundary, m.lostsegments}) {
      EXPECT_EQ(list->objectcount, 0);
    }
  }
};

// Segment A from (0,0,0) to (10,0,0) runs just below the short segment B
// across it at x = 3, which blocks the flips that would make A an edge;
// points near A keep its end out of the star of the edges it crosses.
polyinput blockedsegment() {
  polyinput p;
  p.points = {{0, 0, 0},      {10, 0, 0},       {3, -1, -0.1},    {3, 1, -0.1},
              {6, 0.4, 0.3}, {7, -0.3, -0.4}, {8.5, 0.2, -0.3}, {5, -0.2, 0.5}};
  for (double x : {-1.0, 11.0})
    for (double y : {-6.0, 6.0})
      for (double z : {-4.0, 4.0}) p.points.push_back({x, y, z});
  p.edges = {{0, 1}, {2, 3}};
  return p;
}

// The missing segment from input point A to input point B.
face missingbetween(segmentphase &s, int a, int b) {
  for (const face &seg : s.missing) {
    point o = orvanemesh::sorg(seg), d = orvanemesh::sdest(seg);
    if ((o == s.c.pts[a] && d == s.c.pts[b]) || (o == s.c.pts[b] && d == s.c.pts[a])) return seg;
  }
  ADD_FAILURE() << "segment " << a << "-" << b << " is not missing";
  return face();
}

}  // namespace

// The twisted prism and the twisted cube have no tetrahedralization of
// their corners: after the flips one segment stays missing. One point in the
// polyhedron around an edge it crosses is found, the surface stays as it was,
// the segment goes back on the stack, and then flips recover it. A segment
// whose origin is a segment Steiner point is worked from its destination,
// and a split allowed or not makes no difference.
TEST(addsteiner4recoversegment, polyhedronpointletsflipsrecoverthesegment) {
  struct row {
    const char *fixture;
    bool steinerorigin;
    int allowsplit;
  };
  const row rows[] = {{"schoenhardt", false, 0}, {"schoenhardt", true, 0}, {"schoenhardt", false, 1},
                      {"twistedcube", false, 0}, {"twistedcube", true, 1}};
  for (const row &r : rows) {
    SCOPED_TRACE(testing::Message() << r.fixture << " " << r.steinerorigin << " " << r.allowsplit);
    segmentphase s(frompoly(r.fixture), true);
    ASSERT_EQ(s.missing.size(), 1u);
    const long subfaces = s.m.subfacepool->liveitems, subsegments = s.m.subsegmentpool->liveitems;
    face seg = s.missing[0];
    point o = orvanemesh::sorg(seg), d = orvanemesh::sdest(seg);
    if (r.steinerorigin) {
      orvanemesh::sesymself(seg);
      s.m.setpointtype(d, PT_SEGSTEINER);
    }
    s.m.behavior->linklevel = -1;

    ASSERT_EQ(s.m.addsteiner4recoversegment(&seg, r.allowsplit), 1);
    if (r.steinerorigin) s.m.setpointtype(d, PT_FACET);  // for the checks
    EXPECT_EQ(orvanemesh::sorg(seg), o);
    EXPECT_EQ(s.m.steinersinside, 1);
    EXPECT_EQ(s.m.steinersonsegments, 0);
    EXPECT_EQ(s.m.pendingsteinerpoints->objectcount, 0);
    ASSERT_EQ(s.m.pendingsegments->objectcount, 1);
    EXPECT_EQ(cdt::at<face>(s.m.pendingsegments, 0), seg);
    EXPECT_EQ(s.m.subfacepool->liveitems, subfaces);
    EXPECT_EQ(s.m.subsegmentpool->liveitems, subsegments);
    std::vector<point> added = s.newpoints();
    ASSERT_EQ(added.size(), 1u);
    EXPECT_EQ(s.m.pointtype(added[0]), PT_VOLSTEINER);
    EXPECT_EQ(s.m.behavior->linklevel, -1);
    s.expectsound();

    s.m.behavior->linklevel = 100000;
    triface t;
    face reported = seg;
    EXPECT_TRUE(s.m.recoveredgebyflips(o, d, &reported, &t, 0) ||
                s.m.recoveredgebyflips(d, o, &reported, &t, 0) ||
                s.m.recoveredgebyflips(o, d, &reported, &t, 1));
    s.expectsound();
  }
}

// Segment A blocked by B: mode 0 splits it at its midpoint, mode 1 at its
// closest approach to B, both points listed for later removal and the two
// halves pending; mode 2 puts a volume point halfway between the closest
// points, lists nothing and gives A back. The search's link level is put
// back whatever the outcome.
TEST(addsteiner4recoversegment, blockedsegmentissplitbythemode) {
  struct row {
    int mode;
    double x, y, z;
    enum verttype type;
  };
  const row rows[] = {
      {0, 5, 0, 0, PT_SEGSTEINER}, {1, 3, 0, 0, PT_SEGSTEINER}, {2, 3, 0, -0.05, PT_VOLSTEINER}};
  for (const row &r : rows) {
    SCOPED_TRACE(r.mode);
    segmentphase s(blockedsegment());
    ASSERT_EQ(s.missing.size(), 1u);
    face seg = missingbetween(s, 0, 1);
    s.m.behavior->segmentsteinermode = r.mode;
    s.m.behavior->linklevel = 7;
    s.m.steinerbudget = 5;

    ASSERT_EQ(s.m.addsteiner4recoversegment(&seg, 1), 1);
    std::vector<point> added = s.newpoints();
    ASSERT_EQ(added.size(), 1u);
    point p = added[0];
    EXPECT_EQ(s.m.pointtype(p), r.type);
    EXPECT_NEAR(p[0], r.x, 1e-12);
    EXPECT_NEAR(p[1], r.y, 1e-12);
    EXPECT_NEAR(p[2], r.z, 1e-12);
    const bool onsegment = r.type == PT_SEGSTEINER;
    EXPECT_EQ(s.m.steinersonsegments, onsegment ? 1 : 0);
    EXPECT_EQ(s.m.steinersinside, onsegment ? 0 : 1);
    EXPECT_EQ(s.m.steinerbudget, 4);
    EXPECT_EQ(s.m.pendingsteinerpoints->objectcount, onsegment ? 1 : 0);
    if (onsegment) {
      EXPECT_EQ(cdt::at<point>(s.m.pendingsteinerpoints, 0), p);
      // The halves, each ending at the new point.
      ASSERT_EQ(s.m.pendingsegments->objectcount, 2);
      for (int i = 0; i < 2; i++) {
        face half = cdt::at<face>(s.m.pendingsegments, i);
        EXPECT_TRUE(orvanemesh::sorg(half) == p || orvanemesh::sdest(half) == p);
      }
    } else {
      ASSERT_EQ(s.m.pendingsegments->objectcount, 1);
      EXPECT_EQ(cdt::at<face>(s.m.pendingsegments, 0).shell, seg.shell);
    }
    EXPECT_EQ(s.m.behavior->linklevel, 7);
    s.expectsound();
  }
}

// The closest approach is not used within 1000 x -T of an end of either
// segment (A meets B's line at 0.3 of its length, B's at its middle), nor
// when the two are nearly parallel against -T; then no point is made, the
// collected segment loses its mark and the link level is put back.
TEST(addsteiner4recoversegment, closestapproachfiltersrejectthepoint) {
  struct row {
    double tolerance;
    int inserted;
  };
  for (const row &r : {row{1e-8, 1}, row{2e-4, 1}, row{4e-4, 0}, row{2.0, 0}}) {
    SCOPED_TRACE(r.tolerance);
    segmentphase s(blockedsegment());
    ASSERT_EQ(s.missing.size(), 1u);
    face seg = missingbetween(s, 0, 1);
    if (orvanemesh::sorg(seg) != s.c.pts[0]) orvanemesh::sesymself(seg);
    s.m.behavior->segmentsteinermode = 1;
    s.m.behavior->tolerance = r.tolerance;
    s.m.behavior->linklevel = -1;
    EXPECT_EQ(s.m.add_steinerpt_in_segment(&seg, 3), r.inserted);
    EXPECT_EQ(s.m.steinersonsegments, r.inserted);
    EXPECT_EQ(s.newpoints().size(), static_cast<size_t>(r.inserted));
    EXPECT_EQ(s.m.behavior->linklevel, -1);
    s.expectsound();
  }
}

// A crossed edge that is a segment cannot occur in a sound run: code 2, the
// message naming the segment and the crossed edge; a vertex inside the
// segment is the PLC's fault: code 3. A squashed octahedron whose short axis
// is the crossed edge; the missing segment runs through that axis.
TEST(addsteiner4recoversegment, impossiblecrossingsendtherun) {
  struct row {
    bool axisisasegment;
    bool centrevertex;
    int status;
    const char *text;
  };
  const row rows[] = {{true, false, 2, "is a segment"},
                      {false, true, 3, "A self-intersection was detected."}};
  for (const row &r : rows) {
    SCOPED_TRACE(r.text);
    polyinput p;
    p.points = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 0.9}, {0, 0, -0.9}};
    if (r.centrevertex) p.points.push_back({0, 0, 0});
    p.edges = {{0, 1}};
    if (r.axisisasegment) p.edges.push_back({4, 5});
    segmentphase s(p);
    face seg = missingbetween(s, 0, 1);
    childresult c = inchild([&] { s.m.addsteiner4recoversegment(&seg, 0); });
    EXPECT_EQ(c.status, r.status) << c.out;
    EXPECT_NE(c.out.find(r.text), std::string::npos) << c.out;
    if (r.status == 2) {
      const int a = s.m.pointindex(s.c.pts[4]), b = s.m.pointindex(s.c.pts[5]);
      const std::string e1 = "edge (" + std::to_string(a) + ", " + std::to_string(b) + ")";
      const std::string e2 = "edge (" + std::to_string(b) + ", " + std::to_string(a) + ")";
      EXPECT_TRUE(c.out.find(e1) != std::string::npos || c.out.find(e2) != std::string::npos) << c.out;
    }
  }
}

// A crossed edge with only four tetrahedra around it is a valid mesh: the
// short axis of a squashed octahedron, or the hull edge under the base
// diagonal of a pyramid that the missing segment follows. No side holds a
// point, so without splits nothing changes, and with splits the segment is
// split at its midpoint (where it meets the crossed edge).
TEST(addsteiner4recoversegment, fourtetrahedraroundthecrossededgefallbacktothesplit) {
  polyinput octahedron, pyramid;
  octahedron.points = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 0.9}, {0, 0, -0.9}};
  octahedron.edges = {{0, 1}};
  pyramid.points = {{-1, 0, 0}, {1, 0, 0}, {0, -0.4, 0}, {0, 0.4, 0}, {0, 0, 1}};
  pyramid.edges = {{0, 1}};
  for (const polyinput &p : {octahedron, pyramid}) {
    for (int allowsplit : {0, 1}) {
      SCOPED_TRACE(testing::Message() << p.points.size() << " points, split " << allowsplit);
      segmentphase s(p);
      face seg = missingbetween(s, 0, 1);
      const long tets = s.m.tetpool->liveitems;
      ASSERT_EQ(s.m.addsteiner4recoversegment(&seg, allowsplit), allowsplit);
      std::vector<point> added = s.newpoints();
      ASSERT_EQ(added.size(), static_cast<size_t>(allowsplit));
      if (allowsplit) {
        EXPECT_EQ(s.m.pointtype(added[0]), PT_SEGSTEINER);
        for (int k = 0; k < 3; k++) EXPECT_EQ(added[0][k], 0.0);
        EXPECT_EQ(s.m.steinersonsegments, 1);
        EXPECT_EQ(s.m.pendingsteinerpoints->objectcount, 1);
        EXPECT_EQ(s.m.pendingsegments->objectcount, 2);
      } else {
        EXPECT_EQ(s.m.tetpool->liveitems, tets);
        EXPECT_EQ(s.m.pendingsegments->objectcount, 0);
        EXPECT_EQ(s.m.steinersinside + s.m.steinersonsegments, 0);
      }
      s.expectsound();
    }
  }
}

// The segment under a fence of five segments stays missing after the flips,
// and no point inside a polyhedron helps: without splits nothing changes;
// with them the closest-approach search finds no blocking segment from
// either end in any mode, so the segment is split at its midpoint (listed
// for later removal), and then flips recover both halves.
TEST(addsteiner4recoversegment, fencedsegmentissplitatitsmidpoint) {
  for (int mode : {0, 1, 2}) {
    SCOPED_TRACE(mode);
    segmentphase s(frompoly("fence"), true);
    ASSERT_EQ(s.missing.size(), 1u);
    face seg = missingbetween(s, 0, 1);
    s.m.behavior->segmentsteinermode = mode;
    const long tets = s.m.tetpool->liveitems;

    EXPECT_EQ(s.m.addsteiner4recoversegment(&seg, 0), 0);
    EXPECT_TRUE(s.newpoints().empty());
    EXPECT_EQ(s.m.tetpool->liveitems, tets);
    EXPECT_EQ(s.m.pendingsegments->objectcount, 0);
    EXPECT_EQ(s.m.steinersinside + s.m.steinersonsegments, 0);
    s.expectsound();

    ASSERT_EQ(s.m.addsteiner4recoversegment(&seg, 1), 1);
    std::vector<point> added = s.newpoints();
    ASSERT_EQ(added.size(), 1u);
    point p = added[0];
    EXPECT_EQ(s.m.pointtype(p), PT_SEGSTEINER);
    EXPECT_EQ(p[0], 5.0);
    EXPECT_EQ(p[1], 0.0);
    EXPECT_EQ(p[2], 0.0);
    EXPECT_EQ(s.m.steinersonsegments, 1);
    EXPECT_EQ(s.m.steinersinside, 0);
    ASSERT_EQ(s.m.pendingsteinerpoints->objectcount, 1);
    EXPECT_EQ(cdt::at<point>(s.m.pendingsteinerpoints, 0), p);
    ASSERT_EQ(s.m.pendingsegments->objectcount, 2);
    s.expectsound();

    s.m.behavior->linklevel = 100000;
    for (int i = 0; i < 2; i++) {
      face half = cdt::at<face>(s.m.pendingsegments, i);
      point o = orvanemesh::sorg(half), d = orvanemesh::sdest(half);
      EXPECT_TRUE(o == p || d == p);
      triface t;
      EXPECT_TRUE(s.m.recoveredgebyflips(o, d, &half, &t, 0) || s.m.recoveredgebyflips(d, o, &half, &t, 0) ||
                  s.m.recoveredgebyflips(o, d, &half, &t, 1));
    }
    s.expectsound();
  }
}

// End to end, orvane -pY: the twisted prism and cube get their point inside
// and no segment split; the fenced segment is split in every -Y third digit
// (its closest-approach search finds nothing, so the midpoint), and the
// written mesh holds every facet and segment of the input exactly (and its
// volume, where the corners are exact).
TEST(addsteiner4recoversegment, pYrunssplitonlythesegmentthatneedsit) {
  struct row {
    const char *fixture;
    const char *switches;
    const char *volume;
    bool split;
  };
  const row rows[] = {{"schoenhardt", "-pYVVVO0", nullptr, false},
                      {"twistedcube", "-pYVVVO0", "1000", false},
                      {"fence", "-pYVVVO0 -Y1/2/0", "1152", true},
                      {"fence", "-pYVVVO0 -Y1/2/1", "1152", true},
                      {"fence", "-pYVVVO0 -Y1/2/2", "1152", true}};
  for (const row &r : rows) {
    SCOPED_TRACE(testing::Message() << r.fixture << " " << r.switches);
    plccheck::options opt;
    opt.checkvolume = r.volume != nullptr;
    if (r.volume != nullptr) opt.volume = mpq_class(r.volume);
    plccheck::fixturerun f = plccheck::runfixture(r.fixture, r.switches, opt);
    ASSERT_EQ(f.result.status, 0) << f.result.out;
    EXPECT_EQ(f.rep.failure, "") << f.result.out;
    const std::string &out = f.result.out;
    EXPECT_EQ(out.find("!!"), std::string::npos) << out;
    EXPECT_EQ(out.find("      Splitting segment (") != std::string::npos, r.split) << out;
    EXPECT_EQ(out.find("  Added 1 Steiner points in segments.") != std::string::npos, r.split) << out;
    if (!r.split) {
      EXPECT_NE(out.find("  Added 1 Steiner points in volume."), std::string::npos) << out;
    } else {
      EXPECT_NE(out.find("      Splitting segment (1, 2)"), std::string::npos) << out;
    }
  }
}
