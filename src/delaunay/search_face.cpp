// search_face.cpp: orvanemesh::search_face(), a face by its three vertices,
// by a scan of the tetrahedron pool. Marks the three points (flag bit 0)
// while it runs.

#include "mesh/orvanemesh.h"

int orvanemesh::search_face(point pa, point pb, point pc, triface &tetloop) {
  pinfect(pa);
  pinfect(pb);
  pinfect(pc);
  int found = 0;
  tetpool->traversalinit();
  for (tetloop.tet = tetrahedrontraverse(); tetloop.tet != nullptr; tetloop.tet = tetrahedrontraverse()) {
    int count = 0, unmarked = -1;
    for (int i = 0; i < 4; i++) {
      if (pinfected(static_cast<point>(tetloop.tet[4 + i]))) count++;
      else if (unmarked < 0) unmarked = i;
    }
    if (count != 3) continue;
    tetloop.ver = unmarked;  // the face opposite the unmarked corner
    for (int i = 0; i < 2 && org(tetloop) != pa; i++) enextself(tetloop);
    if (dest(tetloop) != pb) {
      eprevself(tetloop);
      fsymself(tetloop);  // the same face from the neighbour, [pa,pb,pc,#]
    }
    found = 1;
    break;
  }
  puninfect(pa);
  puninfect(pb);
  puninfect(pc);
  return found;
}
