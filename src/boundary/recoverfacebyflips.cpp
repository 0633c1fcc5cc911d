// recoverfacebyflips.cpp: orvanemesh::recoverfacebyflips(), a missing
// triangle whose three edges are mesh edges made a face by flips alone: the
// edges of the tetrahedra around each side that cross the triangle are
// removed one at a time, and the search starts over after each removal. A
// volume Steiner point found inside the triangle is taken into the facet
// instead. Touches tetrahedra through the flips, and the subfaces and
// Steiner lists when a point is taken in; ends the run on a PLC error
// (code 3) or an impossible configuration (code 2).
//
// The infinite vertex never enters an orientation or intersection test:
// tetrahedra around a side whose crossing edge has it are passed.

#include <cstdio>

#include "boundary/cdtint.h"
#include "predicates/predicates.h"

// Volume Steiner point P inside subface SUB becomes a vertex of its facet:
// SUB is split around it and its pieces wait on pendingsubfaces.
static void takeintofacet(orvanemesh &m, point p, face *sub) {
  m.setpointtype(p, PT_FACETSTEINER);
  m.sinsertvertex(p, sub, nullptr, ONTETFACE, 0, 0);
  cdt::push(m.pendingsteinerpoints, p);
  m.steinersonfacets++;
  m.steinersinside--;
  for (int64_t i = 0; i < m.surfacecavityboundary->objectcount; i++) {
    face old = cdt::at<face>(m.surfacecavityboundary, i), made;
    orvanemesh::spivot(old, made);
    if (made.shell != nullptr && !orvanemesh::isdeadshell(made.shell)) cdt::push(m.pendingsubfaces, made);
  }
  for (int64_t i = 0; i < m.surfacecavity->objectcount; i++) {
    m.shellfacedealloc(m.subfacepool, cdt::at<face>(m.surfacecavity, i).shell);
  }
  m.surfacecavity->restart();
  m.surfacecavityboundary->restart();
  m.surfacecavitysegments->restart();
  sub->shell = nullptr;
}

// The first tetrahedron around the edge of T (its apex and opposite vertex
// finite) whose edge apex-opposite meets the triangle P: T is turned to it
// and its contact written. A full turn without one is a broken mesh.
static void findcrossing(orvanemesh &m, triface &t, const point *p, int *types, int *positions) {
  const tetrahedron first = t.tet;
  int64_t steps = 0;
  do {
    const point a = m.apex(t), o = m.oppo(t);
    if (a != m.infinitevertex && o != m.infinitevertex) {
      const double sa = orient3d(p[0], p[1], p[2], a), so = orient3d(p[0], p[1], p[2], o);
      if (m.tri_edge_tail(p[0], p[1], p[2], a, o, nullptr, sa, so, 1, types, positions) != 0) return;
    }
    cdt::turnstep(&m, t, steps, "The turn around a side of a missing face");
  } while (t.tet != first);
  std::printf("Error:  no edge crosses the missing face (%d, %d, %d).\n", m.pointindex(p[0]),
              m.pointindex(p[1]), m.pointindex(p[2]));
  terminateorvane(&m, ORVANE_INTERNAL);
}

// The contact of crossing edge C (apex-opposite of its tetrahedron around a
// side starting at p[R]) with the triangle: 1 when it is an input element or
// a vertex in the facet (reported, which ends the run), 2 when a volume
// Steiner point was taken into SUB, 0 when the edge may be flipped.
static int checkcrossing(orvanemesh &m, const point *p, face *sub, triface &c, int *types,
                         int *positions) {
  switch (types[0]) {
    case ENDONFACE: {
      const point end = positions[1] == 0 ? m.org(c) : m.dest(c);
      if (m.pointtype(end) == PT_VOLSTEINER) {
        takeintofacet(m, end, sub);
        return 2;
      }
      break;
    }
    case COMMONVERTEX:
    case ENDONEDGE:
    case THROUGHVERTEX:
      break;
    case THROUGHEDGE:
    case THROUGHFACE: {
      face seg;
      orvanemesh::tsspivot1(c, seg);
      if (seg.shell != nullptr) break;
      // The face through the crossing edge and p[r], on both of its sides.
      face g;
      orvanemesh::tspivot(c, g);
      if (g.shell == nullptr) {
        triface n;
        orvanemesh::fsym(c, n);
        orvanemesh::tspivot(n, g);
        if (g.shell == nullptr) return 0;
        c = n;
      }
      break;
    }
    default:
      terminateorvane(&m, ORVANE_INTERNAL);
  }
  m.report_selfint_face(p[0], p[1], p[2], sub, &c, 2, types, positions);
}

int orvanemesh::recoverfacebyflips(point pa, point pb, point pc, face *wantedsubface,
                                   triface *searchhandle) {
  flipconstraints fc;
  fc.checkeligibility = 1;
  fc.facetvertices[0] = pa;
  fc.facetvertices[1] = pb;
  fc.facetvertices[2] = pc;
  const point p[3] = {pa, pb, pc};
  const bool checked = wantedsubface != nullptr && wantedsubface->shell != nullptr;

  int types[2], positions[4];
  long removals = 0;
  for (int r = 0; r < 3; r++) {
    const point e0 = p[r], e1 = p[(r + 1) % 3], e2 = p[(r + 2) % 3];
    while (true) {
      triface t;
      if (cdt::walkfrom(this, e0, e1, t) != THROUGHVERTEX || dest(t) != e1) {
        std::printf("Error:  the side (%d, %d) of a missing face is not an edge.\n", pointindex(e0),
                    pointindex(e1));
        terminateorvane(this, ORVANE_INTERNAL);
      }
      const tetrahedron first = t.tet;
      int64_t steps = 0;
      do {
        if (apex(t) == e2) {
          for (int k = 0; k < r; k++) eprevself(t);
          *searchhandle = t;
          return 1;
        }
        cdt::turnstep(this, t, steps, "The turn around a side of a missing face");
      } while (t.tet != first);

      findcrossing(*this, t, p, types, positions);
      triface crossing;
      edestoppo(t, crossing);
      if (checked) {
        const int c = checkcrossing(*this, p, wantedsubface, crossing, types, positions);
        if (c == 2) return 1;
      }
      if (removeedgebyflips(&crossing, &fc) != 2) break;
      if (++removals > cdt::cascadelimit) cdt::runaway(this, "Face recovery by flips");
    }
  }
  return 0;
}
