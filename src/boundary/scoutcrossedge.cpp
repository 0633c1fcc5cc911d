// scoutcrossedge.cpp: orvanemesh::scoutcrossedge(), what to do with a
// missing region: flip inside the facet so that a boundary edge reaches a
// region vertex through an existing tetrahedron edge (the region is then
// changed and scouted again), or find a tetrahedron edge that crosses the
// region, turned from below the region to above it. Touches the facet
// triangulation (flips), the region's temporary subsegments and the Lawson
// stack; reads the tetrahedralization.

#include <cstdio>

#include "boundary/cdtint.h"
#include "predicates/predicates.h"

// The tetrahedron edge [c,d] of T = [a,b,c,d] meets subface S as TYPES say:
// a segment on it, or a subface on its face, is a second facet meeting this
// one (code 3).
static void checkcrossedge(orvanemesh *m, const face &s, triface &cross, int *types,
                           int *positions) {
  face blocker;
  orvanemesh::tsspivot1(cross, blocker);
  triface across;
  if (blocker.shell == nullptr) orvanemesh::tspivot(cross, blocker);
  if (blocker.shell == nullptr) {
    orvanemesh::fsym(cross, across);
    orvanemesh::tspivot(across, blocker);
    if (blocker.shell != nullptr) cross = across;
  }
  if (blocker.shell == nullptr) return;
  face sub = s;
  m->report_selfint_face(orvanemesh::sorg(s), orvanemesh::sdest(s), orvanemesh::sapex(s), &sub,
                         &cross, 0, types, positions);
}

int orvanemesh::scoutcrossedge(triface &crossingedge, arraypool *regionboundaryedges,
                               arraypool *regionsubfaces) {
  if (regionboundaryedges->objectcount == 0) return NOCROSSEDGE;

  for (int64_t i = 0; i < regionboundaryedges->objectcount; i++) {
    face edge = cdt::at<face>(regionboundaryedges, i), seg;
    sspivot(edge, seg);
    triface start;
    sstpivot1(seg, start);
    if (org(start) != sorg(edge)) esymself(start);
    triface t = start;
    int64_t steps = 0;
    do {
      point c = apex(t), d = oppo(t);
      if (c != infinitevertex && d != infinitevertex && !pmarktested(c) && !pmarktested(d)) {
        for (int64_t k = 0; k < regionsubfaces->objectcount; k++) {
          face s = cdt::at<face>(regionsubfaces, k);
          point pa = sorg(s), pb = sdest(s), pc = sapex(s);
          const double sc = orient3d(pa, pb, pc, c), sd = orient3d(pa, pb, pc, d);
          int types[2], positions[4];
          const int r = tri_edge_tail(pa, pb, pc, c, d, nullptr, sc, sd, 1, types, positions);
          if (r == 0) continue;
          if (sc == 0 && sd == 0) goto nextboundaryedge;  // in the facet's plane
          triface cross;
          edestoppo(t, cross);  // [c,d,a,b]
          if (types[0] == THROUGHFACE || types[0] == THROUGHEDGE) {
            checkcrossedge(this, s, cross, types, positions);
            if (sc < 0) esymself(cross);  // from below to above
            crossingedge = cross;
            return CROSSEDGEFOUND;
          }
          face sub = s;
          report_selfint_face(pa, pb, pc, &sub, &cross, 0, types, positions);
        }
      }
      cdt::turnstep(this, t, steps, "The turn around a region boundary edge");
    } while (t.tet != start.tet);
  nextboundaryedge:;
  }
  return NOCROSSEDGE;
}
