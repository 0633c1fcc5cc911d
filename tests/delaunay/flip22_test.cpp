// flip22_test.cpp: the 2-2 flip of two subfaces next to a segment that
// three facets share.

#include <gtest/gtest.h>

#include "../mesh/meshfixture.h"

TEST(flip22, KeepsTheRingAroundASegmentClosed) {
  meshfixture f("p");
  f.setup();
  orvanemesh &m = f.m;
  point a = f.addpoint(0, 0, 0), b = f.addpoint(1, 0, 0), c = f.addpoint(0.5, 1, 0);
  point d = f.addpoint(0.5, -1, 0), x = f.addpoint(0.5, 0.5, 1), y = f.addpoint(0.5, 0.5, -1);
  auto subface = [&](point p, point q, point r) {
    face s;
    m.makeshellface(m.subfacepool, &s);
    m.setshvertices(s, p, q, r);
    return s;
  };
  face s0 = subface(a, b, c), s1 = subface(b, a, d), t = subface(b, c, x), u = subface(b, c, y);
  m.sbond(s0, s1);
  // The ring around the segment [b,c]: s0 -> t -> u -> s0.
  face s0bc(s0.shell, 2);
  m.sbond1(s0bc, t);
  m.sbond1(t, u);
  m.sbond1(u, s0bc);
  face seg;
  m.makeshellface(m.subsegmentpool, &seg);
  seg.shell[3] = b;
  seg.shell[4] = c;
  m.ssbond(s0bc, seg);
  m.ssbond1(t, seg);
  m.ssbond1(u, seg);
  m.badsegmentpool = new refinequeue(sizeof(face), 64);

  face faces[2] = {s0, s1};
  m.flip22(faces, 1, 1);
  EXPECT_EQ(m.flip22total, 1);
  EXPECT_EQ(m.sorg(faces[0]), c);
  EXPECT_EQ(m.sdest(faces[0]), d);
  EXPECT_EQ(m.sapex(faces[0]), b);
  EXPECT_EQ(m.sorg(faces[1]), d);
  EXPECT_EQ(m.sdest(faces[1]), c);
  EXPECT_EQ(m.sapex(faces[1]), a);

  // [b,c] is now the third edge of faces[0]; the ring runs through it.
  face owner(faces[0].shell, 4), next, segat;
  ASSERT_TRUE((m.sorg(owner) == b && m.sdest(owner) == c) ||
              (m.sorg(owner) == c && m.sdest(owner) == b));
  m.spivot(owner, next);
  EXPECT_EQ(next.shell, t.shell);
  m.spivot(t, next);
  EXPECT_EQ(next.shell, u.shell);
  m.spivot(u, next);
  EXPECT_EQ(next.shell, faces[0].shell);
  EXPECT_EQ(next.shellver >> 1, 2);
  m.sspivot(owner, segat);
  EXPECT_EQ(segat.shell, seg.shell);
  face back;
  sdecode(seg.shell[0], back);
  EXPECT_EQ(back.shell, faces[0].shell);
  EXPECT_EQ(m.badsegmentpool->liveitems, 1);
  // The edge without a neighbour stays free.
  face ca(faces[1].shell, 2);
  m.spivot(ca, next);
  EXPECT_EQ(next.shell, nullptr);
  // Four edges pushed; (a, d) comes off first.
  int pushed = 0;
  for (badface *r = m.lawsonstacktop; r; r = r->next) pushed++;
  EXPECT_EQ(pushed, 4);
  EXPECT_EQ(m.lawsonstacktop->faceorg, a);
  EXPECT_EQ(m.lawsonstacktop->facedest, d);
}
