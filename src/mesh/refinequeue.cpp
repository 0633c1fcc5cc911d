// refinequeue.cpp: the slower paths of refinequeue: set-up and release of
// its live chunks, the search for the next live slot, and restart.
// The constant-time paths live inline in refinequeue.h.

#include "mesh/refinequeue.h"

#include <cstdlib>

#include "frame/orvane.h"

refinequeue::refinequeue(int bytecount, int itemcount) : memorypool(bytecount, itemcount, 8, 8) {
  assert(itemsize == 16 && "the slot number sits in the handle's last 4 bytes");
}

refinequeue::~refinequeue() {
  for (blockinfo &b : blocks) std::free(b.live);
}

// The block of FIRST was just issued its first record (keeps Q3).
void refinequeue::addblock(void *first) {
  const size_t words = (static_cast<size_t>(blockitems) + 63) / 64;
  uint64_t *live = static_cast<uint64_t *>(std::calloc(words, sizeof(uint64_t)));
  if (live == nullptr) terminateorvane(nullptr, ORVANE_OUTOFMEMORY);
  blocks.push_back({first, live, 0});
}

int64_t refinequeue::nextlive(int64_t from) const {
  if (from >= issueditems) return -1;
  const int64_t words = (blockitems + 63) / 64;
  for (size_t k = static_cast<size_t>(from / blockitems); k < blocks.size(); k++) {
    const blockinfo &b = blocks[k];
    const int64_t base = static_cast<int64_t>(k) * blockitems;
    if (b.count == 0) continue;
    int64_t bit = from > base ? from - base : 0;
    uint64_t rest = b.live[bit >> 6] & (~uint64_t{0} << (bit & 63));
    for (int64_t w = bit >> 6;;) {
      if (rest != 0) return base + (w << 6) + __builtin_ctzll(rest);
      if (++w == words) break;
      rest = b.live[w];
    }
  }
  return -1;
}

void refinequeue::restart() {
  memorypool::restart();
  const size_t words = (static_cast<size_t>(blockitems) + 63) / 64;
  for (blockinfo &b : blocks) {
    std::memset(b.live, 0, words * sizeof(uint64_t));
    b.count = 0;
  }
}
