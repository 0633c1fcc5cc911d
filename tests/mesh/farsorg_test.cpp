// farsorg_test.cpp: the walk along a chain of subsegments, whatever the
// orientation in which each piece is stored.

#include <gtest/gtest.h>

#include "meshfixture.h"

namespace {

// Links the end END of A (1: destination end of version 0, 2: origin end)
// and the end of B that shares the same point, with codes that name the
// slots linking back.
void chain(meshfixture &f, shellface a, shellface b) {
  int aslot = 0, bslot = 0;
  for (int i = 3; i < 5; i++)
    for (int j = 3; j < 5; j++)
      if (a[i] == b[j]) { aslot = i == 3 ? 2 : 1; bslot = j == 3 ? 2 : 1; }
  ASSERT_NE(aslot, 0);
  // An even code on a slot's edge; farsorg turns it as needed.
  face fa(a, 2 * aslot), fb(b, 2 * bslot);
  f.m.sbond(fa, fb);
}

}  // namespace

TEST(farsorg, WalksToTheFarEndOfMixedOrientationChains) {
  // P-Q, Q-R, R-S, each piece stored forwards or backwards.
  for (int orient = 0; orient < 8; orient++) {
    SCOPED_TRACE(orient);
    meshfixture f("p");
    f.setup();
    point P = f.addpoint(0, 0, 0), Q = f.addpoint(1, 0, 0), R = f.addpoint(2, 0, 0), S = f.addpoint(3, 0, 0);
    point ends[3][2] = {{P, Q}, {Q, R}, {R, S}};
    face seg[3];
    for (int k = 0; k < 3; k++) {
      f.m.makeshellface(f.m.subsegmentpool, &seg[k]);
      bool back = (orient >> k) & 1;
      seg[k].shell[3] = back ? ends[k][1] : ends[k][0];
      seg[k].shell[4] = back ? ends[k][0] : ends[k][1];
    }
    chain(f, seg[0].shell, seg[1].shell);
    chain(f, seg[1].shell, seg[2].shell);
    face mid = seg[1];
    if (f.m.sorg(mid) != Q) f.m.sesymself(mid);
    EXPECT_EQ(f.m.farsorg(mid), P);
    f.m.sesymself(mid);
    EXPECT_EQ(f.m.sorg(mid), R);
    EXPECT_EQ(f.m.farsorg(mid), S);
    face last = seg[2];
    if (f.m.sorg(last) != S) f.m.sesymself(last);
    EXPECT_EQ(f.m.farsorg(last), S);  // nothing beyond S
    f.m.sesymself(last);
    EXPECT_EQ(f.m.farsorg(last), P);
  }
  meshfixture f("p");
  f.setup();
  face lone;
  f.m.makeshellface(f.m.subsegmentpool, &lone);
  point a = f.addpoint(0, 0, 0), b = f.addpoint(1, 0, 0);
  lone.shell[3] = a;
  lone.shell[4] = b;
  EXPECT_EQ(f.m.farsorg(lone), a);
}
