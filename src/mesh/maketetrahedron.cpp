// maketetrahedron.cpp: making and killing tetrahedron records.

#include "frame/behavior.h"
#include "mesh/orvanemesh.h"

// A cleared record in version 11 (corners in slot order). The element
// number (int 20) is left as it was.
void orvanemesh::maketetrahedron(triface *t) {
  tetrahedron tet = static_cast<tetrahedron>(tetpool->alloc());
  for (int i = 0; i < 10; i++) tet[i] = nullptr;
  settetflags(tet, 0);
  for (int i = 0; i < tetattribcount; i++) settetattribute(tet, i, 0.0);
  if (behavior->variablevolume) setvolumebound(tet, -1.0);
  t->tet = tet;
  t->ver = 11;
}

// Neighbours' links to TET are the caller's to clear (keeps M4, M6).
void orvanemesh::tetrahedrondealloc(tetrahedron tet) {
  if (tet[8] != nullptr) tetsegmentpool->dealloc(tet[8]);
  if (tet[9] != nullptr) tetsubfacepool->dealloc(tet[9]);
  tet[4] = nullptr;
  tetpool->dealloc(tet);
}
