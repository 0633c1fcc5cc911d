// insertpoint.cpp: orvanemesh::insertpoint() and insertpoint_abort(), one
// Bowyer-Watson insertion: locate, form the cavity, check it, and replace it by
// the tetrahedra that join the new vertex to the cavity's boundary faces.
// Touches the tet pool, the cavity work lists, tet and point marks, point links.
//
// The steps for the subfaces and subsegments at the cavity are in
// insertpointshell.cpp (insertpointint.h); a mesh without them never runs one.
//
// Work lists during one insertion (all empty before and after, except after a
// cavityonly insertion, whose caller finishes them):
//   cavityoldtets   the cavity tetrahedra, each infected;
//   cavityboundary  one handle per boundary face, naming the tetrahedron
//                   outside the cavity in the canonical version of that face
//                   (epivot: a face through the infinite vertex has it as apex);
//   cavitytets      growth queue, then the faces kept by validation, then the
//                   faces between new tetrahedra (queueforflips 2);
//   cavityvertices  vertices near or in the cavity for the point checks.
// A tested tetrahedron that is not infected lies outside, next to the cavity.

#include <cassert>
#include <cmath>
#include <cstdio>

#include "delaunay/insertpointint.h"
#include "frame/behavior.h"
#include "frame/orvane.h"
#include "mesh/orvanemesh.h"
#include "predicates/predicates.h"

namespace {

// The neighbour across face F of TET in the canonical version of that face.
inline triface neighbouracross(tetrahedron tet, int f) {
  uintptr_t link = reinterpret_cast<uintptr_t>(tet[f]);
  return triface(reinterpret_cast<tetrahedron>(link & ~static_cast<uintptr_t>(15)),
                 orvanemesh::epivot[link & 15]);
}

inline double distance(const double *a, const double *b) {
  double dx = a[0] - b[0], dy = a[1] - b[1], dz = a[2] - b[2];
  return std::sqrt(dx * dx + dy * dy + dz * dz);
}

}  // namespace

// Turns the handle T to a tetrahedron of vertex V with V as its origin.
static void tetatvertex(const orvanemesh &m, point v, triface &t) {
  decode(m.pointtotet(v), t);
  for (t.ver = 0; t.ver < 12; t.ver++) {
    if (m.org(t) == v) return;
  }
  t.ver = 11;
}

// A weighted point whose lifted point lies above the lower hull is not
// regular. Two points at one place are compared by their heights directly: the
// lifted test would tie and its perturbation cannot break a tie of that kind.
static bool notregular(orvanemesh &m, point newpoint, const triface &t, int loc) {
  if (loc == ONEXISTINGVERTEX) return newpoint[3] > m.org(t)[3];
  if (m.ishulltet(t)) return false;
  point c[4];
  for (int i = 0; i < 4; i++) c[i] = static_cast<point>(t.tet[4 + i]);
  double v = orient4d(c[0], c[1], c[2], c[3], newpoint, c[0][3], c[1][3], c[2][3], c[3][3],
                      newpoint[3]);
  if (v == 0.0) v = m.symbolicperturbation(c[0], c[1], c[2], c[3], newpoint);
  return v > 0.0;
}

// The cavity given by the location alone.
static void initialcavity(orvanemesh &m, triface *searchtet, int loc) {
  if (loc == INSIDETET || loc == OUTSIDEHULL) {
    m.infect(*searchtet);
    appendtet(m.cavityoldtets, *searchtet);
    for (int f = 0; f < 4; f++) appendtet(m.cavityboundary, neighbouracross(searchtet->tet, f));
  } else if (loc == ONTETFACE) {
    triface nb;
    m.fsym(*searchtet, nb);
    int f0 = searchtet->ver & 3, f1 = nb.ver & 3;
    for (int f = 0; f < 4; f++) {
      if (f != f0) appendtet(m.cavityboundary, neighbouracross(searchtet->tet, f));
    }
    for (int f = 0; f < 4; f++) {
      if (f != f1) appendtet(m.cavityboundary, neighbouracross(nb.tet, f));
    }
    m.infect(nb);
    appendtet(m.cavityoldtets, nb);
    m.infect(*searchtet);
    appendtet(m.cavityoldtets, *searchtet);
  } else if (loc == ONTETEDGE) {
    triface t = *searchtet;
    do {
      triface side;
      m.enextesym(t, side);  // the face opposite the edge's origin
      appendtet(m.cavityboundary, neighbouracross(t.tet, side.ver & 3));
      m.eprevesym(t, side);  // the face opposite its destination
      appendtet(m.cavityboundary, neighbouracross(t.tet, side.ver & 3));
      m.infect(t);
      appendtet(m.cavityoldtets, t);
      m.facepivotself(t);
    } while (t.tet != searchtet->tet);
  } else if (loc == GIVENSTAR) {
    eachtet(m.cavityoldtets, [&](const triface &t) {
      for (int f = 0; f < 4; f++) {
        triface nb = neighbouracross(t.tet, f);
        if (!m.infected(nb)) appendtet(m.cavityboundary, nb);
      }
    });
  }
}

// What the cavity test of one insertion reads from the mesh, read once: a
// store to a flag word may alias any member, so members read inside the loop
// would be loaded again after every mark.
struct cavitytest {
  orvanemesh &m;
  point newpoint, infinite;
  bool weighted, carved;
  cavitytest(orvanemesh &mesh, point p)
      : m(mesh), newpoint(p), infinite(mesh.infinitevertex), weighted(mesh.behavior->weighted != 0),
        carved(mesh.carvedmesh != 0) {}
};

// A tetrahedron joins the cavity when the point lies inside its
// circumsphere (below its lifted plane with -w); a hull tetrahedron when the
// point lies beyond its hull face, ties broken through the real neighbour.
// Flattened: the predicates' filters inline here, their exact stages stay
// out of line; 2% fewer instructions on 1e5 random points.
__attribute__((flatten)) static inline bool incavity(const cavitytest &ct, tetrahedron tet) {
  orvanemesh &m = ct.m;
  const point newpoint = ct.newpoint;
  point c0 = static_cast<point>(tet[4]), c1 = static_cast<point>(tet[5]);
  point c2 = static_cast<point>(tet[6]), c3 = static_cast<point>(tet[7]);
  if (c3 != ct.infinite) {
    double v;
    if (ct.weighted) {
      v = orient4d(c0, c1, c2, c3, newpoint, c0[3], c1[3], c2[3], c3[3], newpoint[3]);
    } else {
      v = inspheresign(c0, c1, c2, c3, newpoint);
    }
    if (v == 0.0) v = m.symbolicperturbation(c0, c1, c2, c3, newpoint);
    return v < 0.0;
  }
  if (!ct.carved) {
    double o = orient3d(c0, c1, c2, newpoint);
    if (o != 0.0) return o < 0.0;
  }
  triface real = neighbouracross(tet, 3);
  if (m.infected(real)) return true;
  if (m.marktested(real)) return false;
  point r0 = static_cast<point>(real.tet[4]), r1 = static_cast<point>(real.tet[5]);
  point r2 = static_cast<point>(real.tet[6]), r3 = static_cast<point>(real.tet[7]);
  double v = ct.weighted
                 ? m.orient4d_s(r0, r1, r2, r3, newpoint, r0[3], r1[3], r2[3], r3[3], newpoint[3])
                 : m.insphere_s(r0, r1, r2, r3, newpoint);
  return v < 0.0;
}

// Bowyer-Watson growth from the faces of the initial cavity.
static void growcavity(orvanemesh &m, point newpoint) {
  arraypool *swap = m.cavitytets;
  m.cavitytets = m.cavityboundary;
  m.cavityboundary = swap;
  const cavitytest ct(m, newpoint);
  tetcursor queue(m.cavitytets), outside(m.cavityboundary), inside(m.cavityoldtets);
  while (queue.more()) {
    const triface t = queue.take();
    const int marks = m.tetflags(t.tet);
    if (marks & 1) continue;  // infected: in the cavity already
    if (marks & 2) {          // tested, not infected: outside
      outside.push(t);
      continue;
    }
    m.settetflags(t.tet, marks | 2);
    // Should T join, its neighbours' marks are read at once: their records
    // are fetched now, so that the misses overlap the cavity test.
    for (int f = 0; f < 4; f++) {
      tetrahedron n = tetaddress(t.tet[f]);
      __builtin_prefetch(n + 4);
      __builtin_prefetch(n + 11);
    }
    if (incavity(ct, t.tet)) {
      // Neighbours already in the cavity would only be skipped when taken;
      // the one across the entry's face, which queued T, is always among them.
      assert(m.tetflags(neighbouracross(t.tet, t.ver & 3).tet) & 1);
      for (int f = 0; f < 4; f++) {
        const triface nb = neighbouracross(t.tet, f);
        if (!(m.tetflags(nb.tet) & 1)) queue.push(nb);
      }
      m.settetflags(t.tet, marks | 3);
      inside.push(t);
    } else {
      outside.push(t);
    }
  }
  outside.flush();
  inside.flush();
  queue.flush();
  m.cavitytets->restart();
}

// With -c the mesh stays the convex hull of its points after carving, and
// later walks and cavities count on it. The new hull is the hull of the old
// one and the point when the cavity takes exactly the hull tetrahedra whose
// faces the point sees from outside. A Steiner point rounded a hair inside
// a hull facet or segment would dent the hull instead (the hull tetrahedra
// at its face or edge start in the cavity), and one rounded outside may see
// a hull face that the cavity must keep for its subface. True when either
// happens: a hull tetrahedron in the cavity sees the point from inside, or
// one just outside it sees it from outside.
static bool breakshull(orvanemesh &m, point newpoint) {
  auto side = [&](const triface &t) {
    point c0 = static_cast<point>(t.tet[4]), c1 = static_cast<point>(t.tet[5]), c2 = static_cast<point>(t.tet[6]);
    return orient3d(c0, c1, c2, newpoint);
  };
  for (int64_t i = 0; i < m.cavityoldtets->objectcount; i++) {
    const triface t = tetat(m.cavityoldtets, i);
    if (m.ishulltet(t) && side(t) > 0.0) return true;
  }
  for (int64_t i = 0; i < m.cavityboundary->objectcount; i++) {
    const triface t = tetat(m.cavityboundary, i);
    if (m.ishulltet(t) && side(t) < 0.0) return true;
  }
  return false;
}

// Cuts tetrahedra off the cavity until the point sees every boundary
// face from inside. Returns the number of tetrahedra cut.
static int validatecavity(orvanemesh &m, point newpoint, const insertvertexflags *flags) {
  int cutcount = 0;
  const double tol = m.behavior->tolerance;
  if (flags->respectboundary && (m.segmentsbonded || m.subfacesbonded)) {
    cutcount = insertshell::respectboundary(m, newpoint);
  }
  for (int64_t i = 0; i < m.cavityboundary->objectcount; i++) {
    triface t = tetat(m.cavityboundary, i);
    triface n;
    m.fsym(t, n);
    if (!m.infected(n)) {
      m.unmarktest(t);  // stale: the tetrahedron behind was cut already
      continue;
    }
    point a = m.org(t), b = m.dest(t), c = m.apex(t);
    bool cut;
    if (c == m.infinitevertex) {
      cut = false;
    } else if (m.ishulltet(n)) {
      cut = true;
    } else {
      face sub;
      m.tspivot(n, sub);
      if (sub.shell != nullptr) {
        double o = orient3dfast(a, b, c, newpoint);
        double len = distance(b, a) * distance(c, b) * distance(a, c);
        cut = std::fabs(o) / len < tol || !(orient3d(a, b, c, newpoint) > 0.0);
      } else {
        cut = !(orient3d(a, b, c, newpoint) > 0.0);
      }
    }
    if (!cut) {
      appendtet(m.cavitytets, t);
      continue;
    }
    cutcount++;
    insertshell::cuttet(m, n, n.ver & 3);
    m.unmarktest(t);
  }

  if (cutcount > 0) {
    m.cavityboundary->restart();
    for (int64_t i = 0; i < m.cavitytets->objectcount; i++) {
      triface t = tetat(m.cavitytets, i);
      triface n;
      m.fsym(t, n);
      if (m.infected(n)) {
        appendtet(m.cavityboundary, t);
      } else {
        m.unmarktest(t);
      }
    }
    int64_t kept = 0;
    for (int64_t i = 0; i < m.cavityoldtets->objectcount; i++) {
      triface t = tetat(m.cavityoldtets, i);
      if (m.infected(t)) tetat(m.cavityoldtets, kept++) = t;
    }
    m.cavityoldtets->objectcount = kept;
  }
  m.cavitytets->restart();
  return cutcount;
}

// In a boundary mesh (-p or -r) a point too close to a vertex of
// its element is rejected (or, with -M for input points, inserted after a
// warning); with rejectmask bit 4 one inside half the size of such a
// vertex. Returns 0 to go on.
static int checknearvertices(orvanemesh &m, point newpoint, triface *searchtet, int loc,
                             insertvertexflags *flags) {
  triface t = *searchtet;
  auto add = [&](point v) {
    if (v == m.infinitevertex) return;
    void *slot;
    m.cavityvertices->newindex(&slot);
    *static_cast<point *>(slot) = v;
  };
  if (loc == OUTSIDEHULL) {
    add(m.org(t));
    add(m.dest(t));
    add(m.apex(t));
  } else if (loc == INSIDETET) {
    for (int i = 0; i < 4; i++) add(static_cast<point>(t.tet[4 + i]));
  } else if (loc == ONTETFACE) {
    for (int i = 0; i < 4; i++) add(static_cast<point>(t.tet[4 + i]));
    triface nb;
    m.fsym(t, nb);
    add(m.oppo(nb));
  } else if (loc == ONTETEDGE) {
    add(m.org(t));
    add(m.dest(t));
    do {
      add(m.apex(t));
      m.facepivotself(t);
    } while (t.tet != searchtet->tet);
  }

  int result = 0;
  for (int64_t i = 0; i < m.cavityvertices->objectcount; i++) {
    point v = *static_cast<point *>(m.cavityvertices->fastlookup(i));
    double d = distance(newpoint, v);
    if (d < m.tooclosedistance) {
      enum verttype type = m.pointtype(newpoint);
      if (type == PT_SEGSTEINER || type == PT_FACETSTEINER || type == PT_VOLSTEINER ||
          !m.behavior->nomergevertices) {
        tetatvertex(m, v, *searchtet);
        result = TOOCLOSETOVERTEX;
        break;
      }
      if (!m.behavior->quiet) {
        printf("Warning:  Two points, %d and %d, are very close.\n", m.pointindex(newpoint),
               m.pointindex(v));
        printf("  Creating a very short edge (len = %g) (< %g).\n", d, m.tooclosedistance);
        printf("  You may try a smaller tolerance (-T) (current is %g)\n", m.behavior->tolerance);
        printf("  to avoid this warning.\n");
      }
      break;
    }
    if ((flags->rejectmask & 4) && d < 0.5 * v[m.metricslot]) {
      tetatvertex(m, v, *searchtet);
      result = INVERTEXBALL;
      break;
    }
  }
  m.cavityvertices->restart();
  return result;
}

// Lists the vertices of the cavity tetrahedra, each once.
static void collectcavityvertices(orvanemesh &m, point newpoint, insertvertexflags *flags) {
  eachtet(m.cavityoldtets, [&](const triface &t) {
    for (int k = 4; k < 8; k++) {
      point v = static_cast<point>(t.tet[k]);
      if (v == m.infinitevertex || m.pinfected(v)) continue;
      m.pinfect(v);
      void *slot;
      m.cavityvertices->newindex(&slot);
      *static_cast<point *>(slot) = v;
    }
  });
  for (int64_t i = 0; i < m.cavityvertices->objectcount; i++) {
    point v = *static_cast<point *>(m.cavityvertices->fastlookup(i));
    m.puninfect(v);
    if (flags->findnearest) {
      double d = distance(newpoint, v);
      if (i == 0 || d < flags->nearestdistance) {
        flags->nearestdistance = d;
        flags->nearestvertex = v;
      }
    }
  }
}

// A boundary edge of a cavity joins two boundary faces, or four or more
// where the cavity meets itself at the edge (gluebyturning). Only
// inconsistent signs, as plain arithmetic (-X) may give, make a cavity whose
// boundary is not a closed surface; the mesh cannot be mended then.
[[noreturn]] static void nonmanifold(orvanemesh &m) { terminateorvane(&m, ORVANE_INTERNAL); }

// An edge-table entry whose two faces are paired keeps its origin with the
// low address bit set (point records are 8-byte aligned): it matches no face
// any more, but a third face at the same edge still recognises it.
inline point tagged(point p) { return reinterpret_cast<point>(reinterpret_cast<uintptr_t>(p) | 1u); }
inline point untagged(point p) {
  return reinterpret_cast<point>(reinterpret_cast<uintptr_t>(p) & ~static_cast<uintptr_t>(1));
}

// T turned to the version with origin O, destination D and opposite corner
// X; false when its tetrahedron has none.
static bool turnto(const orvanemesh &m, triface &t, point o, point d, point x) {
  return m.turntoedge(t, o, d) && m.oppo(t) == x;
}

// The gluing of the new tetrahedra by turning around each boundary edge
// through the old cavity, for a cavity whose boundary meets itself at an
// edge (more than two boundary faces share it, as where two parts of a
// carved domain touch along an edge): the edge table pairs those faces in
// arbitrary order, while the turn pairs each face with the one beyond the
// cavity tetrahedra next to it, as the mesh had them. The old tetrahedra
// are still infected and linked to the outside ones, whose links already
// name the new tetrahedra.
[[gnu::noinline]] static void gluebyturning(orvanemesh &m, point newpoint) {
  const int64_t limit = m.tetpool->liveitems + 1;
  eachtet(m.cavityoldtets, [&](const triface &old) {
    for (int f = 0; f < 4; f++) {
      triface face(old.tet, f), outside;
      orvanemesh::fsym(face, outside);
      if (m.infected(outside)) continue;
      for (int j = 0; j < 3; j++, m.enextself(face)) {
        const point o = m.org(face), d = m.dest(face);
        triface mine;
        orvanemesh::fsym(outside, mine);  // the new tetrahedron on this face
        triface spin = face;
        int64_t steps = 0;
        do {
          orvanemesh::facepivotself(spin);
          if (++steps > limit) nonmanifold(m);
        } while (m.infected(spin));
        triface theirs;
        orvanemesh::fsym(spin, theirs);  // the new tetrahedron beyond the turn
        if (!turnto(m, mine, o, d, newpoint) || !turnto(m, theirs, d, o, newpoint)) nonmanifold(m);
        triface a, b;
        m.esym(mine, a);
        m.esym(theirs, b);
        orvanemesh::bond(a, b);
      }
    }
  });
}

// Fills the cavity: one new tetrahedron per boundary face, glued to the outside
// tetrahedron there and to its new neighbours. Two new tetrahedra meet at the
// face through a boundary edge and the new point; the edge is found in a table
// of the boundary edges rather than by turning around it through the cavity,
// which made the whole construction about 5% faster on 1e6 random points.
// Returns the number of new hull tetrahedra.
static int64_t fillcavity(orvanemesh &m, point newpoint, insertvertexflags *flags) {
  arraypool *const boundary = m.cavityboundary;
  const int64_t nfaces = boundary->objectcount;
  const point infinite = m.infinitevertex;
  const int attribs = m.tetattribcount;
  const bool volumebound = m.behavior->variablevolume != 0;
  const int pointlink = m.pointsimplexindex;
  int64_t newhull = 0;
  triface newtet;
  eachtet(boundary, [&](triface &entry) {  // [a,b,c,x] outside
    const tetrahedron outer = entry.tet;
    m.settetflags(outer, m.tetflags(outer) & ~2);
    triface old;
    m.fsym(entry, old);  // the cavity tetrahedron across the face
    const point a = m.org(entry), b = m.dest(entry), c = m.apex(entry);
    const bool hull = c == infinite;
    newhull += hull;
    // [b,a,c,newpoint] in version 11, or [a,b,newpoint,inf] turned to
    // [b,a,inf,newpoint] (version 2); chosen without a branch.
    const tetrahedron tet = m.newtetrecord(volumebound);
    tet[4] = hull ? a : b;
    tet[5] = hull ? b : a;
    tet[6] = hull ? newpoint : c;
    tet[7] = hull ? infinite : newpoint;
    newtet.tet = tet;
    newtet.ver = hull ? 2 : 11;
    m.bond(newtet, entry);
    for (int k = 0; k < attribs; k++) m.settetattribute(tet, k, m.tetattribute(old.tet, k));
    if (volumebound) m.setvolumebound(tet, m.volumebound(old.tet));
    entry = newtet;  // [b,a,c,newpoint]: the boundary face seen from inside
  });
  m.starttet = newtet;
  setrecptr(newpoint, pointlink, encode(newtet));

  // A table of at least four slots per boundary edge (3 nfaces / 2 edges).
  size_t capacity = 64;
  while (capacity < static_cast<size_t>(6 * nfaces)) capacity <<= 1;
  if (m.cavityedges.size() < capacity) m.cavityedges.resize(capacity, {nullptr, nullptr, {}, 0});
  const size_t mask = capacity - 1;
  const uint32_t stamp = ++m.cavityedgestamp;
  if (stamp == 0) {  // the stamps wrapped around: forget every old entry
    for (orvanemesh::cavityedge &e : m.cavityedges) e.stamp = 0;
    m.cavityedgestamp = 1;
  }
  const uint32_t now = m.cavityedgestamp;
  orvanemesh::cavityedge *table = m.cavityedges.data();
  const bool queuefaces = flags->queueforflips == 2;
  tetcursor between(m.cavitytets);
  // Where the partner's link goes when the edge is new: nowhere that is read.
  void *scratch = nullptr;
  int64_t glued = 0;
  bool tangled = false;

  eachtet(boundary, [&](const triface &entry) {
    triface nt = entry;
    for (int j = 0; j < 3; j++) {
      const point o = m.org(nt), d = m.dest(nt);
      triface side;
      m.esym(nt, side);  // the face through the edge [o,d] and newpoint
      // The neighbour holds the same edge directed the other way; the hash
      // is symmetric, so one probe finds it or the slot for this one.
      uintptr_t key = reinterpret_cast<uintptr_t>(o) + reinterpret_cast<uintptr_t>(d);
      size_t slot = static_cast<size_t>((key * 0x9e3779b97f4a7c15ull) >> 24) & mask;
      while (table[slot].stamp == now && !(table[slot].org == d && table[slot].dest == o)) {
        // The same edge met a third time (its first two faces paired, the
        // origin kept tagged) or the same directed edge twice.
        const point eo = table[slot].org;
        if ((untagged(eo) == o && table[slot].dest == d) || (eo == tagged(d) && table[slot].dest == o)) {
          tangled = true;
        }
        slot = (slot + 1) & mask;
      }
      orvanemesh::cavityedge &e = table[slot];
      // Either the partner is here and the two faces are bonded as bond()
      // does, or the slot takes this face. Half of the edges go each way, so
      // both outcomes are written without a branch: the links of a new edge
      // are a null one (the face is still open) and one into SCRATCH; a used
      // entry keeps its stamp and its origin tagged, so nothing matches it
      // but a third face at the edge notices it.
      const bool found = e.stamp == now;
      const triface partner = e.side;
      const tetrahedron mine = encode2(partner.tet, orvanemesh::bondtbl[side.ver][partner.ver]);
      const tetrahedron theirs = encode2(side.tet, orvanemesh::bondtbl[partner.ver][side.ver]);
      side.tet[side.ver & 3] = found ? mine : nullptr;
      // (an address only: an unused entry names no tetrahedron)
      const uintptr_t link = reinterpret_cast<uintptr_t>(partner.tet) + sizeof(void *) * (partner.ver & 3);
      void **target = found ? reinterpret_cast<void **>(link) : &scratch;
      *target = theirs;
      glued += found;
      if (queuefaces && found) between.push(partner);
      e.org = found ? tagged(o) : o;
      e.dest = d;
      e.side = side;
      e.stamp = now;
      setrecptr(o, pointlink, encode(nt));
      m.enextself(nt);
    }
  });
  between.flush();
  if (2 * glued != 3 * nfaces) nonmanifold(m);
  if (tangled) gluebyturning(m, newpoint);
  return newhull;
}

// The new point's first size value, from the mesh's own vertices or
// from the background mesh.
static void assignpointsize(orvanemesh &m, point newpoint, triface *searchtet, int loc) {
  if (m.metricsize == 0) return;
  if (m.backgroundmesh == nullptr) {
    newpoint[m.metricslot] = m.getpointmeshsize(newpoint, searchtet, loc);
    return;
  }
  triface bgtet;
  decode(m.pointtobackgroundtet(m.org(*searchtet)), bgtet);
  int bgloc = m.backgroundmesh->scoutpoint(newpoint, &bgtet, 0);
  if (bgloc != OUTSIDEHULL) {
    newpoint[m.metricslot] = m.backgroundmesh->getpointmeshsize(newpoint, &bgtet, bgloc);
    m.setpointtobackgroundtet(newpoint, encode(bgtet));
  }
}

int orvanemesh::insertpoint(point newpoint, triface *searchtet, face *onsubface, face *onsegment,
                            insertvertexflags *flags) {
  if (behavior->verbose > 2) printf("      Insert point %d\n", pointindex(newpoint));
  face nosubface;
  if (onsubface == nullptr) onsubface = &nosubface;
  const bool formwithsegment = onsegment != nullptr;
  const bool shells = segmentsbonded || subfacesbonded;

  // Location.
  int loc;
  if (searchtet->tet == nullptr) {
    if (!behavior->weighted) {
      randomsample(newpoint, searchtet);
    } else {
      *searchtet = starttet;
    }
    loc = locate(newpoint, searchtet);
  } else if (flags->location == OUTSIDEHULL) {
    loc = locate(newpoint, searchtet);
  } else {
    loc = flags->location;
  }
  flags->location = loc;

  // Regularity.
  if (behavior->weighted && loc != OUTSIDEHULL && notregular(*this, newpoint, *searchtet, loc)) {
    flags->location = NOTREGULAR;
    return 0;
  }
  // The initial cavity.
  if (loc == ONEXISTINGVERTEX) return 0;
  initialcavity(*this, searchtet, loc);
  if (flags->splitboundary) insertshell::initialsurface(*this, loc, onsubface, onsegment);

  // Size.
  if (flags->assignsize) assignpointsize(*this, newpoint, searchtet, loc);

  // Bowyer-Watson growth.
  if (flags->cavitybyinsphere) growcavity(*this, newpoint);
  // 7, 8. The cavity's subsegments and subfaces; encroachment.
  if (shells) {
    int reason = segmentsbonded ? insertshell::collectsegments(*this, newpoint, flags) : 0;
    if (reason == 0 && subfacesbonded) reason = insertshell::collectsubfaces(*this, newpoint, flags);
    if (reason != 0) {
      insertpoint_abort(onsegment, flags);
      flags->location = reason;
      return 0;
    }
  }

  // A refinement point outside the hull.
  if (loc == OUTSIDEHULL && flags->refinetarget) {
    insertpoint_abort(onsegment, flags);
    flags->location = OUTSIDEHULL;
    return 0;
  }
  // The surface cavity grows.
  if (flags->splitboundary && surfacecavity != nullptr && surfacecavity->objectcount > 0) {
    insertshell::growsurface(*this, newpoint);
  }
  // Validation.
  if (flags->validatecavity && validatecavity(*this, newpoint, flags) > 0) {
    int reason = 0;
    if (cavityoldtets->objectcount == 0) {
      reason = TARGETNOTINCAVITY;
    } else if (flags->splitboundary && surfacecavity != nullptr) {
      reason = insertshell::recheckssurface(*this, loc, onsubface, onsegment);
    }
    if (reason != 0) {
      insertpoint_abort(onsegment, flags);
      flags->location = reason;
      return 0;
    }
  }
  // A point that would break the convex hull kept by -c is refused.
  if (exteriorkept && breakshull(*this, newpoint)) {
    insertpoint_abort(onsegment, flags);
    flags->location = TARGETNOTINCAVITY;
    return 0;
  }
  // The refinement target must still be in the cavity.
  if ((flags->refinetarget == 1 && !infected(flags->targettet)) ||
      (flags->refinetarget == 2 && !smarktested(flags->targetsubface))) {
    insertpoint_abort(onsegment, flags);
    flags->location = TARGETNOTINCAVITY;
    return 0;
  }
  // Near vertices. A rebuilt mesh (-r) is a boundary mesh as much as a
  // PLC's: its splits must meet the same too-close stop, or a size bound
  // below the tolerance splits on for ever. The cavity retriangulation of
  // facet recovery clears the PLC switch (never set with -r) to skip it.
  if ((behavior->plc || behavior->refine) && loc != GIVENSTAR) {
    int reason = checknearvertices(*this, newpoint, searchtet, loc, flags);
    if (reason != 0) {
      insertpoint_abort(onsegment, flags);
      flags->location = reason;
      return 0;
    }
  }
  // Cavity vertices.
  const bool collect = behavior->weighted || flags->cavityonly || flags->findnearest;
  if (collect) collectcavityvertices(*this, newpoint, flags);
  if (flags->cavityonly) {
    eachtet(cavityoldtets, [&](const triface &t) { unmarktest(t); });
    eachtet(cavityboundary, [&](const triface &t) { unmarktest(t); });
    cavitytets->restart();
    if (cavitysegments != nullptr) cavitysegments->restart();
    if (cavitysubfaces != nullptr) cavitysubfaces->restart();
    return 1;
  }
  // Classification of the cavity's subsegments and subfaces.
  if (shells) insertshell::classify(*this, flags);

  // 16, 17. New tetrahedra.
  const int64_t newhull = ::fillcavity(*this, newpoint, flags);
  hullfacecount += newhull;
  // Re-bonding of subfaces and subsegments, the split of the surface.
  const bool splits = onsubface->shell != nullptr || (onsegment != nullptr && onsegment->shell != nullptr);
  if (shells || splits) {
    insertshell::rebond(*this, newpoint, onsubface, onsegment, formwithsegment, flags);
  }

  // Vertices no new tetrahedron uses are no longer regular.
  if (behavior->weighted) {
    for (int64_t i = 0; i < cavityvertices->objectcount; i++) {
      point v = *static_cast<point *>(cavityvertices->fastlookup(i));
      triface t;
      decode(pointtotet(v), t);
      if (!infected(t)) continue;
      if (behavior->verbose > 1) {
        printf("    Point #%d is non-regular after the insertion of #%d.\n", pointindex(v),
               pointindex(newpoint));
      }
      setpointtype(v, PT_NONREGULAR);
      nonregularpoints++;
    }
  }
  // Queues: the entries are the new tetrahedra now.
  if (flags->queuemask & 3) insertshell::queueshells(*this, formwithsegment, flags);
  if (flags->queuemask & 4) {
    eachtet(cavityboundary, [&](triface &t) { enqueuetetrahedron(&t); });
  }

  // The old tetrahedra die.
  {
    const point infinite = infinitevertex;
    int64_t oldhull = 0;
    eachtet(cavityoldtets, [&](const triface &t) {
      tetrahedron tet = t.tet;
      oldhull += tet[7] == infinite;
      tetrahedrondealloc(tet);
    });
    hullfacecount -= oldhull;
  }
  // The replaced subfaces and the split subsegment.
  if (splits) insertshell::releasesurface(*this, onsegment);
  // Lawson stack.
  if (flags->queueforflips) {
    eachtet(cavityboundary, [&](triface &t) { flippush(lawsonstacktop, &t); });
    if (flags->queueforflips == 2) {
      eachtet(cavitytets, [&](triface &t) { flippush(lawsonstacktop, &t); });
    }
  }
  // Empty the lists.
  cavityoldtets->restart();
  cavityboundary->restart();
  cavitytets->restart();
  cavityvertices->restart();
  if (cavitysegments != nullptr) cavitysegments->restart();
  if (cavitysubfaces != nullptr) cavitysubfaces->restart();
  if (lostsegments != nullptr) lostsegments->restart();
  if (lostsubfaces != nullptr) lostsubfaces->restart();
  if (splits) {
    surfacecavity->restart();
    surfacecavityboundary->restart();
    surfacecavitysegments->restart();
  }
  return 1;
}

void orvanemesh::insertpoint_abort(face *onsegment, insertvertexflags *flags) {
  eachtet(cavityoldtets, [&](const triface &t) {
    uninfect(t);
    unmarktest(t);
  });
  eachtet(cavityboundary, [&](const triface &t) { unmarktest(t); });
  cavitytets->restart();
  cavityboundary->restart();
  cavityoldtets->restart();
  if (cavitysegments != nullptr) cavitysegments->restart();
  if (cavitysubfaces != nullptr) cavitysubfaces->restart();
  if (flags->splitboundary) {
    if (onsegment != nullptr && onsegment->shell != nullptr) sunmarktest(*onsegment);
    if (surfacecavity != nullptr) {
      for (int64_t i = 0; i < surfacecavity->objectcount; i++) {
        sunmarktest(*static_cast<face *>(surfacecavity->fastlookup(i)));
      }
      surfacecavity->restart();
    }
    if (surfacecavitysegments != nullptr) surfacecavitysegments->restart();
  }
}

