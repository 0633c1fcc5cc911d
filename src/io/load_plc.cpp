// load_plc.cpp: orvaneio::load_plc(), the reader of a piecewise linear
// complex or point set chosen by input kind, with its side files.

#include "frame/behavior.h"
#include "frame/orvane.h"
#include "io/orvaneio.h"

bool orvaneio::load_plc(const char *filebasename, int kind) {
  bool ok;
  switch (kind) {
    case NODEFILE: ok = load_node(filebasename); break;
    case OFFFILE: notbuilt("OFF reader (load_off)"); break;
    case PLYFILE: notbuilt("PLY reader (load_ply)"); break;
    case STLFILE: notbuilt("STL reader (load_stl)"); break;
    case MEDITFILE: notbuilt("Medit reader (load_medit)"); break;
    case VTKFILE: notbuilt("VTK reader (load_vtk)"); break;
    default: ok = load_poly(filebasename); break;
  }
  if (ok) {
    load_edge(filebasename);
    load_var(filebasename);
    load_mtr(filebasename);
  }
  return ok;
}
