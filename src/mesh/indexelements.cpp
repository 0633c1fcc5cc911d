// indexelements.cpp: numbering of the tetrahedra without writing them, as
// the element writer numbers them.

#include "frame/behavior.h"
#include "io/orvaneio.h"
#include "mesh/orvanemesh.h"

void orvanemesh::indexelements() {
  int k = behavior->zeroindex ? 0 : input->firstnumber;
  tetpool->traversalinit();
  for (tetrahedron tet = tetrahedrontraverse(); tet != nullptr; tet = tetrahedrontraverse()) {
    settetindex(tet, k++);
    if (behavior->metric) {
      for (int i = 4; i < 8; i++) setpointtotet(static_cast<point>(tet[i]), encode2(tet, 11));
    }
  }
}
