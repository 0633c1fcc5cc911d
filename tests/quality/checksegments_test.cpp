// checksegments_test.cpp: the consistency check of the subsegments on a
// sound hand-built boundary and on copies broken in one place each.

#include <gtest/gtest.h>

#include "handmesh.h"

namespace {
// Damages one link, mark or point of a small bounded mesh at a time and checks what checksegments
// returns and prints. Each lambda receives a freshly built bounded, usually starts from its first
// segment, and uses atseg to find the same edge in the first tetrahedron. The count and fragments
// listed beside the lambda are then compared with the result. Two further tests expect no
// findings: one on the untouched boundary, one on two segments chained at a shared point.
struct bounded : boundedbipyramid {
  using boundedbipyramid::boundedbipyramid;
  // A version of tets[0] at the edge of segment SEG.
  triface atseg(const face &seg) {
    for (int v = 0; v < 12; v++) {
      triface t(tets[0].tet, v);
      if (m.org(t) == seg.shell[3] && m.dest(t) == seg.shell[4]) return t;
    }
    // ADD_FAILURE does not leave the function, so a handle must still be returned.
    ADD_FAILURE() << "segment not at tets[0]";
    return tets[0];
  }
};
}  // namespace

TEST(checksegments, SoundBoundaryPrintsOnlyTheProgressAndAllClear) {
  for (const char *sw : {"p", "pQ"}) {
    bounded h(sw);
    expectallclear(h, [&] { return h.m.checksegments(); },
                   "  Checking tet->seg connections...\n"
                   "  Checking seg->tet connections...\n"
                   "  Checking seg->seg connections...\n"
                   "  Segments are connected properly.\n");
  }
}

TEST(checksegments, EachBreakageIsReported) {
  const breakage<bounded> cases[] = {
      {"hull tetrahedron without the segment",
       [](bounded &h) {
         // fsym steps to the tetrahedron across the face, so only that one loses its link; tets[0]
         // keeps its own.
         triface t = h.atseg(h.segs[0]), n;
         orvanemesh::fsym(t, n);
         orvanemesh::tssdissolve1(n);
       },
       2, {"  !! Wrong tet->seg connection.\n    Tet: x", " - Seg: NULL.\n", "  !! !! No seg at tet ("}},
      {"tetrahedron with a segment of other ends",
       [](bounded &h) { h.m.tssbond1(h.atseg(h.segs[0]), h.segs[1]); }, 2,
       {"  !! Wrong tet-seg connection.\n    Tet: x", "  !! !! Wrong seg ("}},
      {"segment without a tetrahedron",
       [](bounded &h) { orvanemesh::sstdissolve1(h.segs[0]); }, 1,
       {"  !! Wrong seg->tet connection (A NULL tet).\n", "  !! !! Found 1 missing segments.\n"}},
      {"segment naming a tetrahedron at another edge",
       [](bounded &h) {
         // The segment still names a live tetrahedron, but at the next edge of the same face.
         triface t = h.atseg(h.segs[0]);
         orvanemesh::enextself(t);
         orvanemesh::sstbond1(h.segs[0], t);
       },
       1, {"  !! Wrong seg->tet connection (Wrong edge).\n    Tet: x"}},
      {"marked edge missing around",
       [](bounded &h) { h.m.markedge(h.atseg(h.segs[0])); }, 2,
       {"  !! A marked edge: (", "  !! !! An unmarked edge ("}},
      {"subface of another edge in the ring",
       [](bounded &h) {
         face s;
         orvanemesh::spivot(h.segs[0], s);
         // Overwrites only the segment's own link: same subface, with its version moved one edge
         // on.
         h.segs[0].shell[0] = sencode2(s.shell, orvanemesh::snextpivot[s.shellver]);
       },
       1, {"  !! Wrong seg-subface ("}},
      {"segment point without its segment",
       [](bounded &h) { h.m.setpointtype(h.pts[4], PT_SEGSTEINER); }, 1,
       {"  !! Dead point-to-seg pointer at point 4.\n"}},
      {"segment point naming a segment not at it",
       [](bounded &h) {
         // The segment 0-1 exists, but point 4 is neither of its ends.
         h.m.setpointtype(h.pts[4], PT_SEGSTEINER);
         h.m.setpointtoshellface(h.pts[4], sencode(h.segat(0, 1)));
       },
       1, {"  !! Wrong point-to-seg pointer at point 4.\n"}},
      {"segment point at an unchained end",
       [](bounded &h) {
         // Here point 0 does end the segment it names; what is missing is the link onward to
         // another segment.
         h.m.setpointtype(h.pts[0], PT_SEGSTEINER);
         h.m.setpointtoshellface(h.pts[0], sencode(h.segat(0, 1)));
       },
       1, {"  !! Wrong seg-seg connection at point 0.\n", "  !! !! !! !! Found 1 missing connections.\n"}},
  };
  for (const breakage<bounded> &c : cases) {
    SCOPED_TRACE(c.name);
    // A new mesh per case keeps earlier damage out of the count.
    bounded h("p");
    c.breakit(h);
    expectfindings([&] { return h.m.checksegments(); }, c.count, c.lines);
  }
}

TEST(checksegments, ChainedSegmentPointIsSound) {
  bounded h("pQ");
  // Point 0 ends the segment 0-1 and the segment 0-2; chain them there.
  face seg = h.segat(0, 1), other = h.segat(0, 2);
  // Slot 2 belongs to the end in shell[3], slot 1 to the end in shell[4]. Stored as 0 to 1, the
  // segment gives 2; stored as 1 to 0, it gives 1.
  const int end = seg.shell[3] == h.pts[0] ? 2 : 1;  // the chain slot at point 0
  seg.shell[end] = sencode(other);
  h.m.setpointtype(h.pts[0], PT_SEGSTEINER);
  h.m.setpointtoshellface(h.pts[0], sencode(seg));
  EXPECT_EQ(captured([&] { EXPECT_EQ(h.m.checksegments(), 0); }), "");
}
