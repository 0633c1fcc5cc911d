// pools.h: the two allocators behind every mesh record and scratch list.
// memorypool hands out fixed-size records from a chain of blocks; arraypool
// is a growable array of fixed-size objects in power-of-two blocks.
// Neither returns memory to the system before it is destroyed.
#pragma once

#include <cassert>
#include <cstdint>
#include <cstring>

// memorypool
//
// Block layout: the first 8 bytes of a block hold the address of the next
// block of the chain (null for the last). Records start at the smallest
// multiple of itemalign strictly greater than block + 8, so with itemalign 16
// every record address has its low 4 bits clear (the tetrahedron links keep a
// version code there), with 8 its low 3 bits.
//
// P1. Records never move once handed out, and carry no header.
// P2. A released record's first 8 bytes link it into the free stack; the rest
//     keeps its contents. alloc() takes the free stack first, last released
//     first, and only then a fresh record.
// P3. Fresh records are issued in address order within a block and block
//     after block along the chain; restart() rewinds to the head block and
//     keeps the chain.
// P4. traverse() returns every record issued since set-up or the last
//     restart, live or released, in issue order, and stops at freshitem.
//     One walk per pool at a time: a nested walk saves and restores
//     walkblock, walkitem and walkleft.
class memorypool {
 public:
  void *headblock;    // first block of the chain
  void *activeblock;  // block from which fresh records are being taken
  void *freshitem;    // next never-issued record of the active block
  void *freestack;    // top of the stack of released records, or null
  void *walkblock;    // block of the current traversal
  void *walkitem;     // next record of the current traversal
  int itemalign;      // record alignment in bytes, at least 8
  int itemsize;       // bytes per record = itemslots * word size
  int itemslots;      // words per record
  int blockitems;     // records per block
  int64_t liveitems;    // records handed out and not released
  int64_t issueditems;  // fresh records handed out since set-up or restart
  int freshleft;      // fresh records left in the active block
  int walkleft;       // records left in the traversal's block

  memorypool();
  memorypool(int bytecount, int itemcount, int wordsize, int alignment);
  ~memorypool();
  memorypool(const memorypool &) = delete;
  memorypool &operator=(const memorypool &) = delete;

  void poolinit(int bytecount, int itemcount, int wordsize, int alignment);
  void restart();

  // Constant time; only a new block leaves the inline path (keeps P2, P3).
  void *alloc() {
    void *item;
    if (freestack != nullptr) {
      item = freestack;
      std::memcpy(&freestack, item, sizeof(void *));
    } else {
      if (freshleft == 0) nextblock();
      item = freshitem;
      freshitem = static_cast<char *>(freshitem) + itemsize;
      freshleft--;
      issueditems++;
    }
    liveitems++;
    assert(reinterpret_cast<uintptr_t>(item) % static_cast<uintptr_t>(itemalign) == 0);  // keeps P1
    return item;
  }

  void dealloc(void *item) {
    assert(item != nullptr && liveitems > 0);
    assert(reinterpret_cast<uintptr_t>(item) % static_cast<uintptr_t>(itemalign) == 0);
    std::memcpy(item, &freestack, sizeof(void *));
    freestack = item;
    liveitems--;
  }

  void traversalinit() {
    walkblock = headblock;
    walkitem = firstitem(headblock);
    walkleft = blockitems;
  }

  // Keeps P4.
  void *traverse() {
    assert(walkleft >= 0 && walkitem != nullptr);
    if (walkitem == freshitem) return nullptr;
    if (walkleft == 0) {
      std::memcpy(&walkblock, walkblock, sizeof(void *));
      walkitem = firstitem(walkblock);
      walkleft = blockitems;
    }
    void *item = walkitem;
    walkitem = static_cast<char *>(walkitem) + itemsize;
    walkleft--;
    return item;
  }

  // The first record address of BLOCK (see the block layout above).
  void *firstitem(void *block) const {
    uintptr_t b = reinterpret_cast<uintptr_t>(block) + sizeof(void *);
    b += static_cast<uintptr_t>(itemalign) - b % static_cast<uintptr_t>(itemalign);
    return reinterpret_cast<void *>(b);
  }

 private:
  void *newblock();
  void nextblock();
};

// arraypool
//
// Object i lies in block i >> blocklog2 at position i & blockmask. Blocks
// are allocated on first need and never move, so object addresses stay valid
// while the array grows; restart() forgets the objects and keeps the memory.
// Callers may read object i < objectcount in place (fastlookup below).
class arraypool {
 public:
  int objectsize;     // bytes per object
  int blockobjects;   // objects per block = 1 << blocklog2
  int blocklog2;
  int blockmask;      // blockobjects - 1
  int toplength;      // entries of the top array
  char **topblocks;   // the top array; a null entry is a block not yet made
  int64_t objectcount;   // objects appended since construction or restart
  uint64_t memoryused;   // bytes held: 8 per top entry plus the blocks

  arraypool();
  arraypool(int sizeofobject, int log2objperblk);
  ~arraypool();
  arraypool(const arraypool &) = delete;
  arraypool &operator=(const arraypool &) = delete;

  void poolinit(int sizeofobject, int log2objperblk);
  void restart() { objectcount = 0; }

  char *getblock(int objectindex);
  void *lookup(int objectindex) const;

  // Appends one uninitialised object; stores its address through NEWPTR.
  int newindex(void **newptr) {
    int index = static_cast<int>(objectcount);
    char *block = (topblocks != nullptr && (index >> blocklog2) < toplength)
                      ? topblocks[index >> blocklog2]
                      : nullptr;
    if (block == nullptr) block = getblock(index);
    *newptr = block + static_cast<int64_t>(index & blockmask) * objectsize;
    objectcount = index + 1;
    return index;
  }

  // The address of object I, 0 <= I < objectcount; no check.
  void *fastlookup(int64_t i) const {
    // The block must exist; callers may read an entry just dropped from the end.
    assert(i >= 0 && (i >> blocklog2) < toplength && topblocks[i >> blocklog2] != nullptr);
    return topblocks[i >> blocklog2] + (i & blockmask) * objectsize;
  }
};
