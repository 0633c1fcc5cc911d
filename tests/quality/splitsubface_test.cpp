// splitsubface_test.cpp: the split of a subface of a hand-built bipyramid
// whose every hull edge is a subsegment: a circumcentre beyond a
// subsegment of its facet marks the subface split-failed and adds nothing;
// one that encroaches the subface's own subsegments gives way to a
// segment split.

#include <gtest/gtest.h>

#include "quality/handmesh.h"

namespace {

// The subface on the hull face with corners I, J, K, with its circumcentre.
face subfaceat(handmesh &h, int i, int j, int k, double *cc) {
  for (const face &s : h.subs) {
    for (int v = 0; v < 6; v++) {
      face f(s.shell, v);
      if (orvanemesh::sorg(f) == h.pts[i] && orvanemesh::sdest(f) == h.pts[j] && orvanemesh::sapex(f) == h.pts[k]) {
        point enc;
        int sizeflag;
        h.m.checkfac4split(&f, enc, sizeflag, cc);
        return f;
      }
    }
  }
  ADD_FAILURE() << "no subface";
  return face();
}

struct refinefixture : boundedbipyramid {
  refinefixture() : boundedbipyramid("pq") {
    m.makesegmentendpointsmap();
    m.makefacetverticesmap();
    m.encroachedsegs = new arraypool(sizeof(face), 8);
    m.encroachedsubfaces = new arraypool(sizeof(badface), 8);
    m.badsegmentpool = new refinequeue(sizeof(face), 64);
    m.badsubfacepool = new refinequeue(sizeof(face), 64);
  }
  ~refinefixture() {
    delete m.encroachedsegs;
    delete m.encroachedsubfaces;
    delete m.badsegmentpool;
    delete m.badsubfacepool;
    m.encroachedsegs = nullptr;
    m.encroachedsubfaces = nullptr;
    m.badsegmentpool = m.badsubfacepool = nullptr;
  }
  void expectsound() {
    EXPECT_EQ(0, m.checkmesh(0));
    EXPECT_EQ(0, m.checkshells());
    EXPECT_EQ(0, m.checksegments());
  }
};

TEST(splitsubface, circumcentrebeyondasubsegment) {
  // The angle at (0.5, 0.5, 1) of the face 1-2-3 is obtuse: its circumcentre
  // lies beyond the subsegment 1-2.
  refinefixture h;
  double cc[3];
  face sub = subfaceat(h, 1, 2, 3, cc);
  const int64_t points = h.m.pointpool->liveitems;
  EXPECT_EQ(0, h.m.splitsubface(&sub, nullptr, nullptr, 1, cc, 2));
  EXPECT_TRUE(h.m.ssplitfailed(sub));
  EXPECT_EQ(points, h.m.pointpool->liveitems);
  EXPECT_EQ(0, h.m.steinersonfacets);
  // Without a bound the mark now refuses the split at once.
  EXPECT_EQ(0, h.m.splitsubface(&sub, nullptr, nullptr, 0, cc, 2));
  h.expectsound();
}

TEST(splitsubface, encroachedsubsegmentsgofirst) {
  // The face 0-1-3 is acute, so its circumcentre lies inside it, and inside
  // the diametral ball of the edge opposite its largest angle.
  refinefixture h;
  double cc[3];
  face sub = subfaceat(h, 0, 1, 3, cc);
  EXPECT_EQ(1, h.m.splitsubface(&sub, nullptr, nullptr, 0, cc, 2));
  EXPECT_GE(h.m.steinersonsegments, 1);
  EXPECT_EQ(0, h.m.steinersonfacets);
  EXPECT_EQ(0, h.m.encroachedsegs->objectcount);
  EXPECT_EQ(0, h.m.badsegmentpool->liveitems);  // repaired before returning
  h.expectsound();
}

}  // namespace
