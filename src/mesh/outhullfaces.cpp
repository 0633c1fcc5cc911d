// outhullfaces.cpp: the convex-hull faces, one per hull tetrahedron in pool
// order: its three corners other than the infinite vertex, in slot order,
// which face away from the mesh.

#include "mesh/meshoutput.h"

void orvanemesh::outhullfaces(orvaneio *out) {
  int first = firstindex(this);
  FILE *f = openlist(this, out, ".face", "Writing faces.");
  if (f != nullptr) std::fprintf(f, "%ld  0\n", static_cast<long>(hullfacecount));
  std::vector<int> corners;
  int facenumber = first;
  tetpool->traversalinit();
  for (tetrahedron tet = alltetrahedrontraverse(); tet != nullptr; tet = alltetrahedrontraverse()) {
    if (tet[7] != infinitevertex) continue;
    int v[3];
    for (int c = 0; c < 3; c++) v[c] = pointref(this, static_cast<point>(tet[4 + c]));
    if (f != nullptr) std::fprintf(f, "%5d   %4d  %4d  %4d\n", facenumber, v[0], v[1], v[2]);
    else corners.insert(corners.end(), v, v + 3);
    facenumber++;
  }
  if (f != nullptr) {
    closemeshfile(this, f);
  } else {
    out->trianglefacelist = containerlist(corners);
    out->numberoftrianglefaces = facenumber - first;
  }
}
