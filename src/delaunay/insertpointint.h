// insertpointint.h: what insertpoint.cpp and insertpointshell.cpp share: the
// cut of one tetrahedron out of a cavity and the steps of an insertion that
// handle the subfaces and subsegments at the cavity, and the ways both walk
// and fill the triface work lists. Private to
// src/delaunay/insertpoint*.cpp.
//
// Shellface marks during one insertion (shellflags):
//   infected (1)  while the cavity's subsegments and subfaces are collected:
//                 listed already; from the classification on: inside the
//                 cavity (lost, or being split), not re-attached;
//   cavity (2)    part of the surface cavity: the subsegment being split or a
//                 subface that the facet insertion replaces.
// Work lists: cavitysegments and cavitysubfaces hold what is attached to the
// cavity tetrahedra, lostsegments and lostsubfaces what lies wholly inside it
// and is not split, surfacecavity the marked subfaces. All are empty between
// two insertions and every mark is cleared again (keeps M7).
#pragma once

#include "mesh/orvanemesh.h"

// ---- the triface work lists (cavityoldtets, cavityboundary, cavitytets) ----

// The work lists hold trifaces only, so an object's address is its block's
// base plus a scaled index; reading the block geometry into locals before a
// triface is stored keeps the compiler from reloading it after every store.
inline void appendtet(arraypool *list, const triface &t) {
  const int log2 = list->blocklog2;
  const int64_t i = list->objectcount;
  char *block = (list->topblocks != nullptr && (i >> log2) < list->toplength)
                    ? list->topblocks[i >> log2]
                    : nullptr;
  if (block == nullptr) block = list->getblock(static_cast<int>(i));
  reinterpret_cast<triface *>(block)[i & list->blockmask] = t;
  list->objectcount = i + 1;
}

inline triface &tetat(arraypool *list, int64_t i) {
  return reinterpret_cast<triface *>(list->topblocks[i >> list->blocklog2])[i & list->blockmask];
}

// The stretch of LIST's block that holds object I and the objects after it.
struct tetspan {
  triface *next, *end;
};
inline tetspan writespan(arraypool *list, int64_t i) {
  triface *block = reinterpret_cast<triface *>(list->getblock(static_cast<int>(i)));
  return {block + (i & list->blockmask), block + list->blockobjects};
}
inline tetspan readspan(const arraypool *list, int64_t i) {
  triface *block = reinterpret_cast<triface *>(list->topblocks[i >> list->blocklog2]);
  return {block + (i & list->blockmask), block + list->blockobjects};
}

// A loop's view of a triface work list: appends and reads go through block
// pointers and counts held in locals, and the list learns its new length once,
// in flush(). While a cursor is open nothing else appends to its list. The
// list reaches a new block exactly when an append needs it, as through
// newindex, so the memory it holds is the same.
class tetcursor {
 public:
  explicit tetcursor(arraypool *list) : list_(list), count_(list->objectcount) {}
  int64_t count() const { return count_; }
  void push(const triface &t) {
    if (w_.next == w_.end) w_ = writespan(list_, count_);
    *w_.next++ = t;
    count_++;
  }
  // The entries in order from the first, including those pushed meanwhile.
  bool more() const { return read_ < count_; }
  const triface &take() {
    if (r_.next == r_.end) r_ = readspan(list_, read_);
    read_++;
    return *r_.next++;
  }
  void flush() { list_->objectcount = count_; }

 private:
  arraypool *list_;
  int64_t count_;
  int64_t read_ = 0;
  tetspan w_{nullptr, nullptr}, r_{nullptr, nullptr};
};

// Calls F on every entry of LIST, block by block; F must not append to it.
template <class F>
inline void eachtet(arraypool *list, F f) {
  const int64_t n = list->objectcount;
  const int64_t per = list->blockobjects;
  for (int64_t base = 0; base < n; base += per) {
    triface *block = reinterpret_cast<triface *>(list->topblocks[base >> list->blocklog2]);
    const int64_t len = n - base < per ? n - base : per;
    for (int64_t k = 0; k < len; k++) f(block[k]);
  }
}

namespace insertshell {

// Cuts X out of the cavity: clears its infected and tested marks and lists
// its faces, seen from X, as boundary faces; SKIPFACE (0..3, or -1 for none)
// is left out.
inline void cuttet(orvanemesh &m, const triface &x, int skipface) {
  m.uninfect(x);
  m.unmarktest(x);
  for (int f = 0; f < 4; f++) {
    if (f == skipface) continue;
    appendtet(m.cavityboundary, triface(x.tet, orvanemesh::epivot[f]));
  }
}

// The initial surface cavity: the subface the point lies on, or the ring of
// subfaces around the split edge. For a split subsegment ONSUBFACE is
// overwritten with the subface the subsegment links to.
void initialsurface(orvanemesh &m, int loc, face *onsubface, face *onsegment);
// The subsegments (subfaces) of the cavity tetrahedra into cavitysegments
// (cavitysubfaces), and the encroachment rejection. 0 to go on, else the
// reason (ENCROACHESSEGMENT, ENCROACHESSUBFACE); the caller aborts.
int collectsegments(orvanemesh &m, point newpoint, insertvertexflags *flags);
int collectsubfaces(orvanemesh &m, point newpoint, insertvertexflags *flags);
// Neighbours of the surface cavity whose two tetrahedra are in the cavity
// and whose circumcircle holds the point join it.
void growsurface(orvanemesh &m, point newpoint);
// Cuts that keep subfaces and subsegments that are not split out of the
// cavity's interior; returns the number of tetrahedra cut.
int respectboundary(orvanemesh &m, point newpoint);
// After validation cut tetrahedra: subfaces no longer inside the cavity leave
// the surface cavity. 0 to go on, or TARGETNOTINCAVITY when the element the
// point lies on left it.
int recheckssurface(orvanemesh &m, int loc, face *onsubface, face *onsegment);
// Which attached subsegments and subfaces survive (turned to face outward)
// and which the cavity swallows.
void classify(orvanemesh &m, insertvertexflags *flags);
// After the new tetrahedra are glued: re-attaches the survivors, splits the
// surface and lists what was detached. FORMWITHSEGMENT: the caller used the
// form with a subsegment argument.
void rebond(orvanemesh &m, point newpoint, face *onsubface, face *onsegment, bool formwithsegment,
            insertvertexflags *flags);
// The subsegments and subfaces re-attached or made, to the refinement queues.
void queueshells(orvanemesh &m, bool formwithsegment, insertvertexflags *flags);
// Releases the replaced subfaces and the split subsegment.
void releasesurface(orvanemesh &m, face *onsegment);

}  // namespace insertshell
