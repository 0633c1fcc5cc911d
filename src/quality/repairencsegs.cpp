// repairencsegs.cpp: orvanemesh::repairencsegs(), repairencfacs() and
// repairbadtets(), which drain the refinement queues. One walk serves all
// three: entries are taken in slot order, with no priority, so an entry
// appended into a fresh slot is met by the same walk and one that reuses a
// freed slot behind it waits for the next. An entry is removed by version
// -1 and dealloc (the version is not in the word the free stack links).
// The walk goes from live slot to live slot through the queue's index
// (refinequeue.h), so a drain costs its entries, not every slot the queue
// ever issued; it meets the same entries in the same order as a walk of
// the pool that skips version -1.
// Touches the queue, the queued marks and, through the splits, the mesh.

#include <cassert>
#include <cstdio>

#include "frame/behavior.h"
#include "mesh/orvanemesh.h"

namespace {

enum queuekind { SEGMENTS, SUBFACES, TETRAHEDRA };

// A queue item is a face handle (segments, subfaces) or a triface handle
// (tetrahedra); both are a record address followed by the version.
void readentry(queuekind kind, const void *item, void **&record, int &ver) {
  if (kind == TETRAHEDRA) {
    const triface *t = static_cast<const triface *>(item);
    record = t->tet;
    ver = t->ver;
  } else {
    const face *s = static_cast<const face *>(item);
    record = s->shell;
    ver = s->shellver;
  }
}

void removeentry(queuekind kind, refinequeue *queue, void *item, int64_t slot) {
  if (kind == TETRAHEDRA) {
    static_cast<triface *>(item)->ver = -1;
  } else {
    static_cast<face *>(item)->shellver = -1;
  }
  queue->remove(item, slot);
}

bool queued(const orvanemesh &m, queuekind kind, void **record) {
  if (kind == TETRAHEDRA) return m.tetqueued(triface(record, 0));
  return m.squeued(face(record, 0));
}

void unqueue(orvanemesh &m, queuekind kind, void **record) {
  if (kind == TETRAHEDRA) {
    m.unmarktetqueued(triface(record, 0));
  } else {
    m.sunmarkqueued(face(record, 0));
  }
}

// Whether the element of a live entry still exists: its first corner slot.
bool alive(queuekind kind, void **record) { return record[kind == TETRAHEDRA ? 4 : 3] != nullptr; }

// The split test and, when it says so, the split of one element.
void testandsplit(orvanemesh &m, queuekind kind, void **record, int ver, int checkflags) {
  point encroacher = nullptr;
  int sizeflag = 0;
  double centre[3];
  if (kind == SEGMENTS) {
    face seg(record, ver);
    if (m.checkseg4split(&seg, encroacher, sizeflag)) {
      m.splitsegment(&seg, encroacher, 0.0, nullptr, nullptr, sizeflag, checkflags);
    }
  } else if (kind == SUBFACES) {
    face sub(record, ver);
    if (m.checkfac4split(&sub, encroacher, sizeflag, centre)) {
      // The preconditions of splitsubface, tested here as well.
      bool maysplit = sizeflag || !m.ssplitfailed(sub);
      if (m.behavior->preservesurface && (!m.shellhasbound || m.shellbound(sub.shell) == 0.0)) maysplit = false;
      if (maysplit) m.splitsubface(&sub, encroacher, nullptr, sizeflag, centre, checkflags);
    }
  } else {
    triface tet(record, ver);
    if (m.checktet4split(&tet, sizeflag, centre)) m.splittetrahedron(&tet, sizeflag, centre, checkflags);
  }
}

void repairqueue(orvanemesh &m, queuekind kind, refinequeue *queue, int checkflags) {
  void **record;
  int ver;
  while (queue->liveitems > 0) {
    if (m.steinerbudget == 0) {
      if (m.behavior->verbose) std::printf("The desired number of Steiner points is reached.\n");
      for (int64_t slot = queue->nextlive(0); slot >= 0; slot = queue->nextlive(slot + 1)) {
        readentry(kind, queue->slotitem(slot), record, ver);
        if (alive(kind, record)) unqueue(m, kind, record);
      }
      queue->restart();
      return;
    }
    for (int64_t slot = queue->nextlive(0); slot >= 0; slot = queue->nextlive(slot + 1)) {
      void *item = queue->slotitem(slot);
      readentry(kind, item, record, ver);
      assert(ver >= 0 && "a live slot holds a queued handle");
      // The split may queue new entries, but never into this slot, which
      // stays taken until the entry is removed below. An element without
      // the mark was handled already through another entry: a dead record
      // reused by a flip starts with clear flags and may be queued again.
      if (alive(kind, record) && queued(m, kind, record)) {
        unqueue(m, kind, record);
        testandsplit(m, kind, record, ver, checkflags);
      }
      removeentry(kind, queue, item, slot);
      if (m.steinerbudget == 0) break;
    }
  }
}

}  // namespace

void orvanemesh::repairencsegs(int checkflags) { repairqueue(*this, SEGMENTS, badsegmentpool, checkflags); }

void orvanemesh::repairencfacs(int checkflags) { repairqueue(*this, SUBFACES, badsubfacepool, checkflags); }

void orvanemesh::repairbadtets(int checkflags) { repairqueue(*this, TETRAHEDRA, badtetpool, checkflags); }
