// search_edge.cpp: orvanemesh::search_edge(), an edge by its two vertices,
// by a scan of the tetrahedron pool.

#include "mesh/orvanemesh.h"

int orvanemesh::search_edge(point p0, point p1, triface &tetloop) {
  tetpool->traversalinit();
  for (tetloop.tet = tetrahedrontraverse(); tetloop.tet != nullptr; tetloop.tet = tetrahedrontraverse()) {
    for (int i = 0; i < 6; i++) {
      tetloop.ver = edge2ver[i];
      point o = org(tetloop), d = dest(tetloop);
      if ((o == p0 && d == p1) || (o == p1 && d == p0)) return 1;
    }
  }
  tetloop.tet = nullptr;
  tetloop.ver = 0;
  return 0;
}
