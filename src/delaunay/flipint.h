// flipint.h: helpers shared by the tetrahedron flips (flip23.cpp,
// flip32.cpp), the Lawson loops (lawsonflip3d.cpp, incrementalflip.cpp) and
// edge removal (flipnm.cpp, removeedgebyflips.cpp). Inline, allocation-free
// except for pool records; private to src/delaunay/.
#pragma once

#include <cstdio>

#include "frame/behavior.h"
#include "frame/orvane.h"
#include "mesh/orvanemesh.h"

namespace flipint {

// Checks for assert() only (debug builds).
// True when T names a live tetrahedron in a valid version (M4).
inline bool livetet(const triface &t) {
  return t.tet != nullptr && t.ver >= 0 && t.ver < 12 && !orvanemesh::isdeadtet(t.tet);
}
// True when every bonded face of T's tetrahedron is bonded back to it from
// the same face, with origin and destination swapped (M2).
inline bool bondssymmetric(const orvanemesh &m, const triface &t) {
  for (int f = 0; f < 4; f++) {
    triface a(t.tet, f), n, back;
    if (tetaddress(t.tet[f]) == nullptr) continue;
    orvanemesh::fsym(a, n);
    if (orvanemesh::isdeadtet(n.tet)) return false;
    orvanemesh::fsym(n, back);
    if (back.tet != t.tet || (back.ver & 3) != f) return false;
    if (m.org(n) != m.dest(a) || m.dest(n) != m.org(a) || m.apex(n) != m.apex(a)) return false;
  }
  return true;
}
// True when T and U name one face from its two sides: U = fsym(T) up to
// the version, with the shared corners (a, b, c) seen as (b, a, c).
inline bool faceneighbours(const orvanemesh &m, const triface &t, const triface &u) {
  triface n;
  orvanemesh::fsym(t, n);
  return n.tet == u.tet && m.org(u) == m.dest(t) && m.dest(u) == m.org(t) && m.apex(u) == m.apex(t);
}
// True when the N handles of TETS share their edge and follow each other
// around it: the apex of each is the opposite vertex of the one before.
inline bool edgering(const orvanemesh &m, const triface *tets, int n) {
  for (int i = 0; i < n; i++) {
    const triface &t = tets[i], &next = tets[(i + 1) % n];
    if (!livetet(t) || m.org(t) != m.org(next) || m.dest(t) != m.dest(next)) return false;
    if (m.apex(next) != m.oppo(t)) return false;
  }
  return true;
}

// Turns a reused record into a blank new tetrahedron at version 11: flag
// word 0 and, while segments (subfaces) are bonded, its segment (subface)
// link array back to its pool. Corners and neighbours are rewritten by the
// caller; attributes and the volume bound stay.
inline void resettet(orvanemesh &m, triface &t) {
  t.ver = 11;
  m.settetflags(t.tet, 0);
  if (m.segmentsbonded && t.tet[8] != nullptr) {
    m.tetsegmentpool->dealloc(t.tet[8]);
    t.tet[8] = nullptr;
  }
  if (m.subfacesbonded && t.tet[9] != nullptr) {
    m.tetsubfacepool->dealloc(t.tet[9]);
    t.tet[9] = nullptr;
  }
}

// Copies the attributes and, with per-tetrahedron bounds, the volume bound.
inline void copyattributes(orvanemesh &m, tetrahedron from, tetrahedron to) {
  for (int i = 0; i < m.tetattribcount; i++) m.settetattribute(to, i, m.tetattribute(from, i));
  if (m.behavior->variablevolume) m.setvolumebound(to, m.volumebound(from));
}

// Bonds subsegment SEG (if any) to the edge of T; the subsegment's own link
// names T turned so that its origin is the subsegment's origin.
inline void bondsegment(orvanemesh &m, triface t, const face &seg, const flipconstraints *fc) {
  if (seg.shell == nullptr) return;
  m.tssbond1(t, seg);
  if (m.org(t) != orvanemesh::sorg(seg)) orvanemesh::esymself(t);
  orvanemesh::sstbond1(seg, t);
  if (fc->queuemask & 1) m.enqueuesubface(m.badsegmentpool, &seg);
}

// Bonds subface SH (if any, read from the old tetrahedron on this side of
// the face, so with the same origin and destination as T) to the face of T.
inline void bondsubface(orvanemesh &m, const triface &t, const face &sh,
                        const flipconstraints *fc) {
  if (sh.shell == nullptr) return;
  m.tsbond(t, sh);
  if (fc->queuemask & 2) m.enqueuesubface(m.badsubfacepool, &sh);
}

// True when the subfaces on the faces around the edge of the star of three
// TETS can go with its 3-2 flip: none, or two that flip into places that
// are free. A flat tetrahedron of the star holding three subfaces (a facet
// point on its triangle) fails: the flip would put a subface on a face
// that has one.
inline bool subfacesfollowflip32(const triface *tets) {
  int count = 0, free = -1;
  for (int i = 0; i < 3; i++) {
    face sh;
    orvanemesh::tspivot(tets[i], sh);
    if (sh.shell != nullptr) count++;
    else free = i;
  }
  if (count == 0) return true;
  if (count != 2) return false;
  triface t;
  face sh;
  orvanemesh::eorgoppo(tets[(free + 1) % 3], t);
  orvanemesh::tspivot(t, sh);
  if (sh.shell != nullptr) return false;
  orvanemesh::esymself(t);
  orvanemesh::tspivot(t, sh);
  return sh.shell == nullptr;
}

// Bonds subface SH, turned to the origin of T, to the face of T; a face
// that holds a subface already is an internal error.
inline void bondflippedsubface(orvanemesh &m, const triface &t, face sh) {
  face old;
  orvanemesh::tspivot(t, old);
  if (old.shell != nullptr) {
    std::printf("Error:  A flipped subface lands on a face that holds one already.\n");
    terminateorvane(&m, ORVANE_INTERNAL);
  }
  if (orvanemesh::sorg(sh) != m.org(t)) orvanemesh::sesymself(sh);
  m.tsbond(t, sh);
}

// Lifted-prism volume of a tetrahedron, 0 when a corner is infinite.
inline double prismvolume(orvanemesh &m, point pa, point pb, point pc, point pd) {
  if (pa == m.infinitevertex || pb == m.infinitevertex || pc == m.infinitevertex ||
      pd == m.infinitevertex)
    return 0.0;
  return m.tetprismvol(pa, pb, pc, pd);
}

inline void queuetet(orvanemesh &m, const triface &t, const flipconstraints *fc) {
  if ((fc->queuemask & 4) && !m.tetqueued(t)) m.enqueuetetrahedron(&t);
}

}  // namespace flipint

namespace flipint {

// The 4-4 flip of the edge [a,b] whose four tetrahedra are FLIPTETS[0..3] =
// [b,a,d,c], [b,a,c,e], [b,a,e,f], [b,a,f,d], with a, b, d, e coplanar: a
// 2-3 flip of [a,b,c] makes the flat [e,d,a,b], and a 3-2 flip removes [a,b].
// FLIPTETS[3] survives the first flip, so the second is found from it.
inline void flip44(orvanemesh &m, triface *fliptets, flipconstraints *fc) {
  triface ft[3];
  orvanemesh::esym(fliptets[0], ft[0]);
  orvanemesh::fsym(ft[0], ft[1]);
  m.flip23(ft, 0, fc);
  int hull = m.apex(fliptets[3]) == m.infinitevertex ? 1 : 0;
  orvanemesh::facepivot(fliptets[3], ft[0]);
  orvanemesh::facepivot(ft[0], ft[1]);
  ft[2] = fliptets[3];
  m.flip32(ft, hull, fc);
}

// Pops the top of the Lawson stack into T. False when the record is stale
// (its tetrahedron died or was reused); otherwise the face's queued bit is
// cleared.
inline bool popface(orvanemesh &m, triface &t) {
  badface *rec = m.lawsonstacktop;
  t = rec->tetface;
  m.lawsonstacktop = rec->next;
  m.fliprecordpool->dealloc(rec);
  if (orvanemesh::isdeadtet(t.tet) || !m.facemarked(t)) return false;
  m.unmarkface(t);
  return true;
}

// Number of tetrahedra around the edge of FLIPTETS[0] when it is 3 or 4,
// else 5 (five or more); FLIPTETS[1..3] receive the next ones by the face
// pivot.
inline int edgestar(triface *fliptets) {
  orvanemesh::facepivot(fliptets[0], fliptets[1]);
  orvanemesh::facepivot(fliptets[1], fliptets[2]);
  if (fliptets[2].tet == fliptets[0].tet) return 2;
  orvanemesh::facepivot(fliptets[2], fliptets[3]);
  if (fliptets[3].tet == fliptets[0].tet) return 3;
  triface next;
  orvanemesh::facepivot(fliptets[3], next);
  return next.tet == fliptets[0].tet ? 4 : 5;
}

}  // namespace flipint

namespace flipint {

// Stars of edge removal (flipnm.cpp, removeedgebyflips.cpp). A history
// entry of a star array is a triface whose tetrahedron field is a reference
// and whose version packs fields:
//   2-3 flip of the face at position i: the face's apex c, i * 64 + 16;
//   removed link edge p (1 [b,c], 2 [c,a]) of the face at position i, with
//   its own star of s entries: that array, s * 2^19 + i * 64 + 32 + p.
// Bits 4-5 hold the kind. Link-edge records keep i below 2^13 and s below
// 2^12 so that the packed int cannot overflow; a star larger than
// MAXSTARSIZE is never worked on, which keeps i * 64 + 16 in range.
const int MAXLINKPOSITION = (1 << 13) - 1;
const int MAXLINKSTAR = (1 << 12) - 1;
const int MAXSTARSIZE = 1 << 24;

inline triface flip23record(point c, int i) {
  return triface(reinterpret_cast<tetrahedron>(c), i * 64 + 16);
}
inline triface linkedgerecord(triface *nested, int i, int p, int s) {
  return triface(reinterpret_cast<tetrahedron>(nested), s * 524288 + i * 64 + 32 + p);
}
inline int recordkind(const triface &r) { return (r.ver >> 4) & 3; }

// Counts the tetrahedra around the edge of T by the face pivot and, when
// COUNTERSUM is given, sums their flip counters. The walk is bounded by the
// number of tetrahedra; one that does not close is a broken mesh.
inline int edgestarsize(orvanemesh &m, const triface &t, int *countersum, const char *who) {
  const int64_t limit = m.tetpool->liveitems + 1;
  int n = 0, sum = 0;
  triface w = t;
  do {
    if (countersum != nullptr) sum += m.flipcounter(w);
    orvanemesh::facepivotself(w);
    if (++n > limit) {
      std::printf("Error:  The walk around an edge in %s does not close.\n", who);
      terminateorvane(&m, ORVANE_INTERNAL);
    }
  } while (w.tet != t.tet);
  if (countersum != nullptr) *countersum = sum;
  return n;
}

// Lists segment SEG once in lostsegments (its infected mark says it is).
inline void collectsegment(orvanemesh &m, const face &seg) {
  if (m.sinfected(seg)) return;
  m.sinfect(seg);
  face *slot;
  m.lostsegments->newindex(reinterpret_cast<void **>(&slot));
  *slot = seg;
}

}  // namespace flipint
