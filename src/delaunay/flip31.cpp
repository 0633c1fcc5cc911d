// flip31.cpp: orvanemesh::flip31(), the 3-1 flip of a facet triangulation:
// the three subfaces around a vertex give way to one new subface. Touches
// subfaces, their subsegment and ring links and point-to-subface links;
// never tetrahedra, and the old subfaces are left for the caller to delete.
#include "delaunay/shellflipint.h"
#include "mesh/orvanemesh.h"

void orvanemesh::flip31(face *faces, int pushedges) {
  point pa = sdest(faces[0]), pb = sdest(faces[1]), pc = sdest(faces[2]);
  flip31total++;

  // The outer edges (pa,pb), (pb,pc), (pc,pa), opposite the centre vertex.
  shellflipint::outeredge old[3];
  for (int i = 0; i < 3; i++) {
    face e;
    snext(faces[i], e);
    old[i] = shellflipint::readouteredge(e);
  }

  makeshellface(subfacepool, &faces[3]);
  setshvertices(faces[3], pa, pb, pc);
  setshellmark(faces[3].shell, shellmark(faces[0].shell));
  if (shellhasbound) setshellbound(faces[3].shell, shellbound(faces[0].shell));
  if (trackinsertradius) setshelltag(faces[3].shell, shelltag(faces[0].shell));
  for (point p : {pa, pb, pc}) {
    if (pointtype(p) == PT_FACETSTEINER) setpointtoshellface(p, sencode(faces[3]));
  }

  face ne[3];
  ne[0] = faces[3];
  snext(ne[0], ne[1]);
  snext(ne[1], ne[2]);
  for (int i = 0; i < 3; i++) shellflipint::rebondouteredge(*this, ne[i], old[i], false);

  recentsubface = faces[3];
  if (pushedges) {
    for (int i = 0; i < 3; i++) flipshpush(&ne[i]);
  }
}
