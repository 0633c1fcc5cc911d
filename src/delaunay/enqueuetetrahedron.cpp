// enqueuetetrahedron.cpp: orvanemesh::enqueuetetrahedron(), hands a
// tetrahedron to badtetpool once. Touches its flag bit 12 and the pool only.
#include "mesh/orvanemesh.h"

void orvanemesh::enqueuetetrahedron(const triface *t) {
  if (tetqueued(*t)) return;
  marktetqueued(*t);
  triface *item = static_cast<triface *>(badtetpool->enqueue());
  *item = *t;
}
