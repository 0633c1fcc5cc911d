// numberedges.cpp: the count of the mesh edges and of the hull edges. An edge
// is counted by the tetrahedron with the smallest element number around it,
// found by one walk around the edge.

#include "mesh/meshoutput.h"

void orvanemesh::numberedges() {
  totaledgecount = 0;
  hulledgecount = 0;
  tetpool->traversalinit();
  for (tetrahedron tet = tetrahedrontraverse(); tet != nullptr; tet = tetrahedrontraverse()) {
    for (int e = 0; e < 6; e++) {
      bool hull;
      if (!ownsedge(this, triface(tet, edge2ver[e]), hull)) continue;
      totaledgecount++;
      if (hull) hulledgecount++;
    }
  }
}
