// insertpointint.h: what insertpoint.cpp and insertpointshell.cpp share: the
// cut of one tetrahedron out of a cavity and the steps of an insertion that
// handle the subfaces and subsegments at the cavity. Private to
// src/delaunay/insertpoint*.cpp.
//
// Shellface marks during one insertion (shellflags):
//   infected (1)  while the cavity's subsegments and subfaces are collected:
//                 listed already; from the classification on: inside the
//                 cavity (lost, or being split), not re-attached;
//   cavity (2)    part of the surface cavity: the subsegment being split or a
//                 subface that the facet insertion replaces.
// Work lists: cavitysegments and cavitysubfaces hold what is attached to the
// cavity tetrahedra, lostsegments and lostsubfaces what lies wholly inside it
// and is not split, surfacecavity the marked subfaces. All are empty between
// two insertions and every mark is cleared again (keeps M7).
#pragma once

#include "mesh/orvanemesh.h"

namespace insertshell {

// Cuts X out of the cavity: clears its infected and tested marks and lists
// its faces, seen from X, as boundary faces; SKIPFACE (0..3, or -1 for none)
// is left out.
inline void cuttet(orvanemesh &m, const triface &x, int skipface) {
  m.uninfect(x);
  m.unmarktest(x);
  for (int f = 0; f < 4; f++) {
    if (f == skipface) continue;
    triface side(x.tet, orvanemesh::epivot[f]);
    void *slot;
    m.cavityboundary->newindex(&slot);
    *static_cast<triface *>(slot) = side;
  }
}

// The initial surface cavity: the subface the point lies on, or the ring of
// subfaces around the split edge. For a split subsegment ONSUBFACE is
// overwritten with the subface the subsegment links to.
void initialsurface(orvanemesh &m, int loc, face *onsubface, face *onsegment);
// The subsegments (subfaces) of the cavity tetrahedra into cavitysegments
// (cavitysubfaces), and the encroachment rejection. 0 to go on, else the
// reason (ENCROACHESSEGMENT, ENCROACHESSUBFACE); the caller aborts.
int collectsegments(orvanemesh &m, point newpoint, insertvertexflags *flags);
int collectsubfaces(orvanemesh &m, point newpoint, insertvertexflags *flags);
// Neighbours of the surface cavity whose two tetrahedra are in the cavity
// and whose circumcircle holds the point join it.
void growsurface(orvanemesh &m, point newpoint);
// Cuts that keep subfaces and subsegments that are not split out of the
// cavity's interior; returns the number of tetrahedra cut.
int respectboundary(orvanemesh &m, point newpoint);
// After validation cut tetrahedra: subfaces no longer inside the cavity leave
// the surface cavity. 0 to go on, or TARGETNOTINCAVITY when the element the
// point lies on left it.
int recheckssurface(orvanemesh &m, int loc, face *onsubface, face *onsegment);
// Which attached subsegments and subfaces survive (turned to face outward)
// and which the cavity swallows.
void classify(orvanemesh &m, insertvertexflags *flags);
// After the new tetrahedra are glued: re-attaches the survivors, splits the
// surface and lists what was detached. FORMWITHSEGMENT: the caller used the
// form with a subsegment argument.
void rebond(orvanemesh &m, point newpoint, face *onsubface, face *onsegment, bool formwithsegment,
            insertvertexflags *flags);
// The subsegments and subfaces re-attached or made, to the refinement queues.
void queueshells(orvanemesh &m, bool formwithsegment, insertvertexflags *flags);
// Releases the replaced subfaces and the split subsegment.
void releasesurface(orvanemesh &m, face *onsegment);

}  // namespace insertshell
