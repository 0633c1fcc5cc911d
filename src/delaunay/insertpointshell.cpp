// insertpointshell.cpp: the steps of orvanemesh::insertpoint() for the
// subfaces and subsegments at its cavity: the surface cavity of a split,
// encroachment rejection, the cuts that keep the boundary out of the cavity,
// re-attachment to the new tetrahedra, and the lists of what was detached.
// Touches shellface marks and tetrahedron links, the cavity and surface work
// lists, the recovery lists and the refinement queues; see insertpointint.h.

#include <cstdio>
#include <new>

#include "delaunay/facetint.h"
#include "delaunay/insertpointint.h"
#include "delaunay/localsearch.h"
#include "frame/behavior.h"
#include "frame/orvane.h"
#include "predicates/predicates.h"

namespace {

inline void appendface(arraypool *list, const face &s) {
  void *slot;
  list->newindex(&slot);
  *static_cast<face *>(slot) = s;
}

inline face &faceat(arraypool *list, int64_t i) { return *static_cast<face *>(list->fastlookup(i)); }

// Drops entry I of LIST; the last entry takes its place.
inline void dropface(arraypool *list, int64_t i) {
  list->objectcount--;
  if (i < list->objectcount) faceat(list, i) = faceat(list, list->objectcount);
}

// Inserts S at a random position of LIST: the entry there moves to the end.
void insertatrandom(orvanemesh &m, arraypool *list, const face &s) {
  const int64_t n = list->objectcount;
  const int64_t j = m.randomnation(static_cast<int>(n + 1));
  appendface(list, s);
  if (j < n) {
    faceat(list, n) = faceat(list, j);
    faceat(list, j) = s;
  }
}

// A walk around an edge or a facet ring that does not close on a sound mesh
// within this many steps ends the run: every tetrahedron or subface would
// have been met by then.
inline int64_t walklimit(const memorypool *pool) { return pool->liveitems + 1; }

[[noreturn]] void brokenwalk(orvanemesh &m, const char *what) {
  std::printf("Error:  insertpoint: the walk %s does not close.\n", what);
  terminateorvane(&m, ORVANE_INTERNAL);
}

// Counts the tetrahedra around the edge of T and the infected ones among
// them; LASTOUT receives the last one met that is not infected.
void countaround(orvanemesh &m, const triface &t, int64_t &all, int64_t &inside,
                 triface &lastout) {
  all = inside = 0;
  triface spin = t;
  const int64_t limit = walklimit(m.tetpool);
  do {
    all++;
    if (m.infected(spin)) {
      inside++;
    } else {
      lastout = spin;
    }
    orvanemesh::facepivotself(spin);
    if (all > limit) brokenwalk(m, "around a subsegment");
  } while (spin.tet != t.tet);
}

// Stores SEG in the edge slot of every tetrahedron around the edge of T.
void bondaround(orvanemesh &m, const triface &t, const face &seg) {
  triface spin = t;
  const int64_t limit = walklimit(m.tetpool);
  int64_t steps = 0;
  do {
    m.tssbond1(spin, seg);
    orvanemesh::facepivotself(spin);
    if (++steps > limit) brokenwalk(m, "around a subsegment");
  } while (spin.tet != t.tet);
}

// How a rotation around a corner through the surface cavity ends.
enum fanend { FAN_OPEN, FAN_SPLIT, FAN_CLOSED };

// The corner of S other than P and Q.
point thirdcorner(const face &s, point p, point q) {
  const face e(s.shell, 0);
  for (point c : {orvanemesh::sorg(e), orvanemesh::sdest(e), orvanemesh::sapex(e)}) {
    if (c != p && c != q) return c;
  }
  return nullptr;
}

// Rotates around V from the cavity subface F, first across F's edge from V
// to W, through the subfaces of the surface cavity: FAN_OPEN at an edge that
// bounds the cavity (a subsegment other than the one being split, an empty
// link, a subface outside the cavity), FAN_SPLIT at the subsegment being
// split, FAN_CLOSED back at F.
fanend rotatearound(orvanemesh &m, const face &f, point v, point w) {
  face g = f;
  const int64_t limit = walklimit(m.subfacepool);
  for (int64_t steps = 0;; steps++) {
    if (steps > limit) brokenwalk(m, "around a surface cavity corner");
    if (!facetint::findedge(g, v, w)) brokenwalk(m, "around a surface cavity corner");
    face seg;
    orvanemesh::sspivot(g, seg);
    if (seg.shell != nullptr) return m.smarktested(seg) ? FAN_SPLIT : FAN_OPEN;
    face n;
    facetint::across(g, n);
    if (n.shell == nullptr || !m.smarktested(n)) return FAN_OPEN;
    if (n.shell == f.shell) return FAN_CLOSED;
    w = thirdcorner(n, v, w);
    g = n;
  }
}

// Whether the subsegment at the edge of S has a subface of its ring other
// than S in the surface cavity.
bool cavitybeyond(orvanemesh &m, const face &s) {
  face n;
  orvanemesh::spivot(s, n);
  const int64_t limit = walklimit(m.subfacepool);
  for (int64_t steps = 0; n.shell != nullptr && n.shell != s.shell; steps++) {
    if (steps > limit) brokenwalk(m, "around a subsegment in the surface cavity");
    if (m.smarktested(n)) return true;
    orvanemesh::spivotself(n);
  }
  return false;
}

// Whether the cavity subface S would meet the rest of the surface cavity at
// its corner V alone: neither of its edges at V (to W1, to W2) leads into
// the cavity, while another cavity subface has V as a corner. The cavity's
// boundary would pass V twice, and the fan would make the edge from the
// point to V twice.
bool touchesatcorner(orvanemesh &m, const face &s, point v, point w1, point w2) {
  for (point w : {w1, w2}) {
    face g = s, seg, n;
    if (!facetint::findedge(g, v, w)) return false;
    orvanemesh::sspivot(g, seg);
    if (seg.shell != nullptr) {
      if (m.smarktested(seg)) return false;
      continue;
    }
    facetint::across(g, n);
    if (n.shell != nullptr && m.smarktested(n)) return false;
  }
  for (int64_t i = 0; i < m.surfacecavity->objectcount; i++) {
    const face &f = faceat(m.surfacecavity, i);
    if (f.shell == s.shell) continue;
    const face e(f.shell, 0);
    if (orvanemesh::sorg(e) == v || orvanemesh::sdest(e) == v || orvanemesh::sapex(e) == v) return true;
  }
  return false;
}

// Whether the marked cavity subface S closes the surface cavity around
// something the new fan cannot keep: a corner with no edge left on the
// cavity's boundary (the rotation around it closes, or ends at the split
// subsegment both ways), or a subsegment other than the split one with the
// cavity on two of its sides, which the fan would join to the point twice.
bool enclosesboundary(orvanemesh &m, const face &s) {
  const face e(s.shell, 0);
  const point c[3] = {orvanemesh::sorg(e), orvanemesh::sdest(e), orvanemesh::sapex(e)};
  for (int k = 0; k < 3; k++) {
    face edge(s.shell, 2 * k), seg;
    orvanemesh::sspivot(edge, seg);
    if (seg.shell != nullptr && !m.smarktested(seg) && cavitybeyond(m, edge)) return true;
  }
  for (int k = 0; k < 3; k++) {
    const point v = c[k], w1 = c[(k + 1) % 3], w2 = c[(k + 2) % 3];
    const fanend first = rotatearound(m, s, v, w1);
    if (first == FAN_OPEN) continue;
    if (first == FAN_CLOSED || rotatearound(m, s, v, w2) != FAN_OPEN) return true;
  }
  for (int k = 0; k < 3; k++) {
    if (!touchesatcorner(m, s, c[k], c[(k + 1) % 3], c[(k + 2) % 3])) continue;
    return true;
  }
  return false;
}

}  // namespace

namespace insertshell {

// The ring around a split edge lists every subface turned so that
// its origin is the origin of the first one.
void initialsurface(orvanemesh &m, int loc, face *onsubface, face *onsegment) {
  if (loc == ONTETFACE) {
    if (onsubface->shell != nullptr) {
      m.smarktest(*onsubface);
      appendface(m.surfacecavity, *onsubface);
    }
    return;
  }
  if (loc != ONTETEDGE) return;
  if (onsegment != nullptr && onsegment->shell != nullptr) {
    m.smarktest(*onsegment);
    onsegment->shellver = 0;
    orvanemesh::spivot(*onsegment, *onsubface);
  }
  if (onsubface->shell == nullptr) return;
  const point a = orvanemesh::sorg(*onsubface);
  face s = *onsubface;
  const int64_t limit = walklimit(m.subfacepool);
  for (int64_t steps = 0;; steps++) {
    if (steps > limit) brokenwalk(m, "around a split edge");
    m.smarktest(s);
    appendface(m.surfacecavity, s);
    appendface(m.surfacecavitysegments, s);
    orvanemesh::spivotself(s);
    if (s.shell == nullptr || s.shell == onsubface->shell) break;
    if (orvanemesh::sorg(s) != a) orvanemesh::sesymself(s);
  }
}

int collectsegments(orvanemesh &m, point newpoint, insertvertexflags *flags) {
  eachtet(m.cavityoldtets, [&](const triface &t) {
    void **arr = static_cast<void **>(t.tet[8]);
    if (arr == nullptr) return;
    for (int e = 0; e < 6; e++) {
      if (arr[e] == nullptr) continue;
      face seg;
      sdecode(arr[e], seg);
      if (m.sinfected(seg)) continue;
      m.sinfect(seg);
      appendface(m.cavitysegments, seg);
    }
  });
  for (int64_t i = 0; i < m.cavitysegments->objectcount; i++) m.suninfect(faceat(m.cavitysegments, i));
  if (!(flags->rejectmask & 1)) return 0;
  for (int64_t i = 0; i < m.cavitysegments->objectcount; i++) {
    const face &seg = faceat(m.cavitysegments, i);
    point a = static_cast<point>(seg.shell[3]), b = static_cast<point>(seg.shell[4]);
    if (m.checkseg4encroach(a, b, newpoint)) appendface(m.encroachedsegs, seg);
  }
  return m.encroachedsegs->objectcount > 0 ? ENCROACHESSEGMENT : 0;
}

int collectsubfaces(orvanemesh &m, point newpoint, insertvertexflags *flags) {
  eachtet(m.cavityoldtets, [&](const triface &t) {
    if (t.tet[9] == nullptr) return;
    for (int f = 0; f < 4; f++) {
      face s;
      orvanemesh::tspivot(triface(t.tet, f), s);
      if (s.shell == nullptr || m.sinfected(s)) continue;
      m.sinfect(s);
      appendface(m.cavitysubfaces, s);
    }
  });
  for (int64_t i = 0; i < m.cavitysubfaces->objectcount; i++) m.suninfect(faceat(m.cavitysubfaces, i));
  if (!(flags->rejectmask & 2)) return 0;
  for (int64_t i = 0; i < m.cavitysubfaces->objectcount; i++) {
    const face &s = faceat(m.cavitysubfaces, i);
    point a = static_cast<point>(s.shell[3]), b = static_cast<point>(s.shell[4]);
    point c = static_cast<point>(s.shell[5]);
    double centre[3], radius = 0.0;
    if (!m.checkfac4encroach(a, b, c, newpoint, centre, &radius)) continue;
    void *slot;
    m.encroachedsubfaces->newindex(&slot);
    badface *bf = new (slot) badface();
    bf->subface = s;
    bf->center[0] = centre[0];
    bf->center[1] = centre[1];
    bf->center[2] = centre[2];
    bf->priority = radius;
    bf->faceorg = a;
  }
  return m.encroachedsubfaces->objectcount > 0 ? ENCROACHESSUBFACE : 0;
}

// The new fan joins the point to the boundary edges of the surface
// cavity, so a subface joins only while every corner of the cavity keeps an
// edge on its boundary and no subsegment but the split one has the cavity on
// two sides (enclosesboundary): a corner whose subfaces all lie in the
// cavity would drop out of the facet, and a subsegment inside it would get
// two copies of one new subface. On a planar facet the in-circle test never
// closes the cavity so, but on one merged from nearly coplanar facets it
// can, around a vertex whose only subsegment is the split one or around the
// loose end of a subsegment inside the facet. A subface kept out this way
// has both tetrahedra in the cavity and is cut like any other.
void growsurface(orvanemesh &m, point newpoint) {
  for (int64_t i = 0; i < m.surfacecavity->objectcount; i++) {
    face s = faceat(m.surfacecavity, i);
    for (int e = 0; e < 3; e++, orvanemesh::snextself(s)) {
      face seg, nb;
      orvanemesh::sspivot(s, seg);
      if (seg.shell != nullptr) continue;
      orvanemesh::spivot(s, nb);
      if (nb.shell == nullptr || m.smarktested(nb)) continue;
      triface t, across;
      orvanemesh::stpivot(nb, t);
      if (t.tet == nullptr || !m.infected(t)) continue;
      orvanemesh::fsym(t, across);
      if (!m.infected(across)) continue;
      if (m.incircle3d(orvanemesh::sorg(nb), orvanemesh::sdest(nb), orvanemesh::sapex(nb), newpoint) <
          0.0) {
        m.smarktest(nb);
        if (enclosesboundary(m, nb)) {
          m.sunmarktest(nb);
        } else {
          appendface(m.surfacecavity, nb);
        }
      }
    }
  }
}

// A subface inside the cavity loses the tetrahedron on the far
// side from the point (a hull tetrahedron first); a subsegment inside it
// loses one tetrahedron that the point sees both faces at the edge of.
int respectboundary(orvanemesh &m, point newpoint) {
  int cut = 0;
  if (m.subfacesbonded) {
    for (int64_t i = 0; i < m.cavitysubfaces->objectcount; i++) {
      const face &s = faceat(m.cavitysubfaces, i);
      if (m.smarktested(s)) continue;
      triface t, n;
      orvanemesh::stpivot(s, t);
      orvanemesh::fsym(t, n);
      if (!m.infected(t) || !m.infected(n)) continue;
      triface x;
      if (m.ishulltet(n)) {
        x = n;
      } else if (m.ishulltet(t)) {
        x = t;
      } else {
        x = orient3d(m.org(t), m.dest(t), m.apex(t), newpoint) < 0.0 ? n : t;
      }
      cuttet(m, x, -1);
      cut++;
    }
  }
  if (m.segmentsbonded) {
    for (int64_t i = 0; i < m.cavitysegments->objectcount; i++) {
      const face &seg = faceat(m.cavitysegments, i);
      if (m.smarktested(seg)) continue;
      triface t, lastout;
      orvanemesh::sstpivot1(seg, t);
      int64_t all, inside;
      countaround(m, t, all, inside, lastout);
      if (inside < all) continue;
      triface spin = t;
      bool done = false;
      for (int64_t k = 0; k < all && !done; k++, orvanemesh::facepivotself(spin)) {
        point a = m.org(spin), b = m.dest(spin), c = m.apex(spin), d = m.oppo(spin);
        if (c == m.infinitevertex || d == m.infinitevertex) continue;
        if (orient3d(a, b, c, newpoint) < 0.0 || orient3d(b, a, d, newpoint) < 0.0) continue;
        if (m.behavior->verbose > 3) {
          std::printf("        Cut tet (%d, %d, %d, %d)\n", m.pointindex(a), m.pointindex(b),
                      m.pointindex(c), m.pointindex(d));
        }
        cuttet(m, spin, -1);
        cut++;
        done = true;
      }
      if (!done) {
        std::printf("Error:  insertpoint: no tetrahedron around subsegment (%d, %d) can be cut.\n",
                    m.pointindex(orvanemesh::sorg(seg)), m.pointindex(orvanemesh::sdest(seg)));
        terminateorvane(&m, ORVANE_INTERNAL);
      }
    }
  }
  return cut;
}

int recheckssurface(orvanemesh &m, int loc, face *onsubface, face *onsegment) {
  bool left = false;
  for (int64_t i = 0; i < m.surfacecavity->objectcount;) {
    const face &s = faceat(m.surfacecavity, i);
    triface t, n;
    orvanemesh::stpivot(s, t);
    if (t.tet != nullptr) orvanemesh::fsym(t, n);
    if (t.tet != nullptr && m.infected(t) && m.infected(n)) {
      i++;
      continue;
    }
    m.sunmarktest(s);
    dropface(m.surfacecavity, i);
    left = true;
  }
  if (!left) return 0;
  if (loc == ONTETFACE) return m.smarktested(*onsubface) ? 0 : TARGETNOTINCAVITY;
  if (loc != ONTETEDGE) return 0;
  if (onsegment != nullptr && onsegment->shell != nullptr && !m.smarktested(*onsegment)) {
    return TARGETNOTINCAVITY;
  }
  if (onsubface->shell == nullptr) return 0;
  face s = *onsubface;
  const int64_t limit = walklimit(m.subfacepool);
  for (int64_t steps = 0; s.shell != nullptr; steps++) {
    if (steps > limit) brokenwalk(m, "around a split edge");
    if (!m.smarktested(s)) return TARGETNOTINCAVITY;
    orvanemesh::spivotself(s);
    if (s.shell == onsubface->shell) break;
  }
  return 0;
}

// With the point on the boundary nothing that is not split may be
// swallowed: the cuts made sure of it, so a swallowed element is a fault.
void classify(orvanemesh &m, insertvertexflags *flags) {
  if (m.segmentsbonded) {
    for (int64_t i = 0; i < m.cavitysegments->objectcount;) {
      face &seg = faceat(m.cavitysegments, i);
      if (m.smarktested(seg)) {
        m.sinfect(seg);
        i++;
        continue;
      }
      triface t, lastout;
      orvanemesh::sstpivot1(seg, t);
      int64_t all, inside;
      countaround(m, t, all, inside, lastout);
      if (inside == 0) {
        dropface(m.cavitysegments, i);
        continue;
      }
      if (inside < all) {
        orvanemesh::sstbond1(seg, lastout);
      } else {
        if (flags->splitboundary) {
          std::printf("Error:  insertpoint: subsegment (%d, %d) lies inside the cavity.\n",
                      m.pointindex(orvanemesh::sorg(seg)), m.pointindex(orvanemesh::sdest(seg)));
          terminateorvane(&m, ORVANE_INTERNAL);
        }
        m.sinfect(seg);
        appendface(m.lostsegments, seg);
      }
      i++;
    }
  }
  if (m.subfacesbonded) {
    for (int64_t i = 0; i < m.cavitysubfaces->objectcount;) {
      face &s = faceat(m.cavitysubfaces, i);
      if (m.smarktested(s)) {
        m.sinfect(s);
        i++;
        continue;
      }
      triface t1, t2;
      orvanemesh::stpivot(s, t1);
      orvanemesh::fsym(t1, t2);
      const bool in1 = m.infected(t1), in2 = m.infected(t2);
      if (!in1 && !in2) {
        dropface(m.cavitysubfaces, i);
        continue;
      }
      if (in1 && in2) {
        if (flags->splitboundary) {
          std::printf("Error:  insertpoint: subface (%d, %d, %d) lies inside the cavity.\n",
                      m.pointindex(orvanemesh::sorg(s)), m.pointindex(orvanemesh::sdest(s)),
                      m.pointindex(orvanemesh::sapex(s)));
          terminateorvane(&m, ORVANE_INTERNAL);
        }
        m.sinfect(s);
        appendface(m.lostsubfaces, s);
      } else if (in1) {
        orvanemesh::sesymself(s);  // list the side outside the cavity
      }
      i++;
    }
  }
}

// Bonds the new subface S* across edge E of the replaced subface S, on
// the face of the new tetrahedra through E and the new point.
static void bondnewsubface(orvanemesh &m, point newpoint, const face &s) {
  face snew;
  orvanemesh::spivot(s, snew);
  if (snew.shell == nullptr || orvanemesh::isdeadshell(snew.shell)) return;
  triface t;
  orvanemesh::stpivot(s, t);
  const int64_t limit = walklimit(m.tetpool);
  int64_t steps = 0;
  while (m.infected(t)) {
    orvanemesh::facepivotself(t);
    if (++steps > limit) brokenwalk(m, "around a surface cavity edge");
  }
  orvanemesh::fsymself(t);  // the new tetrahedron on that boundary face
  while (m.apex(t) != newpoint) {
    orvanemesh::facepivotself(t);
    if (++steps > limit) brokenwalk(m, "around a surface cavity edge");
  }
  if (orvanemesh::sorg(snew) != m.org(t)) orvanemesh::sesymself(snew);
  m.tsbond(t, snew);
  triface n;
  orvanemesh::fsym(t, n);
  orvanemesh::sesymself(snew);
  m.tsbond(n, snew);
}

// Bonds a new subsegment on every tetrahedron around its edge.
static void bondnewsegment(orvanemesh &m, const face &seg) {
  triface t;
  if (seg.shell[0] != nullptr) {
    face s;
    orvanemesh::spivot(face(seg.shell, 0), s);
    orvanemesh::stpivot(s, t);
  } else {
    point a = orvanemesh::sorg(seg);
    startatvertex(m, a, t);
    m.finddirection(&t, orvanemesh::sdest(seg));
  }
  orvanemesh::sstbond1(seg, t);
  bondaround(m, t, seg);
}

void rebond(orvanemesh &m, point newpoint, face *onsubface, face *onsegment, bool formwithsegment,
            insertvertexflags *flags) {
  if (m.subfacesbonded) {
    for (int64_t i = 0; i < m.cavitysubfaces->objectcount; i++) {
      const face &s = faceat(m.cavitysubfaces, i);
      if (m.sinfected(s)) continue;
      triface y, n;
      orvanemesh::stpivot(s, y);
      orvanemesh::fsym(y, n);
      face r;
      orvanemesh::sesym(s, r);
      m.tsbond(n, r);
    }
  }
  if (m.segmentsbonded) {
    for (int64_t i = 0; i < m.cavitysegments->objectcount; i++) {
      const face &seg = faceat(m.cavitysegments, i);
      if (m.sinfected(seg)) continue;
      triface t;
      orvanemesh::sstpivot1(seg, t);
      bondaround(m, t, seg);
    }
  }
  if (onsubface->shell != nullptr || (onsegment != nullptr && onsegment->shell != nullptr)) {
    m.sinsertvertex(newpoint, onsubface, onsegment, flags->surfacelocation,
                    flags->surfacecavitybyincircle, 0);
  }
  arraypool *around = m.surfacecavityboundary;
  if (m.subfacesbonded) {
    if (flags->splitboundary) {
      for (int64_t i = 0; i < around->objectcount; i++) bondnewsubface(m, newpoint, faceat(around, i));
    } else {
      for (int64_t i = 0; i < around->objectcount; i++) {
        face snew;
        orvanemesh::spivot(faceat(around, i), snew);
        if (snew.shell != nullptr && !orvanemesh::isdeadshell(snew.shell)) {
          appendface(m.pendingsubfaces, snew);
        }
      }
      for (int64_t i = 0; i < m.lostsubfaces->objectcount; i++) {
        const face &s = faceat(m.lostsubfaces, i);
        if (m.smarktested(s)) continue;
        m.suninfect(s);
        s.shell[9] = s.shell[10] = nullptr;
        appendface(m.pendingsubfaces, s);
      }
    }
  }
  if (m.segmentsbonded) {
    if (!flags->splitboundary) {
      if (formwithsegment) {
        for (int64_t i = 0; i < m.surfacecavitysegments->objectcount; i++) {
          insertatrandom(m, m.pendingsegments, faceat(m.surfacecavitysegments, i));
        }
      }
      for (int64_t i = 0; i < m.lostsegments->objectcount; i++) {
        const face &seg = faceat(m.lostsegments, i);
        if (m.smarktested(seg)) continue;
        m.suninfect(seg);
        orvanemesh::sstdissolve1(seg);
        insertatrandom(m, m.pendingsegments, seg);
      }
    } else if (formwithsegment) {
      for (int64_t i = 0; i < m.surfacecavitysegments->objectcount; i++) {
        bondnewsegment(m, faceat(m.surfacecavitysegments, i));
      }
    }
  }
}

// Queue mask bit 1 queues the subsegments, bit 2 the subfaces.
void queueshells(orvanemesh &m, bool formwithsegment, insertvertexflags *flags) {
  if ((flags->queuemask & 1) && m.segmentsbonded) {
    for (int64_t i = 0; i < m.cavitysegments->objectcount; i++) {
      const face &seg = faceat(m.cavitysegments, i);
      if (!m.sinfected(seg)) m.enqueuesubface(m.badsegmentpool, &seg);
    }
    if (formwithsegment) {
      for (int64_t i = 0; i < m.surfacecavitysegments->objectcount; i++) {
        m.enqueuesubface(m.badsegmentpool, &faceat(m.surfacecavitysegments, i));
      }
    }
  }
  if ((flags->queuemask & 2) && m.subfacesbonded) {
    for (int64_t i = 0; i < m.cavitysubfaces->objectcount; i++) {
      const face &s = faceat(m.cavitysubfaces, i);
      if (!m.sinfected(s)) m.enqueuesubface(m.badsubfacepool, &s);
    }
    arraypool *around = m.surfacecavityboundary;
    for (int64_t i = 0; i < around->objectcount; i++) {
      face snew;
      orvanemesh::spivot(faceat(around, i), snew);
      if (snew.shell != nullptr && !orvanemesh::isdeadshell(snew.shell)) {
        m.enqueuesubface(m.badsubfacepool, &snew);
      }
    }
  }
}

// The tetrahedra of a replaced subface died with the cavity unless
// it was split without them.
void releasesurface(orvanemesh &m, face *onsegment) {
  for (int64_t i = 0; i < m.surfacecavity->objectcount; i++) {
    const face &s = faceat(m.surfacecavity, i);
    if (m.subfacesbonded) {
      triface t;
      orvanemesh::stpivot(s, t);
      if (t.tet != nullptr && !orvanemesh::isdeadtet(t.tet)) {
        triface n;
        orvanemesh::fsym(t, n);
        orvanemesh::tsdissolve(t);
        if (n.tet != nullptr) orvanemesh::tsdissolve(n);
      }
    }
    m.shellfacedealloc(m.subfacepool, s.shell);
  }
  if (onsegment != nullptr && onsegment->shell != nullptr) {
    m.shellfacedealloc(m.subsegmentpool, onsegment->shell);
  }
}

}  // namespace insertshell
