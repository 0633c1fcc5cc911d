// flip23_test.cpp: the 2-3 flip and the 3-2 flip that undoes it, on
// hand-built meshes, with the infinite vertex at every corner.

#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "flipfixture.h"

namespace {

// Corner numbers of a handle: origin, destination, apex, opposite.
std::array<int, 4> corners(flipmesh &f, const triface &t) {
  return {f.id(f.m.org(t)), f.id(f.m.dest(t)), f.id(f.m.apex(t)), f.id(f.m.oppo(t))};
}

// Every live tetrahedron whose corners are the set K, at version V.
triface bykey(flipmesh &f, const std::array<int, 4> &k, int v) {
  for (triface t : f.alltets()) {
    std::array<int, 4> c = corners(f, t);
    std::sort(c.begin(), c.end());
    if (c == k) return triface(t.tet, v);
  }
  return triface();
}

}  // namespace

// Every face of the bipyramid (two tetrahedra and six hull tetrahedra), in
// every version, is flipped 2-3 and back 3-2: the output handles read as
// promised and the mesh comes back with the same corners, bonds, subfaces
// and subsegments.
TEST(flip23, RoundTripThroughFlip32RestoresTheMesh) {
  for (bool shells : {false, true}) {
    SCOPED_TRACE(shells ? "with boundary subfaces and subsegments" : "bare");
    flipmesh f("pAaQ", bipyramidpoints());
    f.build({{0, 1, 2, 3}, {1, 0, 2, 4}});
    if (shells) {
      f.addboundarysubfaces();
      f.addboundarysegments();
      f.m.badsubfacepool = new refinequeue(sizeof(face), 64);
      f.m.badsegmentpool = new refinequeue(sizeof(face), 64);
    }
    ASSERT_EQ(f.check(true), "");
    const std::vector<std::string> before = f.snapshot();
    std::vector<std::array<int, 4>> keys;
    for (const triface &t : f.alltets()) {
      std::array<int, 4> c = corners(f, t);
      std::sort(c.begin(), c.end());
      keys.push_back(c);
    }
    std::set<int> infinitecorner;  // 0..4: a..e infinite; 5: none
    int rounds = 0;
    for (const auto &k : keys) {
      for (int v = 0; v < 12; v++) {
        triface ft[3];
        ft[0] = bykey(f, k, v);
        ASSERT_NE(ft[0].tet, nullptr);
        face sh;
        f.m.tspivot(ft[0], sh);
        if (sh.shell != nullptr) continue;  // the flip would remove a subface
        f.m.fsym(ft[0], ft[1]);
        const std::array<int, 4> abcd = corners(f, ft[0]);
        const int a = abcd[0], b = abcd[1], c = abcd[2], d = abcd[3];
        const int e = f.id(f.m.oppo(ft[1]));
        int inf = 5;
        for (int i = 0; i < 5; i++)
          if ((i < 4 ? abcd[i] : e) == -1) inf = i;
        infinitecorner.insert(inf);
        SCOPED_TRACE(testing::Message()
                     << "face " << a << " " << b << " " << c << " / " << d << " " << e);
        const long hull = f.m.hullfacecount, n23 = f.m.flip23total, n32 = f.m.flip32total;
        flipconstraints fc;
        fc.trackvolume = 1;
        fc.queuemask = shells ? 3 : 0;

        f.m.flip23(ft, 1, &fc);
        EXPECT_EQ(corners(f, ft[0]), (std::array<int, 4>{e, d, a, b}));
        EXPECT_EQ(corners(f, ft[1]), (std::array<int, 4>{e, d, b, c}));
        EXPECT_EQ(corners(f, ft[2]), (std::array<int, 4>{e, d, c, a}));
        EXPECT_EQ(f.m.hullfacecount, hull + (inf == 3 || inf == 4 ? 2 : 0));
        EXPECT_EQ(f.check(false), "");

        f.m.flip32(ft, 1, &fc);
        EXPECT_EQ(corners(f, ft[0]), (std::array<int, 4>{a, b, c, d}));
        EXPECT_EQ(corners(f, ft[1]), (std::array<int, 4>{b, a, c, e}));
        EXPECT_EQ(f.m.hullfacecount, hull);
        EXPECT_EQ(f.check(true), "");
        EXPECT_EQ(f.snapshot(), before);
        EXPECT_EQ(f.m.flip23total, n23 + 1);
        EXPECT_EQ(f.m.flip32total, n32 + 1);
        EXPECT_LT(std::fabs(fc.volumedelta), 1e-12);
        rounds++;
      }
    }
    // With shells, every face between a tetrahedron and a hull tetrahedron
    // carries a subface and is not flipped.
    const std::set<int> expected =
        shells ? std::set<int>{0, 1, 2, 5} : std::set<int>{0, 1, 2, 3, 4, 5};
    EXPECT_EQ(infinitecorner, expected);
    EXPECT_GT(rounds, 48);
    EXPECT_EQ(f.m.checkmesh(0), 0);
    if (shells) {
      EXPECT_EQ(f.m.checkshells(), 0);
    }
    if (shells) {
      // Every re-bonded subface and subsegment was queued, each once.
      long queuedsubfaces = 0, queuedsegments = 0;
      f.m.subfacepool->traversalinit();
      for (shellface s = f.m.shellfacetraverse(f.m.subfacepool); s;
           s = f.m.shellfacetraverse(f.m.subfacepool))
        queuedsubfaces += f.m.squeued(face(s, 0));
      f.m.subsegmentpool->traversalinit();
      for (shellface s = f.m.shellfacetraverse(f.m.subsegmentpool); s;
           s = f.m.shellfacetraverse(f.m.subsegmentpool))
        queuedsegments += f.m.squeued(face(s, 0));
      EXPECT_EQ(queuedsubfaces, 6);
      EXPECT_EQ(queuedsegments, 9);
      EXPECT_EQ(f.m.badsubfacepool->liveitems, 6);
      EXPECT_EQ(f.m.badsegmentpool->liveitems, 9);
    }
    EXPECT_EQ(f.m.lawsonstacktop, nullptr);  // queuelevel 0 pushes nothing
  }
}

// The Lawson pushes by queue level, the refinement queues by mask, and the
// attributes and volume bound of the new record.
TEST(flip23, QueuesNewFacesAndElementsAndCopiesAttributes) {
  struct Case {
    int queuelevel, pushed23, pushed32;
  } cases[] = {{0, 0, 0}, {1, 3, 2}, {2, 6, 6}};
  for (const Case &c : cases) {
    SCOPED_TRACE(c.queuelevel);
    flipmesh f("pAa", bipyramidpoints());
    f.build({{0, 1, 2, 3}, {1, 0, 2, 4}});
    f.m.badtetpool = new refinequeue(sizeof(triface), 64);
    triface ft[3];
    ft[0] = f.find(0, 1, 2, 3);
    if (ft[0].tet == nullptr) ft[0] = f.find(1, 0, 2, 3);
    f.m.fsym(ft[0], ft[1]);
    f.m.settetattribute(ft[0].tet, 0, 7.0);
    f.m.setvolumebound(ft[0].tet, 0.5);
    f.m.settetattribute(ft[1].tet, 0, 9.0);
    f.m.setvolumebound(ft[1].tet, 0.25);
    flipconstraints fc;
    fc.queuelevel = c.queuelevel;
    fc.queuemask = 4;
    f.m.flip23(ft, 0, &fc);
    EXPECT_EQ(f.m.fliprecordpool->liveitems, c.pushed23);
    EXPECT_EQ(f.m.badtetpool->liveitems, 3);
    int sevens = 0;
    for (int i = 0; i < 3; i++) {
      EXPECT_TRUE(f.m.tetqueued(ft[i]));
      double attr = f.m.tetattribute(ft[i].tet, 0);
      EXPECT_EQ(f.m.volumebound(ft[i].tet), attr == 7.0 ? 0.5 : 0.25);
      sevens += attr == 7.0;
    }
    EXPECT_EQ(sevens, 2);
    // Pushing a queued face again adds nothing.
    if (c.queuelevel > 0) {
      triface w;
      f.m.eprevesym(ft[0], w);
      f.m.flippush(f.m.lawsonstacktop, &w);
      EXPECT_EQ(f.m.fliprecordpool->liveitems, c.pushed23);
    }
    // Empty the stack, then count the pushes of the 3-2 flip.
    while (f.m.lawsonstacktop != nullptr) {
      badface *r = f.m.lawsonstacktop;
      f.m.lawsonstacktop = r->next;
      if (!f.m.isdeadtet(r->tetface.tet)) f.m.unmarkface(r->tetface);
      f.m.fliprecordpool->dealloc(r);
    }
    f.m.flip32(ft, 0, &fc);
    EXPECT_EQ(f.m.fliprecordpool->liveitems, c.pushed32);
    EXPECT_EQ(f.check(true), "");
  }
}

#ifndef NDEBUG
// Debug builds check the flips' preconditions: two handles that do not name
// one face from its two sides are no 2-3 flip, and a dead handle is no handle.
TEST(flip23death, AssertsItsPreconditionsInDebugBuilds) {
  flipmesh f("pAaQ", bipyramidpoints());
  f.build({{0, 1, 2, 3}, {1, 0, 2, 4}});
  triface a = bykey(f, {0, 1, 2, 3}, 11), b = bykey(f, {0, 1, 2, 4}, 11);
  ASSERT_NE(a.tet, nullptr);
  ASSERT_NE(b.tet, nullptr);
  flipconstraints fc;
  auto notneighbours = [&] {
    triface ft[3] = {a, triface(a.tet, 0), triface()};  // a tetrahedron is not its own neighbour
    f.m.flip23(ft, 0, &fc);
  };
  EXPECT_DEATH(notneighbours(), "faceneighbours");
  auto deadhandle = [&] {
    f.m.tetrahedrondealloc(b.tet);
    return f.m.org(b);
  };
  EXPECT_DEATH(deadhandle(), "livehandle");
}
#endif
