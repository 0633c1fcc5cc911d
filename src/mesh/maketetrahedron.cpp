// maketetrahedron.cpp: making tetrahedron records (the record itself and its
// release are inline in orvanemesh.h, for the insertion loop).

#include "frame/behavior.h"
#include "mesh/orvanemesh.h"

// A cleared record in version 11 (corners in slot order). The element
// number (int 20) is left as it was.
void orvanemesh::maketetrahedron(triface *t) {
  t->tet = newtetrecord(behavior->variablevolume != 0);
  t->ver = 11;
}
