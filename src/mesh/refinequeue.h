// refinequeue.h: refinequeue, the memorypool behind each refinement queue,
// with an index of its live slots so that a drain visits the live entries
// in slot order without stepping over the released ones behind them.
// Touches its own pool and index only; the entries' contents are the caller's.
//
// A drain walks a queue in issue order (P4) and the split of one entry may
// queue others, into fresh slots or into released ones (P2). A queue is
// never restarted while refinement runs, because the free stack's order
// decides the slots, and so the walk order, of the entries queued later;
// without the index every nested drain of a nearly empty queue would step
// over every slot the queue ever issued.
//
// Q1. The slot of the record at position i of the k-th block of the chain is
//     k << slotshift | i, with 2^slotshift >= blockitems: ascending slots are
//     the issue order of the fresh records, the order of traverse(), and
//     a slot names its record by a shift and a mask.
// Q2. Every record is taken by enqueue() and given back by remove(): the
//     live bit of slot s is set exactly while its record is handed out, and
//     a released record keeps its slot in its last 4 bytes, behind the
//     free-stack link and the version -1 (entries are 16-byte handles).
// Q3. Each block of the pool has a chunk of blockitems live bits and the
//     count of bits set in it; freshslot is the slot of the next fresh
//     record.
//
// The index makes only small allocations (a chunk of 1 KB or less per block
// and a table of the blocks), so as not to disturb where the large pool
// blocks of the mesh land: the quality report reads their address order.
#pragma once

#include <cassert>
#include <cstdint>
#include <cstring>
#include <vector>

#include "mesh/pools.h"

class refinequeue : private memorypool {
 public:
  using memorypool::issueditems;
  using memorypool::itemsize;
  using memorypool::liveitems;
  using memorypool::traversalinit;
  using memorypool::traverse;

  // Records of BYTECOUNT bytes (16: a face or triface), ITEMCOUNT per
  // block, 8-byte aligned.
  refinequeue(int bytecount, int itemcount);
  ~refinequeue();
  refinequeue(const refinequeue &) = delete;
  refinequeue &operator=(const refinequeue &) = delete;

  // A record for a new entry, in the slot the pool gives it (P2, P3).
  void *enqueue() {
    int64_t slot;
    if (freestack != nullptr) {
      uint32_t kept;
      std::memcpy(&kept, static_cast<char *>(freestack) + slotoffset, sizeof kept);
      slot = kept;
    } else {
      slot = freshslot;
      freshslot = (slot & slotmask) + 1 < blockitems ? slot + 1 : ((slot >> slotshift) + 1) << slotshift;
    }
    void *item = alloc();
    if ((slot >> slotshift) == static_cast<int64_t>(blocks.size())) addblock(item);
    blockinfo &b = blocks[static_cast<size_t>(slot >> slotshift)];
    const int64_t bit = slot & slotmask;
    b.live[bit >> 6] |= uint64_t{1} << (bit & 63);
    b.count++;
    return item;
  }

  // Gives back ITEM, the record of SLOT (keeps Q2).
  void remove(void *item, int64_t slot) {
    assert(item == slotitem(slot));
    dealloc(item);
    const uint32_t kept = static_cast<uint32_t>(slot);
    std::memcpy(static_cast<char *>(item) + slotoffset, &kept, sizeof kept);
    blockinfo &b = blocks[static_cast<size_t>(slot >> slotshift)];
    const int64_t bit = slot & slotmask;
    b.live[bit >> 6] &= ~(uint64_t{1} << (bit & 63));
    b.count--;
  }

  // The record of SLOT, which has been issued.
  void *slotitem(int64_t slot) const {
    assert(slot >= 0 && slot < freshslot && (slot & slotmask) < blockitems);
    return static_cast<char *>(blocks[static_cast<size_t>(slot >> slotshift)].first) + (slot & slotmask) * itemsize;
  }

  // The smallest live slot not below FROM, or -1: the next entry a walk of
  // the pool would meet with a version other than -1. Inline when it lies
  // in the word of FROM, as it mostly does in a dense queue.
  int64_t nextlive(int64_t from) const {
    const int64_t bit = from & slotmask;
    if (from < freshslot && bit < blockitems && slotshift >= 6) {
      const uint64_t *live = blocks[static_cast<size_t>(from >> slotshift)].live;
      const uint64_t rest = live[bit >> 6] & (~uint64_t{0} << (bit & 63));
      if (rest != 0) return (from & ~int64_t{63}) + __builtin_ctzll(rest);
    }
    return nextliveslow(from);
  }

  // Forgets every entry and keeps the blocks (hides memorypool::restart,
  // which would leave the index stale).
  void restart();

 private:
  static constexpr int slotoffset = 12;  // bytes 12 to 15 of a 16-byte handle
  struct blockinfo {
    void *first;     // first record of the block
    uint64_t *live;  // blockitems live bits
    int64_t count;   // live bits set
  };
  std::vector<blockinfo> blocks;  // in chain order
  int slotshift = 0;                // see Q1
  int64_t slotmask = 0;             // 2^slotshift - 1
  int64_t freshslot = 0;            // see Q3

  void addblock(void *first);
  int64_t nextliveslow(int64_t from) const;
};
