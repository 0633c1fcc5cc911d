// load_tetmesh.cpp: orvaneio::load_tetmesh(), the reader of a tetrahedral
// mesh chosen by input kind, with its side files.

#include "frame/behavior.h"
#include "frame/orvane.h"
#include "io/orvaneio.h"

bool orvaneio::load_tetmesh(const char *filebasename, int kind) {
  bool ok = false;
  if (kind == MEDITFILE) {
    notbuilt("Medit reader (load_medit)");
  } else if (kind != NEUFILE) {
    if (load_node(filebasename)) {
      notbuilt("Element file reader (load_tet)");
      if (ok) {
        notbuilt("Face file reader (load_face)");
        notbuilt("Edge file reader (load_edge)");
        notbuilt("Volume file reader (load_vol)");
      }
    }
  }
  notbuilt("Constraint file reader (load_var)");
  notbuilt("Metric file reader (load_mtr)");
  return ok;
}
