// flip22.cpp: orvanemesh::flip22(), the 2-2 flip of the edge shared by two
// subfaces of a facet, and flipshpush(), which queues a subface edge on the
// Lawson stack. Touches subfaces, their subsegment and ring links, point-
// to-subface links and the refinement queues; never tetrahedra.
#include "delaunay/shellflipint.h"
#include "mesh/orvanemesh.h"

void orvanemesh::flipshpush(const face *e) {
  badface *rec = static_cast<badface *>(fliprecordpool->alloc());
  rec->subface = *e;
  rec->faceorg = sorg(*e);
  rec->facedest = sdest(*e);
  rec->next = lawsonstacktop;
  lawsonstacktop = rec;
}

void orvanemesh::flip22(face *faces, int pushedges, int queuemask) {
  point pa = sorg(faces[0]), pb = sdest(faces[0]), pc = sapex(faces[0]);
  point pd = sapex(faces[1]);
  if (sorg(faces[1]) != pb) sesymself(faces[1]);
  flip22total++;

  // E0 (pb,pc), E1 (pc,pa) of faces[0]; E2 (pa,pd), E3 (pd,pb) of faces[1].
  face e[4];
  snext(faces[0], e[0]);
  snext(e[0], e[1]);
  snext(faces[1], e[2]);
  snext(e[2], e[3]);
  shellflipint::outeredge old[4];
  for (int i = 0; i < 4; i++) old[i] = shellflipint::readouteredge(e[i]);

  setshvertices(faces[0], pc, pd, pb);
  setshvertices(faces[1], pd, pc, pa);
  if (pointtype(pa) == PT_FACETSTEINER) setpointtoshellface(pa, sencode(faces[1]));
  if (pointtype(pb) == PT_FACETSTEINER) setpointtoshellface(pb, sencode(faces[0]));
  if (pointtype(pc) == PT_FACETSTEINER) setpointtoshellface(pc, sencode(faces[0]));
  if (pointtype(pd) == PT_FACETSTEINER) setpointtoshellface(pd, sencode(faces[0]));

  // The new outer edges in the old version positions: faces[0] (pd,pb)
  // takes E3's attachments, (pb,pc) E0's; faces[1] (pc,pa) E1's, (pa,pd) E2's.
  face ne[4];
  snext(faces[0], ne[0]);
  snext(ne[0], ne[1]);
  snext(faces[1], ne[2]);
  snext(ne[2], ne[3]);
  const int from[4] = {3, 0, 1, 2};
  for (int i = 0; i < 4; i++) shellflipint::rebondouteredge(*this, ne[i], old[from[i]], queuemask & 1);
  if (queuemask & 2) {
    enqueuesubface(badsubfacepool, &faces[0]);
    enqueuesubface(badsubfacepool, &faces[1]);
  }
  recentsubface = faces[0];
  if (pushedges) {
    for (int i = 0; i < 4; i++) flipshpush(&ne[i]);
  }
}
