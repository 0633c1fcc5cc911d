// refinequeue_test.cpp: a drain through the live index of refinequeue meets
// the same entries in the same order as a walk of a plain memorypool that
// skips released records, under the same seeded run of enqueues during the
// walks, drains to empty and restarts, over several block boundaries.

#include "mesh/refinequeue.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

namespace {

// A queue entry: the number it was queued as, and -1 once removed.
struct entry {
  int64_t id;
  int ver;
};

struct trace {
  std::vector<int64_t> seen;  // ids in visit order
  int64_t peak = 0;           // most records issued at once
  int restarts = 0;
};

// Drives one queue through a seeded run: every visited entry may queue a few
// new ones before it is removed; now and then the run enqueues a batch
// between walks or restarts an empty queue.
template <class queue>
trace drive(queue &q, unsigned seed) {
  std::mt19937 gen(seed);
  trace t;
  std::vector<int64_t> &seen = t.seen;
  int64_t next = 0;
  auto batch = [&](int n) {
    for (int i = 0; i < n; i++) *static_cast<entry *>(q.put()) = {next++, 0};
  };
  batch(50);
  for (int round = 0; round < 400; round++) {
    q.walk([&](entry *e) {
      seen.push_back(e->id);
      batch(gen() % 4 == 0 ? static_cast<int>(gen() % 3) : 0);
    });
    if (q.issued() > t.peak) t.peak = q.issued();
    if (q.live() == 0 && gen() % 3 == 0) q.restart(), t.restarts++;
    batch(static_cast<int>(gen() % (round % 50 == 0 ? 200 : 6)));
  }
  return t;
}

// The plain pool, walked from its first record to its end, skipping
// released records, as the refinement walked its queues before the index.
struct plainqueue {
  memorypool pool{sizeof(entry), 16, 8, 8};
  void *put() { return pool.alloc(); }
  int64_t live() const { return pool.liveitems; }
  int64_t issued() const { return pool.issueditems; }
  void restart() { pool.restart(); }
  template <class visit>
  void walk(visit f) {
    pool.traversalinit();
    for (void *item = pool.traverse(); item != nullptr; item = pool.traverse()) {
      entry *e = static_cast<entry *>(item);
      if (e->ver < 0) continue;
      f(e);
      e->ver = -1;
      pool.dealloc(e);
    }
  }
};

struct indexedqueue {
  refinequeue queue{sizeof(entry), 16};
  void *put() { return queue.enqueue(); }
  int64_t live() const { return queue.liveitems; }
  int64_t issued() const { return queue.issueditems; }
  void restart() { queue.restart(); }
  template <class visit>
  void walk(visit f) {
    for (int64_t slot = queue.nextlive(0); slot >= 0; slot = queue.nextlive(slot + 1)) {
      entry *e = static_cast<entry *>(queue.slotitem(slot));
      EXPECT_GE(e->ver, 0);
      f(e);
      e->ver = -1;
      queue.remove(e, slot);
    }
  }
};

}  // namespace

TEST(refinequeue, walksliveentriesinpoolorder) {
  for (unsigned seed : {1u, 2u, 3u, 4u}) {
    SCOPED_TRACE(seed);
    plainqueue plain;
    indexedqueue indexed;
    const trace expected = drive(plain, seed), actual = drive(indexed, seed);
    EXPECT_EQ(actual.seen, expected.seen);
    EXPECT_EQ(actual.peak, expected.peak);
    EXPECT_GT(expected.peak, 16 * 4);  // several blocks
    EXPECT_GT(expected.restarts, 0);
  }
}
