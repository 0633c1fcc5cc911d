// pools_test.cpp: memorypool reuse order, restart, traversal, counts and
// alignment; arraypool growth, lookup and restart.

#include "mesh/pools.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <vector>

static std::vector<void *> walk(memorypool &pool) {
  std::vector<void *> seen;
  pool.traversalinit();
  for (void *p = pool.traverse(); p != nullptr; p = pool.traverse()) seen.push_back(p);
  return seen;
}

TEST(memorypool, RecordSizesFollowAlignment) {
  struct Case { int bytes, align, size, slots; };
  const Case cases[] = {{96, 16, 96, 12}, {104, 16, 112, 14}, {136, 8, 136, 17}, {48, 8, 48, 6}, {32, 8, 32, 4},
                        {20, 4, 24, 3}};
  for (const Case &c : cases) {
    SCOPED_TRACE(c.bytes);
    memorypool pool(c.bytes, 4, 8, c.align);
    EXPECT_EQ(pool.itemsize, c.size);
    EXPECT_EQ(pool.itemslots, c.slots);
    EXPECT_GE(pool.itemalign, 8);
  }
}

TEST(memorypool, FreshPoolIsEmpty) {
  memorypool pool(96, 8, 8, 16);
  EXPECT_EQ(pool.liveitems, 0);
  EXPECT_EQ(pool.issueditems, 0);
  EXPECT_TRUE(walk(pool).empty());
}

TEST(memorypool, ReleasedRecordsComeBackLastFirst) {
  memorypool pool(96, 8, 8, 16);
  void *a = pool.alloc();
  void *b = pool.alloc();
  void *c = pool.alloc();
  pool.dealloc(a);
  pool.dealloc(c);
  EXPECT_EQ(pool.liveitems, 1);
  EXPECT_EQ(pool.alloc(), c);
  EXPECT_EQ(pool.alloc(), a);
  EXPECT_EQ(pool.issueditems, 3);  // no fresh record was taken
  void *d = pool.alloc();
  EXPECT_NE(d, a);
  EXPECT_NE(d, b);
  EXPECT_NE(d, c);
  EXPECT_EQ(pool.liveitems, 4);
  EXPECT_EQ(pool.issueditems, 4);
}

TEST(memorypool, BlocksGrowRestartAndTraversal) {
  const int perblock = 5;
  memorypool pool(104, perblock, 8, 16);
  std::vector<void *> issued;
  for (int i = 0; i < 2 * perblock + 2; i++) {
    issued.push_back(pool.alloc());
    EXPECT_EQ(reinterpret_cast<uintptr_t>(issued.back()) % 16, 0u);
  }
  // Within a block records follow each other at itemsize.
  for (int i = 1; i < perblock; i++)
    EXPECT_EQ(static_cast<char *>(issued[i]) - static_cast<char *>(issued[i - 1]), pool.itemsize);
  void *second;
  std::memcpy(&second, pool.headblock, sizeof second);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(pool.firstitem(second), issued[perblock]);

  // Released records stay in the walk, each once, in issue order.
  pool.dealloc(issued[3]);
  pool.dealloc(issued[7]);
  EXPECT_EQ(walk(pool), issued);

  // Fresh records issued during a walk are returned when the walk reaches them.
  pool.traversalinit();
  int count = 0;
  while (pool.traverse() != nullptr) {
    if (count++ == 0) {
      pool.alloc();  // from the free stack: already behind or ahead, not new
      pool.alloc();
      pool.alloc();  // fresh
    }
  }
  EXPECT_EQ(count, 2 * perblock + 3);

  // Restart rewinds to the head block without new blocks.
  void *third;
  std::memcpy(&third, second, sizeof third);
  pool.restart();
  EXPECT_EQ(pool.liveitems, 0);
  EXPECT_EQ(pool.issueditems, 0);
  EXPECT_TRUE(walk(pool).empty());
  std::vector<void *> again;
  for (int i = 0; i < 2 * perblock + 3; i++) again.push_back(pool.alloc());
  EXPECT_EQ(std::vector<void *>(again.begin(), again.begin() + 2 * perblock + 2), issued);
  void *thirdafter;
  std::memcpy(&thirdafter, second, sizeof thirdafter);
  EXPECT_EQ(thirdafter, third);  // the same chain
  EXPECT_EQ(walk(pool), again);
}

TEST(arraypool, GrowthLookupAndRestart) {
  arraypool list(sizeof(int), 10);
  EXPECT_EQ(list.memoryused, 0u);
  EXPECT_EQ(list.lookup(0), nullptr);
  void *slot;
  EXPECT_EQ(list.newindex(&slot), 0);
  EXPECT_EQ(list.toplength, 128);
  EXPECT_EQ(list.memoryused, 1024u + 1024u * sizeof(int));
  *static_cast<int *>(slot) = 7;
  for (int i = 1; i < 3000; i++) {
    int *p;
    EXPECT_EQ(list.newindex(reinterpret_cast<void **>(&p)), i);
    *p = 7 + i;
  }
  EXPECT_EQ(list.objectcount, 3000);
  EXPECT_EQ(list.lookup(0), slot);  // objects do not move as the list grows
  for (int i : {0, 1023, 1024, 2999}) EXPECT_EQ(*static_cast<int *>(list.fastlookup(i)), 7 + i);
  EXPECT_NE(list.lookup(3071), nullptr);  // allocated block, beyond objectcount
  EXPECT_EQ(list.lookup(3072), nullptr);  // block never allocated
  EXPECT_EQ(list.lookup(1 << 30), nullptr);  // beyond the top array

  // Block 128 lies beyond the first top array.
  char *block = list.getblock(131072);
  EXPECT_EQ(list.toplength, 384);
  EXPECT_EQ(list.memoryused, 8u * 384 + 4u * 1024 * sizeof(int));
  EXPECT_EQ(list.lookup(131072), block);

  list.restart();
  EXPECT_EQ(list.objectcount, 0);
  EXPECT_EQ(list.newindex(&slot), 0);
  EXPECT_EQ(slot, list.lookup(0));
  EXPECT_EQ(list.memoryused, 8u * 384 + 4u * 1024 * sizeof(int));

  arraypool tiny(0, 4);
  EXPECT_EQ(tiny.objectsize, 1);
  EXPECT_EQ(tiny.blockobjects, 16);
}
