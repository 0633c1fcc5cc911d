// refinequeue.cpp: the slower paths of refinequeue: set-up and release of
// its live chunks, the search for the next live slot, and restart.
// The constant-time paths live inline in refinequeue.h.

#include "mesh/refinequeue.h"

#include <cstdlib>

#include "frame/orvane.h"

refinequeue::refinequeue(int bytecount, int itemcount) : memorypool(bytecount, itemcount, 8, 8) {
  assert(itemsize == 16 && "the slot sits in the handle's last 4 bytes");
  while ((int64_t{1} << slotshift) < blockitems) slotshift++;
  slotmask = (int64_t{1} << slotshift) - 1;
}

refinequeue::~refinequeue() {
  for (blockinfo &b : blocks) std::free(b.live);
}

// The block of FIRST was just issued its first record (keeps Q3).
void refinequeue::addblock(void *first) {
  if ((static_cast<int64_t>(blocks.size()) + 1) << slotshift > int64_t{UINT32_MAX}) {
    terminateorvane(nullptr, ORVANE_OUTOFMEMORY);  // slots no longer fit the handle
  }
  const size_t words = (static_cast<size_t>(blockitems) + 63) / 64;
  uint64_t *live = static_cast<uint64_t *>(std::calloc(words, sizeof(uint64_t)));
  if (live == nullptr) terminateorvane(nullptr, ORVANE_OUTOFMEMORY);
  blocks.push_back({first, live, 0});
}

// The search beyond the word of FROM: the rest of its block, then the
// blocks after it that hold live slots.
int64_t refinequeue::nextliveslow(int64_t from) const {
  if (from >= freshslot) return -1;
  const int64_t words = (blockitems + 63) / 64;
  int64_t bit = from & slotmask;
  for (size_t k = static_cast<size_t>(from >> slotshift); k < blocks.size(); k++, bit = 0) {
    const blockinfo &b = blocks[k];
    if (b.count == 0 || bit >= blockitems) continue;
    uint64_t rest = b.live[bit >> 6] & (~uint64_t{0} << (bit & 63));
    for (int64_t w = bit >> 6;;) {
      if (rest != 0) return (static_cast<int64_t>(k) << slotshift) + (w << 6) + __builtin_ctzll(rest);
      if (++w == words) break;
      rest = b.live[w];
    }
  }
  return -1;
}

void refinequeue::restart() {
  memorypool::restart();
  freshslot = 0;
  const size_t words = (static_cast<size_t>(blockitems) + 63) / 64;
  for (blockinfo &b : blocks) {
    std::memset(b.live, 0, words * sizeof(uint64_t));
    b.count = 0;
  }
}
