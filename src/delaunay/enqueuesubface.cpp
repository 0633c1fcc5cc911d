// enqueuesubface.cpp: orvanemesh::enqueuesubface(), hands a subface or
// subsegment to a refinement queue once. Touches the shellface's queued
// mark and the given pool only.
#include "mesh/orvanemesh.h"

void orvanemesh::enqueuesubface(refinequeue *pool, const face *sh) {
  if (squeued(*sh)) return;
  smarkqueued(*sh);
  face *item = static_cast<face *>(pool->enqueue());
  *item = *sh;
}
