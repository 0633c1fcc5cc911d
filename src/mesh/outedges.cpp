// outedges.cpp: the all-edges writer. Each edge is written once, by the
// non-hull tetrahedron with the smallest element number around it, found by
// one walk around the edge; with -nn also the face-to-edge (-f) and the
// tetrahedron-to-edge maps.

#include "mesh/meshoutput.h"

// The ".f2e" map: the faces in the order and numbering of the all-faces
// writer, each with the edges opposite its first, second and third corner.
static void writeface2edge(orvanemesh *m, orvaneio *out, const std::vector<int> &tet2edge) {
  int first = firstindex(m);
  FILE *mapfile = openlist(m, out, ".f2e", "Writing face-to-edge map.");
  std::vector<int> face2edge;
  int facenumber = first;
  m->tetpool->traversalinit();
  for (tetrahedron tet = m->tetrahedrontraverse(); tet != nullptr; tet = m->tetrahedrontraverse()) {
    const int *row = &tet2edge[6 * static_cast<size_t>(orvanemesh::tetindex(tet) - first)];
    for (int j = 0; j < 4; j++) {
      triface t(tet, j), n;
      if (!ownsface(m, t, n)) continue;
      int e[3] = {row[orvanemesh::ver2edge[orvanemesh::enexttbl[j]]],
                  row[orvanemesh::ver2edge[orvanemesh::eprevtbl[j]]], row[orvanemesh::ver2edge[j]]};
      if (mapfile != nullptr) std::fprintf(mapfile, "%4d  %d %d %d\n", facenumber, e[0], e[1], e[2]);
      else face2edge.insert(face2edge.end(), e, e + 3);
      facenumber++;
    }
  }
  if (mapfile != nullptr) finishmeshfile(mapfile);
  else out->face2edgelist = containerlist(face2edge);
}

// The ".t2e" map: six edge numbers per tetrahedron in edge order.
static void writetet2edge(orvanemesh *m, orvaneio *out, const std::vector<int> &tet2edge) {
  FILE *mapfile = openlist(m, out, ".t2e", "Writing tetrahedron-to-edge map.");
  if (mapfile == nullptr) {
    out->tet2edgelist = containerlist(tet2edge);
    return;
  }
  int first = firstindex(m);
  for (size_t i = 0; i + 5 < tet2edge.size(); i += 6) {
    const int *e = &tet2edge[i];
    std::fprintf(mapfile, "%4d  %d %d %d %d %d %d\n", first + static_cast<int>(i / 6), e[0], e[1], e[2], e[3], e[4],
                 e[5]);
  }
  finishmeshfile(mapfile);
}

void orvanemesh::outedges(orvaneio *out) {
  orvanebehavior *b = behavior;
  int64_t ntets = tetpool->liveitems - hullfacecount;
  totaledgecount = meshedgecount(this);
  hulledgecount = 0;
  bool markers = !b->noboundary;
  bool boundarymesh = b->plc || b->refine;
  bool maps = b->neighborsout > 1;
  bool midcolumns = midcolumnsout(this);
  int first = firstindex(this);

  FILE *f = openlist(this, out, ".edge", "Writing edges.");
  if (f != nullptr) std::fprintf(f, "%ld  %d\n", static_cast<long>(totaledgecount), markers ? 1 : 0);
  edgerows rows{f, midcolumns, markers, maps, "  %d", {}, {}, {}, {}};
  std::vector<int> tet2edge(maps ? static_cast<size_t>(6 * ntets) : 0, -1);

  int edgenumber = first;
  tetpool->traversalinit();
  for (tetrahedron tet = tetrahedrontraverse(); tet != nullptr; tet = tetrahedrontraverse()) {
    int number = tetindex(tet);
    for (int e = 0; e < 6; e++) {
      triface t(tet, edge2ver[e]), u;
      bool hull;
      if (!ownsedge(this, t, hull)) continue;
      int v[2] = {pointref(this, org(t)), pointref(this, dest(t))};
      point *nodes = midedgerow(tet);
      int mid = nodes != nullptr ? pointref(this, nodes[e]) : v[0];
      int marker = hull ? 1 : 0;
      if (boundarymesh) {
        face seg;
        tsspivot1(t, seg);
        marker = seg.shell != nullptr ? shellmark(seg.shell) : 0;
      }
      rows.add(edgenumber, v, mid, marker, number);
      if (hull) hulledgecount++;
      if (maps) {
        u = t;
        do {
          if (!ishulltet(u)) tet2edge[6 * static_cast<size_t>(tetindex(u.tet) - first) + ver2edge[u.ver]] = edgenumber;
          facepivotself(u);
        } while (u.tet != tet && u.tet != nullptr);
      }
      edgenumber++;
    }
  }
  rows.finish(this, out, edgenumber - first);
  if (!maps) return;
  if (b->facesout) writeface2edge(this, out, tet2edge);
  writetet2edge(this, out, tet2edge);
}
