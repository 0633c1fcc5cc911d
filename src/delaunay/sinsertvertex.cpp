// sinsertvertex.cpp: orvanemesh::sinsertvertex(), Bowyer-Watson insertion
// of a point into a facet triangulation: the cavity of subfaces whose
// circumcircles contain the point is replaced by a fan around it; a point
// on a subsegment splits it and every facet of its ring; a point beyond
// the facet's boundary is joined to the boundary edges it sees. Touches
// subfaces, subsegments, their links and the three surface cavity lists;
// never tetrahedra, and never releases the old subfaces (the caller does).

#include <cstdio>

#include "delaunay/facetint.h"
#include "delaunay/shellflipint.h"
#include "frame/behavior.h"
#include "mesh/orvanemesh.h"
#include "predicates/predicates.h"

using facetint::append;
using facetint::faceat;
using facetint::newshell;

namespace {

// Marks the subfaces around the edge of START (following the ring links
// until the ring closes or a link is empty), each turned so that its
// origin is START's origin, and appends them to the cavity and to the
// list of subfaces around the split edge.
void collectedgering(orvanemesh &m, face start) {
  const point a = orvanemesh::sorg(start);
  const int64_t limit = facetint::walklimit(m);
  face cur = start;
  for (int64_t steps = 0;; steps++) {
    if (steps > limit) facetint::walkoverrun(m, "sinsertvertex() around the split edge", limit);
    if (orvanemesh::sorg(cur) != a) orvanemesh::sesymself(cur);
    m.smarktest(cur);
    append(m.surfacecavity, cur);
    append(m.surfacecavitysegments, cur);
    face next;
    orvanemesh::spivot(cur, next);
    if (next.shell == nullptr || next.shell == start.shell) return;
    cur = next;
  }
}

bool sameedge(const face &e, const face &f) {
  return e.shell == f.shell && (e.shellver >> 1) == (f.shellver >> 1);
}

// The boundary edge before E = (u, v) along the facet boundary, found by
// rotating around u through interior edges.
face previousboundaryedge(orvanemesh &m, face e, int64_t &steps, int64_t limit) {
  const point u = orvanemesh::sorg(e);
  for (;;) {
    if (++steps > limit) facetint::walkoverrun(m, "sinsertvertex() along the facet boundary", limit);
    face h;
    orvanemesh::snext(e, h);
    orvanemesh::snextself(h);  // (x, u)
    face n;
    facetint::across(h, n);
    if (n.shell == nullptr) return h;
    if (orvanemesh::sorg(n) != u) orvanemesh::sesymself(n);
    e = n;
  }
}

// The boundary edge after E = (u, v), rotating around v; REACHEDFAN is set
// when that edge already leans on a new fan subface (the boundary loop has
// been gone round).
face nextboundaryedge(orvanemesh &m, face e, bool &reachedfan, int64_t &steps, int64_t limit) {
  const point v = orvanemesh::sdest(e);
  for (;;) {
    if (++steps > limit) facetint::walkoverrun(m, "sinsertvertex() along the facet boundary", limit);
    face h;
    orvanemesh::snext(e, h);  // (v, x)
    face n;
    facetint::across(h, n);
    reachedfan = n.shell != nullptr && m.smarktested(n);
    if (n.shell == nullptr || reachedfan) return h;
    if (orvanemesh::sdest(n) != v) orvanemesh::sesymself(n);
    e = n;
  }
}

// The point lies beyond the boundary edge at HOSTFACE: the initial cavity
// is a fan of new subfaces joining it to every boundary edge it sees in a
// row with that one. A point inside a hole loop that sees the whole loop
// closes the fan around itself.
void outsidefan(orvanemesh &m, point newpoint, const face &hostface) {
  point lift = m.infinitevertex;
  const int64_t limit = facetint::walklimit(m);
  int64_t steps = 0;
  face e = hostface;
  bool closed = false;
  for (;;) {
    face prev = previousboundaryedge(m, e, steps, limit);
    if (orient3d(orvanemesh::sorg(prev), orvanemesh::sdest(prev), lift, newpoint) >= 0.0) break;
    if (sameedge(prev, hostface)) {
      closed = true;
      e = hostface;
      break;
    }
    e = prev;
  }

  face first, last;
  steps = 0;
  for (;;) {
    point u = orvanemesh::sorg(e), v = orvanemesh::sdest(e);
    face f = newshell(m, m.subfacepool, e.shell);
    m.setshvertices(f, v, u, newpoint);
    orvanemesh::sbond(f, e);
    // A subsegment on the edge (a side of a hole) bounds the cavity there.
    face seg;
    orvanemesh::sspivot(e, seg);
    if (seg.shell != nullptr) orvanemesh::ssbond1(f, seg);
    if (last.shell != nullptr) {
      face fu, lu;
      orvanemesh::snext(f, fu);         // (u, p)
      orvanemesh::snext(last, lu);
      orvanemesh::snextself(lu);        // (p, u) of the previous fan subface
      orvanemesh::sbond(fu, lu);
    } else {
      first = f;
    }
    m.smarktest(f);
    append(m.surfacecavity, f);
    last = f;
    bool reachedfan;
    face next = nextboundaryedge(m, e, reachedfan, steps, limit);
    if (reachedfan || closed) {
      if (reachedfan) {  // back at the first edge: close the fan
        face fu, lu;
        orvanemesh::snext(first, fu);
        orvanemesh::snext(last, lu);
        orvanemesh::snextself(lu);
        orvanemesh::sbond(fu, lu);
        break;
      }
    } else if (orient3d(orvanemesh::sorg(next), orvanemesh::sdest(next), lift, newpoint) >= 0.0) {
      break;
    }
    e = next;
  }
}

// Step of the growth: the cavity grows by the in-circle test across every
// edge without a subsegment whose neighbour is free of tetrahedra; the
// other edges of the cavity go to its boundary list.
void growcavity(orvanemesh &m, point newpoint, int loc, int cavitymode) {
  const bool grow = cavitymode != 0 && loc != GIVENSTAR;
  for (int64_t i = 0; i < m.surfacecavity->objectcount; i++) {
    face f = *faceat(m.surfacecavity, i);
    for (int j = 0; j < 3; j++, orvanemesh::snextself(f)) {
      face seg;
      orvanemesh::sspivot(f, seg);
      if (seg.shell == nullptr) {
        face n;
        facetint::across(f, n);
        if (n.shell != nullptr) {
          if (m.smarktested(n)) continue;  // inside the cavity
          if (grow && tetaddress(n.shell[9 + (n.shellver & 1)]) == nullptr &&
              m.incircle3d(orvanemesh::sorg(n), orvanemesh::sdest(n), orvanemesh::sapex(n),
                           newpoint) < 0.0) {
            m.smarktest(n);
            append(m.surfacecavity, n);
            continue;
          }
        } else if (loc == OUTSIDEHULL &&
                   (orvanemesh::sorg(f) == newpoint || orvanemesh::sdest(f) == newpoint)) {
          continue;  // an open side of the outside fan
        }
      }
      append(m.surfacecavityboundary, f);
    }
  }
}

// A new subface on each boundary edge (origin, destination, newpoint),
// taking over the old subface's link there; the old subface's link then
// names it.
void makenewsubfaces(orvanemesh &m, point newpoint) {
  face made;
  for (int64_t i = 0; i < m.surfacecavityboundary->objectcount; i++) {
    face *entry = faceat(m.surfacecavityboundary, i);
    entry->shellver &= ~1;
    const face o = *entry;
    point a = orvanemesh::sorg(o), b = orvanemesh::sdest(o);
    face n = newshell(m, m.subfacepool, o.shell);
    m.setshvertices(n, a, b, newpoint);
    for (point p : {a, b}) {
      if (m.pointtype(p) == PT_FACETSTEINER) m.setpointtoshellface(p, sencode(n));
    }
    const shellflipint::outeredge old = shellflipint::readouteredge(o);
    face turned = n;
    shellflipint::rebondouteredge(m, turned, old, false);
    orvanemesh::sbond1(o, n);
    made = n;
  }
  m.recentsubface = made;
  if (m.pointtype(newpoint) == PT_FACETSTEINER) {
    m.setpointtoshellface(newpoint, made.shell != nullptr ? sencode(made) : nullptr);
  }
}

// From old subface G, whose destination is the new subface's end P, rotate
// around P (FORWARD: across G's edge leaving P, else across the edge
// entering P's origin side) through the cavity; the first subface outside
// it is the new subface of the neighbouring boundary edge, or none.
face rotatetonew(orvanemesh &m, face g, point p, bool forward) {
  const int64_t limit = facetint::walklimit(m);
  for (int64_t steps = 0;; steps++) {
    if (steps > limit) facetint::walkoverrun(m, "sinsertvertex() around a cavity vertex", limit);
    face h;
    orvanemesh::snext(g, h);
    if (!forward) orvanemesh::snextself(h);
    face n;
    facetint::across(h, n);
    if (n.shell == nullptr || !m.smarktested(n)) return n;
    if (forward ? orvanemesh::sdest(n) != p : orvanemesh::sorg(n) != p) orvanemesh::sesymself(n);
    g = n;
  }
}

// Links each new subface to its neighbours along the cavity boundary.
void linknewsubfaces(orvanemesh &m, point newpoint) {
  for (int64_t i = 0; i < m.surfacecavityboundary->objectcount; i++) {
    const face o = *faceat(m.surfacecavityboundary, i);
    face n;
    orvanemesh::spivot(o, n);  // (a, b, newpoint) at version 0
    point a = orvanemesh::sorg(o), b = orvanemesh::sdest(o);
    face nb, na;
    orvanemesh::snext(n, nb);   // (b, newpoint)
    orvanemesh::snext(nb, na);  // (newpoint, a)
    if (nb.shell[nb.shellver >> 1] == nullptr) {
      face other = rotatetonew(m, o, b, true);
      if (other.shell != nullptr && facetint::findedge(other, newpoint, b)) orvanemesh::sbond(nb, other);
    }
    if (na.shell[na.shellver >> 1] == nullptr) {
      face other = rotatetonew(m, o, a, false);
      if (other.shell != nullptr && facetint::findedge(other, a, newpoint)) orvanemesh::sbond(na, other);
    }
  }
}

// The subfaces beyond the halves (b, newpoint) and (newpoint, a) of the
// flat subface FL = (a, b, newpoint).
void halves(const face &fl, face &hb, face &ha) {
  face eb, ea;
  orvanemesh::snext(fl, eb);
  orvanemesh::snext(eb, ea);
  orvanemesh::spivot(eb, hb);
  orvanemesh::spivot(ea, ha);
}

// The split of the edge (a, b) by newpoint: the flat subfaces (a, b,
// newpoint) made on it are bypassed, the subfaces beyond their two halves
// linked into a ring around each half, and a split subsegment SPLITSEG is
// replaced by two pieces. Leaves the pieces in surfacecavitysegments.
void splitedge(orvanemesh &m, point newpoint, const face &splitseg, int loc) {
  arraypool *around = m.surfacecavitysegments;
  const int64_t count = around->objectcount;
  if (count == 0 && splitseg.shell == nullptr) return;
  point a, b;
  if (splitseg.shell != nullptr) {
    a = orvanemesh::sorg(splitseg);
    b = orvanemesh::sdest(splitseg);
  } else {
    a = orvanemesh::sorg(*faceat(around, 0));
    b = orvanemesh::sdest(*faceat(around, 0));
  }

  // Each entry becomes its flat subface turned to (a, b, newpoint), or none
  // where the edge was interior to the cavity (no subsegment on it).
  for (int64_t k = 0; k < count; k++) {
    face *entry = faceat(around, k);
    face fl;
    if (facetint::findedge(*entry, a, b)) orvanemesh::spivot(*entry, fl);
    if (fl.shell != nullptr && (!facetint::findedge(fl, a, b) || orvanemesh::sapex(fl) != newpoint)) {
      fl.shell = nullptr;
    }
    *entry = fl;
  }
  // Ring order is list order. A ring that was open at a flat subface stays
  // open; a closed one (a lone subface linked to itself included) closes.
  int64_t firstflat = -1;
  for (int64_t k = 0; k < count; k++) {
    const face fl = *faceat(around, k);
    if (fl.shell == nullptr) continue;
    if (firstflat < 0) firstflat = k;
    int64_t next = k;
    do {
      next = (next + 1) % count;
    } while (faceat(around, next)->shell == nullptr);
    face hb, ha, nb, na;
    halves(fl, hb, ha);
    halves(*faceat(around, next), nb, na);
    const bool closed = fl.shell[fl.shellver >> 1] != nullptr;
    if (hb.shell != nullptr) {
      if (closed && nb.shell != nullptr) orvanemesh::sbond1(hb, nb); else orvanemesh::sdissolve(hb);
    }
    if (ha.shell != nullptr) {
      if (closed && na.shell != nullptr) orvanemesh::sbond1(ha, na); else orvanemesh::sdissolve(ha);
    }
  }
  if (firstflat >= 0 && m.pointtype(newpoint) == PT_FACETSTEINER) {
    face hb, ha;
    halves(*faceat(around, firstflat), hb, ha);
    const face &h = hb.shell != nullptr ? hb : ha;
    m.setpointtoshellface(newpoint, h.shell != nullptr ? sencode(h) : nullptr);
  }

  face pieces[2];
  if (splitseg.shell != nullptr) {
    if (loc != GIVENSTAR) m.smarktest(splitseg);
    pieces[0] = newshell(m, m.subsegmentpool, splitseg.shell);
    pieces[1] = newshell(m, m.subsegmentpool, splitseg.shell);
    pieces[0].shell[3] = a;
    pieces[0].shell[4] = newpoint;
    pieces[1].shell[3] = newpoint;
    pieces[1].shell[4] = b;
    facetint::chainbond(pieces[0], newpoint, pieces[1]);
    facetint::takeoverchain(splitseg, a, pieces[0]);
    facetint::takeoverchain(splitseg, b, pieces[1]);
    for (int64_t k = 0; k < count; k++) {
      const face fl = *faceat(around, k);
      if (fl.shell == nullptr) continue;
      face hb, ha;
      halves(fl, hb, ha);
      if (ha.shell != nullptr && facetint::findedge(ha, a, newpoint)) orvanemesh::ssbond(ha, pieces[0]);
      if (hb.shell != nullptr && facetint::findedge(hb, newpoint, b)) orvanemesh::ssbond(hb, pieces[1]);
    }
    if (m.pointtype(newpoint) == PT_SEGSTEINER) m.setpointtoshellface(newpoint, sencode(pieces[0]));
    if (m.pointtype(a) == PT_SEGSTEINER) m.setpointtoshellface(a, sencode(pieces[0]));
    if (m.pointtype(b) == PT_SEGSTEINER) m.setpointtoshellface(b, sencode(pieces[1]));
  }

  for (int64_t k = 0; k < count; k++) {
    const face fl = *faceat(around, k);
    if (fl.shell == nullptr) continue;
    if (m.recentsubface.shell == fl.shell) {
      face hb, ha;
      halves(fl, hb, ha);
      m.recentsubface = hb.shell != nullptr ? hb : ha;
    }
    m.shellfacedealloc(m.subfacepool, fl.shell);
  }
  around->restart();
  if (splitseg.shell != nullptr) {
    append(around, pieces[0]);
    append(around, pieces[1]);
  }
}

}  // namespace

int orvanemesh::sinsertvertex(point newpoint, face *hostface, face *hostsegment, int givenlocation,
                              int cavitymode, int snap) {
  if (behavior->verbose > 2) std::printf("      Insert facet point %d.\n", pointindex(newpoint));

  // The initial cavity.
  face splitseg;
  if (hostsegment != nullptr && hostsegment->shell != nullptr) {
    hostsegment->shellver = 0;
    splitseg = *hostsegment;
  }
  int loc;
  if (cavitymode == 3) {
    loc = GIVENSTAR;
    if (splitseg.shell != nullptr) spivot(splitseg, *hostface);
  } else if (splitseg.shell != nullptr) {
    spivot(splitseg, *hostface);
    loc = ONTETEDGE;
    if (hostface->shell != nullptr) {
      if (sorg(*hostface) != sorg(splitseg)) sesymself(*hostface);
      collectedgering(*this, *hostface);
    }
  } else {
    loc = givenlocation;
    if (loc == OUTSIDEHULL) {
      if (hostface->shell == nullptr) *hostface = recentsubface;
      loc = slocate(newpoint, hostface, 1, 1, snap);
    }
    switch (loc) {
      case ONTETFACE:
        smarktest(*hostface);
        append(surfacecavity, *hostface);
        break;
      case ONTETEDGE: {
        face seg;
        sspivot(*hostface, seg);
        if (seg.shell != nullptr) {
          // The edge carries a subsegment: it is split as if it were given,
          // so that no subsegment is left spanning the new vertex.
          seg.shellver = 0;
          splitseg = seg;
          if (hostsegment != nullptr) *hostsegment = seg;
          if (sorg(*hostface) != sorg(seg)) sesymself(*hostface);
        }
        collectedgering(*this, *hostface);
        break;
      }
      case OUTSIDEHULL:
        outsidefan(*this, newpoint, *hostface);
        break;
      default:
        return loc;  // ONEXISTINGVERTEX, NOTLOCATED: nothing is inserted
    }
  }

  growcavity(*this, newpoint, loc, cavitymode);
  makenewsubfaces(*this, newpoint);
  linknewsubfaces(*this, newpoint);
  splitedge(*this, newpoint, splitseg, loc);
  return loc;
}
