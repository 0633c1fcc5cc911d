// restorecavity.cpp: orvanemesh::restorecavity(), the undoing of a cavity
// whose fill failed or that was never filled: the outer tetrahedra get their
// old neighbours back, the new triangulations die, and the region's
// temporary subsegments go. The mesh is then as before the cavity was formed.

#include "boundary/cdtint.h"

void orvanemesh::restorecavity(arraypool *regiontets, arraypool *upperfilltets,
                               arraypool *lowerfilltets, arraypool *regionboundaryedges) {
  for (int64_t i = 0; i < regiontets->objectcount; i++) {
    const tetrahedron tet = cdt::at<triface>(regiontets, i).tet;
    for (int f = 0; f < 4; f++) {
      triface t(tet, f), n;
      fsym(t, n);
      // Every neighbour but a new (marktested) one gets its old bond back.
      // A tetrahedron that joined the cavity while the other side's cavity
      // was grown may already have been glued to a new one: its link is
      // taken back from the cavity tetrahedron on its other side, whose own
      // link never changed.
      if (!infected(n) || !marktested(n)) bond(t, n);
    }
    for (int k = 4; k < 8; k++) {
      point p = static_cast<point>(tet[k]);
      if (p != infinitevertex) setpointtotet(p, encode(triface(tet, 0)));
    }
  }
  for (int64_t i = 0; i < regiontets->objectcount; i++) uninfect(cdt::at<triface>(regiontets, i));
  // With no cavity formed the list is empty and starttet stays valid.
  if (regiontets->objectcount > 0) starttet = triface(cdt::at<triface>(regiontets, 0).tet, 0);

  for (int64_t i = 0; i < regionboundaryedges->objectcount; i++) {
    const face edge = cdt::at<face>(regionboundaryedges, i);
    face seg;
    sspivot(edge, seg);
    if (seg.shell == nullptr || isdeadshell(seg.shell) || !sinfected(seg)) continue;
    cdt::clearsegmentaround(this, seg);
    shellfacedealloc(subsegmentpool, seg.shell);
    ssdissolve(edge);
  }

  for (arraypool *list : {upperfilltets, lowerfilltets}) {
    if (list == nullptr) continue;
    for (int64_t i = 0; i < list->objectcount; i++) {
      const triface t = cdt::at<triface>(list, i);
      unmarktest(t);
      tetrahedrondealloc(t.tet);
    }
    list->restart();
  }
  regiontets->restart();
}
