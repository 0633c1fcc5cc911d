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
      ok = load_tet(filebasename);
      if (ok) {
        load_face(filebasename);
        load_edge(filebasename);
        load_vol(filebasename);
      }
    }
  }
  load_var(filebasename);
  load_mtr(filebasename);
  return ok;
}
