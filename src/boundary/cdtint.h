// cdtint.h: what the stages of the constrained Delaunay tetrahedralization
// share: typed access to their work lists, the bounded turn around an edge,
// the attachment of a subsegment to every tetrahedron at its edge, and the
// bounds that stop a runaway cascade. Private to src/boundary/.
#pragma once

#include <cstdio>

#include "boundary/plcreport.h"
#include "delaunay/localsearch.h"
#include "frame/orvane.h"
#include "mesh/orvanemesh.h"

namespace cdt {

// A split cascade or a sequence of region repairs that runs this long is
// taken as a loop on a broken mesh: valid inputs of any size stay far below.
constexpr long cascadelimit = 20000000;

template <class T>
inline T &at(arraypool *list, int64_t i) {
  return *static_cast<T *>(list->fastlookup(i));
}
template <class T>
inline void push(arraypool *list, const T &v) {
  void *slot;
  list->newindex(&slot);
  *static_cast<T *>(slot) = v;
}
template <class T>
inline T pop(arraypool *list) {
  T v = at<T>(list, list->objectcount - 1);
  list->objectcount--;
  return v;
}

// Puts every live shellface of POOL (version 0) on LIST in a random order:
// the i-th one takes a random place and the entry it displaces goes last.
inline void shuffleinto(orvanemesh *m, memorypool *pool, arraypool *list) {
  pool->traversalinit();
  int i = 0;
  for (shellface sh = m->shellfacetraverse(pool); sh != nullptr; sh = m->shellfacetraverse(pool)) {
    i++;
    const int j = m->randomnation(i);
    face *slot;
    list->newindex(reinterpret_cast<void **>(&slot));
    face *displaced = &at<face>(list, j);
    if (displaced != slot) *slot = *displaced;
    *displaced = face(sh, 0);
  }
}

// Ends the run when a walk, turn or cascade named WHAT has gone past its
// bound: the mesh is broken.
[[noreturn]] inline void runaway(orvanemesh *m, const char *what) {
  std::printf("Error:  %s did not end; the mesh is inconsistent.\n", what);
  terminateorvane(m, ORVANE_INTERNAL);
}

// One full turn around an edge visits each tetrahedron at most once.
inline int64_t turnbound(const orvanemesh &m) { return m.tetpool->liveitems + 1; }

// The next tetrahedron around the edge of T; STEPS counts the turn.
inline void turnstep(orvanemesh *m, triface &t, int64_t &steps, const char *what) {
  orvanemesh::facepivotself(t);
  if (++steps > turnbound(*m)) runaway(m, what);
}

// True when subface S is attached on the side of its version.
inline bool attachedonside(const face &s) { return s.shell[9 + (s.shellver & 1)] != nullptr; }

// SEG becomes the subsegment of the edge of EDGE: its tetrahedron link is
// EDGE and every tetrahedron around the edge lists it.
inline void bondsegmentaround(orvanemesh *m, const face &seg, const triface &edge) {
  orvanemesh::sstbond1(seg, edge);
  triface t = edge;
  int64_t steps = 0;
  do {
    m->tssbond1(t, seg);
    turnstep(m, t, steps, "The turn around a recovered segment");
  } while (t.tet != edge.tet);
}

// Every tetrahedron around the edge of T forgets its subsegment there.
inline void clearsegmentfrom(orvanemesh *m, const triface &t) {
  triface u = t;
  int64_t steps = 0;
  do {
    orvanemesh::tssdissolve1(u);
    turnstep(m, u, steps, "The turn around a temporary segment");
  } while (u.tet != t.tet);
}

// Every tetrahedron around the edge of SEG (from its tetrahedron link)
// forgets it.
inline void clearsegmentaround(orvanemesh *m, const face &seg) {
  triface start;
  orvanemesh::sstpivot1(seg, start);
  if (start.tet == nullptr) return;
  clearsegmentfrom(m, start);
}

// The walk from A towards B around A; T ends with origin A.
inline enum interresult walkfrom(orvanemesh *m, point a, point b, triface &t) {
  startatvertex(*m, a, t);
  return m->finddirection(&t, b);
}

// The split point P of subsegment SEG fell within the tolerance of vertex V:
// two segments nearly meet, or a segment nearly passes through a vertex.
// Either is an input feature below the tolerance (code 4).
[[noreturn]] inline void reporttooclose(orvanemesh *m, const face &seg, point v) {
  const segmentname s1 = chainname(*m, seg);
  if (m->pointtype(v) == PT_SEGSTEINER) {
    face other = steinerhost(*m, v);
    std::printf("Two segments are very close to each other.\n");
    std::printf("  Segment 1: [%d, %d] #%d\n", s1.org, s1.dest, s1.marker);
    if (other.shell != nullptr) {
      const segmentname s2 = chainname(*m, other);
      std::printf("  Segment 2: [%d, %d] #%d\n", s2.org, s2.dest, s2.marker);
    }
  } else {
    std::printf("A segment and a vertex are very close to each other.\n");
    std::printf("  Segment: [%d, %d] #%d\n", s1.org, s1.dest, s1.marker);
    std::printf("  Vertex:  [%d] (%g,%g,%g).\n", m->pointindex(v), v[0], v[1], v[2]);
  }
  terminateorvane(m, ORVANE_SMALLFEATURE);
}

// The split point of subface SUB's edge fell within the tolerance of V.
[[noreturn]] inline void reportfacettooclose(orvanemesh *m, const face &sub, point v) {
  std::printf("A facet and a vertex are very close to each other.\n");
  std::printf("  Facet:   [%d,%d,%d] #%d\n", m->pointindex(orvanemesh::sorg(sub)),
              m->pointindex(orvanemesh::sdest(sub)), m->pointindex(orvanemesh::sapex(sub)),
              m->shellmark(sub.shell));
  std::printf("  Vertex:  [%d] (%g,%g,%g).\n", m->pointindex(v), v[0], v[1], v[2]);
  terminateorvane(m, ORVANE_SMALLFEATURE);
}

}  // namespace cdt
