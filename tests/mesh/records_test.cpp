// records_test.cpp: making, killing and walking tetrahedron, shellface and
// point records; the point numbering; the mesh's random sequence.

#include <gtest/gtest.h>

#include <vector>

#include "meshfixture.h"

// Runs once without and once with the switch that turns on per-element volume bounds. A record is
// filled with junk, released and taken again, so whatever maketetrahedron fails to reset shows up
// as a leftover value.
TEST(maketetrahedron, ClearsTheRecordAndReturnsVersion11) {
  for (const char *sw : {"pA", "paA"}) {
    SCOPED_TRACE(sw);
    meshfixture f(sw);
    f.setup();
    triface t;
    f.m.maketetrahedron(&t);
    // Dirty the record, release it and take it again.
    // Slots 8 and 9 hold link arrays, which the release gives back to
    // their pools: only real ones may be there.
    for (int i = 0; i < 8; i++) t.tet[i] = &f;
    // The element number, flags, attribute and bound lie outside the link slots, so each needs a
    // junk value of its own. Flags of -1 set every bit.
    f.m.settetindex(t.tet, 77);
    f.m.settetflags(t.tet, -1);
    f.m.settetattribute(t.tet, 0, 5.0);
    f.m.setvolumebound(t.tet, 9.0);
    tetrahedron old = t.tet;
    f.m.tetrahedrondealloc(t.tet);
    f.m.maketetrahedron(&t);
    // The pool hands back the last released record first. If a different record came back, the
    // checks below would say nothing about clearing, hence the hard stop.
    ASSERT_EQ(t.tet, old);
    EXPECT_EQ(t.ver, 11);
    for (int i = 0; i < 10; i++) EXPECT_EQ(t.tet[i], nullptr) << i;
    EXPECT_EQ(f.m.tetflags(t.tet), 0);
    EXPECT_EQ(f.m.tetattribute(t.tet, 0), 0.0);
    EXPECT_EQ(f.m.tetindex(t.tet), 77);  // the element number is left alone
    // The bound is reset to -1 only when variablevolume is on; otherwise the 9.0 written before
    // the release survives.
    EXPECT_EQ(f.m.volumebound(t.tet), f.b.variablevolume ? -1.0 : 9.0);
  }
}

TEST(maketetrahedron, DeallocReturnsLinkArraysAndWalksSkipTheDead) {
  meshfixture f("p");
  f.setup();
  point a = f.addpoint(0, 0, 0), b = f.addpoint(1, 0, 0), c = f.addpoint(0, 1, 0), d = f.addpoint(0, 0, 1);
  triface t[4];
  for (triface &x : t) {
    f.m.maketetrahedron(&x);
    f.m.setvertices(x, a, b, c, d);
  }
  // All four tetrahedra share the same corners, so this infinite apex is all that sets t[1] apart
  // in the walks below.
  f.m.setoppo(t[1], f.m.infinitevertex);  // a hull tetrahedron
  face s, seg;
  f.m.makeshellface(f.m.subfacepool, &s);
  f.m.makeshellface(f.m.subsegmentpool, &seg);
  f.m.setshvertices(s, a, b, c);
  // A segment has two ends, so slots 3 and 4 are written directly rather than through the
  // three-corner setshvertices.
  seg.shell[3] = a;
  seg.shell[4] = b;
  f.m.tsbond(t[2], s);
  f.m.tssbond1(t[2], seg);
  // The first bond to a tetrahedron takes a link array from a side pool. Releasing the tetrahedron
  // must give both arrays back, or the live counts would stay at 1.
  EXPECT_EQ(f.m.tetsubfacepool->liveitems, 1);
  EXPECT_EQ(f.m.tetsegmentpool->liveitems, 1);
  f.m.tetrahedrondealloc(t[2].tet);
  EXPECT_EQ(f.m.tetsubfacepool->liveitems, 0);
  EXPECT_EQ(f.m.tetsegmentpool->liveitems, 0);
  // A null slot 4 is how a released tetrahedron reads while its memory stays in the pool.
  EXPECT_EQ(t[2].tet[4], nullptr);

  std::vector<tetrahedron> live, all;
  f.m.tetpool->traversalinit();
  for (tetrahedron x = f.m.tetrahedrontraverse(); x; x = f.m.tetrahedrontraverse()) live.push_back(x);
  f.m.tetpool->traversalinit();
  for (tetrahedron x = f.m.alltetrahedrontraverse(); x; x = f.m.alltetrahedrontraverse()) all.push_back(x);
  // t[2] is dead and missing from both walks; the hull tetrahedron t[1] is passed over by
  // tetrahedrontraverse but returned by alltetrahedrontraverse.
  EXPECT_EQ(live, (std::vector<tetrahedron>{t[0].tet, t[3].tet}));
  EXPECT_EQ(all, (std::vector<tetrahedron>{t[0].tet, t[1].tet, t[3].tet}));

  f.m.shellfacedealloc(f.m.subfacepool, s.shell);
  f.m.subfacepool->traversalinit();
  EXPECT_EQ(f.m.shellfacetraverse(f.m.subfacepool), nullptr);
  f.m.subsegmentpool->traversalinit();
  EXPECT_EQ(f.m.shellfacetraverse(f.m.subsegmentpool), seg.shell);
}

TEST(makeshellface, ClearsLinksMarkerFlagsTagAndBound) {
  meshfixture f("p");
  // The constraint is supplied before setup, which decides whether shell records carry a bound;
  // shellhasbound is checked before setshellbound relies on it.
  f.in.segmentconstraintlist = new double[3]{1, 2, 0.5};
  f.in.numberofsegmentconstraints = 1;
  f.setup();
  ASSERT_EQ(f.m.shellhasbound, 1);
  face s;
  f.m.makeshellface(f.m.subfacepool, &s);
  // Unlike a tetrahedron's slots 8 and 9, none of these eleven is handed to another pool on
  // release, so a fake pointer will do in each.
  for (int i = 0; i < 11; i++) s.shell[i] = &f;
  f.m.setshellbound(s.shell, 3.0);
  f.m.setshellmark(s.shell, 4);
  f.m.setshellflags(s.shell, 15);
  f.m.setshelltag(s.shell, 6);
  shellface old = s.shell;
  f.m.shellfacedealloc(f.m.subfacepool, s.shell);
  f.m.makeshellface(f.m.subfacepool, &s);
  ASSERT_EQ(s.shell, old);
  EXPECT_EQ(s.shellver, 0);
  for (int i = 0; i < 11; i++) EXPECT_EQ(s.shell[i], nullptr) << i;
  EXPECT_EQ(f.m.shellbound(s.shell), 0.0);
  EXPECT_EQ(f.m.shellmark(s.shell), 0);
  EXPECT_EQ(f.m.shellflags(s.shell), 0);
  EXPECT_EQ(f.m.shelltag(s.shell), 0);
}

TEST(makepoint, NumbersByLiveCountAndReusesReleasedNumbers) {
  for (int firstnumber : {0, 1}) {
    SCOPED_TRACE(firstnumber);
    meshfixture f("pqm");
    f.in.firstnumber = firstnumber;
    orvaneio bgin;
    // Attached before setup, since the test later writes each point's background link as well as
    // its metric slots.
    f.m.backgroundmesh = new orvanemesh(&f.b, &bgin, nullptr);
    f.setup();
    point p = f.addpoint(1, 2, 3, PT_FACET);
    EXPECT_EQ(f.m.pointindex(p), firstnumber);
    EXPECT_EQ(f.m.pointtype(p), PT_FACET);
    EXPECT_EQ(f.m.pointtypeflags(p) & 0xff, 0);
    point q = f.addpoint(0, 0, 0);
    EXPECT_EQ(f.m.pointindex(q), firstnumber + 1);
    // Dirty every reserved slot, release, and make again.
    for (int i = 0; i < f.m.metricsize; i++) q[f.m.metricslot + i] = 4.0;
    // The fake addresses only need to be non-null; they are compared, not followed.
    f.m.setpointtotet(q, reinterpret_cast<tetrahedron>(&f));
    f.m.setpointtopoint(q, p);
    f.m.setpointtoshellface(q, reinterpret_cast<shellface>(&f));
    f.m.setpointtobackgroundtet(q, reinterpret_cast<tetrahedron>(&f));
    f.m.pinfect(q);
    f.m.pointdealloc(q);
    EXPECT_EQ(f.m.pointtype(q), PT_DEAD);
    point r = f.addpoint(5, 5, 5, PT_VOLSTEINER);
    ASSERT_EQ(r, q);
    // One point is live when r is made, so it gets firstnumber + 1, the number q had.
    EXPECT_EQ(f.m.pointindex(r), firstnumber + 1);
    for (int i = 0; i < f.m.metricsize; i++) EXPECT_EQ(r[f.m.metricslot + i], 0.0);
    EXPECT_EQ(f.m.pointtotet(r), nullptr);
    EXPECT_EQ(f.m.pointtopoint(r), nullptr);
    EXPECT_EQ(f.m.pointtoshellface(r), nullptr);
    EXPECT_EQ(f.m.pointtobackgroundtet(r), nullptr);
    EXPECT_FALSE(f.m.pinfected(r));
    // The walk skips dead points only.
    point s = f.addpoint(0, 0, 1, PT_UNUSED);
    point dead = f.addpoint(0, 1, 1);
    f.m.pointdealloc(dead);
    std::vector<point> seen;
    f.m.pointpool->traversalinit();
    for (point x = f.m.pointtraverse(); x; x = f.m.pointtraverse()) seen.push_back(x);
    EXPECT_EQ(seen, (std::vector<point>{p, r, s}));
    f.m.setpointtype(s, PT_VOLUME);
    EXPECT_EQ(f.m.pointtype(s), PT_VOLUME);
  }
}

// Each draw sets state = (state * 1366 + 150889) % 714025, starting from 1, and returns state %
// choices. The first gives 1366 + 150889 = 152255, and 152255 % 10 = 5.
TEST(randomnation, FollowsTheLinearCongruentialSequence) {
  meshfixture f("");
  struct Draw { int choices, value; uint64_t state; };
  const Draw draws[] = {{10, 5, 152255}, {2, 0, 349944}, {1000, 668, 491668}};
  for (const Draw &d : draws) {
    EXPECT_EQ(f.m.randomnation(d.choices), d.value);
    EXPECT_EQ(f.m.randomstate, d.state);
  }
  // Ranges from 714025 up take two draws.
  for (int choices : {1000000, 714025}) {
    // A new mesh for each range restarts the sequence. The draws are 152255 and 349944, and both
    // ranges divided by 714025 give 1, so the result is 152255 * 1 + 349944 = 502199.
    orvanemesh m;
    EXPECT_EQ(m.randomnation(choices), 502199);
    EXPECT_EQ(m.randomstate, 349944u);
  }
  orvanemesh m;
  EXPECT_EQ(m.randomnation(714024), 152255);  // one draw just below
  orvanemesh big;
  int v = big.randomnation(2000000000);
  EXPECT_GE(v, 0);
  EXPECT_LT(v, 2000000000);
  // The first draw is scaled by 2000000000 / 714025 = 2801 in integer division and the second is
  // added: 426466255 + 349944 = 426816199, which fits an int.
  EXPECT_EQ(v, 349944 + 152255 * (2000000000 / 714025));
}
