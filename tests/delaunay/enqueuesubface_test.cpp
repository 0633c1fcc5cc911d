// enqueuesubface_test.cpp: the refinement queues take each subface,
// subsegment and tetrahedron once while its queued mark is set, and again
// once the mark is cleared.

#include <gtest/gtest.h>

#include "../mesh/meshfixture.h"

TEST(enqueuesubface, EachElementOnceUntilItsMarkIsCleared) {
  meshfixture f("pQ");
  f.setup();
  f.m.badsubfacepool = new refinequeue(sizeof(face), 64);
  f.m.badsegmentpool = new refinequeue(sizeof(face), 64);
  f.m.badtetpool = new refinequeue(sizeof(triface), 64);
  face sh, seg;
  f.m.makeshellface(f.m.subfacepool, &sh);
  f.m.makeshellface(f.m.subsegmentpool, &seg);
  triface t;
  f.m.maketetrahedron(&t);
  sh.shellver = 3;
  seg.shellver = 1;
  t.ver = 7;

  const struct { const char *name; refinequeue *pool; void *first; } queues[] = {
      {"subface", f.m.badsubfacepool, nullptr},
      {"subsegment", f.m.badsegmentpool, nullptr},
      {"tetrahedron", f.m.badtetpool, nullptr},
  };
  auto enqueue = [&](int which, int version) {
    if (which == 0) { face s(sh.shell, version); f.m.enqueuesubface(f.m.badsubfacepool, &s); }
    if (which == 1) { face s(seg.shell, version); f.m.enqueuesubface(f.m.badsegmentpool, &s); }
    if (which == 2) { triface u(t.tet, version); f.m.enqueuetetrahedron(&u); }
  };
  auto unmark = [&](int which) {
    if (which == 0) f.m.sunmarkqueued(sh);
    if (which == 1) f.m.sunmarkqueued(seg);
    if (which == 2) f.m.unmarktetqueued(t);
  };
  for (int which = 0; which < 3; which++) {
    SCOPED_TRACE(queues[which].name);
    refinequeue *pool = queues[which].pool;
    enqueue(which, which == 2 ? t.ver : (which == 0 ? sh.shellver : seg.shellver));
    enqueue(which, 0);  // another version of the same element
    EXPECT_EQ(pool->liveitems, 1);
    unmark(which);
    enqueue(which, 2);
    EXPECT_EQ(pool->liveitems, 2);
    // The entries hold the handles as given, version included.
    pool->traversalinit();
    if (which == 2) {
      EXPECT_EQ(*static_cast<triface *>(pool->traverse()), t);
      EXPECT_EQ(*static_cast<triface *>(pool->traverse()), triface(t.tet, 2));
      EXPECT_TRUE(f.m.tetqueued(t));
    } else {
      const face &mine = which == 0 ? sh : seg;
      EXPECT_EQ(*static_cast<face *>(pool->traverse()), mine);
      EXPECT_EQ(*static_cast<face *>(pool->traverse()), face(mine.shell, 2));
      EXPECT_TRUE(f.m.squeued(mine));
    }
  }
  // The queued marks leave the other flag bits alone.
  EXPECT_EQ(f.m.shellflags(sh.shell), 4);
  EXPECT_EQ(f.m.tetflags(t.tet), 1 << 12);
}
