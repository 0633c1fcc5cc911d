// outfaces.cpp: the all-faces writer. Each face is written once, by the
// tetrahedron with the smaller element number (a hull neighbour never
// writes); with -nn also the tetrahedron-to-face map.

#include "mesh/meshoutput.h"

// Relies on the element numbers already being set and running without gaps from first, because
// they index tet2face directly.
void orvanemesh::outfaces(orvaneio *out) {
  orvanebehavior *b = behavior;
  int64_t ntets = tetpool->liveitems - hullfacecount;
  // Four faces per tetrahedron counts inner faces twice but hull faces once; adding the hull faces
  // again makes every face count twice, hence the halving. Two tetrahedra sharing a face have 6
  // hull faces: (6 + 8) / 2 = 7.
  int64_t nfaces = (hullfacecount + 4 * ntets) / 2;
  bool markers = !b->noboundary;
  bool boundarymesh = b->plc || b->refine;
  bool maps = b->neighborsout > 1;
  bool secondorder = b->order == 2 && midedgetable != nullptr;
  bool midcolumns = midcolumnsout(this);
  int first = firstindex(this);

  FILE *f = openlist(this, out, ".face", "Writing faces.");
  if (f != nullptr) std::fprintf(f, "%ld  %d\n", static_cast<long>(nfaces), markers ? 1 : 0);
  facerows rows{f, midcolumns, markers, maps, "  %d", {}, {}, {}, {}};
  std::vector<int> tet2face(maps ? static_cast<size_t>(4 * ntets) : 0, -1);

  int facenumber = first;
  tetpool->traversalinit();
  for (tetrahedron tet = tetrahedrontraverse(); tet != nullptr; tet = tetrahedrontraverse()) {
    int number = tetindex(tet);
    for (int j = 0; j < 4; j++) {
      triface t(tet, j), n;
      // ownsface also sets n to the tetrahedron across the face, which the code below reads for
      // the hull test, the neighbour number and the map.
      if (!ownsface(this, t, n)) continue;
      bool hullface = n.tet == nullptr || ishulltet(n);
      int v[3] = {pointref(this, org(t)), pointref(this, dest(t)), pointref(this, apex(t))};
      // Without second-order nodes the corners stand in, so rows.add gets valid point numbers
      // either way.
      int m[3] = {v[0], v[1], v[2]};
      if (secondorder) {
        // Nodes of the edges opposite the first, second and third corner.
        point *nodes = midedgerow(tet);
        m[0] = pointref(this, nodes[ver2edge[enexttbl[j]]]);
        m[1] = pointref(this, nodes[ver2edge[eprevtbl[j]]]);
        m[2] = pointref(this, nodes[ver2edge[j]]);
      }
      int marker = 0;
      // Here the marker comes from the subface attached to the face, so an inner face can carry
      // one and a hull face without a subface gets 0. Otherwise the marker just tells hull from
      // inner.
      if (boundarymesh) {
        face s;
        tspivot(t, s);
        if (s.shell != nullptr) marker = shellmark(s.shell);
      } else {
        marker = hullface ? 1 : 0;
      }
      int neighbour = hullface ? -1 : tetindex(n.tet);
      const int tets[2] = {number, neighbour};
      rows.add(facenumber, v, m, marker, tets);
      if (maps) {
        // With first = 1, face 2 of element 3 goes to slot 4 * 2 + 2 = 10.
        tet2face[4 * static_cast<size_t>(number - first) + j] = facenumber;
        // The neighbour skips this face on its own turn, so its slot must be filled now; the low
        // two bits of n.ver give the face's position in the neighbour.
        if (!hullface) tet2face[4 * static_cast<size_t>(neighbour - first) + (n.ver & 3)] = facenumber;
      }
      facenumber++;
    }
  }
  rows.finish(this, out, facenumber - first);
  if (!maps) return;
  FILE *mapfile = openlist(this, out, ".t2f", "Writing tetrahedron-to-face map.");
  if (mapfile != nullptr) {
    // Row i belongs to element first + i, so the map follows the order of the element list.
    for (int64_t i = 0; i < ntets; i++) {
      const int *e = &tet2face[4 * i];
      std::fprintf(mapfile, "%4d  %d %d %d %d\n", first + static_cast<int>(i), e[0], e[1], e[2], e[3]);
    }
    finishmeshfile(mapfile);
  } else {
    out->tet2facelist = containerlist(tet2face);
  }
}
