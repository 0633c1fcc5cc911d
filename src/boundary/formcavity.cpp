// formcavity.cpp: orvanemesh::formcavity(), the cavity of a missing region:
// every tetrahedron around an edge that crosses the region, found edge by
// edge from the first crossing edge, with the cavity's boundary faces and
// vertices sorted into those above and those below the region (region
// vertices on both sides). Infects the cavity tetrahedra for the cavity's
// later stages; every other mark it sets it clears.

#include <cstdio>

#include "boundary/cdtint.h"
#include "frame/behavior.h"
#include "predicates/predicates.h"

// True when the edge of T is marked as a crossing edge in a tetrahedron
// around it.
static bool iscrossingedge(orvanemesh *m, const triface &t) {
  triface u = t;
  int64_t steps = 0;
  do {
    if (m->edgemarked(u)) return true;
    cdt::turnstep(m, u, steps, "The turn around a crossing edge");
  } while (u.tet != t.tet);
  return false;
}

// Which of the edges [d,N] and [N,o] of T = [o,d,N,x] crosses a region
// subface: 1 or 2 with the contact in TYPES/POSITIONS and the crossing
// subface in HIT; 0 for a failure.
static int newcrossing(orvanemesh *m, const triface &t, arraypool *regionsubfaces, int *types,
                       int *positions, face &hit) {
  point o = m->org(t), d = m->dest(t), n = m->apex(t);
  for (int64_t k = 0; k < regionsubfaces->objectcount; k++) {
    face s = cdt::at<face>(regionsubfaces, k);
    point pa = orvanemesh::sorg(s), pb = orvanemesh::sdest(s), pc = orvanemesh::sapex(s);
    const double so = orient3d(pa, pb, pc, o), sd = orient3d(pa, pb, pc, d);
    const double sn = orient3d(pa, pb, pc, n);
    hit = s;
    int r = m->tri_edge_tail(pa, pb, pc, d, n, nullptr, sd, sn, 1, types, positions);
    if (r == 2) return 1;
    if (r != 0) return 0;
    r = m->tri_edge_tail(pa, pb, pc, n, o, nullptr, sn, so, 1, types, positions);
    if (r == 2) return 2;
    if (r != 0) return 0;
  }
  return 0;
}

static void failcavity(orvanemesh *m, arraypool *crossedges, arraypool *regiontets,
                       arraypool *uppervertices, arraypool *lowervertices) {
  for (int64_t i = 0; i < crossedges->objectcount; i++) m->unmarkedge(cdt::at<triface>(crossedges, i));
  crossedges->restart();
  for (int64_t i = 0; i < regiontets->objectcount; i++) m->uninfect(cdt::at<triface>(regiontets, i));
  for (arraypool *list : {uppervertices, lowervertices}) {
    for (int64_t i = 0; i < list->objectcount; i++) m->puninfect(cdt::at<point>(list, i));
    list->restart();
  }
  regiontets->restart();
}

bool orvanemesh::formcavity(triface *crossingedge, arraypool *regionsubfaces, arraypool *regiontets,
                            arraypool *upperboundaryfaces, arraypool *lowerboundaryfaces,
                            arraypool *uppervertices, arraypool *lowervertices) {
  if (behavior->verbose > 2) std::printf("      Form the cavity of a missing region.\n");
  arraypool *crossedges = upperboundaryfaces;  // until the edges are all found
  markedge(*crossingedge);
  cdt::push(crossedges, *crossingedge);

  for (int64_t i = 0; i < crossedges->objectcount; i++) {
    const triface edge = cdt::at<triface>(crossedges, i);
    point o = org(edge), d = dest(edge);
    if (!pinfected(o)) {
      pinfect(o);
      cdt::push(lowervertices, o);
    }
    if (!pinfected(d)) {
      pinfect(d);
      cdt::push(uppervertices, d);
    }
    triface t = edge;
    int64_t steps = 0;
    do {
      if (!infected(t)) {
        infect(t);
        cdt::push(regiontets, t);
      }
      cdt::turnstep(this, t, steps, "The turn around a crossing edge");
    } while (t.tet != edge.tet);

    steps = 0;
    do {
      point n = apex(t);
      triface side1, side2;
      enext(t, side1);
      eprev(t, side2);
      if (n != infinitevertex && !pmarktested(n) && !iscrossingedge(this, side1) &&
          !iscrossingedge(this, side2)) {
        int types[2], positions[4];
        face hit;
        const int which = newcrossing(this, t, regionsubfaces, types, positions, hit);
        if (which == 0 || (types[0] != THROUGHEDGE && types[0] != THROUGHFACE)) {
          failcavity(this, crossedges, regiontets, uppervertices, lowervertices);
          return false;
        }
        triface ne;
        esym(which == 1 ? side1 : side2, ne);  // [N,d,x,o] or [o,N,x,d]
        face blocker;
        tsspivot1(ne, blocker);
        triface mettet = ne;
        if (blocker.shell == nullptr) tspivot(ne, blocker);
        if (blocker.shell == nullptr) {
          fsym(ne, mettet);
          tspivot(mettet, blocker);
          if (blocker.shell == nullptr) mettet = ne;
        }
        if (blocker.shell != nullptr) {
          report_selfint_face(sorg(hit), sdest(hit), sapex(hit), &hit, &mettet, 0, types, positions);
        }
        markedge(ne);
        cdt::push(crossedges, ne);
      }
      cdt::turnstep(this, t, steps, "The turn around a crossing edge");
    } while (t.tet != edge.tet);
  }

  const int64_t ncross = crossedges->objectcount;
  for (int64_t i = 0; i < ncross; i++) unmarkedge(cdt::at<triface>(crossedges, i));
  crossedges->restart();
  if (behavior->verbose > 2) {
    std::printf("      Formed cavity: %ld (%ld) cross tets (edges).\n",
                static_cast<long>(regiontets->objectcount), static_cast<long>(ncross));
  }

  for (int64_t i = 0; i < regiontets->objectcount; i++) {
    const triface t = cdt::at<triface>(regiontets, i);
    triface f, n;
    eorgoppo(t, f);
    fsym(f, n);
    if (!infected(n)) cdt::push(upperboundaryfaces, n);
    edestoppo(t, f);
    fsym(f, n);
    if (!infected(n)) cdt::push(lowerboundaryfaces, n);
    for (point v : {dest(n), org(n)}) {
      if (v != infinitevertex && !pinfected(v)) {
        pinfect(v);
        cdt::push(lowervertices, v);
        cdt::push(uppervertices, v);
      }
    }
  }

  for (arraypool *list : {uppervertices, lowervertices}) {
    for (int64_t i = 0; i < list->objectcount; i++) puninfect(cdt::at<point>(list, i));
  }
  remeshedcavitycount++;
  return true;
}
