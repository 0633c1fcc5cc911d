// load_plc.cpp: orvaneio::load_plc(), the reader of a piecewise linear
// complex or point set chosen by input kind, with its side files.

#include "frame/behavior.h"
#include "io/orvaneio.h"

bool orvaneio::load_plc(const char *filebasename, int kind) {
  bool ok;
  switch (kind) {
    case NODEFILE: ok = load_node(filebasename); break;
    case OFFFILE: ok = load_off(filebasename); break;
    case PLYFILE: ok = load_ply(filebasename); break;
    case STLFILE: ok = load_stl(filebasename); break;
    case MEDITFILE: ok = load_medit(filebasename, 0); break;
    case VTKFILE: ok = load_vtk(filebasename); break;
    default: ok = load_poly(filebasename); break;
  }
  if (ok) {
    load_edge(filebasename);
    load_var(filebasename);
    load_mtr(filebasename);
  }
  return ok;
}
