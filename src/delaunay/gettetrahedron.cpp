// gettetrahedron.cpp: orvanemesh::gettetrahedron(), the tetrahedron with
// four given corners, found from its edge [pa,pb] and a turn around it.

#include "mesh/orvanemesh.h"

int orvanemesh::gettetrahedron(point pa, point pb, point pc, point pd, triface *searchtet) {
  if (getedge(pa, pb, searchtet) == 0) return 0;
  tetrahedron start = searchtet->tet;
  while (apex(*searchtet) != pc) {
    facepivotself(*searchtet);
    if (searchtet->tet == start) return 0;
  }
  if (oppo(*searchtet) == pd) return 1;
  fsymself(*searchtet);  // [pb,pa,pc,#]
  return oppo(*searchtet) == pd ? 1 : 0;
}
