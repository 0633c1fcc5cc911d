// outneighbors.cpp: the neighbour writer: for each tetrahedron the element
// numbers of its neighbours across faces 0 to 3, -1 for a hull tetrahedron.

#include "mesh/meshoutput.h"

void orvanemesh::outneighbors(orvaneio *out) {
  int64_t ntets = tetpool->liveitems - hullfacecount;
  int first = firstindex(this);
  FILE *f = openlist(this, out, ".neigh", "Writing neighbors.");
  if (f != nullptr) std::fprintf(f, "%ld  %d\n", static_cast<long>(ntets), 4);
  std::vector<int> neighbours;
  int64_t i = 0;
  tetpool->traversalinit();
  for (tetrahedron tet = tetrahedrontraverse(); tet != nullptr; tet = tetrahedrontraverse(), i++) {
    int n[4];
    for (int j = 0; j < 4; j++) {
      triface t(tet, j), u;
      fsym(t, u);
      n[j] = u.tet == nullptr ? -1 : elementnumber(this, u);
    }
    if (f != nullptr) {
      std::fprintf(f, "%4d    %4d  %4d  %4d  %4d\n", first + static_cast<int>(i), n[0], n[1], n[2], n[3]);
    } else {
      neighbours.insert(neighbours.end(), n, n + 4);
    }
  }
  if (f != nullptr) closemeshfile(this, f);
  else out->neighborlist = containerlist(neighbours);
}
