// pools.cpp: set-up, growth and release of memorypool and arraypool.
// The constant-time paths live inline in pools.h; here are the block
// allocations, which end the run with code 1 when memory runs out.

#include "mesh/pools.h"

#include <cstdlib>

#include "frame/orvane.h"

// Top arrays start with this many entries beyond the first index asked for.
static const int toparrayslack = 128;

memorypool::memorypool()
    : headblock(nullptr), activeblock(nullptr), freshitem(nullptr), freestack(nullptr),
      walkblock(nullptr), walkitem(nullptr), itemalign(0), itemsize(0), itemslots(0),
      blockitems(0), liveitems(0), issueditems(0), freshleft(0), walkleft(0) {}

memorypool::memorypool(int bytecount, int itemcount, int wordsize, int alignment) : memorypool() {
  poolinit(bytecount, itemcount, wordsize, alignment);
}

memorypool::~memorypool() {
  while (headblock != nullptr) {
    void *next;
    std::memcpy(&next, headblock, sizeof(void *));
    std::free(headblock);
    headblock = next;
  }
}

void memorypool::poolinit(int bytecount, int itemcount, int wordsize, int alignment) {
  int align = alignment > wordsize ? alignment : wordsize;
  itemalign = align < 8 ? 8 : align;
  itemslots = (bytecount + itemalign - 1) / itemalign * (itemalign / wordsize);
  itemsize = itemslots * wordsize;
  blockitems = itemcount;
  headblock = activeblock = newblock();
  freshitem = firstitem(headblock);
  freshleft = blockitems;
  liveitems = issueditems = 0;
  freestack = nullptr;
}

// A block with a null chain link, room for blockitems records and the
// alignment gap in front of the first.
void *memorypool::newblock() {
  size_t bytes = static_cast<size_t>(blockitems) * static_cast<size_t>(itemsize) +
                 static_cast<size_t>(itemalign) + sizeof(void *);
  void *block = std::malloc(bytes);
  if (block == nullptr) terminateorvane(nullptr, ORVANE_OUTOFMEMORY);
  void *none = nullptr;
  std::memcpy(block, &none, sizeof(void *));
  return block;
}

// The active block is used up: move on along the chain, growing it when the
// chain ends (keeps P3).
void memorypool::nextblock() {
  void *next;
  std::memcpy(&next, activeblock, sizeof(void *));
  if (next == nullptr) {
    next = newblock();
    std::memcpy(activeblock, &next, sizeof(void *));
  }
  activeblock = next;
  freshitem = firstitem(activeblock);
  freshleft = blockitems;
}

void memorypool::restart() {
  liveitems = issueditems = 0;
  freestack = nullptr;
  activeblock = headblock;
  freshitem = firstitem(headblock);
  freshleft = blockitems;
}

arraypool::arraypool()
    : objectsize(0), blockobjects(0), blocklog2(0), blockmask(0), toplength(0),
      topblocks(nullptr), objectcount(0), memoryused(0) {}

arraypool::arraypool(int sizeofobject, int log2objperblk) : arraypool() {
  poolinit(sizeofobject, log2objperblk);
}

arraypool::~arraypool() {
  if (topblocks == nullptr) return;
  for (int i = 0; i < toplength; i++) std::free(topblocks[i]);
  std::free(topblocks);
}

void arraypool::poolinit(int sizeofobject, int log2objperblk) {
  objectsize = sizeofobject > 0 ? sizeofobject : 1;
  blocklog2 = log2objperblk;
  blockobjects = 1 << blocklog2;
  blockmask = blockobjects - 1;
  toplength = 0;
  topblocks = nullptr;
  objectcount = 0;
  memoryused = 0;
}

// Grows the top array and allocates the block of OBJECTINDEX as needed.
char *arraypool::getblock(int objectindex) {
  int top = objectindex >> blocklog2;
  if (topblocks == nullptr) {
    int length = top + toparrayslack;
    topblocks = static_cast<char **>(std::calloc(static_cast<size_t>(length), sizeof(char *)));
    if (topblocks == nullptr) terminateorvane(nullptr, ORVANE_OUTOFMEMORY);
    toplength = length;
    memoryused = 8 * static_cast<uint64_t>(length);
  } else if (top >= toplength) {
    int length = 3 * toplength;
    if (top >= length) length = top + toparrayslack;
    char **grown = static_cast<char **>(std::calloc(static_cast<size_t>(length), sizeof(char *)));
    if (grown == nullptr) terminateorvane(nullptr, ORVANE_OUTOFMEMORY);
    std::memcpy(grown, topblocks, static_cast<size_t>(toplength) * sizeof(char *));
    std::free(topblocks);
    topblocks = grown;
    memoryused += 8 * static_cast<uint64_t>(length - toplength);
    toplength = length;
  }
  if (topblocks[top] == nullptr) {
    size_t bytes = static_cast<size_t>(blockobjects) * static_cast<size_t>(objectsize);
    topblocks[top] = static_cast<char *>(std::malloc(bytes));
    if (topblocks[top] == nullptr) terminateorvane(nullptr, ORVANE_OUTOFMEMORY);
    memoryused += bytes;
  }
  return topblocks[top];
}

void *arraypool::lookup(int objectindex) const {
  if (topblocks == nullptr) return nullptr;
  int top = objectindex >> blocklog2;
  if (top >= toplength || topblocks[top] == nullptr) return nullptr;
  return topblocks[top] + static_cast<int64_t>(objectindex & blockmask) * objectsize;
}
