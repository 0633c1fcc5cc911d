// outfaces.cpp: the all-faces writer. Each face is written once, by the
// tetrahedron with the smaller element number (a hull neighbour never
// writes); with -nn also the tetrahedron-to-face map.

#include "mesh/meshoutput.h"

void orvanemesh::outfaces(orvaneio *out) {
  orvanebehavior *b = behavior;
  int64_t ntets = tetpool->liveitems - hullfacecount;
  int64_t nfaces = (hullfacecount + 4 * ntets) / 2;
  bool markers = !b->noboundary;
  bool boundarymesh = b->plc || b->refine;
  bool maps = b->neighborsout > 1;
  bool secondorder = b->order == 2 && midedgetable != nullptr;
  bool midcolumns = b->order == 2;
  int first = firstindex(this);

  FILE *f = nullptr;
  if (out == nullptr) {
    f = openmeshfile(this, ".face");
    std::fprintf(f, "%ld  %d\n", static_cast<long>(nfaces), markers ? 1 : 0);
  } else {
    writingmessage(this, "Writing faces.");
  }
  std::vector<int> corners, mids, marks, face2tet;
  std::vector<int> tet2face(maps ? static_cast<size_t>(4 * ntets) : 0, -1);

  int facenumber = first;
  tetpool->traversalinit();
  for (tetrahedron tet = tetrahedrontraverse(); tet != nullptr; tet = tetrahedrontraverse()) {
    int number = tetindex(tet);
    for (int j = 0; j < 4; j++) {
      triface t(tet, j), n;
      if (!ownsface(this, t, n)) continue;
      bool hullface = n.tet == nullptr || ishulltet(n);
      int v[3] = {pointref(this, org(t)), pointref(this, dest(t)), pointref(this, apex(t))};
      int m[3] = {v[0], v[1], v[2]};
      if (secondorder) {
        // Nodes of the edges opposite the first, second and third corner.
        point *nodes = midedgerow(tet);
        m[0] = pointref(this, nodes[ver2edge[enexttbl[j]]]);
        m[1] = pointref(this, nodes[ver2edge[eprevtbl[j]]]);
        m[2] = pointref(this, nodes[ver2edge[j]]);
      }
      int marker = 0;
      if (boundarymesh) {
        face s;
        tspivot(t, s);
        if (s.shell != nullptr) marker = shellmark(s.shell);
      } else {
        marker = hullface ? 1 : 0;
      }
      int neighbour = hullface ? -1 : tetindex(n.tet);
      if (f != nullptr) {
        std::fprintf(f, "%5d   %4d  %4d  %4d", facenumber, v[0], v[1], v[2]);
        if (midcolumns) std::fprintf(f, "  %4d  %4d  %4d", m[0], m[1], m[2]);
        if (markers) std::fprintf(f, "  %d", marker);
        if (maps) std::fprintf(f, "    %5d  %5d", number, neighbour);
        std::fprintf(f, "\n");
      } else {
        corners.insert(corners.end(), v, v + 3);
        if (midcolumns) mids.insert(mids.end(), m, m + 3);
        if (markers) marks.push_back(marker);
        if (maps) {
          face2tet.push_back(number);
          face2tet.push_back(neighbour);
        }
      }
      if (maps) {
        tet2face[4 * static_cast<size_t>(number - first) + j] = facenumber;
        if (!hullface) tet2face[4 * static_cast<size_t>(neighbour - first) + (n.ver & 3)] = facenumber;
      }
      facenumber++;
    }
  }
  if (f != nullptr) {
    closemeshfile(this, f);
  } else {
    out->trianglefacelist = containerlist(corners);
    out->facemidpointlist = containerlist(mids);
    out->trianglefacemarkerlist = containerlist(marks);
    out->face2tetlist = containerlist(face2tet);
    out->numberoftrianglefaces = facenumber - first;
  }
  if (!maps) return;
  if (out == nullptr) {
    FILE *mapfile = openmeshfile(this, ".t2f");
    for (int64_t i = 0; i < ntets; i++) {
      const int *e = &tet2face[4 * i];
      std::fprintf(mapfile, "%4d  %d %d %d %d\n", first + static_cast<int>(i), e[0], e[1], e[2], e[3]);
    }
    std::fclose(mapfile);
  } else {
    writingmessage(this, "Writing tetrahedron-to-face map.");
    out->tet2facelist = containerlist(tet2face);
  }
}
