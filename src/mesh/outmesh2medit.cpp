// outmesh2medit.cpp: orvanemesh::outmesh2medit(), the finished mesh as one
// Medit file: vertices, every face once (boundary and interior), tetrahedra,
// the input corners still present and, for a PLC or a refined mesh, the
// segments. Reads the mesh only; vertex numbers count from 1 in pool order.
#include <cstdio>
#include <string>
#include <utility>

#include "frame/behavior.h"
#include "io/orvaneio.h"
#include "mesh/orvanemesh.h"
#include "mesh/viewerfile.h"

void orvanemesh::outmesh2medit(const char *filebasename) {
  std::string name;
  FILE *fp = startviewerfile(behavior, filebasename, ".mesh", &name);
  if (fp == nullptr) return;
  // Live points are numbered consecutively from firstnumber in pool order,
  // so a point's Medit number is its place in that order plus 1.
  const int shift = 1 - input->firstnumber;

  // Version 2 declares double-precision reals, which the "%.17g" columns are.
  fprintf(fp, "MeshVersionFormatted 2\n\nDimension\n3\n\n");
  fprintf(fp, "\n# Set of mesh vertices\nVertices\n%ld\n", (long)pointpool->liveitems);
  bool attributes = input->numberofpointattributes > 0 && pointattribcount > 0;
  pointpool->traversalinit();
  for (point p = pointtraverse(); p != nullptr; p = pointtraverse()) {
    fprintf(fp, "%.17g  %.17g  %.17g", p[0], p[1], p[2]);
    if (attributes) {
      fprintf(fp, "  %.17g\n", pointattributes(p)[0]);
    } else {
      fprintf(fp, "    0\n");
    }
  }

  int64_t ntets = tetpool->liveitems - hullfacecount;
  fprintf(fp, "\n# Set of Triangles\nTriangles\n%ld\n", (long)((hullfacecount + 4 * ntets) / 2));
  tetpool->traversalinit();
  for (tetrahedron tet = tetrahedrontraverse(); tet != nullptr; tet = tetrahedrontraverse()) {
    for (int f = 0; f < 4; f++) {
      triface t(tet, f), n;
      fsym(t, n);
      if (!ishulltet(n) && tetindex(n.tet) < tetindex(tet)) continue;  // written from n
      face s;
      tspivot(t, s);
      // Version f lists face f as corners (3, 2, 1), (3, 0, 2), (1, 0, 3), (1, 2, 0).
      fprintf(fp, "%5d  %5d  %5d    %d\n", pointindex(org(t)) + shift, pointindex(dest(t)) + shift,
              pointindex(apex(t)) + shift, s.shell != nullptr ? shellmark(s.shell) : 0);
    }
  }

  fprintf(fp, "\n# Set of Tetrahedra\nTetrahedra\n%ld\n", (long)ntets);
  tetpool->traversalinit();
  for (tetrahedron tet = tetrahedrontraverse(); tet != nullptr; tet = tetrahedrontraverse()) {
    int v[4];
    for (int k = 0; k < 4; k++) v[k] = pointindex((point)tet[4 + k]) + shift;
    if (behavior->reverseorientation) std::swap(v[0], v[1]);
    fprintf(fp, "%5d  %5d  %5d  %5d", v[0], v[1], v[2], v[3]);
    if (tetattribcount > 0) {
      fprintf(fp, "  %.17g\n", tetattribute(tet, 0));
    } else {
      fprintf(fp, "  0\n");
    }
  }

  // The input points left after duplicates and unused points were removed
  // are the first ones in pool order.
  fprintf(fp, "\nCorners\n%ld\n", (long)inputpointsleft);
  for (int64_t i = 1; i <= inputpointsleft; i++) fprintf(fp, "%4ld\n", (long)i);

  if (behavior->plc || behavior->refine) {
    fprintf(fp, "\nEdges\n%ld\n", (long)subsegmentpool->liveitems);
    subsegmentpool->traversalinit();
    for (shellface sh = shellfacetraverse(subsegmentpool); sh != nullptr;
         sh = shellfacetraverse(subsegmentpool)) {
      fprintf(fp, "%5d  %5d    %d\n", pointindex((point)sh[3]) + shift, pointindex((point)sh[4]) + shift,
              shellmark(sh));
    }
  }
  fprintf(fp, "\nEnd\n");
  closeviewerfile(fp);
}
