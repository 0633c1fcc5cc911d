// incrementalflip.cpp: orvanemesh::incrementalflip(), the Lawson flips that
// follow the split of an element by a new vertex in construction by flips.
// A vertex outside the hull grows it by flips of hull tetrahedra; weighted
// points use the lifted test, and a vertex they make redundant is removed
// by flips. Touches tetrahedra through the flips, the
// stack, cavityboundary and cavityvertices (empty again on return).
#include <cassert>
#include <cstdio>

#include "delaunay/flipint.h"
#include "frame/orvane.h"
#include "predicates/predicates.h"

// The hull tetrahedron HULLTET (version with the infinite vertex as apex,
// NEWPT opposite) and its neighbour across that face: when NEWPT sees the
// neighbour's real face the hull grows by a 3-2 or 2-3 flip. Returns the
// number of flips (0 or 1).
static long growhull(orvanemesh &m, triface *fliptets, point newpt, int outside,
                     flipconstraints *fc) {
  point *pts = reinterpret_cast<point *>(fliptets[1].tet);
  if (orient3d(pts[4], pts[5], pts[6], newpt) >= 0.0) return 0;
  triface w, side1, side2, ft[3];
  orvanemesh::enext(fliptets[1], w);
  orvanemesh::facepivot(w, side1);
  orvanemesh::eprev(fliptets[1], w);
  orvanemesh::facepivot(w, side2);
  bool reach1 = m.oppo(side1) == newpt, reach2 = m.oppo(side2) == newpt;
  if (reach1 && reach2) terminateorvane(&m, ORVANE_INTERNAL);
  if (reach1) {
    orvanemesh::esym(side1, ft[0]);
  } else if (reach2) {
    orvanemesh::facepivot(side2, ft[0]);
  } else {
    point pe = m.oppo(fliptets[1]);
    if (outside) {
      if (m.pinfected(pe)) return 0;
      m.pinfect(pe);
      point *slot;
      m.cavityvertices->newindex(reinterpret_cast<void **>(&slot));
      *slot = pe;
    }
    m.flip23(fliptets, 1, fc);
    return 1;
  }
  orvanemesh::facepivot(ft[0], ft[1]);
  orvanemesh::facepivot(ft[1], ft[2]);
  m.flip32(ft, 1, fc);
  return 1;
}

// The three tetrahedra [b,a,d,c], [b,a,c,e], [b,a,e,d] around a reflex
// edge [a,b] can be flipped 3-2 only when [a,b] crosses the triangle
// [d,c,e]. Without weights that always holds; with weights an earlier vertex
// a or b may have become redundant, lying inside the other four points, and
// the 3-2 flip would fold a tetrahedron over the other.
static bool flip32makesvalidtets(const orvanemesh &m, const triface *fliptets) {
  point pb = m.org(fliptets[0]), pa = m.dest(fliptets[0]);
  point pd = m.apex(fliptets[0]), pc = m.apex(fliptets[1]), pe = m.apex(fliptets[2]);
  return orient3d(pd, pc, pe, pa) < 0.0 && orient3d(pc, pd, pe, pb) < 0.0;
}

// The 3-2 flip of FLIPTETS would fold a tetrahedron: the end of the edge
// on the wrong side of [d,c,e] lies inside the other four points, its
// lifted point above the lower hull since NEWPT came. When that vertex has
// four tetrahedra left, the 4-1 flip removes it and it is marked
// non-regular, as the cavity construction marks such a vertex; otherwise
// the face is left, as any other face no flip can remove yet. The hull
// marks of an outside insertion share the point flag and cavityvertices
// with the star search, so they are put aside meanwhile. Returns the flips.
static long removeredundant(orvanemesh &m, const triface *fliptets, point newpt, int outside) {
  point pb = m.org(fliptets[0]), pa = m.dest(fliptets[0]);
  point pd = m.apex(fliptets[0]), pc = m.apex(fliptets[1]), pe = m.apex(fliptets[2]);
  point v = orient3d(pd, pc, pe, pa) < 0.0 ? pb : pa;
  if (v == newpt || v == m.infinitevertex) return 0;
  arraypool *hullmarks = m.cavityvertices, scratch(sizeof(point), 8);
  const int64_t marked = outside ? hullmarks->objectcount : 0;
  for (int64_t i = 0; i < marked; i++) m.puninfect(*static_cast<point *>(hullmarks->fastlookup(i)));
  m.cavityvertices = &scratch;
  m.getvertexstar(1, v, m.cavitytets, &scratch, nullptr);
  const bool degreefour = m.cavitytets->objectcount == 4;
  m.cavitytets->restart();
  scratch.restart();
  const int removed = degreefour && m.removevertexbyflips(v);
  if (removed) {
    m.getvertexstar(0, newpt, m.cavitytets, nullptr, nullptr);
    for (int64_t i = 0; i < m.cavitytets->objectcount; i++)
      m.flippush(m.lawsonstacktop, static_cast<triface *>(m.cavitytets->fastlookup(i)));
    m.cavitytets->restart();
  }
  m.cavityvertices = hullmarks;
  for (int64_t i = 0; i < marked; i++) m.pinfect(*static_cast<point *>(hullmarks->fastlookup(i)));
  if (!removed) return 0;
  if (m.behavior->verbose > 1)
    std::printf("    Point #%d is non-regular after the insertion of #%d.\n", m.pointindex(v), m.pointindex(newpt));
  m.setpointtype(v, PT_NONREGULAR);
  m.unusedpointcount--;
  m.nonregularpoints++;
  return 1;
}

long orvanemesh::incrementalflip(point newpt, int outside, flipconstraints *fc) {
  assert(newpt != nullptr && newpt != infinitevertex);
  assert(cavityboundary->objectcount == 0 && (!outside || cavityvertices->objectcount == 0));
  long flipcount = 0;
  triface fliptets[5];

  if (behavior->verbose > 2)
    std::printf("      Lawson flip (%ld faces).\n", static_cast<long>(fliprecordpool->liveitems));
  if (outside) {
    // Mark the vertices that already share an edge with newpt.
    for (badface *rec = lawsonstacktop; rec != nullptr; rec = rec->next) {
      point *pts = reinterpret_cast<point *>(rec->tetface.tet);
      for (int i = 4; i < 8; i++) {
        if (pts[i] == newpt || pts[i] == infinitevertex || pinfected(pts[i])) continue;
        pinfect(pts[i]);
        point *slot;
        cavityvertices->newindex(reinterpret_cast<void **>(&slot));
        *slot = pts[i];
      }
    }
  }

  while (lawsonstacktop != nullptr) {
    if (!flipint::popface(*this, fliptets[0])) continue;

    if (ishulltet(fliptets[0])) {
      fliptets[0].ver = epivot[fliptets[0].ver];
      fsym(fliptets[0], fliptets[1]);
      flipcount += growhull(*this, fliptets, newpt, outside, fc);
      continue;
    }

    fsym(fliptets[0], fliptets[1]);
    if (ishulltet(fliptets[1]) || marktested(fliptets[1])) continue;
    point *pts = reinterpret_cast<point *>(fliptets[1].tet);
    double sign;
    if (behavior->weighted) {
      sign = orient4d(pts[4], pts[5], pts[6], pts[7], newpt, pts[4][3], pts[5][3], pts[6][3],
                      pts[7][3], newpt[3]);
      if (sign == 0.0) sign = symbolicperturbation(pts[4], pts[5], pts[6], pts[7], newpt);
    } else {
      sign = inspheresign(pts[4], pts[5], pts[6], pts[7], newpt);
      if (sign == 0.0) sign = symbolicperturbation(pts[4], pts[5], pts[6], pts[7], newpt);
    }
    if (sign >= 0.0) {
      marktest(fliptets[1]);
      triface *slot;
      cavityboundary->newindex(reinterpret_cast<void **>(&slot));
      *slot = fliptets[1];
      continue;
    }

    point pe = oppo(fliptets[1]);
    double ori = 0.0;
    int i;
    for (i = 0; i < 3; i++) {
      ori = orient3d(org(fliptets[0]), dest(fliptets[0]), newpt, pe);
      if (ori <= 0.0) break;
      enextself(fliptets[0]);
    }
    if (i == 3) {
      flip23(fliptets, 0, fc);
      flipcount++;
      continue;
    }
    esymself(fliptets[0]);
    int n = flipint::edgestar(fliptets);
    if (n == 3) {
      if (behavior->weighted && !flip32makesvalidtets(*this, fliptets)) {
        flipcount += removeredundant(*this, fliptets, newpt, outside);
        continue;
      }
      flip32(fliptets, 0, fc);
      flipcount++;
    } else if (n == 4 && ori == 0.0) {
      flipint::flip44(*this, fliptets, fc);
      flipcount++;
    }
  }

  for (int k = 0; k < static_cast<int>(cavityboundary->objectcount); k++)
    unmarktest(*static_cast<triface *>(cavityboundary->lookup(k)));
  cavityboundary->restart();
  if (outside) {
    for (int k = 0; k < static_cast<int>(cavityvertices->objectcount); k++)
      puninfect(*static_cast<point *>(cavityvertices->lookup(k)));
    cavityvertices->restart();
  }
  assert(lawsonstacktop == nullptr);  // keeps M7: the marks above are cleared
  return flipcount;
}
