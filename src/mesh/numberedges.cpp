// numberedges.cpp: the count of the mesh edges and of the hull edges. An edge
// is counted by the tetrahedron with the smallest element number around it,
// found by one walk around the edge.

#include "mesh/orvanemesh.h"

void orvanemesh::numberedges() {
  totaledgecount = 0;
  hulledgecount = 0;
  tetpool->traversalinit();
  for (tetrahedron tet = tetrahedrontraverse(); tet != nullptr; tet = tetrahedrontraverse()) {
    int number = tetindex(tet);
    for (int e = 0; e < 6; e++) {
      triface u(tet, edge2ver[e]);
      bool owned = true, hull = false;
      do {
        facepivotself(u);
        if (u.tet == nullptr) break;
        if (ishulltet(u)) {
          hull = true;
        } else if (tetindex(u.tet) < number) {
          owned = false;
          break;
        }
      } while (u.tet != tet);
      if (!owned) continue;
      totaledgecount++;
      if (hull) hulledgecount++;
    }
  }
}
