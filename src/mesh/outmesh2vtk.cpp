// outmesh2vtk.cpp: orvanemesh::outmesh2vtk(), the finished mesh as a legacy
// VTK unstructured grid in ASCII: points, tetrahedra, their cell types and,
// when tetrahedra carry attributes, the last one as cell data. Reads the
// mesh only; point references count from 0 in pool order.
#include <cstdio>
#include <string>
#include <utility>

#include "frame/behavior.h"
#include "io/iofile.h"
#include "io/orvaneio.h"
#include "mesh/orvanemesh.h"
#include "mesh/viewerfile.h"

// The cell type of a linear tetrahedron.
const int VTKTETRAHEDRON = 10;

void orvanemesh::outmesh2vtk(const char *filebasename) {
  if (behavior->order == 2) {
    printf("  Write VTK not implemented for order 2 elements \n");
    return;
  }
  std::string name;
  FILE *fp = startviewerfile(behavior, filebasename, ".vtk", &name);
  if (fp == nullptr) return;
  // Live points are numbered consecutively from firstnumber in pool order.
  const int shift = -input->firstnumber;

  fprintf(fp, "# vtk DataFile Version 2.0\nUnstructured Grid\nASCII\nDATASET UNSTRUCTURED_GRID\n");
  fprintf(fp, "POINTS %ld double\n", (long)pointpool->liveitems);
  pointpool->traversalinit();
  for (point p = pointtraverse(); p != nullptr; p = pointtraverse()) {
    fprintf(fp, "%.17g %.17g %.17g\n", p[0], p[1], p[2]);
  }
  fprintf(fp, "\n");

  long ntets = (long)(tetpool->liveitems - hullfacecount);
  fprintf(fp, "CELLS %ld %ld\n", ntets, 5 * ntets);
  tetpool->traversalinit();
  for (tetrahedron tet = tetrahedrontraverse(); tet != nullptr; tet = tetrahedrontraverse()) {
    int v[4];
    for (int k = 0; k < 4; k++) v[k] = pointindex((point)tet[4 + k]) + shift;
    if (behavior->reverseorientation) std::swap(v[0], v[1]);
    fprintf(fp, "%d  %4d %4d %4d %4d\n", 4, v[0], v[1], v[2], v[3]);
  }
  fprintf(fp, "\n");

  fprintf(fp, "CELL_TYPES %ld\n", ntets);
  for (long i = 0; i < ntets; i++) fprintf(fp, "%d\n", VTKTETRAHEDRON);
  fprintf(fp, "\n");

  if (tetattribcount > 0) {
    fprintf(fp, "CELL_DATA %ld\nSCALARS cell_scalars int 1\nLOOKUP_TABLE default\n", ntets);
    tetpool->traversalinit();
    for (tetrahedron tet = tetrahedrontraverse(); tet != nullptr; tet = tetrahedrontraverse()) {
      fprintf(fp, "%d\n", realtoint(tetattribute(tet, tetattribcount - 1)));
    }
    fprintf(fp, "\n");
  }
  closeviewerfile(fp);
}
